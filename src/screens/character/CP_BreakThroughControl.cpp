/*
 * Takes one character through a breakthrough, from preview to celebration. Enabling the panel
 * reads the stored character and fills the rarity, stat and cost widgets. Confirming the cost
 * sends the server request, and its reply updates the character record and the local item counts
 * before the pages are renewed and the achievement popup opens. BreakThroughControlSetup must have
 * stored a character before the panel is enabled, because OnEnable does nothing without one.
 * Opening and closing are both completed by animation hooks, so some nodes change visibility at
 * once and others only when a timeline ends.
 */
#include "screens/character/CP_BreakThroughControl.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GeneralUtils.h"
#include "rules/player/PlayerUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/character/CP_PhysiquePage.h"
#include "screens/character/CharacterPortfolio.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/team/widgets/LimitBreakUI.h"
#include "screens/team/widgets/StatLines.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::PlayfabManager;

namespace {

// Seconds between two shines. The routine waits before it plays, so the first shine comes 3
// seconds after the fade-in has ended.
constexpr float ShineEvery = 3;

// A rarity as the log and the bonus line name it: its member's name, such as "SSR".
std::string EnumName(Ulmar::Korvex::PlayfabConstants::Rarity rarity) {
  // The null pointer carries no object; its type alone picks which enum's description is used.
  return std::string(DescribeEnum(static_cast<Ulmar::Korvex::PlayfabConstants::Rarity*>(nullptr))
                         .NameOf(static_cast<int64_t>(rarity)));
}

// The caller decides held; the two amounts are not compared here. The colour therefore follows the
// same HasEnoughItem test as the button, whatever the printed figures look like.
std::string OwnedAgainstRequired(int64_t owned, int required, bool held) {
  return std::string("<color=") + (held ? "white" : "red") + ">" +
         GeneralUtils::GetStringRepresentation(static_cast<float>(owned)) + "/" +
         GeneralUtils::GetStringRepresentation(static_cast<float>(required)) + "</color>";
}

// Has no end of its own. It holds a Ref rather than a plain pointer so that it can tell, after
// each wait, whether the panel still exists.
engine::Routine ShineEveryFewSeconds(engine::Ref<CP_BreakThroughControl> control) {
  while (true) {
    co_await engine::Seconds{ShineEvery};
    if (!control) co_return;
    control->PlayShineAnimation();
  }
}

}  // namespace

void CPBonusDescItemController::InitItem(const std::string& desc) {
  if (txtBonusDesc) txtBonusDesc->SetText(desc);
}

void CP_BreakThroughStatsInc::BreakThroughStatsIncSetup(CharacterStatesType, float) {}

// ---- The panel -------------------------------------------------------------------------------------------------

void CP_BreakThroughControl::Awake() {
  if (created_) return;
  created_ = true;
  sBonusDescBaseStats = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/StatsUp_Text");
  sBonusDescMul = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/MulUp_text");
  sBonusDescRarity = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/RarityUp_Text");
}

// Only stores its arguments and binds the close button. The widgets are filled in OnEnable, so a
// character set while the panel is already enabled is not drawn by this call.
void CP_BreakThroughControl::BreakThroughControlSetup(std::shared_ptr<Data::CharacterData> charData,
                                                      CP_PhysiquePage* page) {
  curCharData_ = std::move(charData);
  physiquePage = page;
  if (closeBtn) {
    SetClick(*closeBtn, this, [this] { Close(); });
  }
}

int CP_BreakThroughControl::Level() const {
  return curCharData_ ? curCharData_->breakThroughLevel() : 0;
}

// No character counts as the last level. The test also stops before staticData is read, so code
// that runs after AtLastLevel() returned false may use curCharData_ without another null check.
bool CP_BreakThroughControl::AtLastLevel() const {
  return !curCharData_ || CharacterUtils::IsMaxBreakThroughLevel(*curCharData_->staticData, Level());
}

