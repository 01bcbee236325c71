// What the battle screen says about the flow of the battle: the wave and round counter in the corner, a
// banner across the field when a wave or a round begins and when the battle is decided, the marker over the
// unit whose turn it is, and the strip of the units that act next.
#pragma once

#include "battle/engine/events/BattleEvents.h"
#include "platform/async/Routine.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class BattleBanner : public engine::Component,
                     public IWaveStart,
                     public IStartRoundAfterOrderList,
                     public ICharacterTurnStart,
                     public ICharacterTurnEnd,
                     public IAfterDefaultActOrderReset,
                     public IEndRound,
                     public ICharacterDeath,
                     public IMoveToNextWave,
                     public IEndGame {
 public:
  void Bind();
  void OnWaveStart() override;
  void OnStartRoundAfterOrderList() override;
  void OnCharacterTurnStart(CharacterUnitBase* character) override;
  void OnCharacterTurnEnd(CharacterUnitBase* character) override;
  // The strip follows the turn order through every change of it: a rebuild within the round, a fallen unit,
  // the round's end (the order is emptied until the next round builds it) and the change to the next wave.
  void OnAfterDefaultActOrderReset() override;
  void OnEndRound() override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  void OnMoveToNextWave() override;
  void OnEndGame() override;
  // Shows a banner line for `seconds` of battle time.
  void ShowBanner(const std::string& title, const std::string& subtitle, float seconds);

  engine::Ref<engine::ui::Label> txtCounter;
  engine::Ref<engine::ui::CanvasGroup> banner;
  engine::Ref<engine::ui::Label> txtBannerTitle;
  engine::Ref<engine::ui::Label> txtBannerSubtitle;
  engine::Ref<engine::Node> turnMarker;
  engine::Ref<engine::Node> orderStrip;
  std::vector<engine::Ref<engine::ui::Image>> orderIcons;
  engine::Ref<CharacterUnitBase> turnUnit;

  DESCRIBE(BattleBanner, engine::Component, txtCounter, banner, txtBannerTitle, txtBannerSubtitle, turnMarker,
           orderStrip, orderIcons)

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void RenewCounter();
  void RenewOrder();
  engine::Routine Banner(float seconds);
  engine::RoutineId _banner = 0;
  bool _bound = false;
  int _countedWave = -1;
};
