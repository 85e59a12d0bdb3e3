/*
 * Runs the glyph generator into a temporary folder and compares its output byte for byte with the
 * files already built, so a result that varies between runs shows up. A second test gives it a
 * text file that does not exist and expects an error naming that path, with no resource folder
 * left behind.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "atlas_file.h"
#include "glyph_generator.h"

namespace glyphs {
namespace {

namespace fs = std::filesystem;

TEST(GeneratorTest, ASecondRunChangesNoByte) {
  fs::path dir = fs::temp_directory_path() / ("glyphs_rerun_" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, but ids are reused, so leftovers of an earlier run
  // are cleared first.
  fs::remove_all(dir);
  GeneratorOptions options{QR_QURAN_JSON, QR_GLYPH_FONT, QR_GLYPH_PIXEL_SIZE, (dir / "resources").string(),
                           (dir / "glyphmap.tsv").string()};
  std::string error;
  ASSERT_TRUE(generateGlyphResources(options, error)) << error;

  // Each pair holds the built file and its counterpart from this run.
  std::vector<std::pair<fs::path, fs::path>> files = {
      {fs::path(QR_GLYPH_MAP), dir / "glyphmap.tsv"},
      {fs::path(QR_RESOURCE_ROOT) / "res/glyphspacker.png", dir / "resources/res/glyphspacker.png"},
      {fs::path(QR_RESOURCE_ROOT) / "res/glyphspacker.plist", dir / "resources/res/glyphspacker.plist"},
      {fs::path(QR_RESOURCE_ROOT) / "res/glyphspacker@2x.png", dir / "resources/res/glyphspacker@2x.png"},
      {fs::path(QR_RESOURCE_ROOT) / "res/glyphspacker@2x.plist", dir / "resources/res/glyphspacker@2x.plist"}};
  for (int s = 1; s <= 114; ++s) {
    for (const char* folder : {"chapsInaNew", "chapsEnNew"}) {
      fs::path name = fs::path(folder) / (std::to_string(s) + ".res");
      files.emplace_back(fs::path(QR_RESOURCE_ROOT) / name, dir / "resources" / name);
    }
  }
  for (const auto& [built, again] : files) {
    std::string a, b;
    ASSERT_TRUE(readFile(built.string(), a)) << built;
    ASSERT_TRUE(readFile(again.string(), b)) << again;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
    EXPECT_TRUE(a == b) << built << " differs from a second run";
  }
  // Reached only if no ASSERT failed; otherwise the folder stays and can be inspected.
  fs::remove_all(dir);
}

TEST(GeneratorTest, FailsCleanlyOnAMissingText) {
  fs::path dir = fs::temp_directory_path() / ("glyphs_missing_" + std::to_string(::getpid()));
  GeneratorOptions options{"/nonexistent/quran.json", QR_GLYPH_FONT, QR_GLYPH_PIXEL_SIZE, (dir / "r").string(),
                           (dir / "map.tsv").string()};
  std::string error;
  EXPECT_FALSE(generateGlyphResources(options, error));
  EXPECT_NE(error.find("/nonexistent/quran.json"), std::string::npos);
  // The generator must give up before it creates its output folder.
  EXPECT_FALSE(fs::exists(dir / "r"));
}

}  // namespace
}  // namespace glyphs
