// The break bar's colour cells: one cell per weak-point colour of a unit's break bar, which break with the
// attacker's last hurt key, grey when the bar is empty, come back on a regain or a reset, are rebuilt when
// the weak points change and grey at the unit's death. Outside battle the same bar is a fixed row of
// colours with nothing behind it (formation cells, stage and enemy information).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/screen/hud/HurtKeyFollower.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui
class CharacterSharedAssets;
class CharacterUnitBase;
class QvTenacityV2;
class SpriteAtlas;

class CharacterTenacityCell : public engine::Component {
 public:
  void InitCell(bool isBreak, bool isDead, bool isUnavailable);
  void SetTenacityState(bool isBreak);
  void SetTenacityStateToUnavailable(bool isUnavailable, bool isDead);
  // Plays the break effect at `breakImg`, through the battle's effects.
  void InitBreakVFX();

  engine::Ref<engine::ui::Image> tenacityImg;
  engine::Ref<engine::ui::Image> breakImg;
  engine::Color cDead = engine::Color::Hex(0x858585);
  engine::Color cAlive = engine::Color::Hex(0xFFFFFF);
  bool isDead = false;
  bool isBreak = false;
  bool isUnavailable = false;
  bool useUIVFX = false;
  bool useUIWorldVFX = false;
  std::string vfxPath = "VFX/BattleVFX/vfx_TenacityBreak.prefab";
  std::string vfxUIPath = "VFX/BattleVFX/vfx_TenacityBreakUI.prefab";
  std::string vfxUIWorldPath = "VFX/BattleVFX/vfx_TenacityBreakUIWorld.prefab";

  DESCRIBE(CharacterTenacityCell, engine::Component, tenacityImg, breakImg, cDead, cAlive, useUIVFX, useUIWorldVFX,
           vfxPath, vfxUIPath, vfxUIWorldPath)
};

class CharacterTenacityControl : public engine::Component,
                                 public ICharacterDeath,
                                 public IPlaySkillAnimation,
                                 public HurtKeyFollower {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  using ColorList = std::vector<ForceColor>;
  static constexpr const char* kAtlas = "Tenacity";

  // A fixed row of colours outside battle, with the shared character pictures.
  void CharacterTenacityUISetup(const ColorList& tenacities, const CharacterSharedAssets& characterSharedAssets);
  // Binds the bar to a unit's break bar; nothing for a unit without one.
  engine::Task<void> CharacterTenacityUISetup(engine::Ref<CharacterUnitBase> unit);
  // Binds the bar to a break bar directly: breaks show at once and no death greys it.
  engine::Task<void> CharacterTenacityUISetup(engine::Ref<QvTenacityV2> tenacity);
  void RegisterEvent();
  void UnregisterEvent();
  // Shows the held broken colours: their cells break, an empty bar greys every cell, the label counts.
  void UpdateTenacityState() override;

  void OnTenacityReduceCount(QvTenacityV2* tenacity, CharacterUnitBase* atkSrc, const ColorList& colors, int count);
  void OnTenacityRegain(QvTenacityV2* tenacity, int count);
  void OnTenacityReset(QvTenacityV2* tenacity, int count);
  void OnTenacityWeakPointChange(QvTenacityV2* tenacity);
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  void OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets,
                            const engine::SkeletonAnimation* animation) override;

  // The cells shown now, in colour order of the bar.
  std::vector<CharacterTenacityCell*> ShownCells() const;

  std::string tenacityUITemple = "battle/TenacityCell";
  engine::Ref<engine::ui::Label> txtTenacityCount;
  std::vector<engine::Ref<CharacterTenacityCell>> tenacityCell;
  engine::Ref<CharacterUnitBase> characterUnitBase;
  engine::Ref<QvTenacityV2> tenacitySkill;
  std::map<ForceColor, engine::Ref<CharacterTenacityCell>> tenacityCellDict;
  std::shared_ptr<const SpriteAtlas> atlas;
  ColorList tenacityColorsBroken;

  DESCRIBE(CharacterTenacityControl, engine::Component, tenacityUITemple, txtTenacityCount)

 protected:
  void OnDestroy() override { UnregisterEvent(); }

 private:
  CharacterTenacityCell* BuildCell();
  void ShowCell(CharacterTenacityCell* cell, ForceColor color, const engine::Sprite& sprite);
  void HideCells();
  engine::Sprite BattleSprite(ForceColor color) const;
  // The bound passive's owner is dead, or the bar is not shown: callbacks are dropped.
  bool Ignoring() const;
  void SetCountText();
};
