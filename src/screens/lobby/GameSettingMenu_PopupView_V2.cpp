/*
 * Runs the in-battle settings popup: it wires the sliders and buttons, starts the pause and offers
 * the ways out. Setup clears old listeners before adding new ones, so it can be repeated. Slider
 * moves change the running volumes at once, and only the confirm button stores them. Confirming
 * and closing go through ClosePopup and its callback, while leaving and restarting set the battle
 * speed back themselves. Delayed steps look up their objects again, as the popup may be gone by
 * then.
 */
#include "screens/lobby/GameSettingMenu_PopupView_V2.h"

#include <cmath>
#include <initializer_list>

#include "app/sound/SoundManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/screen/view/GamePlay_View.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"

namespace {
// Rounds to the nearest whole percent: 0.456 gives "46%", where a plain cast would give 45.
std::string Percent(float value) {
  return std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}
}  // namespace

// The cast yields null when the data holds something else, and `onShowPopup` then keeps its value.
engine::Task<void> GameSettingMenu_PopupView_V2::SetupAsync(ViewData data) {
  if (const auto* action = std::any_cast<std::function<void()>>(&data)) onShowPopup = *action;
  ResetMenu();
  SetUpMenu();
  co_return;
}

// Without this, a second setup would leave two listeners on each control and one click would act
// twice.
void GameSettingMenu_PopupView_V2::ResetMenu() {
  for (auto* slider : {_bgmVolSlider.Get(), _sfxVolSlider.Get(), _voVolSlider.Get()}) {
    if (slider) slider->changed.Clear();
  }
  // The list type is spelled out because the buttons have different pointer types, which could not
  // be deduced as one.
  for (engine::ui::Button* button : std::initializer_list<engine::ui::Button*>{
           _comfirmBtn.Get(), _closeBtn.Get(), _disengageBtn.Get(), _restartBtn.Get()}) {
    if (button) button->RemoveAllListeners();
  }
}

void GameSettingMenu_PopupView_V2::SetUpMenu() {
  if (onShowPopup) {
    // The pause waits for the blurred picture of the battle, so that the picture shows the battle moving.
    if (blurPanel && !blurPanel->Ready()) {
      blurPanel->GetNode()->SetActive(true);
      blurPanel->shown.Add(this, [this] {
        // A menu closed before its picture came gave the battle its speed back already: no pause after that.
        if (onShowPopup && !closed_) onShowPopup();
      });
    } else {
      // With no blur panel, or with its picture ready, there is nothing to wait for and the action
      // runs now.
      onShowPopup();
    }
  }
  SoundManager* sound = SoundManager::Instance();
  // One row per volume. The type of `set` also picks the setter among the SoundManager functions
  // that share a name with their getter.
  struct Line {
    engine::ui::Slider* slider;
    engine::ui::Label* label;
    float value;
    void (SoundManager::*set)(float);
  };
  const Line lines[] = {
      {_bgmVolSlider.Get(), _bgmVolPercent.Get(), sound ? sound->bgmVol() : 1.0f, &SoundManager::bgmVol},
      {_sfxVolSlider.Get(), _sfxVolPercent.Get(), sound ? sound->sfxVol() : 1.0f, &SoundManager::sfxVol},
      {_voVolSlider.Get(), _voVolPercent.Get(), sound ? sound->voVol() : 1.0f, &SoundManager::voVol},
  };
  for (const Line& line : lines) {
    if (!line.slider) continue;
    // The slider is set without raising its change signal, so the label is written by hand below.
    line.slider->SetValueWithoutNotify(line.value);
    if (line.label) line.label->SetText(Percent(line.value));
    // The listener outlives the local rows, so it takes its own reference to the label and a copy
    // of the setter.
    engine::Ref<engine::ui::Label> label(line.label);
    auto set = line.set;
    line.slider->changed.Add(this, [label, set](float value) {
      if (label) label->SetText(Percent(value));
      // The sound manager is looked up on each change, so none is held between moves.
      if (SoundManager* running = SoundManager::Instance()) (running->*set)(value);
    });
  }
  // Adds the action and its click sound as two listeners. The second keeps only the sound's value
  // and needs nothing of the popup.
  const auto sounded = [this](engine::ui::Button* button, std::function<void()> action, UiSound sound_) {
    if (!button) return;
    button->clicked.Add(this, std::move(action));
    button->clicked.Add(this, [sound_] { ViewServices::Main().Play(sound_); });
  };
  sounded(_comfirmBtn.Get(), [this] { ConfirmOnClick(); }, UiSound::ConfirmClick);
  sounded(_closeBtn.Get(), [this] { CloseButtonOnClick(); }, UiSound::BackClick);
  sounded(_disengageBtn.Get(), [this] { DisengageButtonOnClick(); }, UiSound::ConfirmClick);
  sounded(_restartBtn.Get(), [this] { RestartBattle(); }, UiSound::ConfirmClick);
}

