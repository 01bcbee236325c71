/*
 * Runs the settings popup: a row of tabs showing one page at a time, with pages for account
 * linking, game options, graphics and sound. Setup wires the tabs, opens the second one and then
 * lets each page attach its handlers, which pass changes straight to the managers. The game,
 * graphics and sound pages read the managers again whenever they are shown, mostly setting widgets
 * without notification so that a refresh is not taken for a player's change. Closing has to go
 * through ClearContent on the pages, which detaches handlers and saves the sound volumes.
 */
#include "screens/settings/GameSettingPopUp_V2.h"

#include <cmath>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "app/start/QvStarter.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/services/Browser.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Toggle.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"
#include "views/widgets/Toggles.h"

using Ulmar::Korvex::AccountManager;

namespace {

void Click() {
  ViewServices::Main().Play(UiSound::Click);
}

void Show(const engine::Ref<engine::Node>& node, bool visible) {
  if (node) node->SetActive(visible);
}
// Hides the button's whole node, not just its ability to be pressed.
void Show(const engine::Ref<engine::ui::Button>& button, bool visible) {
  if (button) button->GetNode()->SetActive(visible);
}

std::string Loc(std::string_view term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

void Restart() {
  // The start task is launched and not awaited, so callers return at once.
  if (auto* starter = QvStarter::Instance()) (void)starter->StartGame();
}

// A volume as a whole-number percentage: 0.5 shows as 50%.
std::string Percent(float value) {
  // Rounds before the cast, which alone would cut the fraction off: 0.996 gives 99.6 and shows as
  // 100%, not 99%.
  return std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

}  // namespace

// Overrides call this last, after refreshing their widgets, so that a page appears with its
// current values.
void GS_Content::EnableContent() {
  GetNode()->SetActive(true);
}
void GS_Content::DisableContent() {
  GetNode()->SetActive(false);
}

// ---- The popup ---------------------------------------------------------------------------------------------

void GameSettingPopUp_V2::Setup(ViewData data) {
  View::Setup(data);
  TabSetUp();
  // The press needs the click handlers that TabSetUp has just attached. It comes before
  // ContentSetup, so the page it opens must be able to show itself before its own handlers are
  // attached.
  if (tabButon.size() > 1 && tabButon[1]) tabButon[1]->Press();
  if (resetBtn) {
    SetClick(*resetBtn, this, [this] { ResetSetting(); });
  }
  for (auto& page : settingContent) {
    if (page) page->ContentSetup();
  }
}

void GameSettingPopUp_V2::TabSetUp() {
  for (size_t i = 0; i < tabButon.size(); ++i) {
    if (!tabButon[i]) continue;
    // Tabs and pages are matched by position. The index is captured by value because the loop
    // variable is gone by the time of a click.
    SetClick(*tabButon[i], this, [this, i] {
      Click();
      ShowTab(i);
    });
  }
}

// With three pages and index 1, page 1 is enabled and pages 0 and 2 are disabled. DisableContent
// runs on the other pages even if they were hidden already, so an override must bear repeated
// calls. An index past the last page hides them all.
void GameSettingPopUp_V2::ShowTab(size_t index) {
  for (size_t page = 0; page < settingContent.size(); ++page) {
    if (!settingContent[page]) continue;
    if (page == index) {
      settingContent[page]->EnableContent();
    } else {
      settingContent[page]->DisableContent();
    }
  }
  for (size_t tab = 0; tab < tabButon.size(); ++tab) {
    if (!tabButon[tab]) continue;
    // Only the chosen tab keeps its target graphic drawn, which marks it as selected.
    if (auto* look = tabButon[tab]->Target()) look->SetEnabled(tab == index);
  }
}

void GameSettingPopUp_V2::ResetSetting() {
  Click();
  // Resets all pages, not just the one on show.
  for (auto& page : settingContent) {
    if (page) page->ResetSetting();
  }
}

void GameSettingPopUp_V2::BackButtonClick() {
  // Must run before the popup closes, since ClearContent is also where the sound page saves its
  // volumes.
  for (auto& page : settingContent) {
    if (page) page->ClearContent();
  }
  ViewController::ClosePopupView(ViewIdentifier::GameSettingPopupView_V2);
}

// ---- Account -----------------------------------------------------------------------------------------------

void GS_Account::ContentSetup() {
  InitOAuthGroup();
}

namespace {

using Button = engine::Ref<engine::ui::Button>;

// One linkable account's row: the bound button when linked, else the link button, whose click links.
void ShowLinkRow(GS_Account* page, const engine::Ref<engine::Node>& group, const Button& link, const Button& bound,
                 bool linked, void (GS_Account::*onLink)()) {
  Show(group, true);
  // Both buttons are hidden first and then one is shown, so the row ends with a single button
  // whatever state it was in.
  Show(link, false);
  Show(bound, false);
  Show(linked ? bound : link, true);
  if (link) {
    SetClick(*link, page, [page, onLink] {
      (page->*onLink)();
      Click();
    });
  }
}

// A link that went through: the log-in result records it, so that the page shows the bound state when it is
// opened again, and the row shows it at once while the page is still there.
std::function<void()> OnLinked(engine::Ref<GS_Account> page, Button GS_Account::* link, Button GS_Account::* bound,
                               std::function<void(Ulmar::Korvex::LoginResult&)> record) {
  // The buttons are passed as pointers to members, so the fields are looked up on the page when
  // the reply arrives. The login result is updated before the page is tested, so a link is
  // recorded even if the page has gone by then.
  return [page, link, bound, record] {
    if (auto* account = AccountManager::Instance(); account && account->playfabLoginResult) {
      record(*account->playfabLoginResult);
    }
    if (!page) return;
    Show(page.Get()->*link, false);
    Show(page.Get()->*bound, true);
  };
}

}  // namespace

void GS_Account::InitOAuthGroup() {
  auto* account = AccountManager::Instance();
  // Null when there is no account manager or no login result yet; the row then counts as not
  // linked and offers the link button.
  const Ulmar::Korvex::LoginResult* result =
      account && account->PlayfabLoginResult() ? &*account->PlayfabLoginResult() : nullptr;
  ShowLinkRow(this, goGoogle, btnGoogle, btnGoogleBound, result && result->gameServicesInfo,
              &GS_Account::OnBtnGoogleClick);
  // No Apple or Facebook linking is offered.
  Show(goApple, false);
  Show(btnFacebook, false);
  Show(btnFacebookBound, false);
  if (btnToS) {
    SetClick(*btnToS, this, [] {
      engine::Browser::Current().Open(AccountManager::ToSLink());
      Click();
    });
  }
  if (btnSignOut) {
    SetClick(*btnSignOut, this, [this] {
      OnBtnSignOutClick();
      Click();
    });
  }
}

void GS_Account::OnBtnGoogleClick() {
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend) return;
  backend->LinkGooglePlayGameServices(
      false,
      OnLinked(engine::Ref<GS_Account>(this), &GS_Account::btnGoogle, &GS_Account::btnGoogleBound,
               [](Ulmar::Korvex::LoginResult& result) {
                 // Giving gameServicesInfo a value is what makes InitOAuthGroup show the bound
                 // button next time. Instance() needs no test here, because OnLinked calls this
                 // only after finding the account and its login result.
                 result.gameServicesInfo = Ulmar::Korvex::GameServicesAccountInfo{
                     "new bound", "new bound", AccountManager::Instance()->GetGooglePlayGameServicesUsewId()};
               }),
      [] {});
}

// Nothing changes until the player confirms. The auth type is set to None before the restart, so
// the new start does not find the old one; cancelling just leaves things as they are.
void GS_Account::OnBtnSignOutClick() {
  General_PopupView_V2::General_PopupView_V2_Data ask;
  ask.title = Loc("Login/SignOut_Text");
  ask.message = Loc("Login/SignOut_Desc");
  ask.confirm = Loc("Menu/Confirm_Text");
  ask.cancel = Loc("Menu/Cancel_Text");
  ask.onCancel = [] {};
  ask.onConfirm = [] {
    if (auto* account = AccountManager::Instance()) account->SetAuthType(AccountManager::AuthTypes::None);
    Restart();
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, ask);
}

// ---- Game --------------------------------------------------------------------------------------------------

void GS_Game::ContentSetup() {
  for (size_t i = 0; i < languageBtns.size(); ++i) {
    if (!languageBtns[i]) continue;
    // The handler hears a toggle going off as well as on. Only the one going on applies its
    // setting, so the button being left does not write its own language again.
    languageBtns[i]->changed.Add(this, [this, i](bool on) {
      Click();
      if (on) LanguageSetting(static_cast<int>(i));
    });
  }
  for (size_t i = 0; i < frameRateBtns.size(); ++i) {
    if (!frameRateBtns[i]) continue;
    frameRateBtns[i]->changed.Add(this, [this, i](bool on) {
      Click();
      if (on) FrameRateSetting(static_cast<int>(i));
    });
  }
  if (gameSpdToggle) {
    gameSpdToggle->onValueChanged.Add(this, [this](bool on) {
      BattleSpeedSetting(on);
      Click();
    });
  }
  if (autoBattlToggle) {
    autoBattlToggle->onValueChanged.Add(this, [this](bool on) {
      AutoBattleSetting(on);
      Click();
    });
  }
  if (btnDeleteResource) {
    SetClick(*btnDeleteResource, this, [this] { (void)OnBtnDeleteResourceClick(); });
  }
}

// The two switches are set without notification, since their handlers would otherwise write the
// same value back and play a click.
void GS_Game::EnableContent() {
  auto* game = MainGameManager::Instance();
  if (game) {
    if (gameSpdToggle) gameSpdToggle->SetIsOnWithoutNotify(game->auto2xSpd());
    if (autoBattlToggle) autoBattlToggle->SetIsOnWithoutNotify(game->autoBattle());
  }
  const std::string current = engine::Localization::Main().CurrentLanguage();
  // Index 0 stands if the current language is not in the mapping, so the first button is chosen.
  size_t language = 0;
  for (const auto& [index, name] : languageMapping) {
    if (name == current) {
      language = static_cast<size_t>(index);
      break;
    }
  }
  // The mapping and the button list are separate, so the index is checked against the buttons: a
  // mapped index of 4 with only three buttons selects nothing.
  if (language < languageBtns.size() && languageBtns[language]) languageBtns[language]->SetIsOn(true);
  if (game) {
    // Same search as for the language: the frame rate in use is turned back into its button index,
    // with 0 when no entry matches.
    size_t rate = 0;
    for (const auto& [index, fps] : frameRateMapping) {
      if (fps == game->frameRate()) {
        rate = static_cast<size_t>(index);
        break;
      }
    }
    if (rate < frameRateBtns.size() && frameRateBtns[rate]) frameRateBtns[rate]->SetIsOn(true);
  }
  GS_Content::EnableContent();
}

void GS_Game::LanguageSetting(int index) {
  auto found = languageMapping.find(index);
  // An index without an entry leaves the language as it is.
  if (found == languageMapping.end()) return;
  engine::Localization::Main().SetLanguage(found->second);
}

void GS_Game::FrameRateSetting(int index) {
  auto found = frameRateMapping.find(index);
  if (found == frameRateMapping.end()) return;
  if (auto* game = MainGameManager::Instance()) game->frameRate(found->second);
}

void GS_Game::BattleSpeedSetting(bool value) {
  if (auto* game = MainGameManager::Instance()) game->auto2xSpd(value);
}

void GS_Game::AutoBattleSetting(bool value) {
  if (auto* game = MainGameManager::Instance()) game->autoBattle(value);
}

// The two switches are written to the game directly, then their toggles follow silently. The frame
// rate goes the other way: turning on button 0 lets its handler call FrameRateSetting(0), so this
// relies on the handlers from ContentSetup. The language is not reset.
void GS_Game::ResetSetting() {
  BattleSpeedSetting(false);
  AutoBattleSetting(false);
  if (gameSpdToggle) gameSpdToggle->SetIsOnWithoutNotify(false);
  if (autoBattlToggle) autoBattlToggle->SetIsOnWithoutNotify(false);
  if (!frameRateBtns.empty() && frameRateBtns[0]) frameRateBtns[0]->SetIsOn(true);
}

// ContentSetup adds handlers each time it runs. Without this, setting up the same widgets again
// would make one change run its handler twice.
void GS_Game::ClearContent() {
  for (auto& toggle : languageBtns) {
    if (toggle) toggle->changed.Clear();
  }
  for (auto& toggle : frameRateBtns) {
    if (toggle) toggle->changed.Clear();
  }
  if (gameSpdToggle) gameSpdToggle->onValueChanged.Clear();
  if (autoBattlToggle) autoBattlToggle->onValueChanged.Clear();
}

engine::Task<void> GS_Game::OnBtnDeleteResourceClick() {
  Click();
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading) loading->ShowLitteLoading();
  if (auto* assets = AssetManager::Instance()) co_await assets->RemoveAssetbundle();
  // The layer is looked up again and not reused from above, because it may have gone while the
  // removal was awaited.
  if (LoadingLayer* still = LoadingLayer::instance.Get()) still->Dismiss();
  General_PopupView_V2::General_PopupView_V2_Data done;
  done.message = Loc("Settings/DeleteResourceSuccess_Text");
  // The game starts afresh after the message is confirmed, as its downloaded bundles have just
  // been removed.
  done.onConfirm = [] { Restart(); };
  (void)ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, done);
}

