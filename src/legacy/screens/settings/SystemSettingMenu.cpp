/*
 * Edits the settings through two maps: `settingDict` holds the values as loaded, `tempSettingDict`
 * what the player has chosen since. The control callbacks write to the second map and keep
 * `changeCounter`, which the close and confirm buttons read to decide whether to ask first.
 * Applying saves at once, or only after the server accepts when the gear lock was changed. The
 * first map keeps its loaded values during the save, because the notification step compares the
 * two. A small name entry panel follows at the end.
 */
#include "legacy/screens/settings/SystemSettingMenu.h"

#include <cmath>
#include <cstdio>

#include "app/saves/DeviceSaves.h"
#include "app/services/AnalyticsManager.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/DropdownLists.h"
#include "legacy/screens/common/FoldingWindow.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "platform/host/Host.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/TextField.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/Toggles.h"

namespace legacy {

namespace {

constexpr float kTitleWidth = 660;
constexpr int kSavingFrameRate = 30;
constexpr int kFrameRate = 60;
// Switching notifications off clears the keys DispatchMission_1 to DispatchMission_4, whether or
// not the profile lists that many missions.
constexpr int kNotifiedMissions = 4;
constexpr const char* kGearAutoLock = "gearAutoLock";

engine::TweenHandle Alpha(engine::ui::CanvasGroup* group, float from, float to, float seconds) {
  return engine::Tweens::To(group, from, to, seconds, [group](float alpha) { group->alpha = alpha; });
}

// Whether two saved values differ, compared as the kind they hold.
bool Differs(const SystemSettingMenu::Value& a, const SystemSettingMenu::Value& b) {
  // A variant compares the held kind before the value, so int 1 and float 1.0 differ. Both maps
  // must hold a key as the same kind for this to be meaningful.
  return a != b;
}

// Keys count from one: index 0 gives "DispatchMission_1". Scheduling and cancelling must build the
// key the same way, since the notification's id is stored under it.
std::string NotificationKey(size_t index) {
  return "DispatchMission_" + std::to_string(index + 1);
}

// Cancels the notification whose id is stored under the key, then forgets the id. A missing key
// reads as 0, which stands for no notification, so nothing is cancelled for it.
void CancelKey(const std::string& key) {
  auto& store = engine::SettingsStore::Shared();
  const int id = store.GetInt(key, 0);
  if (id != 0 && NotificationManager::instance) NotificationManager::instance->CancelNotification(id);
  store.Delete(key);
}

// Books a notification for the finishing time and stores the returned id, so that `CancelKey` can
// find it later. When no id comes back, the key is left as it was. A new id replaces the one under
// the key, which is why the language change cancels before it books again.
void Schedule(const std::string& key, int64_t finishingTimestamp) {
  if (!NotificationManager::instance) return;
  auto id = NotificationManager::instance->SendNotification(
      Translated("Notification/DispatchMissionFinished_Title"), Translated("Notification/DispatchMissionFinished_Desc"),
      finishingTimestamp, std::nullopt, true, true, NotificationManager::DispatchChannelId);
  if (id) engine::SettingsStore::Shared().SetInt(key, *id);
}

}  // namespace

// Reads either number kind, so int 1 gives 1.0. Text gives 0 instead of throwing.
float SystemSettingMenu::GetSettingInFloat(const Value& value) {
  if (auto* number = std::get_if<float>(&value)) return *number;
  if (auto* whole = std::get_if<int>(&value)) return static_cast<float>(*whole);
  return 0;
}

// A float is cut toward zero, so 0.9 gives 0. Text gives 0 as well.
int SystemSettingMenu::GetSettingInInt(const Value& value) {
  if (auto* whole = std::get_if<int>(&value)) return *whole;
  if (auto* number = std::get_if<float>(&value)) return static_cast<int>(*number);
  return 0;
}

// Text and int have returned before the `std::get`, which leaves only the float. "%g" drops
// trailing zeros: 0.5 gives "0.5" and 1.0 gives "1".
std::string SystemSettingMenu::GetSettingInString(const Value& value) {
  if (auto* text = std::get_if<std::string>(&value)) return *text;
  if (auto* whole = std::get_if<int>(&value)) return std::to_string(*whole);
  char text[32];
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(std::get<float>(value)));
  return text;
}

