#include "engine/platform/settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

SettingsStore* gInstance = nullptr;

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Whether this process may write the database file, or create it, and the journal beside it.
bool canWrite(const std::string& dbPath) {
  const std::size_t slash = dbPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : dbPath.substr(0, slash + 1);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
  return !fileExists(dbPath) || ::access(dbPath.c_str(), W_OK) == 0;
}

// A file name as an SQLite URI path: the characters that URIs give a meaning are escaped.
std::string uriPath(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

// Errors that mean the file itself is unusable, as opposed to a passing lock.
bool isDamaged(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN;
}

std::string floatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Stored values are read back leniently: another type is converted when it means the same
// thing, anything else gives the caller's default.
bool toBool(const auto& stored, bool fallback) {
  using T = std::decay_t<decltype(stored)>;
  if constexpr (std::is_same_v<T, std::string>) {
    if (stored == "true" || stored == "1") return true;
    if (stored == "false" || stored == "0") return false;
    return fallback;
  } else {
    return stored != 0;
  }
}

int toInt(const auto& stored, int fallback) {
  using T = std::decay_t<decltype(stored)>;
  if constexpr (std::is_same_v<T, std::string>) {
    int value = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    return ec == std::errc() && end == stored.data() + stored.size() && !stored.empty() ? value : fallback;
  } else if constexpr (std::is_same_v<T, float>) {
    bool inRange = std::isfinite(stored) && stored >= -2147483648.0f && stored < 2147483648.0f;
    return inRange ? static_cast<int>(stored) : fallback;
  } else {
    return static_cast<int>(stored);
  }
}

float toFloat(const auto& stored, float fallback) {
  using T = std::decay_t<decltype(stored)>;
  if constexpr (std::is_same_v<T, std::string>) {
    if (stored.empty()) return fallback;
    char* end = nullptr;
    float value = std::strtof(stored.c_str(), &end);
    return *end == '\0' && std::isfinite(value) ? value : fallback;
  } else {
    return static_cast<float>(stored);
  }
}

std::string toString(const auto& stored) {
  using T = std::decay_t<decltype(stored)>;
  if constexpr (std::is_same_v<T, std::string>) {
    return stored;
  } else if constexpr (std::is_same_v<T, bool>) {
    return stored ? "true" : "false";
  } else if constexpr (std::is_same_v<T, float>) {
    return floatText(stored);
  } else {
    return std::to_string(stored);
  }
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
  if (!gInstance) gInstance = new SettingsStore(FileUtils::getInstance()->getWritablePath() + "settings.db");
  return gInstance;
}

void SettingsStore::resetInstance() {
  delete gInstance;
  gInstance = nullptr;
}

SettingsStore::SettingsStore(const std::string& dbPath) : dbPath_(dbPath) {
  if (!canWrite(dbPath)) {
    openReadOnly(dbPath);
    return;
  }
  int rc = open(dbPath);
  if (rc == SQLITE_OK) return;
  if (isDamaged(rc) && fileExists(dbPath)) {
    logWarn("settings: %s cannot be opened as a database; moving it aside as %s.corrupt and starting fresh",
            dbPath.c_str(), dbPath.c_str());
    std::string aside = dbPath + ".corrupt";
    if (std::rename(dbPath.c_str(), aside.c_str()) == 0) {
      // The journal files belong to the damaged file, never to the fresh one.
      std::rename((dbPath + "-wal").c_str(), (aside + "-wal").c_str());
      std::remove((dbPath + "-shm").c_str());
      if (open(dbPath) == SQLITE_OK) return;
    }
  }
  logError("settings: cannot open %s; settings will not be kept", dbPath.c_str());
}

SettingsStore::~SettingsStore() {
  if (!pending_.empty()) flush();
  close();
}

int SettingsStore::open(const std::string& dbPath) {
  close();
  int rc = sqlite3_open_v2(dbPath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failed = [&](const char* step, int code) {
    logWarn("settings: %s failed for %s: %s", step, dbPath.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    close();
    return code;
  };
  if (rc != SQLITE_OK) return failed("open", rc);
  sqlite3_busy_timeout(db_, 2000);
  // WAL with full sync: a committed flush survives a crash or power cut, a torn one is rolled back.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);";
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed("setup", rc);

  sqlite3_stmt* check = nullptr;
  bool healthy = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!healthy) return failed("integrity check", SQLITE_CORRUPT);

  rc = sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &upsert_, nullptr);
  }
  // A file whose settings table has another shape is as unusable as a damaged one.
  if (rc != SQLITE_OK) return failed("prepare", SQLITE_CORRUPT);
  return SQLITE_OK;
}