// ---- Graphics ----------------------------------------------------------------------------------------------

void GS_Graphic::ContentSetup() {
  if (!tgPostProcessing) return;
  tgPostProcessing->onValueChanged.Add(this, [this](bool on) {
    PostProcessingSetting(on);
    Click();
  });
}

void GS_Graphic::EnableContent() {
  if (auto* game = MainGameManager::Instance(); game && tgPostProcessing) {
    // Set silently, so that showing the page does not apply the effect again or play a click.
    tgPostProcessing->SetIsOnWithoutNotify(game->graphicPostProcessing());
  }
  GS_Content::EnableContent();
}

void GS_Graphic::PostProcessingSetting(bool value) {
  auto* game = MainGameManager::Instance();
  if (!game) return;
  // Stored first: SetCameraPostProcessing takes no argument, so the new value has to be in the
  // manager before the camera is updated.
  game->graphicPostProcessing(value);
  game->SetCameraPostProcessing();
}

void GS_Graphic::ResetSetting() {
  // The setting is applied explicitly because the silent toggle change below does not reach the
  // handler.
  PostProcessingSetting(false);
  if (tgPostProcessing) tgPostProcessing->SetIsOnWithoutNotify(false);
}

void GS_Graphic::ClearContent() {
  if (tgPostProcessing) tgPostProcessing->onValueChanged.Clear();
}

