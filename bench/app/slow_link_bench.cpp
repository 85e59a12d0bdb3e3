// The fetch of the featured surah's whole recitation over a slow link: a server on 127.0.0.1 that
// sends at most LINK bytes a second over all its connections together, serving one mp3 a file at a
// constant bit rate, each as long as its ayah's Arabic text suggests (the opening formula
// included), the whole recitation TOTAL_MB. Prints the real time to the last file.
// Usage: bench_slow_link TOTAL_MB KBIT_PER_S LINK_BYTES_PER_S
//   e.g. bench_slow_link 20 64 51200    (20 MB at 64 kbit/s over a 50 KB/s link)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "download/recitation_downloader.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "reader_state.h"
#include "state/functions.h"
#include "test_http_server.h"
#include "tone_mp3.h"

namespace {

// The bytes of each ayah's Arabic text in the file's order: the formula (ayah 1 of surah 1) first.
std::vector<std::size_t> textLengths(const std::vector<std::string>& files) {
  engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
  std::vector<std::size_t> lengths;
  for (const std::string& file : files) {
    const int surah = std::atoi(file.substr(0, 3).c_str()), ayah = std::atoi(file.substr(3, 3).c_str());
    const std::vector<uint8_t> text =
        fileUtils->getDataFromFile(fileUtils->fullPathForFilename("arabic/" + std::to_string(surah) + ".dat"));
    const std::vector<std::string> lines = Functions::splitString(text.data(), static_cast<int>(text.size()), '\n');
    lengths.push_back(ayah <= static_cast<int>(lines.size()) ? lines[ayah - 1].size() : 0);
  }
  return lengths;
}

class Ends : public RecitationDownloaderDelegate {
 public:
  void recitationFinished() override { finished = true; }
  void recitationFailed(DownloadFailure cause, const std::string& file) override {
    std::fprintf(stderr, "failed at %s (cause %d)\n", file.c_str(), static_cast<int>(cause));
  }
  bool finished = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_slow_link TOTAL_MB KBIT_PER_S LINK_BYTES_PER_S\n");
    return 2;
  }
  const double totalBytes = std::atof(argv[1]) * 1e6, kbit = std::atof(argv[2]), link = std::atof(argv[3]);
  engine::testing::initHeadless();
  testsupport::ReaderState state;
  auto fetcher = std::make_unique<RecitationDownloader>(*engine::SettingsStore::getInstance(), state.globals);
  const std::vector<std::string> files = fetcher->neededFiles();
  const std::vector<std::size_t> lengths = textLengths(files);
  std::size_t allText = 0;
  for (std::size_t length : lengths) allText += length;

  const std::string served = engine::testing::makeTempDir();
  std::uintmax_t servedBytes = 0, largest = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const double seconds = totalBytes * lengths[i] / allText / (kbit * 1000 / 8);
    const std::string mp3 = served + files[i], wav = mp3 + ".wav";
    testsupport::writeToneWav(wav, seconds);
    const std::string encode =
        "lame --quiet --cbr -b " + std::to_string(static_cast<int>(kbit)) + " '" + wav + "' '" + mp3 + "'";
    if (std::system(encode.c_str()) != 0) {
      std::fprintf(stderr, "lame is needed to make the served files\n");
      return 1;
    }
    std::filesystem::remove(wav);
    servedBytes += std::filesystem::file_size(mp3);
    largest = std::max(largest, std::filesystem::file_size(mp3));
  }

  testsupport::TestHttpServer server(served);
  server.setRates(0, link);
  fetcher->setServerUrl(server.baseUrl());
  Ends ends;
  fetcher->delegate = &ends;
  const auto start = std::chrono::steady_clock::now();
  if (!fetcher->start(files)) return 1;
  while (fetcher->isRunning()) {
    engine::testing::stepFrames(1);
    fetcher->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool whole = ends.finished;
  std::printf(
      "%s %zu files, %.1f MB (largest %.0f KB) at %.0f kbit/s over a %.0f B/s link in %.0f s (%.0f B/s), %zu "
      "requests\n",
      whole ? "fetched" : "FAILED to fetch", files.size(), servedBytes / 1e6, largest / 1e3, kbit, link, seconds,
      servedBytes / seconds, server.requestedPaths().size());
  return whole ? 0 : 1;
}
