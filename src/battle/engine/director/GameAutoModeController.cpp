/*
 * Keeps an on/off flag in step with the button's sprites and with the setting held by
 * MainGameManager, and turns the ring while the flag is on. Setup reads the stored flag and binds
 * the button; each later click flips it, redraws and writes it back, so the next Setup finds it.
 * The tables and formula at the end are static and share no state with the switch.
 */
#include "battle/engine/director/GameAutoModeController.h"

#include <cmath>

#include "app/start/MainGameManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"

void GameAutoModeController::Setup(TeamController* side) {
  _team = side;
  gameSystem = BattleManager::instance();
  if (engine::ui::Button* button = autoModeButton.Get()) {
    // Dropping this object's earlier handler first keeps a repeated Setup from binding twice,
    // where one click would flip the flag and flip it straight back.
    button->clicked.RemoveOwner(this);
    button->clicked.Add(this, [this] { AutoButtonClick(); });
  }
  MainGameManager* game = MainGameManager::Instance();
  _isOn = game ? game->autoBattle() : false;
  UpdateSprite(_isOn);
}

void GameAutoModeController::AutoButtonClick() {
  if (!_team) {
    _isOn = false;
    return;
  }
  _isOn = !_isOn;
  UpdateSprite(_isOn);
  if (MainGameManager* game = MainGameManager::Instance()) game->autoBattle(_isOn);
}

void GameAutoModeController::UpdateSprite(bool on) {
  if (engine::ui::Image* face = autoImage.Get()) face->sprite = on ? autoSpriteOn : autoSpriteOff;
  engine::ui::Image* ring = autoRot.Get();
  if (ring) ring->sprite = on ? autoRotOn : autoRotOff;
  if (on) return;
  // Clearing the angle as well as the node's rotation makes the next turn start from upright.
  ringRotation = 0;
  if (ring) ring->node().localRotation = engine::Quaternion{1, 0, 0, 0};
}

void GameAutoModeController::HideAuto() {
  if (engine::Node* display = goAuto.Get()) display->SetActive(false);
}

void GameAutoModeController::Update() {
  if (!_isOn) return;
  ringRotation -= 5;
  if (engine::ui::Image* ring = autoRot.Get())
    ring->node().localRotation = glm::angleAxis(glm::radians(ringRotation), engine::Vector3(0, 0, 1));
}

const std::map<int, float> GameCalculation::SPGain_EnemyKill = {{1, 1}, {2, 1.5f}, {3, 2}, {4, 2.5f}, {5, 3}};
const std::map<int, int> GameCalculation::maxSPTable = {{1, 100}, {2, 200}, {3, 400}, {4, 800}, {5, 1600}};
// Each cost equals the maxSPTable entry of the same level, such as 400 at level 3.
const std::map<int, int> GameCalculation::levelUpCostTable = {{1, 100}, {2, 200}, {3, 400}, {4, 800}};

float GameCalculation::GetSPGainByEnemyKilled(int lv) {
  return SPGain_EnemyKill.at(lv);
}

float GameCalculation::GetMaxSP(int lv) {
  return static_cast<float>(maxSPTable.at(lv));
}

float GameCalculation::GetLevelUpCostSP(int lv) {
  return static_cast<float>(levelUpCostTable.at(lv));
}

// For base 100 at level 3, levels is 2 and scale 1.134, so 200 x 1.134 = 226.8 gives 227.
float GameCalculation::GetDamage(float baseDamage, int lv) {
  const float levels = static_cast<float>(lv - 1);
  const float scale = 1.034f + levels * 5.0f / 100.0f;
  return std::ceil((baseDamage + levels * 50.0f) * scale);
}

DEFINE_DESCRIPTION(GameAutoModeController)