// ---- Sound -------------------------------------------------------------------------------------------------

SoundManager* GS_Sound::Sound() {
  // Fetched on first use and then kept. While the manager does not exist the Ref stays null, so
  // each call tries again and callers must test the result.
  if (!_soundManager) _soundManager = engine::Ref<SoundManager>(SoundManager::Instance());
  return _soundManager.Get();
}

void GS_Sound::SoundUISettup() {
  SoundManager* sound = Sound();
  if (!sound) return;
  // Raw pointers are enough here, as the table is used only within this call.
  const struct {
    engine::ui::Slider* slider;
    engine::ui::Label* label;
    QvToggle* toggle;
    float volume;
    bool enabled;
  } lines[] = {{BGMSlider.Get(), bgmVolText.Get(), BGMToggle.Get(), sound->bgmVol(), sound->enableBGM()},
               {SFXSlider.Get(), sfxVolText.Get(), SFXToggle.Get(), sound->sfxVol(), sound->enableSFX()},
               {VOSlider.Get(), voVolText.Get(), VOToggle.Get(), sound->voVol(), sound->enableVO()}};
  for (const auto& line : lines) {
    if (line.slider) line.slider->SetValueWithoutNotify(line.volume);
    // The silent slider change does not run the handler that writes the label, so the percentage
    // is set by hand.
    if (line.label) line.label->SetText(Percent(line.volume));
    if (line.toggle) line.toggle->SetIsOn(line.enabled);
    // Set here as well as in the toggle's handler, because ContentSetup calls this method before
    // that handler is attached.
    if (line.slider) line.slider->SetInteractable(line.enabled);
  }
}

