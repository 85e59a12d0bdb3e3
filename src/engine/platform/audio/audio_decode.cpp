// Lengths of mp3 files with libmpg123 (gapless, so the encoder's padding is not counted): by
// decoding every frame, or, for a quick check, by decoding the first frames and parsing the rest.
#include "engine/platform/audio/audio_decode.h"

#include <mpg123.h>

#include <vector>

#include "engine/base/log.h"

namespace engine {

namespace {

mpg123_handle* newDecoder() {
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return nullptr;
  int error = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (decoder) mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  return decoder;
}

}  // namespace

double probeDurationSeconds(const std::string& fullPath) {
  mpg123_handle* decoder = newDecoder();
  if (!decoder) return -1;
  double seconds = -1;
  if (mpg123_open(decoder, fullPath.c_str()) == MPG123_OK) {
    std::vector<unsigned char> buffer(16 * 1024);
    std::size_t bytes = 0;
    int status = MPG123_OK;
    do {
      status = mpg123_read(decoder, buffer.data(), buffer.size(), &bytes);
    } while (bytes == 0 && (status == MPG123_OK || status == MPG123_NEW_FORMAT));
    long rate = 0, encoderDelay = -1;
    int channels = 0, encoding = 0;
    double unused = 0;
    mpg123_getformat(decoder, &rate, &channels, &encoding);
    // The encoder's info tag (known by its delay field) gives the exact length before the scan.
    mpg123_getstate(decoder, MPG123_ENC_DELAY, &encoderDelay, &unused);
    const off_t announced = mpg123_length(decoder);
    if (bytes > 0 && rate > 0 && mpg123_scan(decoder) == MPG123_OK) {
      const off_t samples = mpg123_length(decoder);
      const off_t oneFrame = 1152;
      if (encoderDelay >= 0 && announced > 0 && samples + oneFrame < announced) {
        log("audio: %s is cut off: %ld of %ld samples", fullPath.c_str(), long(samples), long(announced));
      } else if (samples > 0) {
        seconds = double(samples) / double(rate);
      }
    }
    mpg123_close(decoder);
  }
  mpg123_delete(decoder);
  return seconds;
}

double decodeDurationSeconds(const std::string& fullPath) {
  mpg123_handle* decoder = newDecoder();
  if (!decoder) return -1;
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