// A name without a label gives an empty string, which `SetUpMenu` takes as the sign to leave that
// language out of the dropdown.
std::string SystemSettingMenu::GetLocalizedLanguageString(const std::string& name) {
  if (name == "English") return "English";
  if (name == "Chinese") return "中文";
  return {};
}

// The inverse of `GetLocalizedLanguageString`. The dropdown holds labels only, so a language added
// to one function must be added to the other or its choice cannot be turned back into a name.
std::string SystemSettingMenu::GetLanguageSourceString(const std::string& label) {
  if (label == "English") return "English";
  if (label == "中文") return "Chinese";
  return {};
}

// In the default rounding mode 0.125 becomes 12.5 and then "12%", while 0.375 becomes 37.5 and
// then "38%".
std::string SystemSettingMenu::Percent(float value) {
  return std::to_string(static_cast<int>(std::nearbyint(value * 100))) + "%";
}

// Returns null when the popup node cannot be made or carries no menu component, so the caller has
// to check.
SystemSettingMenu* SystemSettingMenu::CreateMenu() {
  engine::Node* node = InstantiateOnPopupLayer(kTemplate);
  if (!node) return nullptr;
  auto* menu = node->GetComponent<SystemSettingMenu>();
  if (menu) menu->Show();
  return menu;
}

// `settingDict` starts as the defaults and loading overwrites only what it finds, so a setting
// that was never stored keeps its default. `ResetMenu` must come before `SetUpMenu`, which draws
// the controls from the maps it fills.
void SystemSettingMenu::Awake() {
  settingDict = defaultSystemSetting;
  ResetMenu();
  SetUpMenu();
  if (_comfirmBtn) _comfirmBtn->Setup([this] { ConfirmOnClick(); });
  if (_blockerBtn) _blockerBtn->Setup([this] { CloseButtonOnClick(); });
  if (_closeBtn) _closeBtn->Setup([this] { CloseButtonOnClick(); });
}

void SystemSettingMenu::OnDestroy() {
  BackButtonManager::RemoveListenerToInstance(this);
  // The callbacks of the sequence hold a plain pointer to this menu or to its node, so it must not
  // run on after the menu is destroyed.
  if (sequence_) sequence_->Kill();
}

void SystemSettingMenu::ResetMenu() {
  LoadSystemSettingData();
  changeCounter = 0;
  languageChange = bgmChange = sfxChange = false;
  tempSettingDict = settingDict;
  // `SetUpMenu` adds the slider listeners again. Without this removal a second setup would leave
  // two sets, and each move of a slider would be handled twice.
  if (_bgmVolSlider) _bgmVolSlider->changed.RemoveOwner(this);
  if (_sfxVolSlider) _sfxVolSlider->changed.RemoveOwner(this);
}

void SystemSettingMenu::LoadSystemSettingData() {
  auto& store = engine::SettingsStore::Shared();
  // The language in use is asked of the localization, not read from the settings store.
  settingDict["language"] = engine::Localization::Main().CurrentLanguage();
  for (const char* key : {"bgmVol", "sfxVol"}) {
    if (store.Has(key)) settingDict[key] = store.GetFloat(key);
  }
  if (GameSaveManager* saves = GameSaveManager::instance.Get()) {
    // An answer of -1 is treated as no saved choice, and the value already in the map stays.
    if (const int lock = saves->GetPlayerSetting(kGearAutoLock); lock != -1) settingDict[kGearAutoLock] = lock;
  }
  for (const char* key : {"powerSaving", "dispatchNoti"}) {
    if (store.Has(key)) settingDict[key] = store.GetInt(key);
  }
}