void GS_Sound::ContentSetup() {
  SoundUISettup();
  using Setter = void (SoundManager::*)(float);
  using Switch = void (SoundManager::*)(bool);
  // One row per channel, tying its widgets to the matching setters. The member pointer types pick
  // the setter overloads, since the same names without an argument read the value. This table
  // holds Refs because the handlers below keep them after the method returns.
  const struct {
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Label> label;
    engine::Ref<QvToggle> toggle;
    Setter setVolume;
    Switch setEnabled;
  } lines[] = {{BGMSlider, bgmVolText, BGMToggle, &SoundManager::bgmVol, &SoundManager::enableBGM},
               {SFXSlider, sfxVolText, SFXToggle, &SoundManager::sfxVol, &SoundManager::enableSFX},
               {VOSlider, voVolText, VOToggle, &SoundManager::voVol, &SoundManager::enableVO}};
  for (const auto& line : lines) {
    // Copied out of the row so that the closures capture their own values; the table itself ends
    // with this method.
    auto slider = line.slider;
    auto label = line.label;
    const Setter setVolume = line.setVolume;
    const Switch setEnabled = line.setEnabled;
    if (slider) {
      // Moving the slider to 0.5 writes 50% on the label and passes 0.5 to the channel's volume
      // setter.
      slider->changed.Add(this, [this, label, setVolume](float value) {
        if (label) label->SetText(Percent(value));
        if (SoundManager* sound = Sound()) (sound->*setVolume)(value);
      });
    }
    if (line.toggle) {
      line.toggle->onValueChanged.Add(this, [this, slider, setEnabled](bool on) {
        if (slider) {
          slider->SetInteractable(on);
          // SetValue notifies, so switching a channel off also runs the slider's handler: the
          // label goes to 0% and the channel's volume to 0, before the channel itself is disabled.
          if (!on) slider->SetValue(0);
        }
        if (SoundManager* sound = Sound()) (sound->*setEnabled)(on);
        Click();
      });
    }
  }
}

