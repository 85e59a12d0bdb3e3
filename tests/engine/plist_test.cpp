/*
 * Runs property-list XML through the two entry points of the parser: one test parses a string in
 * memory and checks the value tree, the other writes files and reads them back as dictionaries.
 * The second covers failure, where a reader must return an empty map and also log, so each read is
 * paired with a fresh log capture. All files live in one temporary directory.
 */
#include "engine/platform/plist.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "log_capture.h"
#include "temp_dir.h"

using engine::Value;

namespace {

// Collects warning lines while a test runs.
using testsupport::LogCapture;

// Every opened array is closed again, so the text is well-formed at any depth: 2 gives
// <plist><array><array></array></array></plist>, and 0 gives an empty plist element.
std::string nested(int depth) {
  std::string xml = "<plist>";
  for (int i = 0; i < depth; ++i) xml += "<array>";
  for (int i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</plist>";
}

}  // namespace

TEST(PropertyList, ReadsEveryValueType) {
  // The raw string starts directly with the XML declaration, because XML allows nothing before it,
  // not even a line break.
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>title</key>      <string>Al-Kahf &amp; "الكهف"</string>
  <key>empty</key>      <string/>
  <key>spaces</key>     <string>  </string>
  <key>markup</key>     <string>a &lt; b<![CDATA[ <c> ]]></string>
  <key>count</key>      <integer>110</integer>
  <key>negative</key>   <integer>-3</integer>
  <key>scale</key>      <real>0.75</real>
  <key>on</key>         <true/>
  <key>off</key>        <false/>
  <key>blob</key>       <data>AAEC</data>
  <key>when</key>       <date>2020-01-01T00:00:00Z</date>
  <key>list</key>       <array><integer>1</integer><string>two</string><array/></array>
  <key>nested</key>     <dict><key>x</key><integer>7</integer></dict>
</dict>
</plist>)";
  Value root = engine::parsePropertyList(xml);
  ASSERT_TRUE(root.isMap());
  const engine::ValueMap& map = root.asValueMap();
  EXPECT_EQ(map.size(), 13u);
  EXPECT_EQ(map.at("title").asString(), "Al-Kahf & \"الكهف\"");
  EXPECT_TRUE(map.at("empty").isString());
  EXPECT_EQ(map.at("empty").asString(), "");
  EXPECT_EQ(map.at("spaces").asString(), "  ");
  // Escaped text and the CDATA section join into one string, and <c> stays literal text with its
  // surrounding spaces kept.
  EXPECT_EQ(map.at("markup").asString(), "a < b <c> ");
  EXPECT_EQ(map.at("count").asInt(), 110);
  EXPECT_EQ(map.at("count").asString(), "110");
  EXPECT_EQ(map.at("negative").asInt(), -3);
  EXPECT_DOUBLE_EQ(map.at("scale").asDouble(), 0.75);
  EXPECT_TRUE(map.at("on").asBool());
  EXPECT_FALSE(map.at("off").asBool());
  // Data and date elements keep their text as written; the data is not decoded.
  EXPECT_EQ(map.at("blob").asString(), "AAEC");
  EXPECT_EQ(map.at("when").asString(), "2020-01-01T00:00:00Z");
  const engine::ValueVector& list = map.at("list").asValueVector();
  // Stops the test here on a wrong size, since the indexing below would run past the end.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].asInt(), 1);
  EXPECT_EQ(list[1].asString(), "two");
  EXPECT_TRUE(list[2].isVector());
  EXPECT_EQ(map.at("nested").asValueMap().at("x").asInt(), 7);
  // Asking for the wrong kind gives an empty fallback, never a crash.
  EXPECT_TRUE(map.at("title").asValueMap().empty());
  EXPECT_EQ(map.at("title").asInt(), 0);
}

TEST(PropertyList, MalformedDocumentsGiveAnEmptyDictionaryAndALogLine) {
  const std::vector<std::string> cases = {
      "",
      "not xml at all",
      "<plist><dict><key>a</key><string>unclosed</dict></plist>",
      "<plist><dict><key>a</key></dict></plist>",             // key without a value
      "<plist><dict><string>no key</string></dict></plist>",  // value without a key
      "<plist><dict><key>n</key><integer>12abc</integer></dict></plist>",
      "<plist><dict><key>r</key><real>fast</real></dict></plist>",
      "<plist><dict><key>u</key><unknown/></dict></plist>",
      "<plist><array><string>a root that is not a dict</string></array></plist>",
      "<plist/>",
      nested(500),  // deeper than any real document
  };
  TempDir dir;
  for (const std::string& xml : cases) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // it is read; truncating clears the previous case.
    std::ofstream(dir.file("bad.plist"), std::ios::binary | std::ios::trunc) << xml;
    // Made anew for each case, so a warning from an earlier document cannot satisfy the check.
    LogCapture capture;
    EXPECT_TRUE(engine::readPropertyListDict(dir.file("bad.plist")).empty()) << xml;
    EXPECT_FALSE(capture.warnings.empty()) << xml;
  }
  LogCapture capture;
  EXPECT_TRUE(engine::readPropertyListDict(dir.file("missing.plist")).empty());
  // A missing file must log exactly once, while a malformed one may log several lines.
  EXPECT_EQ(capture.warnings.size(), 1u);
}