void SettingsStore::openReadOnly(const std::string& dbPath) {
  readOnly_ = true;
  logWarn("settings: %s cannot be written; the stored settings apply but changes will not be saved", dbPath.c_str());
  if (!fileExists(dbPath)) return;
  // "immutable" reads the file alone and creates nothing beside it. A journal left behind by a
  // crash holds the latest changes, and only the ordinary read-only mode reads it.
  std::vector<const char*> modes = {"?immutable=1"};
  if (fileExists(dbPath + "-wal")) modes.insert(modes.begin(), "?mode=ro");
  for (const char* mode : modes) {
    close();
    const std::string uri = uriPath(dbPath) + mode;
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK) {
      return;
    }
  }
  logWarn("settings: %s cannot be read either: %s", dbPath.c_str(), db_ ? sqlite3_errmsg(db_) : "out of memory");
  close();
}

void SettingsStore::close() {
  sqlite3_finalize(select_);
  sqlite3_finalize(upsert_);
  select_ = upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SettingsStore::lookup(const std::string& key, Stored& out) {
  if (auto it = pending_.find(key); it != pending_.end()) {
    out = it->second;
    return true;
  }
  if (!db_) return false;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = false;
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    found = true;
    switch (sqlite3_column_type(select_, 0)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        // A number too large for an int keeps its text so only a float reader accepts it.
        out = fits ? Stored(static_cast<int>(value)) : Stored(std::to_string(value));
        break;
      }
      case SQLITE_FLOAT: out = static_cast<float>(sqlite3_column_double(select_, 0)); break;
      case SQLITE_TEXT:
        out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
        break;
      default:
        found = false;  // NULL or a blob is no setting we wrote
        break;
    }
  } else if (rc != SQLITE_DONE) {
    logWarn("settings: reading \"%s\" failed: %s", key.c_str(), sqlite3_errmsg(db_));
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return found;
}

void SettingsStore::set(const std::string& key, Stored value) { pending_[key] = std::move(value); }

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
  Stored stored;
  if (!lookup(key, stored)) return defaultValue;
  return std::visit([&](const auto& v) { return toBool(v, defaultValue); }, stored);
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
  Stored stored;
  if (!lookup(key, stored)) return defaultValue;
  return std::visit([&](const auto& v) { return toInt(v, defaultValue); }, stored);
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
  Stored stored;
  if (!lookup(key, stored)) return defaultValue;
  return std::visit([&](const auto& v) { return toFloat(v, defaultValue); }, stored);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
  Stored stored;
  if (!lookup(key, stored)) return defaultValue;
  return std::visit([](const auto& v) { return toString(v); }, stored);
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void SettingsStore::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void SettingsStore::setFloatForKey(const std::string& key, float value) { set(key, value); }
void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool SettingsStore::reopenIfGone() {
  if (dbPath_ == ":memory:" || fileExists(dbPath_)) return true;
  const std::filesystem::path folder = std::filesystem::path(dbPath_).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  sqlite3_stmt* copy = nullptr;
  bool copied = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &copy, nullptr) == SQLITE_OK &&
                sqlite3_bind_text(copy, 1, dbPath_.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                sqlite3_step(copy) == SQLITE_DONE;
  sqlite3_finalize(copy);
  if (!copied || open(dbPath_) != SQLITE_OK) {
    logWarn("settings: %s went while the app ran and cannot be made again; changes last until the app ends",
            dbPath_.c_str());
    return false;
  }
  logWarn("settings: %s went while the app ran; made again with the settings so far", dbPath_.c_str());
  return true;
}

bool SettingsStore::flush() {
  if (pending_.empty()) return true;
  if (canSave() && !reopenIfGone()) readOnly_ = true;
  if (!canSave()) {
    if (!unsavedReported_) logWarn("settings: the store cannot be written; changes last until the app ends");
    unsavedReported_ = true;
    return false;
  }
  auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  if (!exec("BEGIN IMMEDIATE")) {
    logWarn("settings: cannot start a transaction: %s", sqlite3_errmsg(db_));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : pending_) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            sqlite3_bind_text(upsert_, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
          } else if constexpr (std::is_same_v<T, float>) {
            sqlite3_bind_double(upsert_, 2, v);
          } else {
            sqlite3_bind_int(upsert_, 2, static_cast<int>(v));
          }
        },
        value);
    ok = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (!ok) break;
  }
  if (ok) ok = exec("COMMIT");
  if (!ok) {
    logWarn("settings: saving failed, changes kept for the next flush: %s", sqlite3_errmsg(db_));
    exec("ROLLBACK");
    return false;
  }
  pending_.clear();
  return true;
}

}  // namespace engine