// Puts the loaded values into the controls and attaches the slider listeners last, so that drawing
// the saved state is not counted as an edit. Each slider gets two listeners, one to record the
// value and one to redraw its line and percentage.
void SystemSettingMenu::SetUpMenu() {
  if (_languageDropDown) {
    std::vector<std::string> options;
    int selected = 0;
    const std::string current = engine::Localization::Main().CurrentLanguage();
    for (const auto& language : engine::Localization::Main().Languages()) {
      const std::string label = GetLocalizedLanguageString(language.name);
      if (label.empty()) continue;
      // The index counts the options, not the languages: if the second of three languages has no
      // label, the third gets index 1. With no match the first option stays selected.
      if (language.name == current) selected = static_cast<int>(options.size());
      options.push_back(label);
    }
    _languageDropDown->SetOptions(options);
    _languageDropDown->SetValueWithoutNotify(selected);
  }
  if (_bgmVolSlider) _bgmVolSlider->SetValueWithoutNotify(GetSettingInFloat(tempSettingDict["bgmVol"]));
  if (_sfxVolSlider) _sfxVolSlider->SetValueWithoutNotify(GetSettingInFloat(tempSettingDict["sfxVol"]));
  // Setting a value without notifying runs no listener, so the line and percentage are drawn by
  // hand here.
  SliderUpdate(_bgmVolSlider.Get());
  SliderUpdate(_sfxVolSlider.Get());
  for (const char* key : {kGearAutoLock, "powerSaving", "dispatchNoti"}) {
    ToggleController* toggle = ToggleOf(key);
    const bool saved = GetSettingInBool(settingDict[key]);
    if (toggle && toggle->isOn != saved) {
      toggle->isOn = saved;
      toggle->ResetToggle(saved);
    }
  }
  if (_bgmVolSlider) {
    engine::ui::Slider* slider = _bgmVolSlider.Get();
    slider->changed.Add(this, [this](float value) { CheckBGMChanges("bgmVol", value); });
    slider->changed.Add(this, [this, slider](float) { SliderUpdate(slider); });
  }
  if (_sfxVolSlider) {
    engine::ui::Slider* slider = _sfxVolSlider.Get();
    slider->changed.Add(this, [this](float value) { CheckSFXChanges("sfxVol", value); });
    slider->changed.Add(this, [this, slider](float) { SliderUpdate(slider); });
  }
}

// Returns null for an unknown key and for a toggle that is not linked, so the caller has to check.
ToggleController* SystemSettingMenu::ToggleOf(const std::string& key) {
  if (key == kGearAutoLock) return _gearAutoLockToggle.Get();
  if (key == "powerSaving") return _powerSavingToggle.Get();
  if (key == "dispatchNoti") return _dispatchNotiToggle.Get();
  return nullptr;
}

// Lets one setting add at most 1 to `changeCounter`, however often it moves; `counted` remembers
// whether it is in the sum. Dragging a volume from a saved 0.5 to 0.6 and on to 0.7 adds 1 once,
// and going back to 0.5 takes it off again.
void SystemSettingMenu::Count(bool differs, bool& counted) {
  if (differs && !counted) {
    counted = true;
    ++changeCounter;
  } else if (!differs && counted) {
    counted = false;
    --changeCounter;
  }
}

void SystemSettingMenu::CheckLanguageChanges(const std::string& key, const std::string& value) {
  tempSettingDict[key] = value;
  Count(GetSettingInString(settingDict[key]) != value, languageChange);
}

// The comparison with the loaded value is exact, so a slider counts as unchanged only when it
// returns to the very same float.
void SystemSettingMenu::CheckBGMChanges(const std::string& key, float value) {
  tempSettingDict[key] = value;
  Count(GetSettingInFloat(settingDict[key]) != value, bgmChange);
}

void SystemSettingMenu::CheckSFXChanges(const std::string& key, float value) {
  tempSettingDict[key] = value;
  Count(GetSettingInFloat(settingDict[key]) != value, sfxChange);
}

