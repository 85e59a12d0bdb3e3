#pragma once
// Per-frame updates and member timers. Entries are keyed by (node, key); removal during a step
// is safe (the entry is skipped from then on).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  void scheduleUpdate(Node* node);
  void unscheduleUpdate(Node* node);
  bool isUpdateScheduled(const Node* node) const;
  void schedule(Node* node, const std::string& key, float interval, std::function<void(float)> fn);
  void unschedule(Node* node, const std::string& key);
  bool isScheduled(const Node* node, const std::string& key) const;
  void unscheduleAllForNode(Node* node);
  // Runs update() of scheduled nodes, then the timers that are due. True when an update ran or a
  // timer changed what the scene shows (SceneContext::shownChanges): a timer that only looks at
  // something, or changes what is not drawn, leaves nothing to draw.
  bool update(float dt);
  // Seconds until something is due: 0 while a running node has a per-frame update, else the
  // nearest timer of a running node; a very large number when nothing is scheduled.
  float secondsUntilDue() const;
  // Nodes whose update ran, or whose timer changed what is shown, in the last update. One that died since has left the
  // list, and then a changed node died.
  const std::vector<Node*>& lastChanged() const { return changed_; }
  bool changedNodeDied() const { return changedNodeDied_; }
  void forgetNode(const Node* node);  // the node dies

 private:
  struct Timer {
    Node* node;
    std::string key;
    float interval;
    float elapsed;
    std::function<void(float)> fn;
    bool dead;
  };
  void removeDead();
  std::vector<Node*> updates_;
  std::vector<Timer> timers_;
  std::vector<Node*> changed_;
  bool changedNodeDied_ = false;
  bool updatesDirty_ = false;
  bool stepping_ = false;  // inside update(): removals only mark entries
};

}  // namespace engine
