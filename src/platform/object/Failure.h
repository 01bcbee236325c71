// Every entry from the engine into game code catches what it throws, reports it here with the
// object's path, and goes on. Reports go to the log as errors unless a handler is set.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace engine {

class Object;

using FailureHandler = std::function<void(std::string_view where, std::string_view what)>;
void SetFailureHandler(FailureHandler handler);

// Reports the exception being handled (call inside a catch block).
void ReportCurrentException(std::string_view where, const Object* object = nullptr);

// Runs `action`, reporting anything it throws. Returns false when it threw.
template <class Action>
bool Guarded(std::string_view where, const Object* object, Action&& action) {
  try {
    action();
    return true;
  } catch (...) {
    ReportCurrentException(where, object);
    return false;
  }
}

}  // namespace engine