void CP_BreakThroughControl::OnEnable() {
  if (!curCharData_) return;
  open_ = true;
  // The previous closing hid these nodes in OnFadeOutAnimationEnd, so each opening has to show
  // them again.
  for (const auto& node : breakthroughObj) {
    if (node) node->SetActive(true);
  }
  RenewBreakThroughData();
  ShowStatsPreview();
  SetupBreakthroughButton();
  ViewServices::Main().Play(UiSound::ChangePage);
  // The preview timeline calls the panel's hooks at its end.
  if (portfolioManager) {
    portfolioManager->PlayBreakthroughPreviewAnimation(true);
  }
}

void CP_BreakThroughControl::OnDisable() {
  // Deactivation ends the repeating shine (routines stop with their object).
  open_ = false;
}

void CP_BreakThroughControl::RenewBreakThroughData() {
  if (!curCharData_) {
    DebugUtils::Log("<color=red>Error</color> Cur Character Data is null", {}, DebugUtils::LogLevel::Info);
    return;
  }
  const bool last = AtLastLevel();
  if (last) DebugUtils::Log("Break Through Complete", {}, DebugUtils::LogLevel::Info);
  // At the last level there is no bonus to announce, so the heading and the whole list go
  // together; the rarity widgets handle that case themselves in the call below.
  if (txtBonus) txtBonus->SetActive(!last);
  if (goBonusDescHolder) goBonusDescHolder->SetActive(!last);
  RenewFromToRarityUI();
}

// Has three outcomes. At the last level the badge area and rarity line are hidden and the star
// preview gets 0. If the next level keeps the rarity, say SSR to SSR, they are hidden too and the
// next star count is previewed. If the rarity changes, ShowToRarity loads the badge and then
// reveals both.
void CP_BreakThroughControl::RenewFromToRarityUI() {
  auto* stars = physiquePage ? physiquePage->LimitBreakUI.Get() : nullptr;
  if (AtLastLevel()) {
    if (goBreakthroughToRarity) goBreakthroughToRarity->SetActive(false);
    if (bonusDescRarity) bonusDescRarity->GetNode()->SetActive(false);
    if (stars) stars->SetPreviewStar(0);
    return;
  }
  const PC::Rarity origin = curCharData_->originRarity();
  const int level = Level();
  const PC::Rarity from = CharacterUtils::GetBreakthroughRarity(origin, level);
  const PC::Rarity to = CharacterUtils::GetBreakthroughRarity(origin, level + 1);
  const int nextStars = CharacterUtils::GetBreakthroughStar(origin, level + 1, "");
  DebugUtils::Log(engine::Format("{0} => {1}, nextStars : {2}", EnumName(from), EnumName(to), nextStars), {},
                  DebugUtils::LogLevel::Info);
  if (from == to) {
    if (goBreakthroughToRarity) goBreakthroughToRarity->SetActive(false);
    if (bonusDescRarity) bonusDescRarity->GetNode()->SetActive(false);
    if (stars) stars->SetPreviewStar(nextStars);
    return;
  }
  (void)ShowToRarity(to);
}

// The target rarity's badge from the asset manager, then the badge area and the rarity line.
engine::Task<void> CP_BreakThroughControl::ShowToRarity(PC::Rarity to) {
  // Loading suspends this task, and the panel may be destroyed meanwhile. The Ref is taken before
  // the wait so that members are touched afterwards only if the panel is still there.
  engine::Ref<CP_BreakThroughControl> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    const std::optional<engine::Sprite> badge = co_await assets->GetCharacterRaritySprite(to, true, true);
    if (!self) co_return;
    // A badge that could not be loaded clears the picture, so the badge of an earlier target
    // rarity does not stay on show.
    if (toRarityImg) toRarityImg->SetSprite(badge ? *badge : engine::Sprite{});
  }
  if (goBreakthroughToRarity) goBreakthroughToRarity->SetActive(true);
  if (bonusDescRarity) {
    bonusDescRarity->InitItem(engine::Format(sBonusDescRarity, EnumName(to)));
    bonusDescRarity->GetNode()->SetActive(true);
  }
}

