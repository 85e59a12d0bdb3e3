// Timeline playback: samples the key frames of the playing animation onto the layout's nodes.
#include "engine/ui/timeline.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

namespace {

// Frame steps add up 1/60 s in floats; the end is reached when within this of it.
constexpr float kEndTolerance = 1e-4f;

float sample(const std::vector<Timeline::Key>& keys, float t, bool step) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Timeline::Key& a = keys[i];
    const Timeline::Key& b = keys[i + 1];
    if (t >= b.time - (step ? kEndTolerance : 0)) continue;
    if (step || b.time <= a.time) return a.value;
    // In double: the difference of two large floats of opposite sign would overflow a float.
    return static_cast<float>(a.value + (double(b.value) - a.value) * (t - a.time) / (b.time - a.time));
  }
  return keys.back().value;
}

void setProperty(Node* node, const std::string& property, float v) {
  if (property == "x")
    node->setPositionX(v);
  else if (property == "y")
    node->setPositionY(v);
  else if (property == "scale")
    node->setScale(v);
  else if (property == "scaleX")
    node->setScaleX(v);
  else if (property == "scaleY")
    node->setScaleY(v);
  else if (property == "rotation")
    node->setRotation(v);
  else if (property == "opacity")
    node->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f));
  else if (property == "visible")
    node->setVisible(v >= 0.5f);
}

}  // namespace

Timeline* Timeline::create() {
  auto* timeline = new Timeline();
  timeline->autorelease();
  return timeline;
}

bool Timeline::hasAnimation(const std::string& name) const { return animations.contains(name); }

std::vector<std::string> Timeline::getAnimationNames() const {
  std::vector<std::string> names;
  for (const auto& [name, animation] : animations) names.push_back(name);
  return names;
}

bool Timeline::play(const std::string& name, bool loop) {
  auto it = animations.find(name);
  if (it == animations.end()) {
    logWarn("timeline: no animation named %s", name.c_str());
    return false;
  }
  current_ = name;
  time_ = 0;
  loop_ = loop;
  playing_ = true;
  if (target_) {
    resolveTracks(it->second);
    apply(it->second, 0);
  }
  return true;
}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  placed_.clear();  // nodes of another tree
  auto it = animations.find(current_);
  if (playing_ && it != animations.end()) {
    resolveTracks(it->second);
    apply(it->second, time_);
  }
}

// Looked up on every start, so a timeline can be run on a freshly built copy of its tree.
void Timeline::resolveTracks(Animation& a) {
  for (Track& track : a.tracks) {
    track.node = track.path.empty() ? target_ : target_->findByPath(track.path);
    if (!track.node) logWarn("timeline: animation %s names a missing node %s", current_.c_str(), track.path.c_str());
  }
}

void Timeline::apply(Animation& a, float t) {
  for (const Track& track : a.tracks)
    if (track.node) setValue(track.node, track.property, sample(track.keys, t, track.property == "visible"));
}

void Timeline::setValue(Node* node, const std::string& property, float value) {
  const bool x = property == "x";
  if (!x && property != "y") return setProperty(node, property, value);
  placed_[{node, x}] = value;
  setProperty(node, property, positionMap_ ? positionMap_(node, x, value) : value);
}

void Timeline::remapPositions() {
  for (const auto& [where, value] : placed_) {
    auto [node, x] = where;
    setProperty(node, x ? "x" : "y", positionMap_ ? positionMap_(node, x, value) : value);
  }
}

void Timeline::step(float dt) {
  if (!playing_ || !target_) return;
  auto it = animations.find(current_);
  if (it == animations.end()) return;
  Animation& a = it->second;
  time_ += dt;
  if (time_ + kEndTolerance < a.duration) {
    apply(a, time_);
    return;
  }
  apply(a, a.duration);
  if (loop_) {
    time_ = 0;
  } else {
    playing_ = false;
  }
  // The callback may start another animation or drop the last other reference to us.
  RefPtr<Timeline> keepAlive(this);
  if (std::function<void()> callback = lastFrame_) callback();
}

}  // namespace engine
