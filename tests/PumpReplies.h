// Waits for HTTP replies in a test without stepping the world: polls the HTTP client until a condition holds.
#pragma once

#include <chrono>
#include <thread>

#include "platform/net/Http.h"

// Polls the HTTP client until `done` holds; false once `seconds` have passed without it.
template <class Done>
bool PumpReplies(Done done, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine::HttpClient::Shared().Poll();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}
