#include "battle/engine/director/GameAutoModeController.h"

#include <cmath>
#include <stdexcept>

#include "app/start/MainGameManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/widgets/Button.h"

engine::SettingsStore*& GameAutoModeController::Store() {
  static engine::SettingsStore* store = nullptr;
  return store;
}

void GameAutoModeController::Setup(TeamController* side) {
  _team = side;
  gameSystem = BattleManager::instance();
  if (engine::ui::Button* button = autoModeButton.Get()) {
    button->clicked.RemoveOwner(this);
    button->clicked.Add(this, [this] { AutoButtonClick(); });
  }
  if (MainGameManager* game = MainGameManager::Instance()) {
    _isOn = game->autoBattle();
  } else if (engine::SettingsStore* store = Store()) {
    _isOn = store->GetInt(kSettingKey, 0) == 1;
  }
  UpdateSprite(_isOn);
}

void GameAutoModeController::AutoButtonClick() {
  if (!_team) {
    _isOn = false;
    return;
  }
  _isOn = !_isOn;
  UpdateSprite(_isOn);
  if (MainGameManager* game = MainGameManager::Instance()) {
    game->autoBattle(_isOn);
  } else if (engine::SettingsStore* store = Store()) {
    store->SetInt(kSettingKey, _isOn ? 1 : 0);
  }
}

void GameAutoModeController::UpdateSprite(bool on) {
  if (engine::ui::Graphic* face = autoImage.Get()) face->color = on ? autoColorOn : autoColorOff;
  if (on) return;
  ringRotation = 0;
  if (engine::Node* ring = autoRot.Get()) ring->localRotation = engine::Quaternion{1, 0, 0, 0};
}

void GameAutoModeController::HideAuto() {
  shown = false;
  if (engine::Node* display = goAuto.Get()) display->SetActive(false);
}

void GameAutoModeController::Update() {
  if (!_isOn) return;
  ringRotation -= 5;
  if (engine::Node* ring = autoRot.Get())
    ring->localRotation = glm::angleAxis(glm::radians(ringRotation), engine::Vector3(0, 0, 1));
}

float GameCalculation::GetSPGainByEnemyKilled(int lv) {
  static const float table[] = {1, 1.5f, 2, 2.5f, 3};
  if (lv < 1 || lv > 5) throw std::out_of_range("no skill-point gain for level " + std::to_string(lv));
  return table[lv - 1];
}

float GameCalculation::GetMaxSP(int lv) {
  static const int table[] = {100, 200, 400, 800, 1600};
  if (lv < 1 || lv > 5) throw std::out_of_range("no maximum skill points for level " + std::to_string(lv));
  return static_cast<float>(table[lv - 1]);
}

float GameCalculation::GetLevelUpCostSP(int lv) {
  static const int table[] = {100, 200, 400, 800};
  if (lv < 1 || lv > 4) throw std::out_of_range("no level-up cost for level " + std::to_string(lv));
  return static_cast<float>(table[lv - 1]);
}

float GameCalculation::GetDamage(float baseDamage, int lv) {
  const float levels = static_cast<float>(lv - 1);
  const float scale = 1.034f + levels * 5.0f / 100.0f;
  return std::ceil((baseDamage + levels * 50.0f) * scale);
}

DEFINE_DESCRIPTION(GameAutoModeController)