// Flips the working value without looking at the toggle, so it must run exactly once for each
// flip. With a saved 0 the first call gives 1 and a step of +1, the second gives 0 and a step of
// -1. A switch alternates between two values, so it needs no `counted` flag.
void SystemSettingMenu::CheckToggleChanges(std::string key) {
  PlayInterfaceSound("Toggle");
  const int next = GetSettingInInt(tempSettingDict[key]) == 1 ? 0 : 1;
  tempSettingDict[key] = next;
  const int step = next == GetSettingInInt(settingDict[key]) ? -1 : 1;
  changeCounter += step;
  // The gear lock is counted a second time on its own, because `ApplyChanges` asks the server only
  // when this counter is above zero.
  if (key == kGearAutoLock) serverChangeCounter += step;
}

// Finds the line and label that belong to the slider; any other slider is ignored. The normalised
// value keeps the fill between 0 and 1 whatever range the slider has.
void SystemSettingMenu::SliderUpdate(engine::ui::Slider* slider) {
  if (!slider) return;
  engine::ui::Image* line = nullptr;
  engine::ui::Label* percent = nullptr;
  if (slider == _bgmVolSlider.Get()) {
    line = _bgmVolLine.Get();
    percent = _bgmVolPercent.Get();
  } else if (slider == _sfxVolSlider.Get()) {
    line = _sfxVolLine.Get();
    percent = _sfxVolPercent.Get();
  } else {
    return;
  }
  if (line) line->fillAmount = slider->NormalizedValue();
  if (percent) percent->SetText(Percent(slider->NormalizedValue()));
}

void SystemSettingMenu::OnDropdownPointerClick() {
  PlayInterfaceSound("ChangeLang");
  if (!contentTF) return;
  const engine::Localization& texts = engine::Localization::Main();
  for (engine::Node* list : OpenDropdownLists(contentTF.Get())) {
    HideFirstOptionImage(list);
    // Each language is written in the bold font of its own language.
    for (engine::ui::Label* label : list->GetComponentsInChildren<engine::ui::Label>(true)) {
      // A label for which no language code is found keeps its font, and so does one whose language
      // has no entry for the bold font.
      const std::string code = texts.FindCode(GetLanguageSourceString(label->Text()));
      if (code.empty()) continue;
      if (const auto font = texts.Find("FontMaterial/Bold_Font", code); font && !font->empty()) label->font = *font;
    }
  }
}

void SystemSettingMenu::LanguageDropDownOnClick() {
  PlayInterfaceSound("Click");
  if (!_languageDropDown) return;
  const int index = _languageDropDown->Value();
  // The range is checked while the index is still signed. Cast to `size_t` first, -1 would become
  // a huge index.
  if (index < 0 || index >= static_cast<int>(_languageDropDown->options.size())) return;
  const std::string name = GetLanguageSourceString(_languageDropDown->options[static_cast<size_t>(index)]);
  if (name.empty()) return;
  CheckLanguageChanges("language", name);
  // A preview: shown at once, kept only when applied.
  if (engine::Localization::Main().PreviewLanguage(name)) engine::Localization::Main().LocalizeAll();
}

void SystemSettingMenu::ConfirmDialog(const std::string& contentTerm, std::function<void()> confirm) {
  CommonDialog::CreateConfirmDialog(Translated("Menu/Notice_Text"), Translated(contentTerm.c_str()), TopLayer(), "",
                                    std::move(confirm), "", {});
}

// The close button, the blocker and the back button all come here, so each of them asks before
// changes are lost.
void SystemSettingMenu::CloseButtonOnClick() {
  PlayInterfaceSound("Back");
  if (changeCounter < 1) {
    Dismiss();
    return;
  }
  // The answer may come when the menu is already gone. The `Ref` is tested first, and a late
  // answer then does nothing.
  engine::Ref<SystemSettingMenu> self(this);
  ConfirmDialog("Menu/Unsaved_Text", [self] {
    if (self) self->DiscardChanges();
  });
}

void SystemSettingMenu::ConfirmOnClick() {
  PlayInterfaceSound("Confirm");
  if (changeCounter < 1) {
    Dismiss();
    return;
  }
  engine::Ref<SystemSettingMenu> self(this);
  ConfirmDialog("Menu/Saved_Text", [self] {
    if (self) self->ApplyChanges();
  });
}

