// The base of everything that lives in a scene or a battle, and the rules of its lifetime.
//
// Game code goes on after its objects are destroyed: an icon load resumes, a delayed call fires, a
// view closes itself inside its own click. None of that may touch freed memory, so:
// - `Destroy()` takes effect at the end of the frame; the memory goes later, when nothing pins it.
// - `Ref<T>` is a weak handle. It tests false once its object is destroyed; `->` works while the
//   memory is pinned and throws `MissingReference` after, or when the handle is empty.
// - `Pin<T>` keeps the memory: the scene pins its nodes, a node its components, a running task its
//   owner, an event dispatch its listeners, a battle its units.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/reflect/Describe.h"

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
struct LifeBlock {
  Object* object = nullptr;  // null once no pin holds the memory
  uint32_t pins = 0;
  uint32_t handles = 1;  // one for the object itself, one for each handle
  bool destroyed = false;
  void AddHandle() { ++handles; }
  void DropHandle() {
    if (--handles == 0) delete this;
  }
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Asks for destruction at the end of this frame. Calling it again does nothing.
  void Destroy();
  // Destroys at once (its hooks run now). Use where a count must drop at once.
  void DestroyNow();
  bool IsDestroyed() const { return life_->destroyed; }
  bool IsDestroyRequested() const { return destroyRequested_ || life_->destroyed; }

  // Where the object is, for logs: a node's path in its scene, or the type name.
  virtual std::string Path() const;

  detail::LifeBlock* Life() const { return life_; }

  DESCRIBE(Object, void)

 protected:
  // Runs once, when destruction takes effect.
  virtual void OnDestroy() {}
  // Engine parts that own others (nodes, components, scenes) tear down around `OnDestroy`.
  virtual void BeforeDestroy() {}
  virtual void AfterDestroy() {}

 private:
  friend class Lifetime;
  detail::LifeBlock* life_;
  bool destroyRequested_ = false;
};

// The destroy queue and the graveyard. The frame loop calls `EndFrame` last in every frame.
class Lifetime {
 public:
  static void EndFrame();
  // Frees every object whose last pin has gone. Part of `EndFrame`; tests may call it alone.
  static void Collect();

  static void Pin(Object* object) { ++object->life_->pins; }
  static void Unpin(Object* object);

 private:
  friend class Object;
  static void Request(Object* object);
  static void Finish(Object* object);
};

template <class T>
class Ref;

// A strong handle: the memory stays while it exists (the object may still be destroyed).
template <class T>
class Pin {
 public:
  Pin() = default;
  Pin(std::nullptr_t) {}
  explicit Pin(T* object) : object_(object) {
    if (object_) Lifetime::Pin(object_);
  }
  Pin(const Pin& other) : Pin(other.object_) {}
  Pin(Pin&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Pin(const Pin<U>& other) : Pin(other.get()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Pin(Pin<U>&& other) noexcept : object_(other.release()) {}
  ~Pin() { reset(); }

  Pin& operator=(Pin other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  void reset() {
    if (T* object = std::exchange(object_, nullptr)) Lifetime::Unpin(object);
  }
  // Gives up the pin without unpinning; for moves between handle types.
  T* release() { return std::exchange(object_, nullptr); }

  T* get() const { return object_; }
  T* operator->() const {
    if (!object_) throw MissingReference("empty pin");
    return object_;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return object_ != nullptr; }
  operator Ref<T>() const { return Ref<T>(object_); }

 private:
  T* object_ = nullptr;
};

// Makes an object owned by the returned pin.
template <class T, class... Args>
Pin<T> New(Args&&... args) {
  return Pin<T>(new T(std::forward<Args>(args)...));
}

// A weak handle; see the top of this file.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Attach(object); }
  Ref(const Ref& other) { Attach(other.life_, other.object_); }
  Ref(Ref&& other) noexcept
      : life_(std::exchange(other.life_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) {
    Attach(other.LifeBlock(), other.Unchecked());
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Pin<U>& other) : Ref(other.get()) {}
  ~Ref() { Detach(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(life_, other.life_);
    std::swap(object_, other.object_);
    return *this;
  }

  // True while the object exists and has not been destroyed.
  explicit operator bool() const { return life_ && life_->object && !life_->destroyed; }
  // Set, but its object is destroyed or gone (as opposed to never set).
  bool IsDestroyed() const { return life_ && (life_->destroyed || !life_->object); }
  bool IsNull() const { return life_ == nullptr; }

  T* operator->() const {
    if (!life_) throw MissingReference("empty reference to " + Name());
    if (!life_->object) throw MissingReference("reference to a freed " + Name());
    return object_;
  }
  T& operator*() const { return *operator->(); }
  // The object, or null when it is destroyed or gone.
  T* Get() const { return *this ? object_ : nullptr; }
  // The pointer however things stand, for identity tests only.
  T* Unchecked() const { return object_; }
  detail::LifeBlock* LifeBlock() const { return life_; }

  template <class U>
  Ref<U> As() const {
    if (!life_ || !life_->object) return {};
    U* cast = dynamic_cast<U*>(object_);
    return cast ? Ref<U>(cast) : Ref<U>();
  }
  bool Is(const Object* object) const { return object && life_ == object->Life(); }
  static Ref FromLife(detail::LifeBlock* life, T* object) {
    Ref ref;
    ref.Attach(life, object);
    return ref;
  }

  // A destroyed object compares equal to null, as a player-visible "missing" should.
  friend bool operator==(const Ref& ref, std::nullptr_t) { return !ref; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    if (!a && !b) return true;
    return a.life_ == b.LifeBlock();
  }

 private:
  void Attach(T* object) {
    if (object) Attach(object->Life(), object);
  }
  void Attach(detail::LifeBlock* life, T* object) {
    life_ = life;
    object_ = object;
    if (life_) life_->AddHandle();
  }
  void Detach() {
    if (auto* life = std::exchange(life_, nullptr)) life->DropHandle();
    object_ = nullptr;
  }
  static std::string Name();

  detail::LifeBlock* life_ = nullptr;
  T* object_ = nullptr;
};

template <class T>
std::string Ref<T>::Name() {
  const TypeInfo* type = FindTypeOfPointer(typeid(T*));
  return type ? std::string(type->name) : std::string("object");
}

namespace reflect {
// Reference fields work with a forward-declared target: the target's description, found through
// `typeid(T*)`, does the run-time type test and the pointer adjustment.
template <class T>
struct Traits<Ref<T>> {
  static constexpr RefOps ops{
      .get = [](const void* ref) -> Object* {
        auto* life = static_cast<const Ref<T>*>(ref)->LifeBlock();
        return life && life->object && !life->destroyed ? life->object : nullptr;
      },
      .set =
          [](void* ref, Object* target) {
            if (!target) {
              *static_cast<Ref<T>*>(ref) = nullptr;
              return true;
            }
            const TypeInfo* type = FindTypeOfPointer(typeid(T*));
            void* cast = type && type->fromObject ? type->fromObject(target) : nullptr;
            if (!cast) return false;
            *static_cast<Ref<T>*>(ref) = Ref<T>::FromLife(target->Life(), static_cast<T*>(cast));
            return true;
          },
      .targetName = []() -> std::string_view {
        const TypeInfo* type = FindTypeOfPointer(typeid(T*));
        return type ? type->name : std::string_view("object");
      },
  };
  static TypeOps Make() { return {.kind = Kind::Ref, .name = "ref", .ref = &ops, .assign = &Assign<Ref<T>>}; }
};
}  // namespace reflect

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& ref) const { return std::hash<const void*>()(ref.LifeBlock()); }
};
