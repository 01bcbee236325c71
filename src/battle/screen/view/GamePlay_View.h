// The screen on which every battle is fought (view 1, a static page). Its object carries the battle's staged
// field, the battle camera and the battle director. It points the battle-scene pointer input at its camera,
// hands its open data to the director and waits for the battle to be built, and starts the battle once the
// view has faded in; when it goes, the whole battle goes with it.
#pragma once

#include <memory>

#include "views/framework/View.h"

namespace Ulmar::Korvex::PlayfabPlayer {
class Team;
}
namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}
class BattleManager;
class BattleCamera;
class BattleScreen;

// The one record that opens or re-opens a battle.
class BattleGamePlayViewData {
 public:
  BattleGamePlayViewData() = default;
  BattleGamePlayViewData(std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> dungeon,
                         std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team, bool forceStory)
      : dungeonData(std::move(dungeon)), enterDungeonTeam(std::move(team)), forcePlayStory(forceStory) {}

  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> dungeonData;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> enterDungeonTeam;
  bool forcePlayStory = false;
};

class GamePlay_View : public View {
 public:
  void Setup(ViewData) override {}
  engine::Task<void> SetupAsync(ViewData obj) override;
  void Show(Action onComplete = {}) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;

  engine::Ref<BattleManager> gameSystem;
  engine::Ref<engine::Node> scene3D;
  engine::Ref<BattleCamera> BattleCamera;

  DESCRIBE(GamePlay_View, View, gameSystem, scene3D, BattleCamera)
  VIEW_INFO(GamePlay_View, ViewIdentifier::GamePlay_View, "GamePlay_View")

 public:
  // Names the battle scene's sorting layers in their drawing order (done when the battle view opens).
  static void RegisterSortingLayers();

 protected:
  void OnDestroy() override;

 private:
  engine::Task<void> StartBattle(Action onComplete);
  static engine::Task<bool> EnterAgain(ViewData obj);
  static void ShowSetupError();
  void PrepareScene();
  static constexpr const char* kGroundLayer = "BattleGround";
  // The battle's back layer: below the field's backdrop, so what lies there is out of sight.
  static constexpr const char* kBackLayer = "Bg";
  // Marks on the floor (the selection marker, the cells a skill may pick): over the field's backdrop, under
  // the figures.
  static constexpr const char* kFloorLayer = "BattleFloor";
  // Over "Default", in this order: the figures at rest, a lifted figure, the effects, the units' displays and
  // what a skill puts over them all.
  static constexpr const char* kFieldLayers[] = {"BattleView", "SkillView", "VFX", "UI", "Top"};
};