// Only the language has to be put back, as it is previewed while the menu is open. The other
// controls have written to `tempSettingDict` alone.
void SystemSettingMenu::DiscardChanges() {
  const std::string saved = GetSettingInString(settingDict["language"]);
  if (engine::Localization::Main().PreviewLanguage(saved)) engine::Localization::Main().LocalizeAll();
  resetChecker = true;
  Dismiss();
}

// When the gear lock changed, the local save waits for the server. A failed request therefore
// leaves the stores untouched and the menu open with its edits.
void SystemSettingMenu::ApplyChanges() {
  if (serverChangeCounter < 1) {
    SaveSystemSettingData();
    resetChecker = true;
    Dismiss();
    return;
  }
  if (!AWSLambdaManager::instance) return;
  engine::Ref<SystemSettingMenu> self(this);
  AWSLambdaManager::instance->SetPlayerSetting(GetSettingInInt(tempSettingDict[kGearAutoLock]),
                                               [self](bool success, const JsonNode&) {
                                                 if (!self || !success) return;
                                                 self->SaveSystemSettingData();
                                                 self->resetChecker = true;
                                                 self->Dismiss();
                                               });
}

// The kind held by the value picks the store call, so exactly one of the three lines writes.
void SystemSettingMenu::Save(const std::string& key, const Value& value) {
  auto& store = engine::SettingsStore::Shared();
  if (auto* number = std::get_if<float>(&value)) store.SetFloat(key, *number);
  if (auto* whole = std::get_if<int>(&value)) store.SetInt(key, *whole);
  if (auto* text = std::get_if<std::string>(&value)) store.SetText(key, *text);
}

// `settingDict` must not be updated here: `UpdateNotification` compares it with `tempSettingDict`
// to see what changed. The language is set before that call, so that notifications booked again
// are written in the new one.
void SystemSettingMenu::SaveSystemSettingData() {
  // The typed getters make the volumes floats and the switches ints, the kinds in which
  // `LoadSystemSettingData` reads them back.
  for (const char* key : {"bgmVol", "sfxVol"}) Save(key, GetSettingInFloat(tempSettingDict[key]));
  for (const char* key : {"powerSaving", "dispatchNoti"}) Save(key, GetSettingInInt(tempSettingDict[key]));
  if (GameSaveManager* saves = GameSaveManager::instance.Get())
    saves->SetPlayerSetting(kGearAutoLock, GetSettingInInt(tempSettingDict[kGearAutoLock]));
  const std::string language = GetSettingInString(tempSettingDict["language"]);
  // The localization keeps the language chosen for the next start.
  if (engine::Localization::Main().SetLanguage(language)) engine::Localization::Main().LocalizeAll();
  // Reads the value saved a few lines above, so it has to follow the `Save` calls. A 1 gives 30
  // frames a second, anything else 60.
  const bool saving = engine::SettingsStore::Shared().GetInt("powerSaving") == 1;
  engine::Host::SetTargetFrameRate(saving ? kSavingFrameRate : kFrameRate);
  UpdateNotification();
}

