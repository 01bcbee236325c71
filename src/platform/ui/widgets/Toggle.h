// An on/off control, alone or in a group of which at most one is on (tabs). Changing the value notifies its
// listeners only on a real change. In a group, turning one on first sets it on, then turns the others off (each
// reports off, while the new one already reads on), and only then reports the new one on. A group that does not
// allow "all off" keeps its last toggle on.
//
//   tab->changed.Add(this, [this](bool on) { if (on) ShowPage(index); });
//   tab->SetIsOn(true);                 // notifies
//   tab->SetIsOnWithoutNotify(false);   // looks change, nobody is told
#pragma once

#include <vector>

#include "platform/object/Event.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn = false;
  Ref<Graphic> checkGraphic;  // shown while on, with the graphics below it
  Ref<ToggleGroup> group;
  Call onValueChanged;  // authored
  Event<bool> changed;  // code listeners, with the new value

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  void SetGroup(ToggleGroup* newGroup);

  void OnPointerClick(PointerEvent& event) override;

  DESCRIBE(Toggle, Selectable, isOn, checkGraphic, group, onValueChanged)
  OPERATIONS(Toggle, SetIsOn)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowValue();
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* FirstActive() const;
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

  DESCRIBE(ToggleGroup, Component, allowSwitchOff)

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  void TurnOthersOff(Toggle* on, bool notify);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
