#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"

namespace engine {

namespace {
// Lets a timer that is due a little early by float rounding still fire on its frame.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

void Scheduler::scheduleUpdate(Node* node) {
  assert(node);
  if (!isUpdateScheduled(node)) updates_.push_back(node);
}

void Scheduler::unscheduleUpdate(Node* node) {
  auto it = std::find(updates_.begin(), updates_.end(), node);
  if (it == updates_.end()) return;
  if (stepping_) {
    *it = nullptr;  // skipped from now on, removed after the step
    updatesDirty_ = true;
  } else {
    updates_.erase(it);
  }
}

bool Scheduler::isUpdateScheduled(const Node* node) const {
  return node && std::find(updates_.begin(), updates_.end(), node) != updates_.end();
}

void Scheduler::schedule(Node* node, const std::string& key, float interval, std::function<void(float)> fn) {
  assert(node && fn);
  for (Timer& t : timers_) {
    if (!t.dead && t.node == node && t.key == key) {
      t.interval = interval;
      t.fn = std::move(fn);
      return;
    }
  }
  timers_.push_back(Timer{node, key, interval, 0, std::move(fn), false});
}

void Scheduler::unschedule(Node* node, const std::string& key) {
  for (Timer& t : timers_)
    if (!t.dead && t.node == node && t.key == key) t.dead = true;
  if (!stepping_) removeDead();
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.dead && t.node == node && t.key == key; });
}

void Scheduler::unscheduleAllForNode(Node* node) {
  unscheduleUpdate(node);
  for (Timer& t : timers_)
    if (t.node == node) t.dead = true;
  if (!stepping_) removeDead();
}

void Scheduler::removeDead() {
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
  if (updatesDirty_) std::erase(updates_, nullptr);
  updatesDirty_ = false;
}

float Scheduler::secondsUntilDue() const {
  float due = std::numeric_limits<float>::max();
  for (const Node* node : updates_)
    if (node && node->isRunning()) return 0;
  for (const Timer& t : timers_)
    if (!t.dead && t.node->isRunning()) due = std::min(due, std::max(0.f, t.interval - t.elapsed));
  return due;
}

void Scheduler::forgetNode(const Node* node) { changedNodeDied_ |= std::erase(changed_, node) > 0; }

bool Scheduler::update(float dt) {
  const SceneContext& context = SceneContext::get();
  bool ran = false;
  changed_.clear();
  changedNodeDied_ = false;
  stepping_ = true;
  // Entries added during this step wait for the next frame. Nodes that are not in the running
  // scene keep their entries but are not stepped.
  std::size_t count = updates_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Node* node = updates_[i];
    if (node && node->isRunning()) {
      changed_.push_back(node);
      node->update(dt);
      ran = true;
    }
  }
  count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Timer& t = timers_[i];
    if (t.dead || !t.node->isRunning()) continue;
    t.elapsed += dt;
    if (t.elapsed + kTimeEpsilon < t.interval) continue;
    float elapsed = t.elapsed;
    // Keep the cadence, but never try to catch up on several missed intervals.
    t.elapsed = t.interval > 0 ? std::max(0.f, t.elapsed - t.interval) : 0;
    if (t.elapsed >= t.interval) t.elapsed = 0;
    // The callback may reschedule or unschedule itself (changing the vector), so call a copy.
    auto fn = t.fn;
    Node* node = t.node;
    changed_.push_back(node);  // listed first: a callback that destroys the node unlists it
    const std::uint64_t shownBefore = context.shownChanges;
    fn(t.interval > 0 ? elapsed : dt);
    if (context.shownChanges != shownBefore) {
      ran = true;
    } else if (!changed_.empty() && changed_.back() == node) {
      changed_.pop_back();
    }
  }
  stepping_ = false;
  removeDead();
  return ran;
}

}  // namespace engine
