// The one service of a kind that the game talks to: the local stand-in, made on first use, unless a platform
// layer or a test has put another in its place.
#pragma once

#include <memory>
#include <utility>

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

}  // namespace engine
