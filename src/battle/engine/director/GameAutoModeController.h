// The player's auto-battle switch: while it is on, every unit of the player's side casts its soul skill
// as soon as it may. The choice is kept in the settings store across battles and restarts.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/storage/SettingsStore.h"

class BattleManager;
class TeamController;

class GameAutoModeController : public engine::Component {
 public:
  static constexpr const char* kSettingKey = "_autoBattle";
  // Where the choice is kept; none (the default) means no saved choice, so auto mode starts off.
  static engine::SettingsStore*& Store();

  // Takes the side and the saved choice.
  void Setup(TeamController* side);
  // Flips the switch and stores the choice; before `Setup` it only turns auto mode off.
  void AutoButtonClick();
  void HideAuto() { shown = false; }
  bool isOn() const { return _isOn; }
  TeamController* team() const { return _team.Get(); }

  bool shown = true;
  // The ring's turn, in degrees (it turns by -5 each frame while auto mode is on).
  float ringRotation = 0;

  DESCRIBE(GameAutoModeController, engine::Component)

 protected:
  void Update() override;

 private:
  engine::Ref<TeamController> _team;
  engine::Ref<BattleManager> gameSystem;
  bool _isOn = true;
};

// The skill-point tables and the level-scaled damage formula of the first battle design.
class GameCalculation {
 public:
  static constexpr int PlayerMaxLV = 5;
  static float GetSPGainByEnemyKilled(int lv);
  static float GetMaxSP(int lv);
  static float GetLevelUpCostSP(int lv);
  // ceiling((base + (lv - 1) x 50) x (1.034 + (lv - 1) x 5 / 100)) in single precision.
  static float GetDamage(float baseDamage, int lv);
};
