#include "app/recitation_repeat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The ayahs a recitation plays, as a listener notes them: "3 (2s) 3 4", a pause before an ayah
// in brackets, "end" when it is over, "..." where an endless one was cut. Ayah n plays for n
// seconds, so a pause as long as the ayah shows which ayah it followed.
std::string recite(RecitationRepeat& repeat, RecitationCue cue, int most = 12) {
  std::string heard;
  for (int played = 0; cue.ayah != 0; ++played) {
    if (played == most) return heard + "...";
    if (cue.pauseSeconds > 0) heard += "(" + std::to_string(static_cast<int>(cue.pauseSeconds)) + "s) ";
    heard += std::to_string(cue.ayah) + " ";
    cue = repeat.next(cue.ayah);
  }
  return heard + "end";
}

constexpr int kSurah = 110;

}  // namespace

TEST(RecitationRepeat, PlaysTheAyahsInTheOrderChosen) {
  const AyahRange firstTen = AyahRange::firstTen(kSurah), lastTen = AyahRange::lastTen(kSurah);
  struct Case {
    const char* name;
    RepeatChoice choice;
    int start;
    const char* heard;
  };
  // clang-format off
  const Case cases[] = {
      {"no repeat: from the start to the end", {}, 107, "107 108 109 110 end"},
      {"each ayah twice", {2, {}, 1, RepeatPause::None}, 108, "108 108 109 109 110 110 end"},
      {"each ayah three times, 1 s apart", {3, {}, 1, RepeatPause::OneSecond}, 110, "110 (1s) 110 (1s) 110 end"},
      {"each ayah five times", {5, {}, 1, RepeatPause::None}, 110, "110 110 110 110 110 end"},
      {"each ayah ten times, 3 s apart", {10, {}, 1, RepeatPause::ThreeSeconds}, 110,
       "110 (3s) 110 (3s) 110 (3s) 110 (3s) 110 (3s) 110 (3s) 110 (3s) 110 (3s) 110 (3s) 110 end"},
      {"one ayah without end", {kRepeatWithoutEnd, {}, 1, RepeatPause::TwoSeconds}, 4,
       "4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 (2s) 4 ..."},
      {"a pause as long as the ayah", {2, {}, 1, RepeatPause::AsLongAsTheAyah}, 109, "109 (109s) 109 110 (110s) 110 end"},
      {"a range once", {1, AyahRange{3, 5}, 1, RepeatPause::None}, 3, "3 4 5 end"},
      {"a range twice, from inside it", {1, AyahRange{3, 5}, 2, RepeatPause::OneSecond}, 4, "4 5 (1s) 3 4 5 end"},
      {"a range three times, from outside it", {1, AyahRange{3, 4}, 3, RepeatPause::None}, 90, "3 4 3 4 3 4 end"},
      {"a range without end", {1, AyahRange{1, 2}, kRepeatWithoutEnd, RepeatPause::None}, 1,
       "1 2 1 2 1 2 1 2 1 2 1 2 ..."},
      {"range and ayah repeats together, paused as long as the ayah",
       {2, AyahRange{5, 6}, 2, RepeatPause::AsLongAsTheAyah}, 5, "5 (5s) 5 6 (6s) 6 (6s) 5 (5s) 5 6 (6s) 6 end"},
      {"the first ten, five times", {1, firstTen, 5, RepeatPause::None}, 1, "1 2 3 4 5 6 7 8 9 10 1 2 ..."},
      {"the last ten", {1, lastTen, 1, RepeatPause::None}, 1, "101 102 103 104 105 106 107 108 109 110 end"},
      {"the whole surah, from its last ayah", {1, AyahRange::wholeSurah(kSurah), 2, RepeatPause::None}, 110,
       "110 1 2 3 4 5 6 7 8 9 10 11 ..."},
      {"a range given backwards and past the end", {1, AyahRange{200, 108}, 1, RepeatPause::None}, 1, "108 109 110 end"},
      {"counts below one count as one", {-3, AyahRange{1, 2}, 0, RepeatPause::None}, 1, "1 2 end"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecitationRepeat repeat(c.choice, kSurah);
    const std::string heard = recite(repeat, repeat.start(c.start));
    EXPECT_EQ(heard, c.heard);
    if (heard.ends_with("end")) {
      EXPECT_EQ(repeat.next(1), RecitationCue{}) << "an ended recitation stays ended";
    }
  }
}

TEST(RecitationRepeat, QuickRangesFitShortSurahs) {
  EXPECT_EQ(AyahRange::firstTen(7), (AyahRange{1, 7}));
  EXPECT_EQ(AyahRange::lastTen(7), (AyahRange{1, 7}));
  EXPECT_EQ(AyahRange::lastTen(110), (AyahRange{101, 110}));
  EXPECT_EQ(AyahRange::wholeSurah(110), (AyahRange{1, 110}));
}

// Forward and back start the ayah stepped to with its count afresh, inside the range's bounds.
TEST(RecitationRepeat, StepsByTheReaderStartAnAyahAfresh) {
  RecitationRepeat each(RepeatChoice{3, {}, 1, RepeatPause::OneSecond}, kSurah);
  each.start(5);
  each.next(5);  // the second of three
  EXPECT_EQ(recite(each, each.jump(6)), "6 (1s) 6 (1s) 6 7 (1s) 7 (1s) 7 8 (1s) 8 (1s) 8 9 (1s) 9 (1s) 9 ...");
  EXPECT_EQ(each.jump(0), (RecitationCue{1, 0}));
  EXPECT_EQ(each.jump(111), RecitationCue{}) << "forward past the last ayah ends it";

  RecitationRepeat range(RepeatChoice{1, AyahRange{3, 5}, 2, RepeatPause::TwoSeconds}, kSurah);
  range.start(5);
  EXPECT_EQ(range.jump(2), (RecitationCue{3, 0})) << "back before the range stays at its start";
  EXPECT_EQ(recite(range, range.jump(6)), "3 4 5 end") << "forward past the range begins its next round";
}
