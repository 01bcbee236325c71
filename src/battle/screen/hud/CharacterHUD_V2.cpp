/*
 * Hands one unit to the groups of a card and then keeps bars, portrait and fading in step with the
 * battle. The bar group listens to the unit's own callbacks: each reads the unit's present values,
 * turns them into a share of 0 to 1 and starts a tween from where the bar stands. The portrait and
 * the card listen to the battle bus instead. Groups are optional, so a layout may leave some out.
 * A bar group can be given another unit, because InitGroup first drops its callbacks on the old
 * one.
 */
#include "battle/screen/hud/CharacterHUD_V2.h"

#include <cmath>

#include "app/assets/AssetManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/widgets/QvButton.h"

namespace {
// Works on an empty handle too, so callers need not know whether a tween was ever started. The
// handle is cleared so that a later call does not touch the stopped tween.
void KillTween(engine::TweenHandle& tween) {
  if (tween) tween->Kill();
  tween.reset();
}
}  // namespace

// ---- bar group --------------------------------------------------------------------------------------------

void CharacterHUD_V2_BarGroupController::InitGroup(CharacterUnitBase* unit) {
  // This must run while charBase still names the previous unit. After the assignment below, the
  // old unit's callbacks could no longer be reached and would go on driving these bars.
  UnregisterEvenet();
  charBase = unit;
  // A bar group taken over from a dead unit is frozen by this flag, and the RenewHPBar call below
  // would then do nothing.
  isDead = false;
  curHp = unit ? unit->hp() : 0;
  if (txtHP) txtHP->SetText(engine::FloatText(curHp));
  if (imgArmor) imgArmor->fillAmount = 0;
  // The HP bars start full and RenewHPBar corrects them. A unit at 300 of 400 HP gets its bar at
  // 0.75 at once, while the trail runs down from 1 to 0.75.
  if (imgHPBar) imgHPBar->fillAmount = 1;
  if (imgHPBarPreview) imgHPBarPreview->fillAmount = 1;
  if (imgRage) {
    imgRage->fillAmount = 0;
    // The normal colour is taken once, here: taken at a renewal it could be the red of a full bar.
    oriRageColor = imgRage->color;
  }
  // Without a unit the group stays at its blank state: full HP bars, the number 0, no armour or
  // rage, and no callbacks.
  if (!unit) return;
  RenewHPBar();
  unit->OnArmorUIUpdateAction.Add(this, [this] { RenewArmorBar(); });
  unit->OnHPUIUpdateAction.Add(this, [this] { RenewHPBar(); });
  unit->OnHPMaxUpdateAction.Add(this, [this] { RenewHPBar(); });
  unit->OnRageUIUpdateAction.Add(this, [this] { RenewRageBar(); });
  unit->OnCharcterDeadAction.Add(this, [this] { HandleCharacterSurrender(); });
}

// Removes whatever this group added to the unit, by owner. charBase stays set, so only the
// callbacks end; the Renew methods still work when called directly.
void CharacterHUD_V2_BarGroupController::UnregisterEvenet() {
  CharacterUnitBase* unit = charBase.Get();
  if (!unit) return;
  unit->OnArmorUIUpdateAction.RemoveOwner(this);
  unit->OnHPUIUpdateAction.RemoveOwner(this);
  unit->OnHPMaxUpdateAction.RemoveOwner(this);
  unit->OnRageUIUpdateAction.RemoveOwner(this);
  unit->OnCharcterDeadAction.RemoveOwner(this);
}

void CharacterHUD_V2_BarGroupController::RenewHPBar() {
  CharacterUnitBase* unit = charBase.Get();
  if (isDead || !unit) return;
  // A maximum of zero or less gives an empty bar instead of a division by zero.
  const float max = unit->GetHpMax();
  HpBarTo(max > 0 ? unit->hp() / max : 0, unit->hp());
}

// Takes the share as given and skips the isDead check, which lets the death handler empty the bar.
// The number still counts to the unit's real HP, or stays at curHp when there is no unit.
void CharacterHUD_V2_BarGroupController::RenewHPBar(float toValue) {
  CharacterUnitBase* unit = charBase.Get();
  HpBarTo(toValue, unit ? unit->hp() : curHp);
}

