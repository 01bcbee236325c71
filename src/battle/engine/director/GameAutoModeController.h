// The player's auto-battle switch: while it is on, every unit of the player's side casts its soul skill
// as soon as it may. The choice is kept in the settings store across battles and restarts.
#pragma once

#include <map>
#include <string>

#include "core/static_data/BattleViewEnum.h"
#include "platform/scene/Component.h"

class BattleManager;
class TeamController;
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class GameAutoModeController : public engine::Component {
 public:
  // Takes the side and the saved choice (off without the game-flow manager), and binds the button.
  void Setup(TeamController* side);
  // Flips the switch and stores the choice; before `Setup` it only turns auto mode off.
  void AutoButtonClick();
  // The switch's look: the face and the ring of the state (the ring reset to upright when off).
  void UpdateSprite(bool on);
  void HideAuto();
  bool isOn() const { return _isOn; }
  TeamController* team() const { return _team.Get(); }

  // The ring's turn, in degrees (it turns by -5 each frame while auto mode is on).
  float ringRotation = 0;
  engine::Ref<engine::ui::Button> autoModeButton;
  // Set in the editor; nothing reads them.
  BattleViewEnum::SoulSkillCastTiming playerTeamAutoCastSoulSkillTiming = BattleViewEnum::SoulSkillCastTiming::Instant;
  BattleViewEnum::SoulSkillCastTiming enemyTeamAutoCastSoulSkillTiming = BattleViewEnum::SoulSkillCastTiming::Instant;
  engine::Ref<engine::Node> goAuto;
  engine::Ref<engine::ui::Image> autoImage;
  engine::Ref<engine::ui::Image> autoRot;
  // Sprite addresses of the face and of the ring, on and off.
  std::string autoSpriteOn, autoSpriteOff;
  std::string autoRotOn, autoRotOff;

  DESCRIBE(GameAutoModeController, engine::Component, autoModeButton, playerTeamAutoCastSoulSkillTiming,
           enemyTeamAutoCastSoulSkillTiming, goAuto, autoImage, autoRot, autoSpriteOn, autoSpriteOff, autoRotOn,
           autoRotOff)

 protected:
  void Update() override;

 private:
  engine::Ref<TeamController> _team;
  engine::Ref<BattleManager> gameSystem;
  bool _isOn = true;
};

// The skill-point tables and the level-scaled damage formula of the first battle design. A level outside a
// table fails with `std::out_of_range`.
class GameCalculation {
 public:
  static constexpr int PlayerMaxLV = 5;
  static const std::map<int, float> SPGain_EnemyKill;
  static const std::map<int, int> maxSPTable;
  // No entry for the highest level.
  static const std::map<int, int> levelUpCostTable;

  static float GetSPGainByEnemyKilled(int lv);
  static float GetMaxSP(int lv);
  static float GetLevelUpCostSP(int lv);
  // ceiling((base + (lv - 1) x 50) x (1.034 + (lv - 1) x 5 / 100)) in single precision.
  static float GetDamage(float baseDamage, int lv);

  class Skill {
   public:
    enum class CalculateOperation : int32_t { Add = 0, Minus = 1 };
    static void DebugPrint(const std::string& /*text*/) {}
  };
};
