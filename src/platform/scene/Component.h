// A behaviour attached to a node. The frame loop calls its hooks:
// - `Awake` once, when its node is first active (inside the call that made it, when it already is);
// - `OnEnable` / `OnDisable` when it or an ancestor is switched, synchronously inside `SetActive`;
// - `Start` once, at the start of the first frame in which it is active, before tasks resume;
// - `Update` and `LateUpdate` each frame while it is active and enabled (a component that does not
//   override them costs nothing after its first frame);
// - `OnDestroy` once, when its destruction takes effect.
// Its routines run after the updates and stop when it is disabled, deactivated or destroyed.
#pragma once

#include <string>

#include "platform/async/Routine.h"
#include "platform/object/Object.h"

namespace engine {

class Node;
class World;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  // Its node, also while both are being destroyed (so that OnDisable and OnDestroy can reach it); null
  // once the node's memory is gone.
  Node* GetNode() const {
    const auto* life = node_.LifeBlock();
    return life && life->object ? node_.Unchecked() : nullptr;
  }
  Node& node() const { return *node_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Routines stop with the component; one started while it is inactive does not run.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  std::string Path() const override;

  DESCRIBE(Component, Object)

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  void OnDestroy() override {}

 private:
  void BeforeDestroy() override;
  void AfterDestroy() override;
  friend class Node;
  friend class World;
  void Attach(Node* node);
  void RunAwake();
  void Activate();    // the node became active in the hierarchy
  void Deactivate();  // ... or stopped being so
  void Enter();       // active and enabled from now on
  void Leave();

  Ref<Node> node_;
  RoutineHost routines_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool entered_ = false;   // between OnEnable and OnDisable
  bool noUpdate_ = false;  // it does not override Update
  bool noLateUpdate_ = false;
  bool inStarting_ = false, inUpdating_ = false, inLateUpdating_ = false, inRoutines_ = false;
};

}  // namespace engine