// A fall drops the bar at once and lets the trail follow; a rise (or no change) moves the trail at once and
// lets the bar follow. Both tweens stop first, whichever way it goes, so a hit right after a heal is not
// overwritten by the heal's tween.
void CharacterHUD_V2_BarGroupController::HpBarTo(float target, float toHp) {
  KillTween(_trailTween);
  KillTween(_hpTween);
  const float present = imgHPBar ? imgHPBar->fillAmount : target;
  if (present > target) {
    if (imgHPBar) imgHPBar->fillAmount = target;
    // The trail starts from where it is, not from the old HP. If a first hit takes the bar from 1
    // to 0.7 and a second to 0.4 while the trail is at 0.85, the trail goes on from 0.85 to 0.4
    // without a jump.
    const float trailFrom = imgHPBarPreview ? imgHPBarPreview->fillAmount : target;
    _trailTween = engine::Tweens::To(this, trailFrom, target, duration, [this](float value) {
                    if (imgHPBarPreview) imgHPBarPreview->fillAmount = value;
                  })->SetEase(ease);
  } else {
    if (imgHPBarPreview) imgHPBarPreview->fillAmount = target;
    _hpTween = engine::Tweens::To(this, present, target, duration, [this](float value) {
                 if (imgHPBar) imgHPBar->fillAmount = value;
               })->SetEase(ease);
  }
  if (txtHP) {
    // curHp holds the number last shown, since each step writes it back. An interrupted count
    // therefore resumes from what the player sees. The value is rounded down, so 99.6 shows as 99,
    // and the integer cast keeps decimals out of the text.
    KillTween(_hpTextTween);
    _hpTextTween = engine::Tweens::To(this, curHp, toHp, duration, [this](float value) {
                     curHp = std::floor(value);
                     if (txtHP) txtHP->SetText(std::to_string(static_cast<long long>(curHp)));
                   })->SetEase(ease);
  }
}

void CharacterHUD_V2_BarGroupController::RenewArmorBar() {
  CharacterUnitBase* unit = charBase.Get();
  if (isDead || !unit) return;
  // Armour is measured against maximum HP, as it has no maximum of its own here: 50 armour on a
  // unit with 200 maximum HP fills a quarter.
  const float max = unit->GetHpMax();
  ArmorBarTo(max > 0 ? unit->armor() / max : 0);
}

void CharacterHUD_V2_BarGroupController::RenewArmorBar(float toValue) {
  ArmorBarTo(toValue);
}

void CharacterHUD_V2_BarGroupController::ArmorBarTo(float target) {
  KillTween(_armorTween);
  const float present = imgArmor ? imgArmor->fillAmount : 0;
  _armorTween = engine::Tweens::To(this, present, target, duration, [this](float value) {
                  if (imgArmor) imgArmor->fillAmount = value;
                })->SetEase(ease);
  // The icon is switched here and not at the start, so it changes only when the bar has arrived.
  // Armour is read again at that moment because it may have changed during the tween; at zero the
  // bar is set to exactly empty.
  _armorTween->OnComplete([this, target] {
    CharacterUnitBase* unit = charBase.Get();
    const bool hasArmor = unit && unit->armor() != 0;
    if (imgArmor) imgArmor->fillAmount = hasArmor ? target : 0;
    if (goArmorIcon) goArmorIcon->SetActive(hasArmor);
  });
}

void CharacterHUD_V2_BarGroupController::RenewRageBar() {
  CharacterUnitBase* unit = charBase.Get();
  if (isDead || !unit) return;
  // A unit whose maximum rage is zero shows an empty bar, which also avoids the division.
  RageBarTo(unit->maxRage() > 0 ? unit->rageValue() / unit->maxRage() : 0);
}

void CharacterHUD_V2_BarGroupController::RenewRageBar(float toValue) {
  RageBarTo(toValue);
}

void CharacterHUD_V2_BarGroupController::RageBarTo(float target) {
  KillTween(_rageTween);
  const float present = imgRage ? imgRage->fillAmount : 0;
  _rageTween = engine::Tweens::To(this, present, target, duration, [this](float value) {
                 if (imgRage) imgRage->fillAmount = value;
               })->SetEase(ease);
  // The colour follows the target and not the moving fill: at 100 of 100 rage the bar turns red at
  // once, while it is still growing, and at 80 of 100 it takes its normal colour back at once.
  if (imgRage) imgRage->color = target >= 1 ? engine::Color{1, 0, 0, 1} : oriRageColor;
}

// The overloads with a value ignore isDead, so the bars still run to empty. The flag then stops
// callbacks that come after death from moving them again, until InitGroup clears it for a new
// unit.
void CharacterHUD_V2_BarGroupController::HandleCharacterSurrender() {
  RenewArmorBar(0);
  RenewHPBar(0);
  RenewRageBar(0);
  isDead = true;
}

// ---- portrait ---------------------------------------------------------------------------------------------

void CharacterHUD_V2_CharacterController::InitGroup(CharacterUnitBase* unit) {
  charUnit = unit;
  // The unit is stored first because the bus handlers compare against charUnit as soon as events
  // arrive.
  JoinBattleBus(this);
  (void)SetCharacterSprite();
}

