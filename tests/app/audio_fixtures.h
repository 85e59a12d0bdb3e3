#pragma once
// Recitation files for the player's tests, in the app's data directory.
#include <string>

#include "engine/files.h"
#include "tone_mp3.h"

namespace audio_fixtures {

// Writes <writable>/audio/<name> as an mp3 of about `seconds`; false when lame fails.
inline bool makeRecitation(const std::string& name, double seconds) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath() + "audio";
  files->createDirectory(folder);
  return testsupport::writeToneMp3(folder + "/" + name, seconds);
}

}  // namespace audio_fixtures
