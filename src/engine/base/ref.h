#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// `autorelease()` hands that reference to the frame's pool, which drops it when the frame ends.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();  // deletes the object when the count reaches zero
  Ref* autorelease();
  int referenceCount() const { return refs_; }

  // Number of Ref objects alive in the process; tests use it to check for leaks.
  static long liveCount();

 private:
  int refs_ = 1;
};

// Drops the references handed to it with autorelease(); the run loop drains it once per frame.
class AutoreleasePool {
 public:
  static void add(Ref* object);
  static void drain();
  static std::size_t pending();
};

// Holds one reference on a Ref object for plain C++ code.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): implicit by design
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() {
    if (p_) p_->release();
  }
  RefPtr& operator=(RefPtr o) {
    std::swap(p_, o.p_);
    return *this;
  }

  // Takes over a reference the caller already owns (e.g. from `new`), without retaining.
  static RefPtr adopt(T* p) {
    RefPtr r;
    r.p_ = p;
    return r;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

// Small boxed integer, used as a node's user object (e.g. a glyph id).
class IntValue : public Ref {
 public:
  static IntValue* create(int v);
  int value = 0;
};

}  // namespace engine
