/*
 * Keeps a shield emblem's colours and number in step with a unit's break bar, or fills them once
 * from a static record. Either InitController picks the source and hands the count to SetGroupUI,
 * which chooses the coloured or the zero look. With a unit, RegisterEvent then joins the battle
 * bus and takes the bar's reports: a reduction ends in UpdateTenacityState, at once or after the
 * awaited hurt keys, while a regain or reset redraws through SetGroupUI. The unit's death or the
 * component's destruction ends the listening.
 */
#include "battle/screen/hud/TenacityV2Group.h"

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

// A colour without a case of its own, None included, gets the grey row. Hex leaves the alpha of
// the other three as it is; just the container is set to half transparent.
CharacterHUD_V2_TenacityV2GroupController::Row CharacterHUD_V2_TenacityV2GroupController::RowOf(ForceColor color) {
  const auto row = [](uint32_t light, uint32_t dark, uint32_t text, uint32_t container) {
    engine::Color box = engine::Color::Hex(container);
    box.a = 0.5f;
    return Row{engine::Color::Hex(light), engine::Color::Hex(dark), engine::Color::Hex(text), box};
  };
  switch (color) {
    case ForceColor::Green:
      return row(0x88E858, 0x246A01, 0x92F262, 0x246A01);
    case ForceColor::Blue:
      return row(0x75E3FF, 0x014BFC, 0x75E3FF, 0x014BFC);
    case ForceColor::Purple:
      return row(0xE991FF, 0x781691, 0xEDA7FF, 0x781691);
    case ForceColor::Yellow:
      return row(0xEDAC20, 0x876F00, 0xFDF580, 0x876F00);
    case ForceColor::Red:
      return row(0xFFA683, 0x9F2E01, 0xFFB293, 0x9F2E01);
    default:
      return row(0xBCBCBC, 0x494949, 0xFFFFFF, 0x494949);
  }
}

// False for a boss, for a unit of another type and when no unit is bound, so a static record takes
// the coloured look.
bool CharacterHUD_V2_TenacityV2GroupController::IsOrdinaryEnemy() const {
  auto* enemy = dynamic_cast<EnemyUnit*>(charBase.Get());
  return enemy && !enemy->isBoss;
}

// A bound unit wins over the record: if it has no character data the result is None, not the
// record's colour.
CharacterHUD_V2_TenacityV2GroupController::ForceColor CharacterHUD_V2_TenacityV2GroupController::ShownColor() const {
  if (CharacterUnitBase* unit = charBase.Get()) return unit->characterData() ? unit->ForceColor() : ForceColor::None;
  return charStaticData ? charStaticData->forceColor : ForceColor::None;
}

void CharacterHUD_V2_TenacityV2GroupController::InitController(CharacterUnitBase* unit) {
  if (!unit) return;
  charBase = unit;
  const bool ordinary = IsOrdinaryEnemy();
  if (imgTenacityColorHolderBgBlack) imgTenacityColorHolderBgBlack->node().SetActive(ordinary);
  if (imgTenacityColorHolderBgColor) imgTenacityColorHolderBgColor->node().SetActive(!ordinary);
  // GetTenacityV2 is a callable that may be unset, so it is tested before the call. A unit without
  // a bar hides the whole node and joins no events.
  tenacitySkill = unit->GetTenacityV2 ? unit->GetTenacityV2() : nullptr;
  if (!tenacitySkill) {
    node().SetActive(false);
    return;
  }
  SetGroupUI(BarCount());
  RegisterEvent();
}

// Nothing is registered here, so the count is a snapshot. With a null record and no bound unit,
// SetGroupUI returns before touching the text or colours.
void CharacterHUD_V2_TenacityV2GroupController::InitController(std::shared_ptr<const CharacterStaticData> record) {
  charStaticData = std::move(record);
  if (imgTenacityColorHolderBgBlack) imgTenacityColorHolderBgBlack->node().SetActive(false);
  if (imgTenacityColorHolderBgColor) imgTenacityColorHolderBgColor->node().SetActive(true);
  SetGroupUI(charStaticData ? charStaticData->tenacityCount : 0);
}

int CharacterHUD_V2_TenacityV2GroupController::BarCount() const {
  return tenacitySkill ? tenacitySkill->tenacityCount : 0;
}

void CharacterHUD_V2_TenacityV2GroupController::SetGroupUI(int count) {
  if (!charBase && !charStaticData) return;
  if (count != 0) {
    SetTenacityGroupUIColor();
  } else {
    SetZeroTenacityGroupUIColor();
  }
  if (txtTenacityCount) txtTenacityCount->SetText(std::to_string(count));
  curTenacityCount = count;
}

void CharacterHUD_V2_TenacityV2GroupController::ApplyRow(const Row& row) {
  if (imgTenacityShieldBg3) imgTenacityShieldBg3->color = row.light;
  if (imgTenacityShieldBg2) imgTenacityShieldBg2->color = row.dark;
  if (imgTenacityColorHolderBgColor) imgTenacityColorHolderBgColor->color = row.container;
  if (txtTenacityCount) txtTenacityCount->color = row.text;
}

