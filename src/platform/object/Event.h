// A multicast event whose stored callbacks name their owner and are dropped with it:
//
//   button->onClick.Add(this, [this] { Close(); });
//   request.onDone.Add(Detached([stage] { ... }));  // a flow that must outlive its view
//
// Listeners run in the order they were added. A raise walks a copy, so listeners may add, remove,
// destroy their owner or the event's source while it runs; one that was removed during the raise
// is still called in it, one whose owner has been destroyed is not. Each listener's owner is pinned
// while it runs, and a failure in one is reported and the rest still run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/object/Failure.h"
#include "platform/object/Object.h"

namespace engine {

template <class F>
struct DetachedCallback {
  F function;
};
// Marks a callback that has no owner: it captures values, never a `this` that may go.
template <class F>
DetachedCallback<std::decay_t<F>> Detached(F&& function) {
  return {std::forward<F>(function)};
}

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  template <class F>
  ListenerId Add(Object* owner, F&& function) {
    if (!owner) throw MissingReference("an event listener needs a live owner");
    return Insert(Ref<Object>(owner), false, std::function<void(Args...)>(std::forward<F>(function)));
  }
  template <class F>
  ListenerId Add(DetachedCallback<F> callback) {
    return Insert(Ref<Object>(), true, std::function<void(Args...)>(std::move(callback.function)));
  }

  void Remove(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
  }
  void RemoveOwner(const Object* owner) {
    std::erase_if(listeners_, [owner](const Listener& listener) { return listener.owner.Is(owner); });
  }
  void Clear() { listeners_.clear(); }
  bool Empty() const { return Count() == 0; }
  size_t Count() const {
    size_t live = 0;
    for (const Listener& listener : listeners_) live += listener.Alive() ? 1 : 0;
    return live;
  }

  void Raise(Args... args) {
    std::erase_if(listeners_, [](const Listener& listener) { return !listener.Alive(); });
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      if (!listener.Alive()) continue;
      Pin<Object> keep(listener.owner.Get());
      try {
        (*listener.function)(args...);
      } catch (...) {
        ReportCurrentException("event listener", listener.owner.Get());
      }
    }
  }

 private:
  struct Listener {
    ListenerId id;
    Ref<Object> owner;
    bool detached;
    std::shared_ptr<std::function<void(Args...)>> function;
    bool Alive() const { return detached || static_cast<bool>(owner); }
  };

  ListenerId Insert(Ref<Object> owner, bool detached, std::function<void(Args...)> function) {
    const ListenerId id = ++lastId_;
    listeners_.push_back(
        {id, std::move(owner), detached, std::make_shared<std::function<void(Args...)>>(std::move(function))});
    return id;
  }

  std::vector<Listener> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine
