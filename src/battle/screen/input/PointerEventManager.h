// Presses, drags and releases on the battle's field (as opposed to the interface): one process-wide manager
// reads the pointer through its action map, skips what lands on the interface, casts a ray from the battle
// camera, and calls the scene object under the pointer that takes pointer calls. It also raises a
// screen-wide press event with the pointer's position in reference-canvas units.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

class BattleCamera;

// The receivers: a scene component takes presses, drags and releases by deriving from these.
class PointerObjectEventData;
class IPointerObject {
 public:
  virtual ~IPointerObject() = default;
};
class IPointerDownObject : public virtual IPointerObject {
 public:
  virtual void OnPointerDownObject(PointerObjectEventData& eventData) = 0;
};
class IPointerUpObject : public virtual IPointerObject {
 public:
  virtual void OnPointerUpObject(PointerObjectEventData& eventData) = 0;
};
class IPointerDragObject : public virtual IPointerObject {
 public:
  virtual void OnDragObject(PointerObjectEventData& eventData) = 0;
};

class PointerObjectEventData {
 public:
  enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2, Touch = 3 };

  engine::Ref<BattleCamera> eventCamera;
  engine::Ref<engine::Node> pointerDrag;
  engine::Ref<engine::Node> pointerClick;
  std::vector<engine::Ref<engine::Node>> hovered;
  engine::Vector2 pressPosition{0, 0};
  engine::Vector2 delta{0, 0};
  // Screen pixels of the window (the ray and the interface test use them).
  engine::Vector2 position{0, 0};
  InputButton button = InputButton::Left;
  int pointerId = -1;
  int clickCount = 0;
  float clickTime = 0;
  bool dragging = false;

  IPointerObject* ClickPtObj() const;
  IPointerObject* DragPtObj() const;
  bool IsPointerMoving() const;
};

// The pointer's action map: an asset of maps, actions and bindings read from JSON text.
struct PointerInputBinding {
  std::string id, path, action, groups;
  DESCRIBE_STRUCT(PointerInputBinding, id, path, action, groups)
};
struct PointerInputAction {
  std::string name, type, id, expectedControlType;
  bool initialStateCheck = false;
  DESCRIBE_STRUCT(PointerInputAction, name, type, id, expectedControlType, initialStateCheck)
};
struct PointerInputMap {
  std::string name, id;
  std::vector<PointerInputAction> actions;
  std::vector<PointerInputBinding> bindings;
  DESCRIBE_STRUCT(PointerInputMap, name, id, actions, bindings)
};
struct PointerInputScheme {
  std::string name, bindingGroup;
  DESCRIBE_STRUCT(PointerInputScheme, name, bindingGroup)
};
struct PointerInputAsset {
  std::string name;
  std::vector<PointerInputMap> maps;
  std::vector<PointerInputScheme> controlSchemes;
  DESCRIBE_STRUCT(PointerInputAsset, name, maps, controlSchemes)
};

// One frame of the pointer as the window gave it.
struct PointerFrame {
  engine::Vector2 position{0, 0};
  engine::Vector2 delta{0, 0};
  bool held = false;
  bool pressed = false;
  bool released = false;
  std::string control = "leftButton";
};

// What an action reports: the phase, the control that fired it and its value (a position or a movement).
struct PointerActionContext {
  enum class Phase : int32_t { Started, Performed, Canceled };
  Phase phase = Phase::Performed;
  std::string control;
  engine::Vector2 value{0, 0};
};

// A receiver of every phase of the map's four actions.
class IPointerInputActionActions {
 public:
  virtual ~IPointerInputActionActions() = default;
  virtual void OnOnAction(const PointerActionContext& context) = 0;
  virtual void OnDragPosition(const PointerActionContext& context) = 0;
  virtual void OnDragDetla(const PointerActionContext& context) = 0;
  virtual void OnClickPosition(const PointerActionContext& context) = 0;
};

class PointerInput;

