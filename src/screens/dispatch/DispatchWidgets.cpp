/*
 * Drives the look and taps of the mission cards, the character slots and the deploy button's
 * print. InitItem binds a card to a mission index, and once the art step is done the card takes
 * its state, outline and tap handler. StartTimer then runs the countdown: ticks redraw the time
 * and the bar, and the end turns the card to Claim. A slot keeps its own selection state, flips it
 * on a tap and reports the character id through the callback it was given.
 */
#include "screens/dispatch/DispatchWidgets.h"

#include <algorithm>
#include <climits>

#include "app/assets/AssetManager.h"
#include "app/services/Timing.h"
#include "app/sound/SoundManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/DispatchMissionUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// Nodes that are not assigned are skipped, so a layout may leave out any of the marks.
void Show(const engine::Ref<engine::Node>& node, bool visible) {
  if (node) node->SetActive(visible);
}

}  // namespace

// ---- A mission card --------------------------------------------------------------------------------------------

DispatchMissionListItemController::Mission* DispatchMissionListItemController::currentDispatchMission() const {
  // The record is looked up on each call and never stored, because the pointer leads into the
  // board's vector and would dangle once that vector is replaced or resized. Callers should
  // likewise not keep it across such a change. A missing board or an index outside the list, such
  // as the initial -1, gives null.
  auto& board = GameState::CurrentPlayer().DispatchMission();
  if (!board || missionIndex < 0 || missionIndex >= static_cast<int>(board->currentDispatchMissions.size())) {
    return nullptr;
  }
  return &board->currentDispatchMissions[static_cast<size_t>(missionIndex)];
}

void DispatchMissionListItemController::InitItem(State state, int index,
                                                 std::function<void(DispatchMissionListItemController*)> onItemClick,
                                                 bool enableSelectOutline) {
  // The index must be set before the lookup, which reads it. Without a mission at that index the
  // card keeps its former look and tap handler.
  missionIndex = index;
  const Mission* mission = currentDispatchMission();
  if (!mission) return;
  (void)ShowMission(state, DispatchMissionUtils::DispatchMissionInfoIdToCharacterId(mission->dispatchMissionInfoId),
                    std::move(onItemClick), enableSelectOutline);
}

// The glow, the state's marks, the outline and the tap follow once the character's art has loaded.
engine::Task<void> DispatchMissionListItemController::ShowMission(
    State state, std::string characterId, std::function<void(DispatchMissionListItemController*)> onItemClick,
    bool enableSelectOutline) {
  const PC::Rarity rarity = GeneralUtils::GetRarity(characterId, PC::ItemType::Character);
  if (AssetManager* assets = AssetManager::Instance()) {
    // The coroutine may suspend here and outlive the caller's arguments, which is why the id and
    // the callback are taken by value. Until it resumes, the card still has its former state and
    // tap handler.
    const auto art = co_await assets->GetCharacterListSprite(characterId, "0");
    if (imgCharacter && art && *art) imgCharacter->SetSprite(*art);
  }
  if (imgRarityGlow) {
    switch (rarity) {
      case PC::Rarity::N:
        imgRarityGlow->color = sGreen;
        break;
      case PC::Rarity::R:
        imgRarityGlow->color = sBlue;
        break;
      case PC::Rarity::SR:
        imgRarityGlow->color = sViolet;
        break;
      case PC::Rarity::SSR:
        imgRarityGlow->color = sYellow;
        break;
      case PC::Rarity::UR:
      case PC::Rarity::UR5Star:
        imgRarityGlow->color = sOrange;
        break;
      // A rarity not listed above leaves the glow in the colour it already has.
      default:
        break;
    }
  }
  // The state must come before the outline: ChangeState puts the card in its unselected form, and
  // EnableSelectOutline picks the labels to swap from the state just stored. An Available card
  // with the outline on first shows goReadyToDeployNotSelect, then changes it for
  // goReadyToDeploySelect.
  ChangeState(state);
  EnableSelectOutline(enableSelectOutline);
  if (!btnDispatchMissionListItem) co_return;
  SetClick(*btnDispatchMissionListItem, this, [this, onItemClick] {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDefaultClickCharacter();
    if (onItemClick) onItemClick(this);
  });
}

