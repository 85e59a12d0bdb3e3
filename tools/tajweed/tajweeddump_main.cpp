// Prints the tajweed types of the Quran text, to read the rules' output or compare it with
// another annotation.
//   tajweeddump quran.json            one line per code point: surah ayah index U+XXXX type
//   tajweeddump quran.json S:A        one ayah, word by word, each coloured letter with its type

#include <cstdio>
#include <cstdlib>
#include <string>

#include "quran_text.h"
#include "tajweed.h"

namespace {

void printAll(const tajweed::QuranText& quran) {
  for (size_t s = 0; s < quran.size(); ++s)
    for (size_t a = 0; a < quran[s].size(); ++a) {
      const std::u32string& text = quran[s][a];
      std::vector<uint8_t> types = tajweed::classify(text);
      for (size_t i = 0; i < text.size(); ++i)
        std::printf("%zu\t%zu\t%zu\tU+%04X\t%d\n", s + 1, a + 1, i, static_cast<unsigned>(text[i]), types[i]);
    }
}

void printAyah(const std::u32string& text) {
  std::vector<uint8_t> types = tajweed::classify(text);
  std::printf("%s\n", tajweed::u32ToUtf8(text).c_str());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U' ') {
      std::printf("\n");
      continue;
    }
    std::printf("  %3zu U+%04X %s %d\n", i, static_cast<unsigned>(text[i]),
                tajweed::u32ToUtf8(std::u32string(1, text[i])).c_str(), types[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tajweeddump quran.json [surah:ayah]\n");
    return 2;
  }
  tajweed::QuranText quran = tajweed::loadQuranJson(argv[1]);
  if (quran.empty()) return 1;
  if (argc < 3) {
    printAll(quran);
    return 0;
  }
  int surah = 0, ayah = 0;
  if (std::sscanf(argv[2], "%d:%d", &surah, &ayah) != 2 || surah < 1 || surah > static_cast<int>(quran.size()) ||
      ayah < 1 || ayah > static_cast<int>(quran[surah - 1].size())) {
    std::fprintf(stderr, "tajweeddump: no ayah %s\n", argv[2]);
    return 2;
  }
  printAyah(quran[surah - 1][ayah - 1]);
  return 0;
}
