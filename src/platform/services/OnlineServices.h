// The engine's online services: the layer that the store and the other platform services stand on, set up
// once for an environment ("production") before any of them. The local form is ready in a later frame, or
// fails there with a reason that a test chose.
#pragma once

#include <memory>
#include <string>

#include "platform/async/Task.h"

namespace engine {

class OnlineServices {
 public:
  virtual ~OnlineServices() = default;

  // Sets the services up for the environment. The task ends in a later frame and fails with the reason when
  // they cannot start; once set up, they stay so, and asking again for the same environment ends at once.
  virtual Task<void> Initialize(std::string environment) = 0;
  virtual bool IsInitialized() const = 0;
  // The environment they were set up for; empty before.
  virtual const std::string& Environment() const = 0;

  // The services the game uses, local ones unless replaced. Main thread only.
  static OnlineServices& Current();
  static std::unique_ptr<OnlineServices> Replace(std::unique_ptr<OnlineServices> services);
};

class LocalOnlineServices : public OnlineServices {
 public:
  LocalOnlineServices();
  ~LocalOnlineServices() override;

  Task<void> Initialize(std::string environment) override;
  bool IsInitialized() const override;
  const std::string& Environment() const override;

  // The next Initialize fails with this reason (empty: it succeeds).
  void SetInitializeFailure(std::string reason);
  int InitializeCount() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