void CP_BreakThroughControl::ShowStatsPreview() {
  // Both gains stay 0 at the last level, and the stat block is still given a value for all six
  // stats.
  float hpGain = 0, attackGain = 0;
  if (!AtLastLevel()) {
    const int next = Level() + 1;
    const PC::Rarity origin = curCharData_->originRarity();
    const PC::Rarity to = CharacterUtils::GetBreakthroughRarity(origin, next);
    const float mul = CharacterUtils::BreakThroughMul(next, origin);
    if (bonusDescBaseStats) {
      bonusDescBaseStats->InitItem(sBonusDescBaseStats);
      bonusDescBaseStats->GetNode()->SetActive(true);
    }
    if (bonusDescMul) {
      char number[32];
      // Seven significant digits hide the rounding noise of the float and drop trailing zeros: a
      // multiplier of 1.2 becomes about 120.0000048 after the conversion and prints as 120.
      std::snprintf(number, sizeof number, "%.7g", static_cast<double>(mul) * 100);
      bonusDescMul->InitItem(engine::Format(sBonusDescMul, std::string(number)));
      bonusDescMul->GetNode()->SetActive(true);
    }
    const auto& record = *curCharData_->playerCharData;
    // The character data gives the total at the target level, so the current value is taken off to
    // get the gain: a total of 1200 against a current 1000 shows 200.
    hpGain = static_cast<float>(curCharData_->GetHPInTargetRarityBreakthrough(to, next, record)) - curCharData_->hp();
    attackGain = static_cast<float>(curCharData_->GetAttackInTargetRarityBreakthrough(to, next, record)) -
                 curCharData_->attack();
  }
  if (charStatesUI) {
    charStatesUI->ShowStatsChange({{CharacterStatesType::HP, hpGain},
                                   {CharacterStatesType::Attack, attackGain},
                                   {CharacterStatesType::Defend, 0},
                                   {CharacterStatesType::Speed, 0},
                                   {CharacterStatesType::CritChance, 0},
                                   {CharacterStatesType::CritDmg, 0}});
  }
}

void CP_BreakThroughControl::SetupBreakthroughButton() {
  // Cleared before any return, because Pay hands this list to the confirm popup and must not offer
  // the lines of an earlier level or character.
  requirementLines.clear();
  if (!btnBreakthroughPiece) return;
  if (AtLastLevel()) {
    btnBreakthroughPiece->InitButton(requirementLines, true, [this] { Pay(); });
    return;
  }
  const auto& records = curCharData_->StaticBreakThroughData();
  // Levels map to positions one lower: level 3 reads position 2. Levels 0 and 1 both read position
  // 0, since the subtraction is clamped before the cast to an unsigned type.
  const size_t position = static_cast<size_t>(std::max(Level() - 1, 0));
  // A level with no cost record gets the same button set-up as the last level.
  if (position >= records.size()) {
    btnBreakthroughPiece->InitButton(requirementLines, true, [this] { Pay(); });
    return;
  }
  const auto& requirements = records[position].enchantment;
  // The total answer is needed before any line is built, hence two passes. If everything is held,
  // no line gets an amount text. If one of two lines is short, both get owned against required,
  // the held one in white and the short one in red.
  bool allHeld = true;
  for (const auto& line : requirements) {
    if (!GeneralUtils::HasEnoughItem(line.itemId, line.itemType, static_cast<float>(line.value))) {
      allHeld = false;
      break;
    }
  }
  for (const auto& line : requirements) {
    ConfirmConsumePopupItemsConfig config;
    config.itemId = line.itemId;
    config.itemType = line.itemType;
    config.rarity = GeneralUtils::GetRarity(line.itemId, line.itemType);
    config.amount = line.value;
    if (!allHeld) {
      // Asked again for this line, because allHeld only tells that some line is short, not which
      // one.
      const bool held = GeneralUtils::HasEnoughItem(line.itemId, line.itemType, static_cast<float>(line.value));
      config.amountString =
          OwnedAgainstRequired(GeneralUtils::GetPlayerOwnItemAmount(line.itemId, line.itemType), line.value, held);
    }
    requirementLines.push_back(std::move(config));
  }
  btnBreakthroughPiece->InitButton(requirementLines, false, [this] { Pay(); });
}

// Nothing is spent on opening the popup. Whether the cost can be met is judged on confirming, from
// the state the button has at that moment, and any state other than Able ends in the
// short-of-resources message.
void CP_BreakThroughControl::Pay() {
  ConfirmConsume_Popup_View::PopupData popup;
  popup.title = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/ConsumeResToCharBreakthrough_Title");
  popup.message = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/ConsumeResToCharBreakthrough_Text");
  popup.itemsData = requirementLines;
  // The popup's callback can run after the panel is gone, so it holds a Ref and checks it first.
  engine::Ref<CP_BreakThroughControl> self(this);
  popup.onConfirm = [self] {
    if (!self) return;
    if (!self->btnBreakthroughPiece || self->btnBreakthroughPiece->state != BtnLvUpByPieceController::State::Able) {
      GeneralUtils::ShowResourceNotEnoughShortMessagePopup();
      return;
    }
    self->UpgradeStage();
  };
  popup.onCancel = [] {};
  (void)ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View, popup);
}

void CP_BreakThroughControl::UpgradeStage() {
  (void)Breakthrough();
}

// The server decides the result. Local data changes only after a reply has come: first the
// character, then the item counts, then the pages, and last the popup.
engine::Task<void> CP_BreakThroughControl::Breakthrough() {
  if (!curCharData_) co_return;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  // Read before the request, since applying the reply can change the rarity and the popup needs
  // both values to tell whether it rose.
  const PC::Rarity before = curCharData_->rarity();
  // A second owner of the character: the reply is applied to the one the request was made for,
  // even if the panel is given another during the wait.
  auto character = curCharData_;
  auto* client = PlayfabManager::Instance();
  if (!client) co_return;
  auto reply = co_await client->CharacterBreakThrough(character->staticID());
  if (!reply) co_return;
  // Must come before the reads below; the level reached, the new star count and the new rarity are
  // all taken from the renewed record.
  character->RenewPlayerCharacterData(reply);
  const int reached = character->breakThroughLevel();
  // The cost is looked up by the level just reached, not by position as on the button. The first
  // matching record is deducted and the search stops; with no match nothing is deducted.
  for (const auto& record : character->StaticBreakThroughData()) {
    if (record.breakThroughLevel != reached) continue;
    // A currency line is charged to the currencies, any other to the inventory.
    for (const auto& line : record.enchantment) {
      if (line.itemType == PC::ItemType::Currency) {
        PlayerUtils::UpdatePlayerCurrencyData(line.itemId, line.value, PC::ModifyType::Subtract, 0);
      } else {
        PlayerUtils::UpdatePlayerInventortData(line.itemId, line.value, PC::ModifyType::Subtract, 0);
      }
    }
    break;
  }
  // Follows the deductions so that the renewed pages read the reduced amounts.
  LevelUpStage();
  btPopupData.toStar = character->breakThoroughStar();
  // One breakthrough is presented as one star: a new count of 3 gives 2 before it, so a popup
  // opened from here has a new star to show.
  btPopupData.fromStar = btPopupData.toStar - 1;
  btPopupData.fromRarity = before;
  btPopupData.toRarity = character->rarity();
  engine::Ref<CP_BreakThroughControl> self(this);
  // Closing the popup raises the close button's own event, so the panel shuts along the same path
  // as a tap on that button.
  btPopupData.onClose = [self] {
    if (self && self->closeBtn) self->closeBtn->clicked.Raise();
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::BreakthroughAchieve_PopupView_V2, btPopupData);
}