// Both selected labels are always hidden here and goSelectedEdge is not touched, so a selected
// card needs EnableSelectOutline again after a change to Available or Dispatched.
void DispatchMissionListItemController::ChangeState(State state) {
  dispatchMissionState = state;
  const bool available = state == State::Available, dispatched = state == State::Dispatched,
             claim = state == State::Claim;
  Show(goGlowBgMask, claim);
  if (imgClaimInnerBg) imgClaimInnerBg->GetNode()->SetActive(claim);
  Show(goClaim, claim);
  Show(goRarityGlow, !claim);
  Show(goAvailable, available);
  Show(goDispatched, dispatched);
  Show(goReadyToDeployNotSelect, available);
  Show(goTimeLeftNotSelect, dispatched);
  Show(goReadyToDeploySelect, false);
  Show(goTimeLeftSelect, false);
}

// In Claim only the edge changes, since ChangeState has hidden both pairs of labels.
void DispatchMissionListItemController::EnableSelectOutline(bool enable) {
  Show(goSelectedEdge, enable);
  if (dispatchMissionState == State::Dispatched) {
    Show(goTimeLeftNotSelect, !enable);
    Show(goTimeLeftSelect, enable);
  } else if (dispatchMissionState == State::Available) {
    Show(goReadyToDeployNotSelect, !enable);
    Show(goReadyToDeploySelect, enable);
  }
}

void DispatchMissionListItemController::StartTimer(int64_t curr, int64_t target, int64_t enter) {
  // A target already reached starts nothing and leaves the stored times and any earlier timer as
  // they are.
  if (curr >= target) return;
  targetTime = target;
  enterTime = enter;
  // The old timer is stopped before its reference is replaced; otherwise both would go on calling
  // this card.
  if (qvTimer) qvTimer->StopTimer();
  engine::Ref<DispatchMissionListItemController> self(this);
  // The length is capped before it is narrowed to 32 bits: a difference of 3000000000 becomes
  // 2147483647 instead of wrapping to a negative number.
  qvTimer = engine::Ref<QvTimer>(QvTimer::StartTimer(
      GetNode(), static_cast<int32_t>(std::min<int64_t>(target - curr, INT32_MAX)),
      [self] {
        if (self) self->OnTimerElapsed();
      },
      [self] {
        if (self) self->OnTimesUp();
      }));
  // Draws the bar at once, while the time text waits for the first OnTimerElapsed.
  UpdateTimerBar(curr);
}

void DispatchMissionListItemController::OnTimerElapsed() {
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  const Mission* mission = currentDispatchMission();
  // The text counts to the record's own completion date, read afresh on each tick, and falls back
  // to the target given to StartTimer when there is no mission or no date.
  const int64_t complete = mission && mission->completeDate ? *mission->completeDate : targetTime;
  const std::string left = GeneralUtils::GetTimeDifferentInHHMMSSFormat(now, complete, true);
  if (txtDispatchTimeLeftNotSelect) txtDispatchTimeLeftNotSelect->SetText(left);
  if (txtDispatchTimeLeftSelect) txtDispatchTimeLeftSelect->SetText(left);
  UpdateTimerBar(now);
}

// The bar drains from full at the start to empty at the end.
void DispatchMissionListItemController::UpdateTimerBar(int64_t curr) {
  // With enter 1000 and target 1600, a time of 1150 gives 1 - 150/600 = 0.75, and 1700 gives a
  // negative value that is raised to 0. Equal times skip the division and leave the bar empty. The
  // subtraction is done on integers first, because a float cannot hold a present-day Unix time to
  // the second.
  float fill = 0;
  if (targetTime != enterTime) {
    fill = 1.0f - static_cast<float>(curr - enterTime) / static_cast<float>(targetTime - enterTime);
    fill = std::max(fill, 0.0f);
  }
  if (imgTimerNotSelect) imgTimerNotSelect->fillAmount = fill;
  if (imgTimerSelect) imgTimerSelect->fillAmount = fill;
}

// Only the card's look and stored state change; the mission record is not written.
void DispatchMissionListItemController::OnTimesUp() {
  ChangeState(State::Claim);
}

void DispatchMissionListItemController::OnDestroy() {
  if (qvTimer) qvTimer->StopTimer();
}

