#pragma once
// Weak handles. Every GameObject and Component has a slot in one registry; a slot's generation
// changes when its object goes, so a Ref to a destroyed object reads null instead of dangling.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace pr {

class Object;

/// Registry of live objects by slot, with a generation per slot.
class ObjectRegistry {
 public:
  struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 is never a live generation
    bool operator==(const Handle&) const = default;
  };

  static Handle Register(Object* object);
  static void Unregister(Handle handle);
  /// Inline: every Ref read comes through here.
  static Object* Resolve(Handle handle) {
    auto& slots = Slots();
    if (handle.slot >= slots.size()) return nullptr;
    const Slot& s = slots[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
  }
  static std::vector<uint32_t>& FreeSlots();
};

/// Base of GameObject and Component: something a Ref can point at.
class Object {
 public:
  Object() : handle_(ObjectRegistry::Register(this)) {}
  virtual ~Object() { ObjectRegistry::Unregister(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectRegistry::Handle handle() const { return handle_; }

 private:
  ObjectRegistry::Handle handle_;
};

/// A weak handle to a GameObject or Component of type T; null once the target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { if (target) handle_ = static_cast<const Object*>(target)->handle(); }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (handle_.generation == 0) return nullptr;
    return static_cast<T*>(ObjectRegistry::Resolve(handle_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void reset() { handle_ = {}; }

 private:
  ObjectRegistry::Handle handle_;
};

}  // namespace pr
