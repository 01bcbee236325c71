// The widgets of the dispatch board: a mission card (its character's art, its state, the countdown and bar of a
// mission under way), a preferred-character slot, and the deploy button's touch feedback.
#pragma once

#include <functional>
#include <string>

#include "core/player/PlayerRecords.h"
#include "platform/async/Task.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "rules/player/PlayerUtils.h"

class QvTimer;
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

class DispatchMissionListItemController : public engine::Component {
 public:
  using Mission = Ulmar::Korvex::PlayfabPlayer::DispatchMission::CurrentDispatchMission;
  // The state of the mission slot a card shows: no mission under way, characters sent, reward to claim.
  enum class DispatchMissionState : int32_t { Available = 0, Dispatched = 1, Claim = 2 };
  using State = DispatchMissionState;

  State dispatchMissionState = State::Available;
  // The board slot this card shows: the player state's mission of that index, so that writes into it are writes
  // into the player state.
  int missionIndex = -1;
  // The mission record shown: the player state's own record of this slot.
  Mission* currentDispatchMission() const;
  engine::Ref<engine::ui::Button> btnDispatchMissionListItem;
  engine::Ref<engine::ui::Image> imgCharacter, imgRarityGlow, imgClaimInnerBg, imgTimerNotSelect, imgTimerSelect;
  engine::Ref<engine::Node> goRarityGlow, goAvailable, goDispatched, goClaim, goGlowBgMask, goReadyToDeployNotSelect,
      goReadyToDeploySelect, goTimeLeftNotSelect, goTimeLeftSelect, goSelectedEdge;
  engine::Ref<engine::ui::Label> txtDispatchTimeLeftNotSelect, txtDispatchTimeLeftSelect;
  engine::Color sGreen = engine::Color::Hex(0x4CD67A, 1), sBlue = engine::Color::Hex(0x4FA3FF, 1),
                sViolet = engine::Color::Hex(0xB277FF, 1), sYellow = engine::Color::Hex(0xFFB547, 1),
                sOrange = engine::Color::Hex(0xFF7A3C, 1);
  engine::Ref<QvTimer> qvTimer;
  int64_t targetTime = 0, enterTime = 0;

  void InitItem(State state, int index, std::function<void(DispatchMissionListItemController*)> onItemClick,
                bool enableSelectOutline);
  void ChangeState(State state);
  void EnableSelectOutline(bool enable);
  void StartTimer(int64_t curr, int64_t target, int64_t enter);
  void UpdateTimerBar(int64_t curr);
  void OnTimerElapsed();
  void OnTimesUp();

  DESCRIBE(DispatchMissionListItemController, engine::Component, btnDispatchMissionListItem, imgCharacter,
           imgRarityGlow, imgClaimInnerBg, imgTimerNotSelect, imgTimerSelect, goRarityGlow, goAvailable, goDispatched,
           goClaim, goGlowBgMask, goReadyToDeployNotSelect, goReadyToDeploySelect, goTimeLeftNotSelect,
           goTimeLeftSelect, goSelectedEdge, txtDispatchTimeLeftNotSelect, txtDispatchTimeLeftSelect)

 protected:
  void OnDestroy() override;

 private:
  engine::Task<void> ShowMission(State state, std::string characterId,
                                 std::function<void(DispatchMissionListItemController*)> onItemClick,
                                 bool enableSelectOutline);
};

class DispatchMissionSelectCharacterItemController : public engine::Component {
 public:
  enum class SelectState { Unselected = 0, Selected = 1, CantSelect = 2 };
  using Mission = DispatchMissionListItemController::Mission;

  SelectState selectState = SelectState::Unselected;
  engine::Ref<engine::ui::Button> btnItem;
  engine::Ref<engine::ui::Image> imgBg, imgCharacter;
  engine::Ref<engine::Node> goUnselectedBg, goSelected, goUnselected, goCantSelect, emptyCharacter, redCrossGO;
  bool isDisableClickBox = false;
  engine::Color selectedColor = engine::Color(1, 1, 1, 0.235f);
  engine::Color unSelectedColor = engine::Color(0, 0, 0, 0.235f);

  void InitItem();
  void InitItem(SelectState state, const std::string& characterId, const Mission& mission,
                std::function<void(const std::string&)> onItemClick);
  void ChangeState(SelectState state);
  void SetBtnInteractable(bool interactable);

  DESCRIBE(DispatchMissionSelectCharacterItemController, engine::Component, btnItem, imgBg, imgCharacter,
           goUnselectedBg, goSelected, goUnselected, goCantSelect, emptyCharacter, redCrossGO, isDisableClickBox,
           selectedColor, unSelectedColor)
 private:
  static engine::Task<void> ShowHeadIcon(engine::Ref<engine::ui::Image> image, std::string characterId);
};

// The finger print on the deploy button: lit while pressed.
class DispatchMissionDeployButtonPointer : public engine::Component,
                                           public engine::ui::PointerDownHandler,
                                           public engine::ui::PointerUpHandler {
 public:
  engine::Ref<engine::ui::Image> _fingerPrintImg;
  std::string _offSprite, _onSprite;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;
  DESCRIBE(DispatchMissionDeployButtonPointer, engine::Component, _fingerPrintImg, _offSprite, _onSprite)

 protected:
  void OnEnable() override;
};
