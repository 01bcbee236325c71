// The first generation's settings menu, a popup of its own (not a numbered view): the interface language,
// the music and sound volumes, and three switches (automatic gear lock, power saving, dispatch
// notifications). The controls edit a working copy; closing with changes asks to discard them, confirming
// asks to apply them: the stores, the save manager and, for the gear lock, the server; the dispatch
// notifications are rescheduled when they or the language changed. `NameInput_Panel` (view 20) keeps a
// typed name.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "app/services/Timing.h"
#include "legacy/screens/common/FoldingWindow.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "views/framework/View.h"

class ButtonEx;
class ToggleController;
namespace engine::ui {
class CanvasGroup;
class Dropdown;
class Image;
class Label;
class Slider;
class TextField;
}  // namespace engine::ui

namespace legacy {

class SystemSettingMenu : public engine::Component, public IBackButtonFunction {
 public:
  using Value = std::variant<int, float, std::string>;
  using Settings = std::map<std::string, Value>;
  static constexpr const char* kTemplate = "views/legacy/SystemSettingMenu";

  engine::Ref<engine::Node> contentTF;
  engine::Ref<engine::ui::Label> _languageBtnTitle;
  engine::Ref<engine::ui::Dropdown> _languageDropDown;
  engine::Ref<engine::ui::Slider> _bgmVolSlider, _sfxVolSlider;
  engine::Ref<engine::ui::Image> _bgmVolLine, _sfxVolLine;
  engine::Ref<engine::ui::Label> _bgmVolPercent, _sfxVolPercent;
  engine::Ref<ToggleController> _gearAutoLockToggle, _powerSavingToggle, _dispatchNotiToggle;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _blocker;
  engine::Ref<engine::Node> _bg, _titleBg;
  engine::Ref<ButtonEx> _comfirmBtn, _blockerBtn, _closeBtn;

  Settings defaultSystemSetting{{"language", std::string("Chinese")},
                                {"bgmVol", 0.5f},
                                {"sfxVol", 0.5f},
                                {"gearAutoLock", 0},
                                {"powerSaving", 0},
                                {"dispatchNoti", 1}};
  Settings settingDict;
  Settings tempSettingDict;
  int changeCounter = 0;
  int serverChangeCounter = 0;
  bool languageChange = false, bgmChange = false, sfxChange = false;
  bool resetChecker = false;

  static SystemSettingMenu* CreateMenu();
  void Show();
  void Dismiss();
  void ResetMenu();
  void SetUpMenu();
  void LoadSystemSettingData();
  void SaveSystemSettingData();
  void UpdateNotification();

  void LanguageDropDownOnClick();
  void OnDropdownPointerClick();
  void CheckToggleChanges(std::string key);
  void CheckLanguageChanges(const std::string& key, const std::string& value);
  void CheckBGMChanges(const std::string& key, float value);
  void CheckSFXChanges(const std::string& key, float value);
  void SliderUpdate(engine::ui::Slider* slider);
  void CloseButtonOnClick();
  void ConfirmOnClick();
  void DiscardChanges();
  void ApplyChanges();
  void OnBackButtonClick() override { CloseButtonOnClick(); }

  static float GetSettingInFloat(const Value& value);
  static int GetSettingInInt(const Value& value);
  static bool GetSettingInBool(const Value& value) { return IntToBoolConvert(GetSettingInInt(value)); }
  static std::string GetSettingInString(const Value& value);
  static bool IntToBoolConvert(int value) { return value == 1; }
  static std::string GetLocalizedLanguageString(const std::string& name);
  static std::string GetLanguageSourceString(const std::string& label);
  // round(value x 100), halves to even, and "%".
  static std::string Percent(float value);

  DESCRIBE(SystemSettingMenu, engine::Component, contentTF, _languageBtnTitle, _languageDropDown, _bgmVolSlider,
           _sfxVolSlider, _bgmVolLine, _sfxVolLine, _bgmVolPercent, _sfxVolPercent, _gearAutoLockToggle,
           _powerSavingToggle, _dispatchNotiToggle, _canvasGroup, _blocker, _bg, _titleBg, _comfirmBtn, _blockerBtn,
           _closeBtn)
  OPERATIONS(SystemSettingMenu, LanguageDropDownOnClick, OnDropdownPointerClick, CheckToggleChanges)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Count(bool differs, bool& counted);
  void ConfirmDialog(const std::string& contentTerm, std::function<void()> confirm);
  void Save(const std::string& key, const Value& value);
  ToggleController* ToggleOf(const std::string& key);
  void SetTouchable(bool touchable);
  FoldingWindow Folding() const;
  engine::SequenceHandle sequence_;
};

// View 20: a text field and its confirm; the typed text is kept.
class NameInput_Panel : public View {
 public:
  engine::Ref<ButtonEx> confirmBtn;
  engine::Ref<engine::ui::Label> warningText;
  engine::Ref<engine::ui::TextField> inputField;
  std::string input;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void OnEndEdit(std::string text) { input = std::move(text); }

  DESCRIBE(NameInput_Panel, View, confirmBtn, warningText, inputField)
  OPERATIONS(NameInput_Panel, OnEndEdit)
  VIEW_INFO(NameInput_Panel, ViewIdentifier::NameInput_Panel, "NameInput_Panel")
};

}  // namespace legacy
