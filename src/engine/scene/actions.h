#pragma once
// Timed actions run on nodes by the action manager, stepped with the frame's delta time.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  virtual void startWithTarget(Node* target) { target_ = target; }
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // False while the action stays attached but changes nothing (a paused timeline): the frame
  // then has nothing of it to draw.
  virtual bool isActive() const { return true; }
  // Seconds between two steps (0: every frame). The action manager gathers the frames' time in
  // between, so the action keeps its pace and the frames between its steps have nothing to draw.
  virtual float stepInterval() const { return 0; }
  virtual void stop() { target_ = nullptr; }
  Node* getTarget() const { return target_; }

 protected:
  Node* target_ = nullptr;
};

// An action with a duration, driven by update(t) with t from 0 to 1.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  virtual void update(float t) {}
  // A fresh copy that can run on another target (sequences and eases copy their inner actions).
  virtual FiniteTimeAction* clone() const = 0;

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration) {}
  float duration_ = 0;
  float elapsed_ = 0;
  bool first_ = true;  // not stepped yet since the start
};

class MoveTo : public FiniteTimeAction {
 public:
  static MoveTo* create(float duration, const Vec2& to);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* clone() const override;

 private:
  MoveTo(float d, Vec2 to) : FiniteTimeAction(d), to_(to) {}
  Vec2 from_, to_;
};

class RotateBy : public FiniteTimeAction {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* clone() const override;

 private:
  RotateBy(float d, float deg) : FiniteTimeAction(d), delta_(deg) {}
  float start_ = 0, delta_ = 0;
};

class DelayTime : public FiniteTimeAction {
 public:
  static DelayTime* create(float duration);
  FiniteTimeAction* clone() const override;

 private:
  explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

class CallFunc : public FiniteTimeAction {
 public:
  static CallFunc* create(std::function<void()> fn);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FiniteTimeAction* clone() const override;

 private:
  explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
  std::function<void()> fn_;
  bool called_ = false;
};

class Sequence : public FiniteTimeAction {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  FiniteTimeAction* clone() const override;

 private:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  int current_ = -1;        // the action running now; those before it have finished
  float currentStart_ = 0;  // when it started, in seconds from the sequence's start
};

// An endless loop is a decoration, such as a spinner: it steps kLoopStepsPerSecond times a
// second, which reads as motion, unless given another rate.
class RepeatForever : public Action {
 public:
  static constexpr float kLoopStepsPerSecond = 24;
  static RepeatForever* create(FiniteTimeAction* action, float stepsPerSecond = kLoopStepsPerSecond);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  float stepInterval() const override { return interval_; }

 private:
  RefPtr<FiniteTimeAction> inner_;
  float interval_ = 0;
};

// Runs an inner action with its time bent by a curve.
class EaseAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;

 protected:
  explicit EaseAction(FiniteTimeAction* inner);
  RefPtr<FiniteTimeAction> inner_;
};

// Back easing (overshoot constant 1.70158): EaseBackOut overshoots the end and settles back;
// EaseBackIn pulls back first, then speeds away.
class EaseBackOut : public EaseAction {
 public:
  static EaseBackOut* create(FiniteTimeAction* action);
  void update(float t) override;
  FiniteTimeAction* clone() const override;

 private:
  using EaseAction::EaseAction;
};

class EaseBackIn : public EaseAction {
 public:
  static EaseBackIn* create(FiniteTimeAction* action);
  void update(float t) override;
  FiniteTimeAction* clone() const override;

 private:
  using EaseAction::EaseAction;
};

// Runs the actions of all nodes; the director steps it once per frame after the timers.
class ActionManager {
 public:
  void addAction(Action* action, Node* target);  // starts it on the target
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  std::size_t numberOfRunningActions(const Node* target) const;
  // Steps every running action that is due; true when any active one stepped.
  bool update(float dt);
  // Seconds until an active action of a running node steps: 0 when one steps every frame, a very
  // large number when there is none.
  float secondsUntilDue() const;
  // Nodes that an active action changed in the last update. One that died since has left the
  // list, and then a changed node died.
  const std::vector<Node*>& lastChanged() const { return changed_; }
  bool changedNodeDied() const { return changedNodeDied_; }
  void forgetNode(const Node* node);  // the node dies

 private:
  struct Entry {
    RefPtr<Action> action;
    Node* target;
    float sinceStep = 0;  // seconds gathered since its last step
  };
  void removeEntry(Entry& e);
  std::vector<Entry> entries_;
  std::vector<Node*> changed_;
  bool changedNodeDied_ = false;
  bool updating_ = false;  // inside update(): removals only clear entries
};

}  // namespace engine
