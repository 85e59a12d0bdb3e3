// The check of a downloaded translation body at its edges: a line short, a page of markup behind
// a byte order mark or blank lines, UTF-8 that is well formed but for one value, the size cap.
#include "download/translation_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kAyahs = 5;
constexpr std::size_t kCap = 4096;

// `count` lines of a translation, each ended by `end`.
std::string lines(int count, const std::string& end = "\n") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Ayat " + std::to_string(i) + " \xE2\x80\x94 terjemahan" + end;
  return text;
}

const std::string kBom = "\xEF\xBB\xBF";
const std::string kPage = "<!DOCTYPE html>\n<html><body>Not found</body></html>\n";

TEST(TranslationBody, AcceptsExactlyTheWholeTranslationsAndSaysWhyNot) {
  struct Case {
    const char* name;
    std::string body;
    std::string reason;  // empty: accepted
  };
  // clang-format off
  const Case cases[] = {
      {"one line per ayah", lines(kAyahs), ""},
      {"with CRLF and no line break at the end", lines(kAyahs, "\r\n") + "more", ""},
      {"one line short", lines(kAyahs - 1), "4 non-empty lines for 5 ayahs"},
      {"one line short, padded with empty lines", lines(kAyahs - 1) + "\n\r\n\r\n", "4 non-empty lines for 5 ayahs"},
      {"empty", "", "0 non-empty lines for 5 ayahs"},
      {"a page of markup", kPage + lines(kAyahs), "an HTML page"},
      {"markup behind a byte order mark", kBom + kPage + lines(kAyahs), "an HTML page"},
      {"markup behind blank lines", "\n\r\n \t\n" + kPage + lines(kAyahs), "an HTML page"},
      {"markup behind a byte order mark and blank lines", kBom + "\r\n\n" + kPage + lines(kAyahs), "an HTML page"},
      {"a byte order mark before the text", kBom + lines(kAyahs), ""},
      {"a '<' inside the text", "Ayat <1>\n" + lines(kAyahs), ""},
      {"U+10FFFF, the last code point", lines(kAyahs) + "\xF4\x8F\xBF\xBF", ""},
      {"a character ending the body", lines(kAyahs) + "\xE2\x80\x94", ""},
      {"a surrogate", lines(kAyahs) + "\xED\xA0\x80", "not valid UTF-8"},
      {"the last surrogate", lines(kAyahs) + "\xED\xBF\xBF", "not valid UTF-8"},
      {"past U+10FFFF", lines(kAyahs) + "\xF4\x90\x80\x80", "not valid UTF-8"},
      {"a lead byte past F4", lines(kAyahs) + "\xF5\x80\x80\x80", "not valid UTF-8"},
      {"an overlong slash", lines(kAyahs) + "\xC0\xAF", "not valid UTF-8"},
      {"an overlong three-byte form", lines(kAyahs) + "\xE0\x9F\xBF", "not valid UTF-8"},
      {"a continuation byte alone", lines(kAyahs) + "\x80", "not valid UTF-8"},
      {"cut short at the end", lines(kAyahs) + "\xE2\x80", "not valid UTF-8"},
      {"a sequence broken by a line break", "\xE2\x80\n" + lines(kAyahs), "not valid UTF-8"},
      {"invalid and a page", kPage + "\xC0\xAF", "not valid UTF-8"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<char> body(c.body.begin(), c.body.end());
    EXPECT_EQ(rejectTranslationBody(body, kAyahs, kCap), c.reason);
    // The UTF-8 check on its own agrees with the verdict on the bytes.
    EXPECT_EQ(isValidUtf8(body.data(), body.size()), c.reason != "not valid UTF-8");
  }
}

TEST(TranslationBody, TheCapIsTheLargestSizeAccepted) {
  const std::string text = lines(kAyahs);
  const std::vector<char> body(text.begin(), text.end());
  EXPECT_EQ(rejectTranslationBody(body, kAyahs, body.size()), "");
  EXPECT_EQ(rejectTranslationBody(body, kAyahs, body.size() - 1),
            "larger than " + std::to_string(body.size() - 1) + " bytes");
}

}  // namespace