void CP_BreakThroughControl::LevelUpStage() {
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  if (CP_CharacterPortfolioManager::instance) CP_CharacterPortfolioManager::instance->RenewPages();
}

// Only begins the closing. The page's objects return at once so that they are there while the
// panel fades, and the panel's own nodes stay until OnFadeOutAnimationEnd.
void CP_BreakThroughControl::Close() {
  if (physiquePage && physiquePage->LimitBreakUI) physiquePage->LimitBreakUI->StopAllFlash();
  for (const auto& node : disableObj) {
    if (node) node->SetActive(true);
  }
  ViewServices::Main().Play(UiSound::ChangePage);
  if (portfolioManager) {
    portfolioManager->PlayBreakthroughPreviewAnimation(false);
  }
}

// The page's objects are hidden only now, so they remain visible behind the panel while it fades
// in.
void CP_BreakThroughControl::OnFadeInAniamtionEnd() {
  for (const auto& node : disableObj) {
    if (node) node->SetActive(false);
  }
  // The panel may have been deactivated before the timeline reached this hook; the shine is then
  // not started.
  if (GetNode()->ActiveInHierarchy()) StartRoutine(ShineEveryFewSeconds(this));
}

void CP_BreakThroughControl::OnFadeOutAnimationEnd() {
  for (const auto& node : breakthroughObj) {
    if (node) node->SetActive(false);
  }
  // Replaces the previewed stars with the count the character really has, which also covers a
  // panel closed without paying.
  if (curCharData_ && physiquePage && physiquePage->LimitBreakUI) {
    physiquePage->LimitBreakUI->SetCurrentStart(curCharData_->breakThoroughStar(),
                                                CharacterUtils::GetBreakthroughMaxStarByRarity(curCharData_->rarity()));
  }
  if (charStatesUI) charStatesUI->HideStatsChange();
  if (physiquePage) physiquePage->SetBreakthroughButtonState();
  // Kept last: it deactivates the panel itself, which brings on OnDisable and marks the panel as
  // closed.
  GetNode()->SetActive(false);
}

void CP_BreakThroughControl::OnBTObjFadeOutEnd() {
  if (goBreakthroughToRarity) goBreakthroughToRarity->SetActive(false);
}

void CP_BreakThroughControl::PlayShineAnimation() {
  if (!breakthroughAnimator) return;
  // Drops a trigger the animator has not used yet, so that shines do not pile up.
  breakthroughAnimator->ResetTrigger(aShine);
  breakthroughAnimator->SetTrigger(aShine);
}

// ---- The achievement popup --------------------------------------------------------------------------------------

void BreakthroughAchieve_PopupView_V2::Awake() {
  BlurBg_PopupView_V2::Awake();
  // The pause lasts as long as the popup exists; OnDestroy is its counterpart.
  if (auto* game = MainGameManager::Instance()) game->PauseSpineAnimation();
}

engine::Task<void> BreakthroughAchieve_PopupView_V2::SetupAsync(ViewData obj) {
  // The popup shows one breakthrough: opened without it, its set-up fails.
  const auto* record = std::any_cast<BreakthroughAchieve_PopupView_V2_Data>(&obj);
  if (!record) throw std::invalid_argument("BreakthroughAchieve_PopupView_V2 is opened without its data");
  // record points into obj, so the copy has to be made before obj is moved into the base set-up
  // below.
  data = *record;
  InitPopup(data.fromStar, data.toStar, data.fromRarity, data.toRarity);
  co_await View::SetupAsync(std::move(obj));
}

