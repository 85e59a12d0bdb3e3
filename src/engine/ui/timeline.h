#pragma once
// A layout's named key-frame animations.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/node.h"

namespace engine {

// Named animations of a layout: key frames per node path of position, scale, rotation, opacity
// and visibility. Runs as an action on the layout's root; plays one animation at a time, once.
class Timeline : public Action {
 public:
  static Timeline* create();
  bool hasAnimation(const std::string& name) const;
  std::vector<std::string> getAnimationNames() const;
  // Starts the named animation from its first frame (false when unknown).
  bool play(const std::string& name, bool loop = false);
  bool isPlaying() const { return playing_; }
  void pause() { playing_ = false; }
  // Called once when the playing animation reaches its last frame.
  void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
  const std::string& currentAnimation() const { return current_; }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  bool isActive() const override { return playing_; }

  // Track properties: "x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity" (linear
  // between key frames) and "visible" (a step: value >= 0.5 shows the node). Times in seconds.
  struct Key {
    float time;
    float value;
  };
  struct Track {
    std::string path;
    std::string property;
    std::vector<Key> keys;
    Node* node = nullptr;
  };
  struct Animation {
    float duration = 0;
    std::vector<Track> tracks;
  };
  std::map<std::string, Animation> animations;

  // Key frames give positions in the layout's own coordinates; a layout shown in a window of
  // another size maps each position ("x" or "y") of a node to where it goes there.
  using PositionMap = std::function<float(Node* node, bool horizontal, float layoutValue)>;
  void setPositionMap(PositionMap map) { positionMap_ = std::move(map); }
  // Places again every node position the timeline has set, through the position map as it is now
  // (after the window changed size).
  void remapPositions();

 private:
  void resolveTracks(Animation& a);
  void apply(Animation& a, float t);
  void setValue(Node* node, const std::string& property, float value);
  std::function<void()> lastFrame_;
  PositionMap positionMap_;
  // The last layout position set on each node, each way: what remapPositions() places again.
  std::map<std::pair<Node*, bool>, float> placed_;
  std::string current_;
  float time_ = 0;
  bool playing_ = false, loop_ = false;
};

}  // namespace engine
