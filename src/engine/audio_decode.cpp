// Lengths of mp3 files, by decoding every frame with libmpg123 (gapless, so the encoder's
// padding is not counted).
#include <mpg123.h>

#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace engine {

double decodeDurationSeconds(const std::string& fullPath) {
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return -1;

  int error = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return -1;
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  // One output encoding for every rate, so bytes convert to samples the same way throughout.
  mpg123_format_none(decoder);
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i) {
    mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }

  double seconds = -1;
  if (mpg123_open(decoder, fullPath.c_str()) == MPG123_OK) {
    std::vector<unsigned char> buffer(64 * 1024);
    double decoded = 0;
    long rate = 0;
    int channels = 0, encoding = 0;
    for (;;) {
      std::size_t bytes = 0;
      int status = mpg123_read(decoder, buffer.data(), buffer.size(), &bytes);
      if (status == MPG123_NEW_FORMAT) mpg123_getformat(decoder, &rate, &channels, &encoding);
      if (bytes > 0 && rate > 0 && channels > 0) decoded += double(bytes) / (2.0 * channels * rate);
      if (status == MPG123_OK || status == MPG123_NEW_FORMAT) continue;
      // A damaged tail still leaves the part before it playable.
      if (status != MPG123_DONE && decoded > 0) {
        log("audio: %s is damaged after %.2f s: %s", fullPath.c_str(), decoded, mpg123_strerror(decoder));
      }
      break;
    }
    if (decoded > 0) seconds = decoded;
    mpg123_close(decoder);
  }
  mpg123_delete(decoder);
  return seconds;
}

}  // namespace engine
