#include "app/recitation_repeat.h"

#include <algorithm>

namespace {

int validTimes(int times) { return times == kRepeatWithoutEnd ? times : std::max(times, 1); }

bool runsOut(int times, int done) { return times != kRepeatWithoutEnd && done >= times; }

}  // namespace

AyahRange AyahRange::firstTen(int ayahCount) { return {1, std::min(10, ayahCount)}; }
AyahRange AyahRange::lastTen(int ayahCount) { return {std::max(1, ayahCount - 9), ayahCount}; }
AyahRange AyahRange::wholeSurah(int ayahCount) { return {1, ayahCount}; }

RecitationRepeat::RecitationRepeat(const RepeatChoice& choice, int ayahCount)
    : choice_(choice), ayahCount_(std::max(1, ayahCount)) {
  choice_.ayahTimes = validTimes(choice_.ayahTimes);
  choice_.rangeTimes = validTimes(choice_.rangeTimes);
  if (AyahRange* range = choice_.range ? &*choice_.range : nullptr) {
    range->first = std::clamp(range->first, 1, ayahCount_);
    range->last = std::clamp(range->last, 1, ayahCount_);
    if (range->first > range->last) std::swap(range->first, range->last);
  }
}

RecitationCue RecitationRepeat::start(int ayah) {
  rounds_ = 0;
  if (ayah < firstAyah() || ayah > lastAyah()) ayah = firstAyah();
  return play(ayah, 0);
}

RecitationCue RecitationRepeat::next(double playedSeconds) {
  if (ayah_ == 0) return {};  // over, or not started
  const double pause = pauseAfter(playedSeconds);
  if (!runsOut(choice_.ayahTimes, plays_)) {
    ++plays_;
    return {ayah_, pause};
  }
  if (ayah_ < lastAyah()) return play(ayah_ + 1, 0);
  return nextRound(pause);
}

RecitationCue RecitationRepeat::jump(int ayah) {
  if (ayah > lastAyah()) return nextRound(0);
  return play(std::max(ayah, firstAyah()), 0);
}

RecitationCue RecitationRepeat::play(int ayah, double pauseSeconds) {
  ayah_ = ayah;
  plays_ = 1;
  return {ayah_, pauseSeconds};
}

RecitationCue RecitationRepeat::nextRound(double pauseSeconds) {
  ++rounds_;
  if (!choice_.range || runsOut(choice_.rangeTimes, rounds_)) {
    ayah_ = 0;
    return {};
  }
  return play(choice_.range->first, pauseSeconds);
}

double RecitationRepeat::pauseAfter(double playedSeconds) const {
  switch (choice_.pause) {
    case RepeatPause::OneSecond: return 1;
    case RepeatPause::TwoSeconds: return 2;
    case RepeatPause::ThreeSeconds: return 3;
    case RepeatPause::AsLongAsTheAyah: return std::max(0.0, playedSeconds);
    case RepeatPause::None: break;
  }
  return 0;
}
