#include "engine/scene/actions.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/scene/node.h"

namespace engine {

namespace {
// Sums of 1/60 s steps fall a hair short of round durations; this closes the gap.
constexpr float kTimeEpsilon = 1e-4f;
constexpr float kBackOvershoot = 1.70158f;

template <class T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}
}  // namespace

// --- FiniteTimeAction ----------------------------------------------------------------------

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  first_ = true;
}

void FiniteTimeAction::step(float dt) {
  first_ = false;
  elapsed_ += dt;
  bool finished = duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_;
  update(finished ? 1.f : elapsed_ / duration_);
}

bool FiniteTimeAction::isDone() const { return !first_ && elapsed_ + kTimeEpsilon >= duration_; }

// --- MoveTo, RotateBy, DelayTime, CallFunc -------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& to) { return autoreleased(new MoveTo(duration, to)); }

void MoveTo::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  from_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(from_ + (to_ - from_) * t);
}

FiniteTimeAction* MoveTo::clone() const { return create(duration_, to_); }

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

FiniteTimeAction* RotateBy::clone() const { return create(duration_, delta_); }

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
FiniteTimeAction* DelayTime::clone() const { return create(duration_); }

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }

void CallFunc::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  called_ = false;
}

void CallFunc::update(float t) {
  if (called_) return;
  called_ = true;
  if (fn_) fn_();
}

FiniteTimeAction* CallFunc::clone() const { return create(fn_); }

// --- Sequence ------------------------------------------------------------------------------

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : FiniteTimeAction(0), actions_(std::move(actions)) {
  for (auto& a : actions_) duration_ += a->getDuration();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  std::vector<RefPtr<FiniteTimeAction>> list;
  for (FiniteTimeAction* a : actions) {
    assert(a && "null action in a sequence");
    list.emplace_back(a);
  }
  return autoreleased(new Sequence(std::move(list)));
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  current_ = 0;
  currentStart_ = 0;
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::update(float t) {
  float now = t * duration_;
  // Finish every action whose end has passed (in order, so call-backs keep their order even when
  // one frame jumps over several), then move the one in progress.
  while (current_ >= 0 && current_ < static_cast<int>(actions_.size())) {
    FiniteTimeAction* action = actions_[current_].get();
    float d = action->getDuration();
    if (t < 1 && now + kTimeEpsilon < currentStart_ + d) {
      action->update((now - currentStart_) / d);
      return;
    }
    action->update(1);
    if (!target_) return;  // a call-back stopped this sequence or destroyed its target
    ++current_;
    currentStart_ += d;
    if (current_ < static_cast<int>(actions_.size())) actions_[current_]->startWithTarget(target_);
  }
}

void Sequence::stop() {
  if (current_ >= 0 && current_ < static_cast<int>(actions_.size())) actions_[current_]->stop();
  current_ = -1;
  FiniteTimeAction::stop();
}

FiniteTimeAction* Sequence::clone() const {
  std::vector<RefPtr<FiniteTimeAction>> copies;
  for (auto& a : actions_) copies.emplace_back(a->clone());
  return autoreleased(new Sequence(std::move(copies)));
}

// --- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action, float stepsPerSecond) {
  assert(action && stepsPerSecond > 0);
  auto* repeat = new RepeatForever();
  repeat->inner_ = action;
  repeat->interval_ = 1 / stepsPerSecond;
  return autoreleased(repeat);
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  if (!target_) return;
  if (inner_->isDone()) inner_->startWithTarget(target_);
}

// --- back easing ---------------------------------------------------------------------------

EaseAction::EaseAction(FiniteTimeAction* inner) : FiniteTimeAction(inner->getDuration()), inner_(inner) {}

void EaseAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::stop() {
  inner_->stop();
  FiniteTimeAction::stop();
}

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) {
  assert(action);
  return autoreleased(new EaseBackOut(action));
}

void EaseBackOut::update(float t) {
  float u = t - 1;
  inner_->update(u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}

FiniteTimeAction* EaseBackOut::clone() const { return create(inner_->clone()); }

EaseBackIn* EaseBackIn::create(FiniteTimeAction* action) {
  assert(action);
  return autoreleased(new EaseBackIn(action));
}

void EaseBackIn::update(float t) { inner_->update(t * t * ((kBackOvershoot + 1) * t - kBackOvershoot)); }

FiniteTimeAction* EaseBackIn::clone() const { return create(inner_->clone()); }

// --- ActionManager -------------------------------------------------------------------------

void ActionManager::addAction(Action* action, Node* target) {
  assert(action && target);
  assert(std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.action == action; }) &&
         "an action runs on one node at a time");
  entries_.push_back(Entry{action, target});
  action->startWithTarget(target);
}

void ActionManager::removeEntry(Entry& e) {
  RefPtr<Action> action = std::move(e.action);
  e.target = nullptr;
  action->stop();
}

void ActionManager::removeAction(Action* action) {
  for (Entry& e : entries_)
    if (e.action == action) removeEntry(e);
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.action; });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  for (Entry& e : entries_)
    if (e.action && e.target == target) removeEntry(e);
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.action; });
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.action && e.target == target; });
}

float ActionManager::secondsUntilDue() const {
  float due = std::numeric_limits<float>::max();
  for (const Entry& e : entries_) {
    if (e.action && e.target->isRunning() && e.action->isActive())
      due = std::min(due, std::max(0.f, e.action->stepInterval() - e.sinceStep));
  }
  return due;
}

void ActionManager::forgetNode(const Node* node) { changedNodeDied_ |= std::erase(changed_, node) > 0; }

bool ActionManager::update(float dt) {
  bool ran = false;
  changed_.clear();
  changedNodeDied_ = false;
  updating_ = true;
  std::size_t count = entries_.size();  // actions started during this step wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    if (!entries_[i].action || !entries_[i].target->isRunning()) continue;
    // Held here so that a call-back that stops this action cannot destroy it mid-step.
    RefPtr<Action> action = entries_[i].action;
    const float gathered = entries_[i].sinceStep + dt;
    if (gathered + kTimeEpsilon < action->stepInterval()) {
      entries_[i].sinceStep = gathered;
      continue;
    }
    entries_[i].sinceStep = 0;
    if (action->isActive()) {
      ran = true;
      if (changed_.empty() || changed_.back() != entries_[i].target) changed_.push_back(entries_[i].target);
    }
    action->step(gathered);
    Entry& e = entries_[i];  // the vector may have grown during the step
    if (e.action == action && action->isDone()) removeEntry(e);
  }
  updating_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.action; });
  return ran;
}

}  // namespace engine
