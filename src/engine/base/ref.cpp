#include "engine/base/ref.h"

#include <cassert>

namespace engine {

namespace {
long gLiveCount = 0;
// Objects handed over with autorelease(), released at the end of the frame.
std::vector<Ref*>& pool() {
  static auto* objects = new std::vector<Ref*>();  // never destroyed, like the other singletons
  return *objects;
}
}  // namespace

Ref::Ref() { ++gLiveCount; }

Ref::~Ref() {
  // Deleting directly is allowed only while the creator's reference is the only one (a create()
  // that fails before autorelease); otherwise someone still points at this object.
  assert(refs_ <= 1 && "a counted object was deleted while still referenced");
  --gLiveCount;
}

void Ref::retain() {
  assert(refs_ > 0);
  ++refs_;
}

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::add(this);
  return this;
}

long Ref::liveCount() { return gLiveCount; }

void AutoreleasePool::add(Ref* object) {
  assert(object);
  pool().push_back(object);
}

void AutoreleasePool::drain() {
  // Releasing can destroy objects whose destructors autorelease again, so drain until empty.
  while (!pool().empty()) {
    std::vector<Ref*> batch;
    batch.swap(pool());
    for (Ref* object : batch) object->release();
  }
}

std::size_t AutoreleasePool::pending() { return pool().size(); }

IntValue* IntValue::create(int v) {
  auto* object = new IntValue();
  object->value = v;
  object->autorelease();
  return object;
}

}  // namespace engine