// ---- A character slot ------------------------------------------------------------------------------------------

void DispatchMissionSelectCharacterItemController::InitItem() {
  // An empty slot gets no tap handler here and none is removed, so it relies on the button being
  // switched off below.
  ChangeState(SelectState::Unselected);
  if (imgCharacter) imgCharacter->GetNode()->SetActive(false);
  SetBtnInteractable(false);
  Show(emptyCharacter, true);
  Show(redCrossGO, false);
}

void DispatchMissionSelectCharacterItemController::InitItem(SelectState state, const std::string& characterId,
                                                            const Mission& mission,
                                                            std::function<void(const std::string&)> onItemClick) {
  // Once a mission has a completion date its characters are fixed, so the slot shows them but
  // takes no taps.
  SetBtnInteractable(!mission.completeDate.has_value());
  ChangeState(state);
  if (imgCharacter) imgCharacter->GetNode()->SetActive(true);
  (void)ShowHeadIcon(imgCharacter, characterId);
  Show(emptyCharacter, false);
  Show(redCrossGO, true);
  if (!btnItem) return;
  // The state captured here decides for as long as this handler is set whether the slot can be
  // chosen at all, while selectState is read at each tap to flip it. A slot that starts Unselected
  // becomes Selected on the first tap and Unselected on the second. The flip comes before the
  // callback, so the callback already finds the new state.
  SetClick(*btnItem, this, [this, state, characterId, onItemClick] {
    if (state == SelectState::CantSelect) return;
    ChangeState(selectState == SelectState::Selected ? SelectState::Unselected : SelectState::Selected);
    if (onItemClick) onItemClick(characterId);
  });
}

engine::Task<void> DispatchMissionSelectCharacterItemController::ShowHeadIcon(engine::Ref<engine::ui::Image> image,
                                                                              std::string characterId) {
  // Being static and working on its own copies, the load does not need the slot to outlive it; the
  // image is checked after the wait, and a failed load keeps the former picture.
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  const auto icon = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  if (image && icon && *icon) image->SetSprite(*icon);
}

void DispatchMissionSelectCharacterItemController::ChangeState(SelectState state) {
  selectState = state;
  // With isDisableClickBox set, the three box marks stay hidden in every state and only the
  // background tells a selected slot from the others.
  const bool boxes = !isDisableClickBox;
  switch (state) {
    case SelectState::Selected:
      if (imgBg) imgBg->color = selectedColor;
      Show(goUnselectedBg, false);
      Show(goSelected, boxes);
      Show(goUnselected, false);
      Show(goCantSelect, false);
      break;
    case SelectState::Unselected:
      if (imgBg) imgBg->color = unSelectedColor;
      Show(goUnselectedBg, true);
      Show(goSelected, false);
      Show(goUnselected, boxes);
      Show(goCantSelect, false);
      break;
    case SelectState::CantSelect:
      if (imgBg) imgBg->color = unSelectedColor;
      Show(goUnselectedBg, true);
      Show(goSelected, false);
      Show(goUnselected, false);
      Show(goCantSelect, boxes);
      break;
  }
}

void DispatchMissionSelectCharacterItemController::SetBtnInteractable(bool interactable) {
  if (btnItem) btnItem->SetInteractable(interactable);
}

// ---- The deploy button's print -----------------------------------------------------------------------------------

void DispatchMissionDeployButtonPointer::OnEnable() {
  // A press cut short by the button being disabled may bring no pointer-up, so the print is reset
  // each time it is enabled.
  if (_fingerPrintImg) _fingerPrintImg->sprite = _offSprite;
}
void DispatchMissionDeployButtonPointer::OnPointerDown(engine::ui::PointerEvent&) {
  if (_fingerPrintImg) _fingerPrintImg->sprite = _onSprite;
}
void DispatchMissionDeployButtonPointer::OnPointerUp(engine::ui::PointerEvent&) {
  if (_fingerPrintImg) _fingerPrintImg->sprite = _offSprite;
}

DEFINE_DESCRIPTION(DispatchMissionListItemController)
DEFINE_DESCRIPTION(DispatchMissionSelectCharacterItemController)
DEFINE_DESCRIPTION(DispatchMissionDeployButtonPointer)