void BreakthroughAchieve_PopupView_V2::InitPopup(int fromStar, int toStar, PC::Rarity fromRarity, PC::Rarity toRarity) {
  const CharacterSharedAssets& shared =
      characterSharedAssets ? *characterSharedAssets : CharacterSharedAssets::Shared();
  if (imgRarity) imgRarity->sprite = shared.GetCharacterRaritySprite(toRarity, true, true);
  // The sequence runs as a routine, so the set-up goes on without waiting for it to finish.
  StartRoutine(SetupAnimation(fromStar, toStar, fromRarity, toRarity));
}

void BreakthroughAchieve_PopupView_V2::PlayAnimation(int fromStar, int toStar, PC::Rarity fromRarity,
                                                     PC::Rarity toRarity) {
  InitPopup(fromStar, toStar, fromRarity, toRarity);
}

// Steps through the stars, then the new star, then the rarity effects, pausing after each flash.
// With the default intervals, going from 2 stars to 3 with a new rarity takes 0.1 + 0.1 + 0.1 +
// 0.2, about 0.5 seconds, before the back button works.
engine::Routine BreakthroughAchieve_PopupView_V2::SetupAnimation(int fromStar, int toStar, PC::Rarity fromRarity,
                                                                 PC::Rarity toRarity) {
  ended_ = false;
  if (backBtn) backBtn->interactable = false;
  const bool newStar = fromStar < toStar;
  const bool newRarity = fromRarity != toRarity;
  const auto show = [](const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
  };
  // Everything is hidden first, so that a replay through PlayAnimation does not start with stars
  // or flashes left from the last run.
  for (const auto& star : goNormalStars) show(star, false);
  for (const auto& flash : goNormalStarVfxs) show(flash, false);
  show(goNewStar, false);
  show(goNewStarVfx, false);
  show(goCoverGlow, false);
  show(goCenterSparkle, false);
  // Bounded by the slots as well as by the count, so a count above the number of slots lights only
  // those that exist.
  for (int i = 0; i < fromStar && i < static_cast<int>(goNormalStars.size()); ++i) show(goNormalStars[size_t(i)], true);
  if (newStar) show(goNewStar, true);
  for (int i = 0; i < fromStar; ++i) {
    // A star without a flash slot still gets its sound and its pause.
    if (i < static_cast<int>(goNormalStarVfxs.size())) show(goNormalStarVfxs[size_t(i)], true);
    ViewServices::Main().Play(UiSound::Star);
    co_await engine::Seconds{starInterval};
  }
  if (newStar) {
    show(goNewStarVfx, true);
    ViewServices::Main().Play(UiSound::Star);
    co_await engine::Seconds{coverGlowInterval};
  }
  if (newRarity) {
    if (goCoverGlow) goCoverGlow->SetActive(true);
    ViewServices::Main().Play(UiSound::BreakThroughSuccessful);
    co_await engine::Seconds{centerSparkleInterval};
    if (goCenterSparkle) goCenterSparkle->SetActive(true);
  }
  if (backBtn) backBtn->interactable = true;
  ended_ = true;
}

void BreakthroughAchieve_PopupView_V2::BackButtonClick() {
  // Runs before the popup is closed, while data and its callback are certain to exist.
  if (data.onClose) data.onClose();
  ViewController::ClosePopupView(ViewIdentifier::BreakthroughAchieve_PopupView_V2);
}

void BreakthroughAchieve_PopupView_V2::OnDestroy() {
  if (auto* game = MainGameManager::Instance()) game->ResumeSpineAnimation();
  BlurBg_PopupView_V2::OnDestroy();
}

// One definition for each DESCRIBE in the matching header.
DEFINE_DESCRIPTION(CPBonusDescItemController)
DEFINE_DESCRIPTION(CP_BreakThroughStatsInc)
DEFINE_DESCRIPTION(CP_BreakThroughControl)
DEFINE_DESCRIPTION(BreakthroughAchieve_PopupView_V2)
