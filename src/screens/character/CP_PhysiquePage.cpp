/*
 * Shows a character's identity, stars, class and duty, and offers the breakthrough panel and the
 * choice of lobby character. CharPortfolioPageSetup decides by ownership which buttons work, while
 * RenewPage fills in the visuals; both read the current character through characterData(), so
 * nothing is cached here when the manager switches. The lobby choice is confirmed in a popup,
 * stored in the local settings and then shown by the lobby view.
 */
#include "screens/character/CP_PhysiquePage.h"

#include <cstdio>

#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "core/character/CharacterData.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/character/CharacterUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/character/CP_BreakThroughControl.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/team/widgets/AffinityUI.h"
#include "screens/team/widgets/LimitBreakUI.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/visuals/SmallVisuals.h"
#include "views/widgets/SetClick.h"

namespace {
constexpr const char* LobbyCharacterKey = "LobbyCharacter";

// Accepts null, so callers needn't check labels that a layout leaves out. Localize follows at once
// to bring the visible text in line with the new term.
void SetTerm(engine::LocalizedText* text, const std::string& term) {
  if (!text) return;
  text->SetTerm(term);
  text->Localize();
}
}  // namespace

const std::shared_ptr<Data::CharacterData>& CP_PhysiquePage::characterData() const {
  // The function returns a reference, so the empty case needs an object that outlives the call; a
  // static null pointer serves. Callers still have to test the pointer itself.
  static const std::shared_ptr<Data::CharacterData> none;
  return portfolioManager ? portfolioManager->curCharData : none;
}

void CP_PhysiquePage::CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager) {
  CP_CharPortfolioPage::CharPortfolioPageSetup(manager);
  const auto& character = characterData();
  if (breakThroughCtrl) {
    breakThroughCtrl->BreakThroughControlSetup(character, this);
    // The panel is set up for the character but kept closed; the breakthrough button opens it.
    breakThroughCtrl->GetNode()->SetActive(false);
  }
  SetBreakthroughButtonState();
  HideComingSoonButton();
  const bool owned = character && character->IsOwnChar;
  // For a character that isn't owned this button stays in view but can't be pressed, whereas the
  // breakthrough button further down is hidden altogether.
  if (setLobbyBtn) setLobbyBtn->interactable = owned;
  if (owned) {
    SetUpSetCharacterToLobbyButton();
    if (breakThroughBtn) {
      SetClick(*breakThroughBtn, this, UiSound::Click, [this] {
        if (breakThroughCtrl) breakThroughCtrl->GetNode()->SetActive(true);
      });
      breakThroughBtn->GetNode()->SetActive(true);
    }
  } else {
    if (breakThroughCtrl) breakThroughCtrl->GetNode()->SetActive(false);
    if (breakThroughBtn) breakThroughBtn->GetNode()->SetActive(false);
  }
}

void CP_PhysiquePage::RenewPage() {
  const auto& character = characterData();
  if (!character) return;
  const auto& staticData = *character->staticData;
  SetTerm(characterNameText.Get(), engine::Format("Character/{0}", character->staticID()));
  SetTerm(characterTitleText.Get(), engine::Format("CharacterTitle/{0}", character->staticID()));
  if (tenacityV2GroupController) tenacityV2GroupController->InitController(character->staticData);
  if (tenacityV2Control)
    tenacityV2Control->CharacterTenacityUISetup(
        staticData.tenacityColors, characterSharedAssets ? *characterSharedAssets : CharacterSharedAssets::Shared());
  if (LimitBreakUI) {
    // The maximum number of stars depends on rarity, so both values are passed together.
    LimitBreakUI->SetCurrentStart(character->breakThoroughStar(),
                                  CharacterUtils::GetBreakthroughMaxStarByRarity(character->rarity()));
  }
  // A character without affiliations shows empty badges rather than the previous character's partners.
  if (AffinityUI) AffinityUI->affinityUISetup(&character->affiliations());
  if (rarityImg) rarityImg->SetGlowSprite(*character);
  if (classFlagImage) {
    const ClassSprite* flag = GetClassSprite(character->ForceColor());
    if (flag) classFlagImage->sprite = flag->forceColorSprite;
  }
  if (classIconImage) classIconImage->sprite = GetDutySprite(character->GetDuty());
  // The term is chosen from the same duty as the icon above. A duty without a case leaves the
  // label's text unchanged.
  switch (character->GetDuty()) {
    case PC::Duty::Attacker:
      SetTerm(i2LocClassType.Get(), "Duty/Attacker_Text");
      break;
    case PC::Duty::Tank:
      SetTerm(i2LocClassType.Get(), "Duty/Tank_Text");
      break;
    case PC::Duty::Healer:
      SetTerm(i2LocClassType.Get(), "Duty/Healer_Text");
      break;
    case PC::Duty::Ranger:
      SetTerm(i2LocClassType.Get(), "Duty/Ranger_Text");
      break;
    case PC::Duty::Caster:
      SetTerm(i2LocClassType.Get(), "Duty/Caster_Text");
      break;
    default:
      break;
  }
}