// Turning the switch on books every pending mission, and turning it off cancels by the stored ids.
// If the switch stays on and the language changed, the missions are cancelled and booked again.
// Without a profile the list is empty and nothing is booked.
void SystemSettingMenu::UpdateNotification() {
  PlayerProfile* profile = FirstGenerationServices::Profile();
  std::vector<PlayerProfile::PlayerDispatchMissionData::Mission> missions;
  if (profile && profile->playerDispatchMissionData) missions = profile->playerDispatchMissionData->missions;
  const int64_t now = engine::WallClock::NowSeconds();
  // A finishing time of -1 is never pending, and one equal to now already counts as finished: at
  // 1000, a mission ending at 1001 is pending and one ending at 1000 is not.
  auto pending = [now](const PlayerProfile::PlayerDispatchMissionData::Mission& mission) {
    return mission.finishingTimestamp != -1 && mission.finishingTimestamp > now;
  };
  const int notify = GetSettingInInt(tempSettingDict["dispatchNoti"]);
  if (notify != GetSettingInInt(settingDict["dispatchNoti"])) {
    if (notify == 1) {
      for (size_t i = 0; i < missions.size(); ++i) {
        if (pending(missions[i])) Schedule(NotificationKey(i), missions[i].finishingTimestamp);
      }
    } else {
      for (size_t i = 0; i < static_cast<size_t>(kNotifiedMissions); ++i) CancelKey(NotificationKey(i));
    }
  } else if (Differs(tempSettingDict["language"], settingDict["language"]) && notify == 1) {
    // Running missions are told again in the new language, only while their notifications are on.
    for (size_t i = 0; i < missions.size(); ++i) {
      // Cancelled before the pending test, so that a finished mission leaves no stored id behind.
      CancelKey(NotificationKey(i));
      if (pending(missions[i])) Schedule(NotificationKey(i), missions[i].finishingTimestamp);
    }
  }
}

// `Show` turns touch on only once the window has unfolded, and `Dismiss` turns it off before
// folding, so a press during the fold cannot reach these controls.
void SystemSettingMenu::SetTouchable(bool touchable) {
  if (_canvasGroup) _canvasGroup->interactable = touchable;
  if (_closeBtn) _closeBtn->interactable = touchable;
  if (_blockerBtn) _blockerBtn->interactable = touchable;
}

FoldingWindow SystemSettingMenu::Folding() const {
  FoldingWindow window;
  window.blocker = _blocker.Get();
  window.ground = _bg.Get();
  window.titleBar = _titleBg.Get();
  window.content = _canvasGroup.Get();
  window.close = _closeBtn ? _closeBtn->GetNode()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  window.contentHeight = contentTF ? engine::ui::RectOf(contentTF.Get())->Size().y : FoldingWindow::kFolded;
  window.titleWidth = kTitleWidth;
  return window;
}

void SystemSettingMenu::Show() {
  // `Folding` reads the height of `contentTF` below, so its layout has to be up to date before the
  // animation is built.
  if (contentTF) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(contentTF.Get()));
  if (resetChecker) {
    ResetMenu();
    SetUpMenu();
    resetChecker = false;
  }
  // The template leaves the content, the close button and the blocker untouchable until the window is open.
  if (sequence_) sequence_->Kill();
  sequence_ = engine::Tweens::NewSequence(this);
  Folding().AppendUnfold(*sequence_);
  sequence_->AppendCallback([this] { SetTouchable(true); });
}

void SystemSettingMenu::Dismiss() {
  BackButtonManager::RemoveListenerToInstance(this);
  SetTouchable(false);
  if (sequence_) sequence_->Kill();
  sequence_ = engine::Tweens::NewSequence(this);
  Folding().AppendFold(*sequence_);
  engine::Node* node = GetNode();
  // The node is destroyed as the last step, after the fold has played. Killing the sequence
  // earlier would leave the node in place.
  sequence_->AppendCallback([node] { node->Destroy(); });
}

// The confirm button only closes the popup. The name reaches `input` through the field's
// `submitted` event, not through the button.
void NameInput_Panel::Setup(ViewData obj) {
  if (warningText) {
    warningText->SetText("");
    warningText->SetEnabled(false);
  }
  if (confirmBtn) confirmBtn->Setup([] { ViewController::ClosePopupView(); });
  if (inputField) inputField->submitted.Add(this, [this](const std::string& text) { OnEndEdit(text); });
  View::Setup(std::move(obj));
}

// Without a canvas group there is nothing to fade, so `onComplete` runs at once if it is set;
// otherwise it runs after the fade of 0.3 seconds.
void NameInput_Panel::Show(Action onComplete) {
  auto* group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  if (!group) {
    if (onComplete) onComplete();
    return;
  }
  Alpha(group, 0, 1, 0.3f)->OnComplete(std::move(onComplete));
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::SystemSettingMenu)
DEFINE_DESCRIPTION(legacy::NameInput_Panel)
