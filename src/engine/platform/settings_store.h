#pragma once
// Persistent key-value settings on SQLite: one file "settings.db" in the writable directory,
// table settings(key TEXT PRIMARY KEY, value). Writes are buffered until flush(), which commits
// them in one durable transaction.
#include <map>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
 public:
  // The store of the writable directory, opened on first use.
  static SettingsStore* getInstance();
  // Closes the current instance so the next getInstance() opens the (possibly new) writable path.
  static void resetInstance();

  // A file that is not a readable database is moved aside as "<dbPath>.corrupt" (with a warning)
  // and a fresh store starts in its place. Where the file or its folder cannot be written, the
  // store is opened read-only: the stored values apply, and changes last until the store closes.
  explicit SettingsStore(const std::string& dbPath);
  ~SettingsStore();  // flushes what is still pending
  bool isOpen() const { return db_ != nullptr; }
  // False when changes cannot be saved: read-only, or no database at all.
  bool canSave() const { return db_ != nullptr && !readOnly_; }

  bool getBoolForKey(const std::string& key, bool defaultValue);
  int getIntegerForKey(const std::string& key, int defaultValue);
  float getFloatForKey(const std::string& key, float defaultValue);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue);
  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setStringForKey(const std::string& key, const std::string& value);
  // Commits the pending writes in one transaction; false (with a log line) on failure, and then
  // the writes stay pending.
  bool flush();

 private:
  using Stored = std::variant<bool, int, float, std::string>;
  int open(const std::string& dbPath);  // an SQLite result code
  void openReadOnly(const std::string& dbPath);
  // When the database file went while the store was open (its data folder deleted), writes to it
  // would be lost: its settings are copied to a new file at its place, opened from then on. False
  // when that cannot be done.
  bool reopenIfGone();
  void close();
  bool lookup(const std::string& key, Stored& out);
  void set(const std::string& key, Stored value);

  std::string dbPath_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::map<std::string, Stored> pending_;
  bool readOnly_ = false;
  bool unsavedReported_ = false;  // the "not saved" warning is given once
};

}  // namespace engine
