// On/off choices and tab rows: a toggle that shows one of two graphics, a toggle that switches lists of objects
// and colours, tab buttons that open with a changed hit polygon kept one-open by a holder, a two-position
// switch, an animated switch, a toggle whose caption follows its value, a group that reports its active toggle,
// and a row of stars.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/ui/widgets/Toggle.h"
#include "views/widgets/QvButton.h"

namespace engine::ui {
class Graphic;
class Image;
class Label;
class CanvasGroup;
}  // namespace engine::ui

class QvToggle : public engine::ui::Selectable, public engine::ui::PointerClickHandler {
 public:
  engine::Ref<engine::Node> graphic_active;
  engine::Ref<engine::Node> graphic_inactive;
  bool m_IsOn = false;
  engine::Event<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  void OnPointerClick(engine::ui::PointerEvent& event) override;

  DESCRIBE(QvToggle, engine::ui::Selectable, graphic_active, graphic_inactive, m_IsOn)

 protected:
  void OnEnable() override;
  void Start() override { PlayEffect(); }

 private:
  void Set(bool value, bool notify);
  void PlayEffect();
};

struct QvToggleV2ChangeColorData {
  std::string graphic;  // path of the graphic's node from the toggle
  engine::Color color = engine::Color::White();
  DESCRIBE_STRUCT(QvToggleV2ChangeColorData, graphic, color)
};

class QvToggleV2 : public engine::ui::Toggle {
 public:
  std::vector<std::string> goTurnOnWhenOn, goTurnOnWhenOff;  // paths from the toggle
  std::vector<QvToggleV2ChangeColorData> goTurnOnChangeColors, goTurnOffChangeColors;
  void UpdateToggleUI(bool on);
  DESCRIBE(QvToggleV2, engine::ui::Toggle, goTurnOnWhenOn, goTurnOnWhenOff, goTurnOnChangeColors, goTurnOffChangeColors)

 protected:
  void Awake() override;
};

class QvSwitchButton : public QvButton {
 public:
  engine::Ref<engine::ui::Label> txtTitle;
  bool isOpen = false;
  std::vector<engine::Vector2> closeClickArea, openClickArea;
  engine::Color closeColor{0.4f, 0.4118f, 0.4118f, 1};
  engine::Color openColor = engine::Color::White();
  std::function<void(QvSwitchButton*)> OnBtnClick;

  void InitSwitchButton(std::function<void()> onClick = {});
  void OnQvSwitchButtonClick();
  void PlayOpenAnimation();
  void PlayCloseAnimation();
  bool IsValid() const { return !closeClickArea.empty() && !openClickArea.empty(); }

  DESCRIBE(QvSwitchButton, QvButton, txtTitle, isOpen, closeClickArea, openClickArea, closeColor, openColor)

 protected:
  void Awake() override;

 private:
  void SetClickArea(const std::vector<engine::Vector2>& area);
};

class QvSwitchButtonHolder : public engine::Component {
 public:
  engine::Ref<engine::Node> buttonHolder;
  std::vector<engine::Ref<QvSwitchButton>> qvSwitchButtons;
  engine::Ref<QvSwitchButton> currentOpenButton;
  void ForceSwitch(QvSwitchButton* button);
  void OnSwitchButtonClick(QvSwitchButton* current);
  DESCRIBE(QvSwitchButtonHolder, engine::Component, buttonHolder)

 protected:
  void Awake() override;
};

// The handle jumps between a position and its mirror.
class SwitchToggle : public engine::Component {
 public:
  engine::Ref<engine::Node> UIHandleRect;
  engine::Ref<engine::ui::Label> label;
  engine::Color defaultColor = engine::Color::White(), activeColor = engine::Color::White();
  std::string isOnText, IsOffText;
  bool isOn = false;
  std::function<void(bool)> onValueChange;
  void SwitchToggleSetup();
  void OnSwitch();
  void RenewUI();
  DESCRIBE(SwitchToggle, engine::Component, UIHandleRect, label, defaultColor, activeColor, isOnText, IsOffText, isOn)

 private:
  engine::Ref<engine::ui::Image> handleImage;
  engine::Ref<engine::ui::Button> toggle;
  engine::Vector2 handlePos{0, 0};
};

// Fades its on and off graphics and slides its handle; a switch lasts 1 / (5 x speed) seconds.
class ToggleController : public engine::Component {
 public:
  bool isOn = false;
  engine::Ref<engine::ui::CanvasGroup> onToggleBg, offToggleBg, handleOn, handleOff;
  engine::Ref<engine::Node> toggleButton;
  float handleOffset = 0;
  float speed = 1;
  bool switching = false;
  engine::Ref<engine::Node> handleTransform;
  float onPosX = 0, offPosX = 0, switchingTime = 0;

  void ResetToggle(bool status);
  void Switching() { switching = true; }
  void Toggle(bool toggleStatus);
  void StopSwitching();

  DESCRIBE(ToggleController, engine::Component, isOn, onToggleBg, offToggleBg, handleOn, handleOff, toggleButton,
           handleOffset, speed, handleTransform)
  OPERATIONS(ToggleController, Switching)

 protected:
  void Awake() override;
  void Start() override { ResetToggle(isOn); }
  void Update() override;
};

class TextToggle : public engine::ui::Toggle {
 public:
  engine::Ref<engine::ui::Label> label;
  engine::Color isOnColor = engine::Color::White();
  engine::Color isOffColor{1, 1, 1, 0.5f};
  std::string _isOnText, _isOffText;
  void Setup(const std::string& text) { Setup(text, text); }
  void Setup(const std::string& onText, const std::string& offText);
  void OnValueChanged(bool on);
  DESCRIBE(TextToggle, engine::ui::Toggle, label, isOnColor, isOffColor, _isOnText, _isOffText)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ui::Label* Caption();
  engine::ListenerId listener_ = 0;
};

class EventToggleGroup : public engine::Component {
 public:
  // Raised with the group's first active toggle (or none) when a toggle turns on.
  using ToggleEvent = engine::Event<engine::ui::Toggle*>;
  ToggleEvent onActiveTogglesChanged;
  std::vector<engine::Ref<engine::ui::Toggle>> _toggles;
  void HandleToggleValueChanged(bool on);
  DESCRIBE(EventToggleGroup, engine::Component)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::ui::ToggleGroup> _toggleGroup;
};

// The first `number` stars of a row are lit.
class ToggleGroupCtrl : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Toggle>> star;
  void SetNumberOfToggleActive(int number);
  DESCRIBE(ToggleGroupCtrl, engine::Component, star)
};
