// Three small services: delayed actions on a shared object that outlives restarts (`CoroutineReceiver`), the
// stack of back handlers that the back key goes to (`BackButtonManager`), and the on-screen countdown that
// ticks about once a second (`QvTimer`).
#pragma once

#include <functional>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/scene/Component.h"

class IBackButtonFunction {
 public:
  virtual ~IBackButtonFunction() = default;
  virtual void OnBackButtonClick() = 0;
};

class CoroutineReceiver : public engine::Component {
 public:
  using Action = std::function<void()>;
  static inline engine::Ref<CoroutineReceiver> instance;

  // Runs `action` once after `time` seconds of scaled game time (the next frame at the earliest).
  static void Register(Action action, float time);
  // Runs a frame-stepped routine on the shared receiver, starting at once.
  static void Register(engine::Routine routine, float time = 0);
  void Setup(Action action, float time);
  void Setup(engine::Routine routine, float time = 0);

  DESCRIBE(CoroutineReceiver, engine::Component)

 private:
  static CoroutineReceiver* Shared();
  engine::Routine Delayed(Action action, float time);
  engine::Routine Nested(engine::Routine routine);
};

class BackButtonManager : public engine::Component {
 public:
  static inline engine::Ref<BackButtonManager> instance;
  static inline bool isBlocked = false;
  std::function<void()> defualtBackButtonFunction;
  std::vector<IBackButtonFunction*> backFunctionList;

  static void AddListenerToInstance(IBackButtonFunction* function);
  static void RemoveListenerToInstance(IBackButtonFunction* function);
  void AddListener(IBackButtonFunction* function);
  void RemoveListener(IBackButtonFunction* function);
  void RemoveAllListener() { backFunctionList.clear(); }
  void OnBackButtonClicked();

  DESCRIBE(BackButtonManager, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  uint64_t backKeyListener_ = 0;
};

class QvTimer : public engine::Component {
 public:
  using Action = std::function<void()>;
  float timerDuration = 0;
  float elapsedTime = 0;
  float lastTimeElapsed = 0;
  bool isTimerRunning = false;
  Action onTimerElapsed;
  Action onTimerFinished;

  static QvTimer* StartTimer(engine::Node* targetObj, int32_t timerDuration, Action onTimerElapsed,
                             Action onTimerFinished);
  void StopTimer() { isTimerRunning = false; }

  DESCRIBE(QvTimer, engine::Component, timerDuration, elapsedTime, lastTimeElapsed, isTimerRunning)

 protected:
  void Update() override;
};