void CharacterHUD_V2_TenacityV2GroupController::SetTenacityGroupUIColor() {
  // Undoes the zero look, which switches this layer off; without it a bar refilled from 0 would
  // lack its light layer.
  if (imgTenacityShieldBg3) imgTenacityShieldBg3->SetEnabled(true);
  // An ordinary enemy leaves here, so its base sprite is not looked up by force colour.
  if (IsOrdinaryEnemy()) {
    ApplyRow(RowOf(ForceColor::None));
    return;
  }
  const ForceColor color = ShownColor();
  ApplyRow(RowOf(color));
  // The base takes its colour's sprite; a colour without one keeps the sprite it has.
  if (_imgTenacityShieldBg0 && _imgTenacityShieldBg0->IsActiveAndEnabled()) {
    for (const ClassSprite& entry : _bg0Sprites) {
      if (entry.forceColor != color) continue;
      engine::Sprite sprite = BattleArt::Load(entry.forceColorSprite);
      if (sprite) _imgTenacityShieldBg0->SetSprite(sprite, entry.forceColorSprite);
      break;
    }
  }
}

// The light layer is switched off rather than recoloured, and the other layers keep their row. A
// red unit at 0 still has 0x9F2E01 on the dark layer and the container, while its number turns
// 0x808080.
void CharacterHUD_V2_TenacityV2GroupController::SetZeroTenacityGroupUIColor() {
  if (imgTenacityShieldBg3) imgTenacityShieldBg3->SetEnabled(false);
  const Row row = RowOf(IsOrdinaryEnemy() ? ForceColor::None : ShownColor());
  if (imgTenacityShieldBg2) imgTenacityShieldBg2->color = row.dark;
  if (imgTenacityColorHolderBgColor) imgTenacityColorHolderBgColor->color = row.container;
  if (txtTenacityCount) txtTenacityCount->color = engine::Color::Hex(cZeroTenacityCountText);
}

void CharacterHUD_V2_TenacityV2GroupController::RegisterEvent() {
  JoinBattleBus(this);
  QvTenacityV2* bar = tenacitySkill.Get();
  // The flag keeps a second call from adding the bar's handlers twice. They capture this, so they
  // have to be removed before the component goes, which OnDestroy sees to.
  if (!bar || _listening) return;
  _listening = true;
  bar->OnTenacityReduceCount.Add(this, [this](QvTenacityV2*, CharacterUnitBase*, const ForceColorList& colors, int) {
    OnTenacityReduceCount(colors);
  });
  bar->OnTenacityRegain.Add(this, [this](QvTenacityV2*, int) { OnTenacityRegainOrReset(); });
  bar->OnTenacityReset.Add(this, [this](QvTenacityV2*, int) { OnTenacityRegainOrReset(); });
}

// Runs at the unit's death and again at destruction; the flag makes the second pass skip the bar's
// handlers.
void CharacterHUD_V2_TenacityV2GroupController::UnregisterEvent() {
  LeaveBattleBus(this);
  ForgetHurtKeys();
  if (QvTenacityV2* bar = tenacitySkill.Get(); bar && _listening) {
    bar->OnTenacityReduceCount.RemoveOwner(this);
    bar->OnTenacityRegain.RemoveOwner(this);
    bar->OnTenacityReset.RemoveOwner(this);
  }
  _listening = false;
}

void CharacterHUD_V2_TenacityV2GroupController::UpdateTenacityState() {
  if (!tenacitySkill) return;
  // The count is read now, not taken from the report: if 3 to 2 and 2 to 1 were both held back,
  // the label goes straight to 1. Colours change here just for a count below 1; the way back up
  // goes through SetGroupUI.
  const int count = BarCount();
  if (count < 1) SetZeroTenacityGroupUIColor();
  if (txtTenacityCount) txtTenacityCount->SetText(std::to_string(count));
}

void CharacterHUD_V2_TenacityV2GroupController::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (charBase && deadUnit == charBase.Get()) UnregisterEvent();
}

void CharacterHUD_V2_TenacityV2GroupController::OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets,
                                                                     const engine::SkeletonAnimation*) {
  CharacterUnitBase* unit = charBase.Get();
  // Animations that do not target this unit are ignored, so they cannot delay its number.
  if (!unit || !caster || !ListContains(targets, unit)) return;
  FollowHurtKeys(this, caster, true);
}

void CharacterHUD_V2_TenacityV2GroupController::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  OnFollowedSkillEnd(skill);
}

void CharacterHUD_V2_TenacityV2GroupController::OnTenacityReduceCount(const ForceColorList& colors) {
  CharacterUnitBase* unit = charBase.Get();
  if (!unit || unit->IsDead() || !node().ActiveInHierarchy()) return;
  tenacityColorsBroken = colors;
  // While hurt keys are awaited the label stays as it is, although the bar is already lower.
  if (!WaitingForHurtKeys()) UpdateTenacityState();
}

// Unlike a reduction, this does not wait for hurt keys.
void CharacterHUD_V2_TenacityV2GroupController::OnTenacityRegainOrReset() {
  CharacterUnitBase* unit = charBase.Get();
  if (!unit || unit->IsDead() || !node().ActiveInHierarchy()) return;
  SetGroupUI(BarCount());
}

DEFINE_DESCRIPTION(CharacterHUD_V2_TenacityV2GroupController)
