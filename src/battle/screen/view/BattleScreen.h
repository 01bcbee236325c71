// The battle screen's parts as the battle director reaches them: the unit cards and their holder, the boss
// bar, the root of the floating numbers, the total-damage display, the buttons, the skill queue, the cut-ins,
// the unit group, the target-line registry and the unit menu. It sits beside the director on the battle's
// root and lives with it; `instance()` finds it through the director. It also turns world positions into
// positions on the battle canvas, and puts the floating numbers that the units report on screen.
#pragma once

#include <map>
#include <string>

#include "battle/engine/events/BattleEvents.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Node;
}
class BattleButtonHandle;
class BattleCharacterMenu;
class BattleCharsGroup;
class BattleManager;
class BossBarV2;
class ChainCutInController;
class CharacterHUD_V2;
class CharacterUnitBase;
class GameEventLogGroup;
class SkillEventQueueControl;
class TargetLineManager;
class TotalDamageText;
class BattleCamera;

class BattleScreen : public engine::Component,
                     public ICharacterInitAfter,
                     public IWaveStart,
                     public ISummonAfter,
                     public ICharacterDeath,
                     public IEndGame {
 public:
  // The screen of the running battle: the one beside `BattleManager::instance()`; null outside a battle.
  static BattleScreen* instance();

  // Builds one card per player unit, in slot order (summoned units get none), files it under the unit's
  // battle id and sets every card up; the task ends when all have.
  engine::Task<> BuildCharacterHUDs();
  // The card filed under a battle id, or null.
  CharacterHUD_V2* GetCharacterHUDByCharacterId(const std::string& battleId) const;
  // A world position as seen by the battle camera, on the battle canvas with its origin at the centre.
  engine::Vector2 ConvertWorldToCanvasPos(engine::Vector3 world) const;
  // Binds the units of both sides that are not yet bound: floating numbers, the boss bar; and keeps the
  // unit group's rows current.
  void BindUnits();
  // The unit group set up over both sides (once) and its rows rebuilt from the living units.
  void RenewUnitGroup();

  void OnCharacterInitAfter(CharacterUnitBase* charUnit) override;
  void OnWaveStart() override;
  void OnSummonAfter(UnitList& summonList) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  // The battle is over: the event log closes.
  void OnEndGame() override;

  engine::Ref<engine::Node> characterHUD_V2_Holder;
  std::string characterHUD_V2_Template = "battle/CharacterHUD_V2";
  std::map<std::string, engine::Ref<CharacterHUD_V2>> characterHUDs;
  engine::Ref<BossBarV2> bossBarV2;
  engine::Ref<engine::Node> varietyTextRoot;
  engine::Ref<TotalDamageText> totalDamageText;
  engine::Ref<BattleButtonHandle> btnHandle;
  engine::Ref<SkillEventQueueControl> skillEventQueue;
  engine::Ref<ChainCutInController> chainCutInGroup;
  engine::Ref<BattleCharsGroup> battleCharsGroup;
  engine::Ref<TargetLineManager> targetLineManager;
  engine::Ref<BattleCharacterMenu> characterMenu;
  engine::Ref<GameEventLogGroup> eventLogGroup;
  engine::Ref<BattleCamera> battleCamera;
  // The flags the director's editor values give: which parts of the screen are used.
  bool showSoulSkillQueue = false;
  bool showLine = false;
  bool showLaunchButton = false;
  bool showPlayerTeamCharHUDV2Lite = false;

  DESCRIBE(BattleScreen, engine::Component, characterHUD_V2_Holder, characterHUD_V2_Template, bossBarV2,
           varietyTextRoot, totalDamageText, btnHandle, skillEventQueue, chainCutInGroup, battleCharsGroup,
           targetLineManager, characterMenu, eventLogGroup, battleCamera, showSoulSkillQueue, showLine,
           showLaunchButton, showPlayerTeamCharHUDV2Lite)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void BindUnit(CharacterUnitBase* unit);
  std::vector<engine::Ref<CharacterUnitBase>> _bound;
  bool _registered = false;
  bool _groupSetUp = false;
};
