// The generated bitmap fonts: they parse, every glyph lies on its page, the glyphs are white
// (so colour modulation tints them), and the letters the texts need most are drawable.
#include <gtest/gtest.h>

#include "resource_readers.h"

namespace fonttest {
namespace {

const std::filesystem::path kRoot = QR_TEST_RESOURCE_ROOT;

class BitmapFontFile : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::filesystem::path path = kRoot / GetParam();
    auto parsed = readFnt(path);
    ASSERT_TRUE(parsed) << "cannot read " << path;
    fnt = std::move(*parsed);
    ASSERT_EQ(fnt.pageFiles.size(), 1u);
    // A scaled font names its page by the 1x name; the file beside it carries the scale too.
    std::string pageFile = fnt.pageFiles[0];
    if (std::string(GetParam()).find("@2x") != std::string::npos) pageFile.insert(pageFile.rfind('.'), "@2x");
    auto image = readPng(path.parent_path() / pageFile);
    ASSERT_TRUE(image) << "cannot read the page " << pageFile;
    page = std::move(*image);
  }
  FntFile fnt;
  Image page;
};

TEST_P(BitmapFontFile, ParsesAndEveryGlyphLiesInsideItsPage) {
  EXPECT_TRUE(fnt.problems.empty()) << fnt.problems.front();
  EXPECT_GT(fnt.lineHeight, 0);
  EXPECT_GT(fnt.base, 0);
  EXPECT_LE(fnt.base, fnt.lineHeight);
  EXPECT_EQ(fnt.pages, 1);
  EXPECT_EQ(fnt.declaredChars, static_cast<int>(fnt.chars.size()));
  EXPECT_EQ(fnt.scaleW, page.width);
  EXPECT_EQ(fnt.scaleH, page.height);
  for (const auto& [id, c] : fnt.chars) {
    SCOPED_TRACE("char " + std::to_string(id));
    EXPECT_EQ(c.page, 0);
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_GE(c.width, 0);
    EXPECT_GE(c.height, 0);
    EXPECT_LE(c.x + c.width, page.width);
    EXPECT_LE(c.y + c.height, page.height);
    EXPECT_GE(c.xadvance, 0);
  }
}

TEST_P(BitmapFontFile, GlyphsAreWhiteWithCoverageInAlpha) {
  // Premultiplied white: every channel equals the alpha.
  size_t offenders = 0, inked = 0;
  for (uint32_t px : page.argb) {
    const uint32_t a = px >> 24, r = px >> 16 & 0xFF, g = px >> 8 & 0xFF, b = px & 0xFF;
    if (a > 0) ++inked;
    if (r != a || g != a || b != a) ++offenders;
  }
  EXPECT_EQ(offenders, 0u);
  EXPECT_GT(inked, 0u);
}

TEST_P(BitmapFontFile, DrawsAsciiAndTheTransliterationLetters) {
  std::vector<char32_t> wanted;
  for (char32_t c = 0x21; c < 0x7F; ++c) wanted.push_back(c);
  for (char32_t c : decodeUtf8("āīūḥṣḍṭẓṡżʻʼĀĪŪḤṢḌṬẒṠŻ‘’“”–—…çğışİéèñöüß")) wanted.push_back(c);
  for (char32_t c : wanted) {
    auto it = fnt.chars.find(c);
    ASSERT_NE(it, fnt.chars.end()) << "no glyph U+" << std::hex << static_cast<uint32_t>(c);
    EXPECT_GT(it->second.width * it->second.height, 0) << "blank glyph U+" << std::hex << static_cast<uint32_t>(c);
    EXPECT_GT(it->second.xadvance, 0);
  }
  ASSERT_TRUE(fnt.chars.count(' '));
  EXPECT_GT(fnt.chars.at(' ').xadvance, 0);
}

TEST_P(BitmapFontFile, SoftHyphenAndZeroWidthCharactersDrawNothing) {
  // Labels do not hyphenate; a visible soft hyphen would break words in the middle.
  for (char32_t c : {0x00AD, 0x200B, 0x200D, 0xFEFF}) {
    auto it = fnt.chars.find(c);
    ASSERT_NE(it, fnt.chars.end()) << "no entry U+" << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(it->second.width * it->second.height, 0);
    EXPECT_EQ(it->second.xadvance, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, BitmapFontFile,
                         testing::Values("res/mongol.fnt", "fonts/arial.fnt", "fonts/arialTrans.fnt",
                                         "res/mongol@2x.fnt", "fonts/arial@2x.fnt", "fonts/arialTrans@2x.fnt"));

TEST(BitmapFontAtTwice, SetsTextExactlyLikeTheDesignFontWithItsInkInPlace) {
  // Text must break and align the same at both scales: every metric is the design one doubled.
  for (const char* stem : {"res/mongol", "fonts/arial", "fonts/arialTrans"}) {
    SCOPED_TRACE(stem);
    auto one = readFnt(kRoot / (std::string(stem) + ".fnt"));
    auto two = readFnt(kRoot / (std::string(stem) + "@2x.fnt"));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(two->lineHeight, 2 * one->lineHeight);
    EXPECT_EQ(two->base, 2 * one->base);
    ASSERT_EQ(two->chars.size(), one->chars.size());
    for (const auto& [id, c] : one->chars) {
      ASSERT_TRUE(two->chars.count(id)) << id;
      const FntChar& d = two->chars.at(id);
      EXPECT_EQ(d.xadvance, 2 * c.xadvance) << id;
      if (c.width == 0) continue;
      // Across within a design pixel; up and down the light hinting of the 1x font snaps
      // heights to its whole pixels, so the twice-as-fine ink may differ by up to 3 of them.
      EXPECT_NEAR(d.xoffset, 2 * c.xoffset, 2) << id;
      EXPECT_NEAR(d.width, 2 * c.width, 3) << id;
      EXPECT_NEAR(d.yoffset, 2 * c.yoffset, 6) << id;
      EXPECT_NEAR(d.height, 2 * c.height, 6) << id;
    }
  }
}

TEST(TrueTypeFontFile, IsATrueTypeFont) {
  const std::string bytes = readFile(kRoot / "fonts/arial.ttf");
  ASSERT_GT(bytes.size(), 10000u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\0\1\0\0", 4));
}

}  // namespace
}  // namespace fonttest
