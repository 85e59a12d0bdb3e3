#pragma once
// Decoding audio files (MP3) to learn their length.
#include <string>

namespace engine {

// Decodes a file fully and returns its length in seconds; negative when it cannot be decoded.
double decodeDurationSeconds(const std::string& fullPath);

// Checks a file much faster than decoding it whole: its first frames must decode and every frame
// header must parse. Returns the length in seconds; negative when the file is not an MPEG audio
// stream, or when it ends short of the length that its encoder's info tag announces (cut off).
double probeDurationSeconds(const std::string& fullPath);

}  // namespace engine
