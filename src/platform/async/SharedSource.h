#pragma once

#include <memory>

#include "platform/async/Task.h"

namespace engine {

// Waits for a source that callbacks share, giving up the waiter's own share first. A coroutine that kept its
// share while it waits would keep the source alive, and so itself: when every callback is dropped unfinished
// (a cancelled request, a closed service), the source must die and take the stranded wait with it.
template <class T>
Task<T> WaitFor(std::shared_ptr<TaskSource<T>>& shared) {
  Task<T> task = shared->GetTask();
  shared.reset();
  return task;
}

}  // namespace engine