void GS_Sound::EnableContent() {
  SoundUISettup();
  GS_Content::EnableContent();
}

void GS_Sound::DisableContent() {
  // Slider moves only set the volume; saving waits until the page is hidden. ShowTab calls this
  // whenever another tab is chosen.
  if (SoundManager* sound = Sound()) sound->SaveSoundVol();
  GS_Content::DisableContent();
}

void GS_Sound::ResetSetting() {
  // The manager is reset first, because SoundUISettup then copies its values into the widgets.
  if (SoundManager* sound = Sound()) sound->ResetVolume();
  SoundUISettup();
}

void GS_Sound::ClearContent() {
  // Saves here too, since closing the popup calls ClearContent and not DisableContent, so changes
  // made on an open sound page would otherwise miss the save.
  if (SoundManager* sound = Sound()) sound->SaveSoundVol();
  for (auto* slider : {BGMSlider.Get(), SFXSlider.Get(), VOSlider.Get()}) {
    if (slider) slider->changed.Clear();
  }
  for (auto* toggle : {BGMToggle.Get(), SFXToggle.Get(), VOToggle.Get()}) {
    if (toggle) toggle->onValueChanged.Clear();
  }
}

VIEW_SAMPLE(GameSettingPopUp_V2, ViewIdentifier::GameSettingPopupView_V2, [] { return ViewData(); })

DEFINE_DESCRIPTION(GS_Content)
DEFINE_DESCRIPTION(GS_Account)
DEFINE_DESCRIPTION(GS_Game)
DEFINE_DESCRIPTION(GS_Graphic)
DEFINE_DESCRIPTION(GS_Sound)
DEFINE_DESCRIPTION(GS_Notification)
DEFINE_DESCRIPTION(GameSettingPopUp_V2)
