// The one service of a kind that the game talks to: the local stand-in, made on first use, unless a platform
// layer or a test has put another in its place.
#pragma once

#include <memory>
#include <utility>

#include "platform/async/Scheduler.h"

namespace engine {

template <class Service>
class ServiceSlot {
 public:
  template <class MakeDefault>
  static Service& Current(MakeDefault makeDefault) {
    std::unique_ptr<Service>& held = Held();
    if (!held) held = makeDefault();
    return *held;
  }

  // Puts `service` in use and hands back the one it replaces.
  static std::unique_ptr<Service> Replace(std::unique_ptr<Service> service) {
    return std::exchange(Held(), std::move(service));
  }

 private:
  static std::unique_ptr<Service>& Held() {
    static std::unique_ptr<Service> held;
    return held;
  }
};

// Runs `function` on a local service's state in a later frame, as a platform's answer would come, and not at all
// once the service is gone (whoever waits for the answer is then dropped).
template <class State, class F>
void AnswerLater(const std::shared_ptr<State>& state, F&& function) {
  std::weak_ptr<State> weak = state;
  Scheduler::Main().Delay(Detached([weak, function = std::forward<F>(function)] {
                            if (auto alive = weak.lock()) function(*alive);
                          }),
                          0, true);
}

}  // namespace engine
