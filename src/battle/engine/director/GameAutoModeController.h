// The player's auto-battle switch: while it is on, every unit of the player's side casts its soul skill
// as soon as it may. The choice is kept in the settings store across battles and restarts.
#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/storage/SettingsStore.h"

class BattleManager;
class TeamController;
namespace engine::ui {
class Button;
class Graphic;
}  // namespace engine::ui

class GameAutoModeController : public engine::Component {
 public:
  static constexpr const char* kSettingKey = "_autoBattle";
  // Where the choice is kept: the game-flow manager's setting; without one this store. With neither (a
  // battle shown without the game around it) the switch stays as it was made: on.
  static engine::SettingsStore*& Store();

  // Takes the side and the saved choice, and binds the button.
  void Setup(TeamController* side);
  // Flips the switch and stores the choice; before `Setup` it only turns auto mode off.
  void AutoButtonClick();
  // The switch's look: the face lit while on, and the ring turning (reset to upright when off).
  void UpdateSprite(bool on);
  void HideAuto();
  bool isOn() const { return _isOn; }
  TeamController* team() const { return _team.Get(); }

  bool shown = true;
  // The ring's turn, in degrees (it turns by -5 each frame while auto mode is on).
  float ringRotation = 0;
  engine::Ref<engine::ui::Button> autoModeButton;
  engine::Ref<engine::Node> goAuto;
  engine::Ref<engine::ui::Graphic> autoImage;
  engine::Ref<engine::Node> autoRot;
  // The face's colour while on and while off.
  engine::Color autoColorOn{1, 0.71f, 0.28f, 1};
  engine::Color autoColorOff{0.62f, 0.67f, 0.78f, 1};

  DESCRIBE(GameAutoModeController, engine::Component, autoModeButton, goAuto, autoImage, autoRot, autoColorOn,
           autoColorOff)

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