// The action-set view of the "PointerInputAction" map: its four actions, enabling the map, and the
// receivers its actions call (one added twice is called once).
class PointerInputActionActions {
 public:
  explicit PointerInputActionActions(PointerInput& wrapper) : wrapper_(&wrapper) {}
  const PointerInputAction& OnAction() const;
  const PointerInputAction& DragPosition() const;
  const PointerInputAction& DragDetla() const;
  const PointerInputAction& ClickPosition() const;
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool enabled() const { return enabled_; }
  void AddCallbacks(IPointerInputActionActions* receiver);
  void RemoveCallbacks(IPointerInputActionActions* receiver);
  // Calls every receiver with one action's report.
  void Raise(const std::string& action, const PointerActionContext& context);

 private:
  PointerInput* wrapper_;
  std::vector<IPointerInputActionActions*> receivers_;
  bool enabled_ = true;
};

class PointerInput {
 public:
  PointerInput();
  static const char* kJson;

  const PointerInputAsset& asset() const { return asset_; }
  // An action of the "PointerInputAction" map; throws for a name it does not have.
  const PointerInputAction& FindAction(const std::string& name) const;
  // The bindings of an action, in order.
  std::vector<const PointerInputBinding*> BindingsOf(const std::string& action) const;
  // Whether a control (as "<Mouse>/leftButton") is bound to an action.
  bool IsBound(const std::string& action, const std::string& controlPath) const;
  int ControlSchemeIndex();
  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool enabled() const { return enabled_; }
  PointerInputActionActions& pointerInputAction() { return actions_; }
  // Reads the pointer of a frame and reports it through the map's actions while the asset and the map are
  // enabled: a new position performs "DragPosition" and "ClickPosition" (before a press of the same frame); a
  // press performs "OnAction" and a release cancels it; movement while pressed performs "DragDetla", and its
  // stop cancels it.
  void Poll(const PointerFrame& frame);

 private:
  PointerInputActionActions actions_{*this};
  PointerInputAsset asset_;
  const PointerInputMap* map_ = nullptr;
  int schemeIndex_ = -1;
  engine::Vector2 _lastPosition{-1, -1};
  bool enabled_ = false;
};

class PointerEventManager : public engine::Component, public IPointerInputActionActions {
 public:
  // The manager; made, and kept across scenes, on first use.
  static PointerEventManager* instance();
  PointerEventManager* PointerEventManagerSetup();

  // The reference canvas factor for a screen size: its units per device pixel.
  static float UnitFactor(engine::Vector2 screen);
  engine::Vector2 pointerPos() const { return _pointerPos; }
  void SetPointerPos(engine::Vector2 device);
  bool IsPointerOverUIObject() const;

  // The handlers of the actions (public for drivers and tests that feed the pointer).
  void OnPointerAction(engine::Vector2 device, const std::string& control);
  void OnPointerCancel();
  void UpdatePointerPosition(engine::Vector2 device);
  void UpdatePointerDetla(engine::Vector2 delta);
  void OnPointerDetlaStop() { pointerDelta = {0, 0}; }

  // The subscriptions: "OnAction" performed presses and canceled releases; "DragPosition" moves;
  // "DragDetla" samples the movement and its cancel stops it. "ClickPosition" has no handler.
  void OnOnAction(const PointerActionContext& context) override;
  void OnDragPosition(const PointerActionContext& context) override;
  void OnDragDetla(const PointerActionContext& context) override;
  void OnClickPosition(const PointerActionContext&) override {}

  engine::Ref<BattleCamera> RaycastCamera;
  int layer = 0;
  std::unique_ptr<PointerInput> pointerAction;
  PointerInputActionActions* inputAction = nullptr;
  PointerObjectEventData eventData;
  bool isPointDown = false;
  int battleLayer = 768;
  engine::Vector2 pointerDelta{0, 0};
  engine::Event<engine::Vector2> OnPointerClick;

  DESCRIBE(PointerEventManager, engine::Component)

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { OnPointerClick.Clear(); }

 private:
  void SelectObjects();
  engine::Vector2 _pointerPos{0, 0};
  engine::Vector2 _devicePos{0, 0};
  bool _subscribed = false;
};
