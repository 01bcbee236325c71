// The first battle of a new player: the controller enters the tutorial stage with the stage's preset team,
// listens to the battle's bus, pauses the fight at fixed moments for stories and picture decks, bends the
// damage so that the fight plays out the same way every time, and asks for one soul skill with only that
// unit's card touchable. At the battle's end it completes itself, and the battle's end hands over to the
// follow-up tutorial instead of the result screen.
#pragma once

#include <functional>
#include <memory>

#include "battle/engine/events/BattleEvents.h"
#include "screens/tutorial/TutorialManagerV2.h"

class BattleManager;
class CharacterHUD_V2;
class BattleGamePlayViewData;

class Tutorial_FirstBattle : public Tutorial_BaseController,
                             public IBattleStart,
                             public IEndGame,
                             public IMoveToNextWave,
                             public IStartRound,
                             public ISkillActive,
                             public ISkillEnd,
                             public ISoulValueChange,
                             public ITenacityV2ReduceCount,
                             public ITenacityV2Broken,
                             public IRageValueChange,
                             public ICharacterDeath,
                             public IDamageBefore {
 public:
  static constexpr const char* kLead = "Char_47";
  static constexpr const char* kWarden = "Char_36";
  static constexpr const char* kRangerRageGain = "PS_Ranger_RageGain1";
  static constexpr const char* kTeamId = "TutorialTeam";
  static constexpr const char* kTeamName = "Tutorial Team";

  void InitController(BaseTutorial* owner) override;

  void OnBattleStart() override;
  void OnEndGame() override;
  void OnMoveToNextWave() override {}
  void OnStartRound() override;
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void OnSoulValueChange(CharacterUnitBase*) override {}
  void OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* attacker, const ForceColorList& broken,
                               int breakCount, bool forced, const std::string& sourceName) override;
  void OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase* attacker, const ForceColorList& broken) override;
  void OnRageValueChange(CharacterUnitBase*, float, float) override {}
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* attacker) override;
  void OnDamageBefore(QvDamageData& damage) override;
  // The press on the lifted card's soul-skill button during the prompt.
  void OnChar5SoulSkillBtnPress();

  engine::Ref<BattleManager> battleManager;
  int32_t char47RageSkillCount = 0;
  int32_t char47SoulSkillCount = 0;
  int32_t char47BasicAttackCount = 0;
  int32_t char47DamageByChar36BasicAttackCount = 0;
  int32_t char36BasicAttackCount = 0;
  int32_t char36TenacityBreakCount = 0;
  int32_t char36DeadCount = 0;
  std::function<void()> actionOnSkillEnd;
  engine::Ref<CharacterHUD_V2> hud;

  DESCRIBE(Tutorial_FirstBattle, Tutorial_BaseController)

 protected:
  void OnDestroy() override;

 private:
  void StartBattle();
  engine::Task<void> OpenBattle(std::shared_ptr<BattleGamePlayViewData> data);
  engine::Task<void> EnterStage(std::string dungeonId, std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team);
  // Without a stage to play: the tutorial counts as done and the player goes on to what follows it.
  void SkipBattle();
  void HideBattleControls();
  void Pause();
  void Resume();
  void ShowSoulSkillPrompt(engine::Ref<CharacterUnitBase> caster);
  void Unregister();
  void StoryThen(int index, std::function<void()> then);
  void DeckThen(int index, std::function<void()> then);
  engine::Ref<CharacterUnitBase> _soulCaster;
  bool _registered = false;
};
