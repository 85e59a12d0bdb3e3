#pragma once
// Recitation files for the player's tests: in the app's data directory, or in a folder a test
// server serves.
#include <filesystem>
#include <string>
#include <vector>

#include "download/recitation_downloader.h"
#include "engine/platform/files.h"
#include "tone_mp3.h"

namespace audio_fixtures {

// Writes each of `names` into `folder` (which must exist) as an mp3 of about `seconds`: one
// tone, encoded once and copied. False when lame fails.
inline bool makeToneFiles(const std::string& folder, const std::vector<std::string>& names, double seconds) {
  if (names.empty()) return true;
  const std::string first = folder + "/" + names.front();
  if (!testsupport::writeToneMp3(first, seconds)) return false;
  for (std::size_t i = 1; i < names.size(); ++i) {
    std::filesystem::copy_file(first, folder + "/" + names[i], std::filesystem::copy_options::overwrite_existing);
  }
  return true;
}

inline std::string recitationFolder() {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath() + "audio";
  files->createDirectory(folder);
  return folder;
}

// Writes <writable>/audio/<name> as an mp3 of about `seconds`; false when lame fails.
inline bool makeRecitation(const std::string& name, double seconds) {
  return makeToneFiles(recitationFolder(), {name}, seconds);
}

// The whole recitation that `fetcher` would fetch, in <writable>/audio.
inline bool makeWholeRecitation(const RecitationDownloader& fetcher, double seconds) {
  return makeToneFiles(recitationFolder(), fetcher.neededFiles(), seconds);
}

}  // namespace audio_fixtures
