// The switchable parts of a formation cell's content: a group switched through its animator and canvas
// group, the character picture, and the stats sheet with what the position's gear adds.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "screens/team/TeamDeployTypes.h"

namespace Data {
class CharacterData;
}
namespace engine {
class Animator;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

namespace Ulmar::Korvex {

class TD_CharComponent : public engine::Component, public ITeamDeployCellViewComponent {
 public:
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  // The animator and canvas group, found on the component's own object on first use where none was set.
  engine::Animator* animator();
  engine::ui::CanvasGroup* canvasGroup();
  bool isActivated() const override { return active_; }
  void Toggle(bool activate) override { activate ? Activate() : Deactivate(); }
  void Activate() override;
  void Deactivate() override;
  void ForceActivate() { Activate(); }
  void ForceDeactivate() { Deactivate(); }
  DESCRIBE(TD_CharComponent, engine::Component, m_animator, m_canvasGroup)

 protected:
  void OnDisable() override { Deactivate(); }
  // Shows or hides through the animator's "isActive" (the look is the animator's) and the canvas group.
  void Switch(bool on, bool blockPointer);
  // The animator and canvas group of the component's own object, where none was set.
  void TakeOwnParts();
  bool active_ = false;
};

// The character picture: switching runs only when the state changes.
class TD_CharIcon : public TD_CharComponent {
 public:
  engine::Ref<engine::ui::Image> m_icon;
  void Activate() override;
  void Deactivate() override;
  void ForceActivate() {
    active_ = false;
    Activate();
  }
  // Puts the sprite on the picture.
  void Set(const engine::Sprite& sprite);
  DESCRIBE(TD_CharIcon, TD_CharComponent, m_icon)

 protected:
  void Awake() override { TakeOwnParts(); }
};

class TD_CharStatsGroup : public TD_CharComponent {
 public:
  engine::Ref<engine::ui::Label> hpStatsText, atkStatsText, defStatsText, spdStatsText, critRatetatsText,
      critDmgStatsText;
  engine::Ref<engine::ui::Label> add_hpStatsText, add_atkStatsText, add_defStatsText, add_spdStatsText,
      add_critRatetatsText, add_critDmgStatsText;
  float hp = 0, atk = 0, def = 0, spd = 0, critChance = 0, critDmg = 0;
  float g_hp = 0, g_atk = 0, g_def = 0, g_spd = 0, g_critChance = 0, g_critDmg = 0;

  void Activate() override;
  void Deactivate() override;
  void SetupStats(const std::shared_ptr<Data::CharacterData>& charData, int teamPos);
  void GearStatsValHandle(const std::vector<std::pair<PlayfabPlayer::Gear::SubStats, float>>& stats);
  void GearStatsValHandle(PlayfabConstants::GearStatsType stats, float val);

  DESCRIBE(TD_CharStatsGroup, TD_CharComponent, hpStatsText, atkStatsText, defStatsText, spdStatsText, critRatetatsText,
           critDmgStatsText, add_hpStatsText, add_atkStatsText, add_defStatsText, add_spdStatsText,
           add_critRatetatsText, add_critDmgStatsText)

 protected:
  void Awake() override { TakeOwnParts(); }
};

}  // namespace Ulmar::Korvex
