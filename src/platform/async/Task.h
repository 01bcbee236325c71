// `Task<T>`: an awaitable coroutine on the main thread.
//
// A task starts at once and runs to its first wait. It goes on while its owner is inactive or
// destroyed: a member coroutine's promise receives `*this` and pins it, so the memory stays. A
// `MissingReference` thrown in the task of a destroyed owner ends it quietly; any other failure
// goes to the awaiter, or to the log when nobody awaits it. Dropping the `Task` object does not
// stop the work (fire and forget); a task that never completes is legal.
//
// Coroutines take their parameters by value, and are never capturing lambdas.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/object/Failure.h"
#include "platform/object/Object.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

struct Empty {};

template <class T>
struct TaskState {
  using Value = std::conditional_t<std::is_void_v<T>, Empty, T>;
  std::optional<Value> value;
  std::exception_ptr error;
  bool done = false;
  bool quiet = false;      // ended by a MissingReference after its owner was destroyed
  bool observed = false;   // someone read the result or the failure
  bool abandoned = false;  // its coroutine was destroyed before it finished
  int handles = 0;         // Task objects that refer to it
  std::vector<std::coroutine_handle<>> waiters;

  void Finish() {
    done = true;
    AfterFinish();
  }
  void AfterFinish() {
    if (error && !quiet && waiters.empty() && handles == 0) ReportFailure();
    ResumeWaiters();
  }
  void ResumeWaiters() {
    auto ready = std::move(waiters);
    waiters.clear();
    for (auto handle : ready) handle.resume();
  }
  // The work will never finish: whoever waits for it is destroyed too.
  void Abandon() {
    abandoned = true;
    auto stranded = std::move(waiters);
    waiters.clear();
    for (auto handle : stranded) handle.destroy();
  }
  void ReportFailure() {
    observed = true;
    try {
      std::rethrow_exception(error);
    } catch (...) {
      ReportCurrentException("task");
    }
  }
};

template <class T>
class TaskPromiseBase {
 public:
  TaskPromiseBase() = default;
  // A member coroutine's implicit object parameter comes first: pin it.
  template <class Self, class... Rest>
  explicit TaskPromiseBase(Self& self, Rest&...) {
    if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>) owner_ = Pin<Object>(&self);
  }
  ~TaskPromiseBase() {
    if (!state_->done) state_->Abandon();
  }

  std::suspend_never initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept {
    struct Final {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<> handle) noexcept {
        auto state = promise->state_;
        state->done = true;
        handle.destroy();  // releases the owner's pin before the waiters go on
        state->AfterFinish();
      }
      void await_resume() noexcept {}
      TaskPromiseBase* promise;
    };
    return Final{this};
  }
  void unhandled_exception() {
    state_->error = std::current_exception();
    try {
      throw;
    } catch (const MissingReference&) {
      state_->quiet = owner_ && owner_->IsDestroyed();
    } catch (...) {
    }
  }

  template <class Wait>
  auto await_transform(Wait wait)
    requires requires { MakeAwaiter(wait); }
  {
    return MakeAwaiter(std::move(wait));
  }
  template <class Awaitable>
  decltype(auto) await_transform(Awaitable&& awaitable)
    requires(!requires { MakeAwaiter(awaitable); })
  {
    return std::forward<Awaitable>(awaitable);
  }

 protected:
  std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
  Pin<Object> owner_;
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  using TaskPromiseBase<T>::TaskPromiseBase;
  template <class V>
  void return_value(V&& value) {
    this->state_->value.emplace(std::forward<V>(value));
  }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  using TaskPromiseBase<void>::TaskPromiseBase;
  void return_void() { this->state_->value.emplace(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using State = detail::TaskState<T>;

  struct promise_type : detail::TaskPromise<T> {
    using detail::TaskPromise<T>::TaskPromise;
    Task get_return_object() { return Task(this->state_); }
  };

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {
    if (state_) ++state_->handles;
  }
  Task(Task&& other) noexcept : state_(std::move(other.state_)) {}
  Task& operator=(Task&& other) noexcept {
    Release();
    state_ = std::move(other.state_);
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() { Release(); }

  bool IsDone() const { return state_ && state_->done; }
  bool IsFailed() const { return state_ && state_->done && state_->error; }
  bool IsValid() const { return state_ != nullptr; }
  // The result of a finished task (rethrows its failure).
  T Result() {
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state_->value);
  }

  // Awaiting a task; the awaiter forgets itself if its own coroutine is destroyed first.
  struct Awaiter {
    std::shared_ptr<State> state;
    std::coroutine_handle<> waiting;
    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) {
      waiting = handle;
      state->waiters.push_back(handle);
    }
    T await_resume() {
      waiting = nullptr;
      state->observed = true;
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
    ~Awaiter() {
      if (waiting) std::erase(state->waiters, waiting);
    }
  };
  Awaiter operator co_await() && { return Awaiter{state_, nullptr}; }
  Awaiter operator co_await() & { return Awaiter{state_, nullptr}; }

  const std::shared_ptr<State>& SharedState() const { return state_; }

 private:
  void Release() {
    if (!state_) return;
    if (--state_->handles == 0 && state_->done && state_->error && !state_->observed && !state_->quiet &&
        state_->waiters.empty()) {
      state_->ReportFailure();
    }
    state_.reset();
  }

  std::shared_ptr<State> state_;
};

// A task finished by hand, for work that is not a coroutine (a request, a load):
//   TaskSource<Reply> source; Task<Reply> task = source.GetTask(); ... source.Complete(reply);
// Dropping an unfinished source destroys whoever waits for it.
template <class T = void>
class TaskSource {
 public:
  using State = detail::TaskState<T>;
  TaskSource() : state_(std::make_shared<State>()) {}
  TaskSource(TaskSource&&) noexcept = default;
  TaskSource& operator=(TaskSource&&) noexcept = default;
  ~TaskSource() {
    if (state_ && !state_->done) state_->Abandon();
  }

  Task<T> GetTask() const { return Task<T>(state_); }
  bool IsDone() const { return state_->done; }

  template <class... V>
  void Complete(V&&... value) {
    if (state_->done) return;
    state_->value.emplace(std::forward<V>(value)...);
    state_->Finish();
  }
  void Fail(std::exception_ptr error) {
    if (state_->done) return;
    state_->error = std::move(error);
    state_->Finish();
  }

 private:
  std::shared_ptr<State> state_;
};

// Waits for every task, in order; the first failure is rethrown after all have finished.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<T> results;
  std::exception_ptr failure;
  for (auto& task : tasks) {
    try {
      results.push_back(co_await task);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  co_return results;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr failure;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
