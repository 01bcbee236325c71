// The break display: a shield emblem with the unit's remaining break count, coloured by its force colour,
// grey with a dimmed number while the count is 0. In battle the number falls with the last hit of the
// attacker's animation, not at the moment the bar is lowered. Outside battles it shows a character's count
// from its static record.
#pragma once

#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/screen/hud/HurtKeyFollower.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "views/widgets/ClassSprite.h"

namespace engine {
class SkeletonAnimation;
}  // namespace engine
namespace engine::ui {
class Graphic;
class Image;
class Label;
}  // namespace engine::ui
namespace Ulmar::Korvex::StaticData {
class CharacterStaticData;
}
class CharacterUnitBase;

class CharacterHUD_V2_TenacityV2GroupController : public engine::Component,
                                                  public ICharacterDeath,
                                                  public IPlaySkillAnimation,
                                                  public ISkillEnd,
                                                  public HurtKeyFollower {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;

  void InitController(CharacterUnitBase* unit);
  void InitController(std::shared_ptr<const CharacterStaticData> record);
  void SetGroupUI(int count);
  void RegisterEvent();
  void UnregisterEvent();
  void UpdateTenacityState() override;

  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  void OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets,
                            const engine::SkeletonAnimation* animation) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  // The reports of the unit's bar.
  void OnTenacityReduceCount(const ForceColorList& colors);
  void OnTenacityRegainOrReset();

  engine::Ref<engine::ui::Graphic> imgTenacityColorHolderBgBlack;
  engine::Ref<engine::ui::Graphic> imgTenacityColorHolderBgColor;
  engine::Ref<engine::ui::Graphic> imgTenacityShieldBg1;
  engine::Ref<engine::ui::Graphic> imgTenacityShieldBg2;
  engine::Ref<engine::ui::Graphic> imgTenacityShieldBg3;
  engine::Ref<engine::ui::Image> _imgTenacityShieldBg0;
  std::vector<ClassSprite> _bg0Sprites;
  engine::Ref<engine::ui::Label> txtTenacityCount;
  // One row of the colour table: light layer, dark layer, count text, container (alpha 0.5).
  struct Row {
    engine::Color light, dark, text, container;
  };
  static Row RowOf(ForceColor color);
  static constexpr uint32_t cZeroTenacityCountText = 0x808080;

  int curTenacityCount = 0;
  engine::Ref<CharacterUnitBase> charBase;
  std::shared_ptr<const CharacterStaticData> charStaticData;
  engine::Ref<QvTenacityV2> tenacitySkill;
  ForceColorList tenacityColorsBroken;

  DESCRIBE(CharacterHUD_V2_TenacityV2GroupController, engine::Component, imgTenacityColorHolderBgBlack,
           imgTenacityColorHolderBgColor, imgTenacityShieldBg1, imgTenacityShieldBg2, imgTenacityShieldBg3,
           _imgTenacityShieldBg0, _bg0Sprites, txtTenacityCount)

 protected:
  void OnDestroy() override { UnregisterEvent(); }

 private:
  bool IsOrdinaryEnemy() const;
  ForceColor ShownColor() const;
  void SetTenacityGroupUIColor();
  void SetZeroTenacityGroupUIColor();
  void ApplyRow(const Row& row);
  int BarCount() const;
  bool _listening = false;
};
