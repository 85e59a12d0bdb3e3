#pragma once
// Which ayah the recitation plays next, and after what pause, for the reader's choice of repeats:
// each ayah a number of times, a range of ayahs a number of times, a pause between repeats. It
// knows nothing of files or clocks: the player says when an ayah has ended and how long it took.
#include <optional>

// A repeat count that never runs out: the ayah, or the range, plays until the reader stops it.
inline constexpr int kRepeatWithoutEnd = -1;
// The counts the reader chooses from, in the order they are offered.
inline constexpr int kRepeatChoices[] = {1, 2, 3, 5, 10, kRepeatWithoutEnd};

// The quiet between two playings of the same ayah, or between two rounds of a range; "as long as
// the ayah" leaves the reader the ayah's own time to repeat it after the reciter.
enum class RepeatPause { None, OneSecond, TwoSeconds, ThreeSeconds, AsLongAsTheAyah };

// Ayahs `first` to `last`, 1-based, both included.
struct AyahRange {
  int first = 1;
  int last = 1;

  static AyahRange firstTen(int ayahCount);
  static AyahRange lastTen(int ayahCount);
  static AyahRange wholeSurah(int ayahCount);
  bool operator==(const AyahRange&) const = default;
};

struct RepeatChoice {
  int ayahTimes = 1;  // each ayah this often in a row, or kRepeatWithoutEnd
  // Without a range the recitation runs once from the starting ayah to the surah's end.
  std::optional<AyahRange> range;
  int rangeTimes = 1;  // rounds of the range, or kRepeatWithoutEnd
  RepeatPause pause = RepeatPause::None;
  bool operator==(const RepeatChoice&) const = default;
};

// What to play next: `ayah` after `pauseSeconds` of quiet; ayah 0 when the recitation is over.
struct RecitationCue {
  int ayah = 0;
  double pauseSeconds = 0;
  bool operator==(const RecitationCue&) const = default;
};

class RecitationRepeat {
 public:
  // Counts other than kRepeatWithoutEnd below 1 count as 1; a range is brought inside the surah.
  RecitationRepeat(const RepeatChoice& choice, int ayahCount);

  // The reader starts at `ayah`: it plays first, unless a range is chosen and the ayah lies
  // outside it; then the range's first ayah does.
  RecitationCue start(int ayah);
  // The ayah of the last cue has played for `playedSeconds`.
  RecitationCue next(double playedSeconds);
  // The reader steps to `ayah` (forward or back): it plays at once with its count afresh. Past
  // the end the recitation is over, or, with a range, its next round begins; before the start
  // (the range's, or the surah's) it begins at the start.
  RecitationCue jump(int ayah);

  int ayah() const { return ayah_; }
  // The choice as it applies: counts and range brought into bounds.
  const RepeatChoice& choice() const { return choice_; }
  const std::optional<AyahRange>& range() const { return choice_.range; }

 private:
  RecitationCue play(int ayah, double pauseSeconds);
  RecitationCue nextRound(double pauseSeconds);
  double pauseAfter(double playedSeconds) const;
  int firstAyah() const { return choice_.range ? choice_.range->first : 1; }
  int lastAyah() const { return choice_.range ? choice_.range->last : ayahCount_; }

  RepeatChoice choice_;
  int ayahCount_;
  int ayah_ = 0;
  int plays_ = 0;   // of the current ayah, in a row
  int rounds_ = 0;  // of the range, finished
};