void CP_PhysiquePage::FadeOutPage() {
  // Hiding is deferred, and the page may be destroyed before the callback runs, so the callback
  // checks its own reference to the node.
  engine::Ref<engine::Node> page(GetNode());
  engine::Tweens::DelayedCall(
      this, 0,
      [page] {
        if (page) page->SetActive(false);
      },
      true);
}

void CP_PhysiquePage::SetBreakthroughButtonState() {
  const auto& character = characterData();
  if (!_breakThroughBG) return;
  // Without a character the background takes its disabled look, the same as when no breakthrough
  // is possible.
  _breakThroughBG->SetImageSpriteEnable(character && CharacterUtils::CanBreakThrough(character->staticID()));
}

void CP_PhysiquePage::HideComingSoonButton() {
  for (auto* button : {skinBtn.Get(), profileBtn.Get(), affinityBtn.Get()}) {
    if (!button) continue;
    // Each button is both hidden and made unpressable, so showing its node again wouldn't be
    // enough to make it work.
    button->interactable = false;
    button->GetNode()->SetActive(false);
  }
}

void CP_PhysiquePage::SetUpSetCharacterToLobbyButton() {
  if (!setLobbyBtn) return;
  SetClick(*setLobbyBtn, this, [this] { OnSetLobby(); });
}

void CP_PhysiquePage::OnSetLobby() {
  ViewServices::Main().Play(UiSound::Click);
  const auto character = characterData();
  if (!character) return;
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = LocalizationUtils::GetLocaleByTerm("Menu/Message_Text");
  info.message = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/SetLobby_Text");
  info.confirm = LocalizationUtils::GetLocaleByTerm("Menu/Confirm_Text");
  info.cancel = LocalizationUtils::GetLocaleByTerm("Menu/Cancel_Text");
  // Only the number goes into the callback, so confirming doesn't depend on the character still
  // being loaded or still being the one displayed.
  const int number = character->characterNumID;
  info.onConfirm = [number] {
    char padded[16];
    // Pads to at least three digits: 7 is stored as "007" and 42 as "042", while 1234 keeps all
    // its digits. The buffer has room for any 32-bit value with its sign and terminator.
    std::snprintf(padded, sizeof padded, "%03d", number);
    engine::SettingsStore::Shared().SetText(LobbyCharacterKey, padded);
    // The choice is already saved at this point, so without a lobby view only the immediate
    // refresh is skipped.
    if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
      (void)lobby->ShowSecretary();
    }
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, info);
}

// The first matching entry wins. The pointer leads into _class and holds only while that list is
// unchanged; null means no entry, and RenewPage then keeps the flag image it has.
const ClassSprite* CP_PhysiquePage::GetClassSprite(PC::ForceColor color) const {
  for (const auto& entry : _class) {
    if (entry.forceColor == color) return &entry;
  }
  return nullptr;
}

// Returns a copy of the first matching icon name, or an empty string for a duty that isn't listed,
// which RenewPage assigns to the image as it is.
std::string CP_PhysiquePage::GetDutySprite(PC::Duty duty) const {
  for (const auto& entry : _duty) {
    if (entry.duty == duty) return entry.dutyIcon;
  }
  return {};
}

DEFINE_DESCRIPTION(DutySprite)
DEFINE_DESCRIPTION(CP_PhysiquePage)