engine::Task<> CharacterHUD_V2_CharacterController::SetCharacterSprite() {
  CharacterUnitBase* unit = charUnit.Get();
  AssetManager* assets = AssetManager::Instance();
  if (!unit || !imgCharacter || !assets) co_return;
  // The load may take a while, so the image is held by a reference of its own and tested again
  // afterwards.
  engine::Ref<engine::ui::Image> image = imgCharacter;
  const std::optional<engine::Sprite> sprite = co_await assets->GetCharacterListSprite(unit->CharacterID(), "0");
  if (!sprite || !*sprite || !image) co_return;
  image->SetSprite(*sprite);
  // Placed by the sprite's own pivot (counted from its top-left; the rectangle's from its bottom-left).
  if (adjustPivot) engine::ui::RectOf(&image->node())->SetPivot({sprite->pivot.x, 1 - sprite->pivot.y});
  // Shown only once the sprite is in place; a failed load returns earlier and leaves the node as
  // it was.
  image->node().SetActive(true);
}

// The bus reports the skills of all units, so the owner is compared first and other units' skills
// leave the flag alone.
void CharacterHUD_V2_CharacterController::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  if (skill && charUnit && skill->owner() == charUnit.Get()) isActiveCharacter = true;
}

void CharacterHUD_V2_CharacterController::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  if (skill && charUnit && skill->owner() == charUnit.Get()) isActiveCharacter = false;
}

void CharacterHUD_V2_CharacterController::OnCharacterTurnStart(CharacterUnitBase* character) {
  // Assigned both ways, unlike in the skill handlers: one turn start marks the acting unit's card
  // and clears the others. The test of charUnit keeps a null character from matching a card
  // without a unit.
  isActiveCharacter = charUnit && character == charUnit.Get();
}

// Counts the unit as acting while it still picks a target. The end of the selection does not clear
// the flag; a skill end, the next turn, a new wave, the battle's end or death does.
void CharacterHUD_V2_CharacterController::OnSoulSkillSelectingTarget(CharacterUnitBase* owner) {
  if (charUnit && owner == charUnit.Get()) isActiveCharacter = true;
}

void CharacterHUD_V2_CharacterController::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (!charUnit || deadUnit != charUnit.Get()) return;
  // Cleared before the image test, so a card without a portrait stops being the active one too.
  isActiveCharacter = false;
  if (!imgCharacter) return;
  imgCharacter->color = cDead;
}

void CharacterHUD_V2_CharacterController::OnDestroy() {
  LeaveBattleBus(this);
}

// ---- card -------------------------------------------------------------------------------------------------

engine::Task<> CharacterHUD_V2::InitHUD(CharacterUnitBase* unit) {
  // The groups are filled before the card joins the bus, and the task ends one frame later.
  // BossBarV2 replaces this method and joins only after its wait.
  charBase = unit;
  if (characterController) characterController->InitGroup(unit);
  if (soulSkillGroupController) soulSkillGroupController->InitGroup(unit);
  if (barGroupController) barGroupController->InitGroup(unit);
  if (externalSoulSkillBarController) externalSoulSkillBarController->InitGroup(unit);
  if (characterTenacityControl) static_cast<void>(characterTenacityControl->CharacterTenacityUISetup(unit));
  if (statusHandle) statusHandle->CharacterStatusHandleSetup(unit);
  if (tenacityV2GroupController) tenacityV2GroupController->InitController(unit);
  InitCharacterTouchSurface();
  RegisterEvent();
  co_await engine::NextFrame{};
}

void CharacterHUD_V2::RegisterEvent() {
  JoinBattleBus(this);
}

void CharacterHUD_V2::UnregisterEvent() {
  LeaveBattleBus(this);
}

void CharacterHUD_V2::InitCharacterTouchSurface() {
  // The card's long press is there for the tutorial, which switches it on and off; the card does nothing.
  if (btnCharacterTouchSurface) btnCharacterTouchSurface->OnLongPressingEvent.Add(this, [] {});
}

void CharacterHUD_V2::FadeCard(float from, float to) {
  // The running fade goes first, otherwise two tweens would write the same alpha when a cut-in
  // ends before the card has faded out.
  KillTween(_fade);
  if (!canvasGroup) return;
  // The fade starts from the given value, not the present one. If a cut-in ends with the card at
  // 0.4, the card goes to 0 and rises from there.
  canvasGroup->alpha = from;
  _fade = engine::Tweens::To(this, from, to, duration, [this](float value) {
            if (canvasGroup) canvasGroup->alpha = value;
          })->SetEase(ease);
  _fade->OnComplete([this, to] {
    if (canvasGroup) canvasGroup->alpha = to;
  });
}

void CharacterHUD_V2::OnCutInPlay() {
  FadeCard(1, 0);
}

void CharacterHUD_V2::OnCutInEnd() {
  FadeCard(0, 1);
}

DEFINE_DESCRIPTION(CharacterHUD_V2_BarGroupController)
DEFINE_DESCRIPTION(CharacterHUD_V2_CharacterController)
DEFINE_DESCRIPTION(CharacterHUD_V2)
