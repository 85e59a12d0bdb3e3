#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_capture.h"

TEST(Log, TheUserAndPasswordOfAUrlNeverReachALine) {
  const struct {
    std::string written, logged;
  } cases[] = {
      {"GET https://reader:s3cret@files.example/quran/018.dat", "GET https://***:***@files.example/quran/018.dat"},
      {"stored \"http://token@127.0.0.1:8765\" is bad", "stored \"http://***@127.0.0.1:8765\" is bad"},
      {"a:b@c http://u:p@one.example/?q=x@y and ftp://v:w@two.example#z@",
       "a:b@c http://***:***@one.example/?q=x@y and ftp://***:***@two.example#z@"},
      {"http://p@ss:w@rd@host.example:81/x", "http://***:***@host.example:81/x"},
      // Nothing to hide: an address after the authority, a mail address, a bare scheme.
      {"http://files.example/a@b mail me@example.org https://",
       "http://files.example/a@b mail me@example.org https://"},
  };
  testsupport::LogCapture capture;
  for (const auto& c : cases) engine::logWarn("%s", c.written.c_str());
  std::vector<std::string> expected;
  for (const auto& c : cases) expected.push_back(c.logged);
  EXPECT_EQ(capture.lines, expected);
}

TEST(Log, AQuotedValueIsCutToAFewHundredBytesWithItsSizeSaid) {
  EXPECT_EQ(engine::quoted("42 1.5 7"), "\"42 1.5 7\"");
  EXPECT_EQ(engine::quoted(std::string(engine::kMaxQuotedBytes, 'x')), "\"" + std::string(200, 'x') + "\"");
  EXPECT_EQ(engine::quoted(std::string(1 << 20, 'x')), "\"" + std::string(200, 'x') + "...\" (1048576 bytes)");
  // A cut never splits a character: "é" is two bytes, the 200th and 201st here.
  const std::string accented = std::string(199, 'a') + "\xC3\xA9" + std::string(50, 'b');
  EXPECT_EQ(engine::quoted(accented), "\"" + std::string(199, 'a') + "...\" (251 bytes)");
}