// Saving belongs to this button alone. CloseButtonOnClick skips it and does not turn back volumes
// the sliders have already set.
void GameSettingMenu_PopupView_V2::ConfirmOnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SaveSoundVol();
  ClosePopup();
}

// The flag goes up before the callback, so a blurred picture that arrives late can no longer start
// the pause.
void GameSettingMenu_PopupView_V2::ClosePopup() {
  closed_ = true;
  if (closeCallBack) closeCallBack();
  Close();
}

void GameSettingMenu_PopupView_V2::Close() {
  ViewController::ClosePopupView(viewIdentifier);
}

// Leaves the battle behind a loading screen: the popup closes, the loading layer covers the view,
// and the battle view closes after a delay.
void GameSettingMenu_PopupView_V2::DisengageButtonOnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(true);
  // This way out does not call `closeCallBack`, so the speed is set back here.
  engine::World::Main().SetTimeScale(1);
  Close();
  LoadingLayer* loading = LoadingLayer::instance.Get();
  // Captures nothing, so it can run after the popup is gone.
  const auto leave = [] {
    ViewController::CloseStaticView(ViewIdentifier::GamePlay_View, [] {
      if (LoadingLayer* overlay = LoadingLayer::instance.Get()) overlay->Dismiss();
    });
  };
  if (!loading) return;
  loading->ShowFullLoading([leave] {
    if (LoadingLayer* overlay = LoadingLayer::instance.Get()) overlay->ProgressUpdate(1, 0.2f);
    // The delay belongs to the view controller, since the popup has been told to close by now.
    engine::Scheduler::Main().Delay(ViewController::instance.Get(), 1.0, leave, true);
  });
}

// Without a battle nothing happens and the popup stays open.
void GameSettingMenu_PopupView_V2::RestartBattle() {
  BattleManager* battle = BattleManager::instance();
  if (!battle) return;
  // The dungeon and team are read from the running battle before the restart is asked for. The
  // team is null when there is no player team data.
  BattleGamePlayViewData data(battle->CurrentDungeonStaticData,
                              battle->playerTeamData ? battle->playerTeamData->team : nullptr, false);
  engine::World::Main().SetTimeScale(1);
  Close();
  if (ViewController* controller = ViewController::instance.Get()) controller->RestartBattle(data);
}

// GetSetting picks the kind from its type at compile time: GetSetting<double> arrives as Other,
// falls out of the switch and ends at the error line.
std::string GameSettingMenu_PopupView_V2::ReadSetting(GameSetting setting, SettingKind kind) {
  const engine::SettingsStore& store = engine::SettingsStore::Shared();
  const std::string key = GameSettingKey(setting);
  switch (kind) {
    case SettingKind::Text:
      return store.GetText(key);
    case SettingKind::Integer:
      return store.Has(key) ? std::to_string(store.GetInt(key)) : "0";
    case SettingKind::Float:
      return store.Has(key) ? engine::Format("{0}", store.GetFloat(key)) : "0.0";
    case SettingKind::Other:
      break;
  }
  engine::Log::Error("<color=red>Error</color> wrong type");
  return {};
}

DEFINE_DESCRIPTION(GameSettingMenu_PopupView_V2)
