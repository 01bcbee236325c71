#include "platform/services/OnlineServices.h"

#include <stdexcept>
#include <utility>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/services/ServiceSlot.h"

namespace engine {

OnlineServices& OnlineServices::Current() {
  return ServiceSlot<OnlineServices>::Current([] { return std::make_unique<LocalOnlineServices>(); });
}

std::unique_ptr<OnlineServices> OnlineServices::Replace(std::unique_ptr<OnlineServices> services) {
  return ServiceSlot<OnlineServices>::Replace(std::move(services));
}

struct LocalOnlineServices::State {
  std::string environment;
  bool initialized = false;
  std::string failure;
  int initializeCount = 0;
};

LocalOnlineServices::LocalOnlineServices() : _state(std::make_shared<State>()) {}

LocalOnlineServices::~LocalOnlineServices() = default;

Task<void> LocalOnlineServices::Initialize(std::string environment) {
  ++_state->initializeCount;
  auto source = std::make_shared<TaskSource<void>>();
  Task<void> task = source->GetTask();
  if (_state->initialized && _state->environment == environment) {
    source->Complete();
    return task;
  }
  std::weak_ptr<State> weak = _state;
  Scheduler::Main().Delay(Detached([weak, source, environment = std::move(environment)] {
                            auto state = weak.lock();
                            if (!state) {
                              source->Fail(std::make_exception_ptr(std::runtime_error("the online services are gone")));
                              return;
                            }
                            if (!state->failure.empty()) {
                              const std::string reason = std::exchange(state->failure, {});
                              Log::Warning("the online services did not start: " + reason);
                              source->Fail(std::make_exception_ptr(std::runtime_error(reason)));
                              return;
                            }
                            state->environment = environment;
                            state->initialized = true;
                            source->Complete();
                          }),
                          0, true);
  return task;
}

bool LocalOnlineServices::IsInitialized() const {
  return _state->initialized;
}

const std::string& LocalOnlineServices::Environment() const {
  return _state->environment;
}

void LocalOnlineServices::SetInitializeFailure(std::string reason) {
  _state->failure = std::move(reason);
}

int LocalOnlineServices::InitializeCount() const {
  return _state->initializeCount;
}

}  // namespace engine
