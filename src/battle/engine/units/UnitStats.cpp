// The unit's stat getters and the sums through which they read the modifier tables.
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/SplitText.h"
#include "battle/engine/units/UnitModifierSums.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace {
using GearStatsType = Ulmar::Korvex::PlayfabConstants::GearStatsType;
// Serves as an upper clamp bound that sets no practical limit.
constexpr float kFloatMax = std::numeric_limits<float>::max();
// Floors a modifier sum at 0, so that heavy penalties cancel a term instead of turning it
// negative.
float Positive(float value) {
  return std::max(value, 0.0f);
}
}  // namespace

// Percentages add up before multiplying, and they scale the character's own HP only. With 1000 HP,
// two modifiers of 0.25, a constant of 50 and 100 from gear, the result is 1000 * 1.5 + 50 + 100 =
// 1650.
float CharacterUnitBase::GetHpMax() {
  float constant = 0, multiple = 1;
  ModifierHandle<IMaxHpConstantModifier, IMaxHpMultipleModifier>(constant, multiple);
  return charData->hp() * multiple + constant + equippedGear.gearHp + equippedMythos->mythosHp;
}

// The maximum without any modifiers. It does not touch the modifier tables, so it uses up no
// one-time entry.
float CharacterUnitBase::GetOriMaxHp() {
  return charData->hp() + equippedGear.gearHp + equippedMythos->mythosHp;
}

// Gear and mythos belong to the base here, so percentages scale them too, unlike in GetHpMax.
// Calling this spends the one-time modifiers it reads.
float CharacterUnitBase::GetAttack() {
  float constant = 0, multiple = 1, up = 1, down = 0;
  ModifierHandle<IAttackConstantModifier, IAttackMultipleModifier>(constant, multiple);
  // Only the strongest increase and the strongest decrease count. The increase starts at 1, so its
  // modifiers are whole factors: 1.5 means half as much again, and anything up to 1 has no effect.
  ModifierHandle_Max<IAttackUpMaxModifier>(up);
  ModifierHandle_Max<IAttackDownMaxModifier>(down);
  const float base = charData->attack() + equippedGear.gearAtk + equippedMythos->mythosAtk;
  // With a base of 200, up 1.5, down 0.25, multiple 1.5 and constant 30, this gives 30 + 200 *
  // (1.25 * 1.5) = 405.
  return Positive(constant) + base * ((up - down) * Positive(multiple));
}

float CharacterUnitBase::GetDefend() {
  float constant = 0, multiple = 1, up = 1, down = 0, finalConstant = 0, finalMultiple = 1;
  ModifierHandle<IDefendConstantModifier, IDefendMultipleModifier>(constant, multiple);
  ModifierHandle_Max<IDefendUpMaxModifier>(up);
  ModifierHandle_Max<IDefendDownMaxModifier>(down);
  ModifierHandle<IDefendFinalConstantModifier, IDefendFinalMultipleModifier>(finalConstant, finalMultiple);
  const float base = charData->defend() + equippedGear.gearDefend + equippedMythos->mythosDef;
  const float limit = Positive(up - down);
  // The limit enters twice, once on the base and once with the final multiple. With a base of 100,
  // up 1.5 and no other modifiers, the result is 100 * 1.5 * 1.5 = 225. The final constant is
  // added last and is not scaled.
  return Positive(finalConstant) +
         (Positive(constant) + base * (limit * Positive(multiple))) * (Positive(finalMultiple) * limit);
}

int CharacterUnitBase::GetSpeed() {
  float constant = 0, multiple = 1, up = 1, down = 0;
  ModifierHandle<ISpeedConstantModifier, ISpeedMultipleModifier>(constant, multiple);
  // Reductions are stored as positive amounts and taken off the same sum: 1 + 0.5 - 0.25 leaves
  // 1.25.
  for (const auto& entry : qvModifyDict.Read(ModifierKind::SpeedReduceMultiple)) {
    multiple -= entry.modifier->GetModifyValue(ModifierKind::SpeedReduceMultiple);
  }
  ModifierHandle_Max<ISpeedUpMaxModifier>(up);
  ModifierHandle_Max<ISpeedDownMaxModifier>(down);
  const float base = charData->speed() + equippedGear.gearSpd + equippedMythos->mythosSpd;
  const float speed = Positive(constant) + base * ((up - down) * Positive(multiple));
  const int rounded = static_cast<int>(std::ceil(speed));
  // Speed is rounded up to a whole number and is at least 1, even when the penalties push the
  // product to zero or below.
  return rounded < 2 ? 1 : rounded;
}

// Only stores a new random offset; GetSpeed does not include it.
void CharacterUnitBase::renewRngSpeed() {
  _rngspeed = engine::Random::Global().Range(-5.0f, 5.0f);
}

// The multiple scales the character's own chance only; constants, gear and mythos are added
// unscaled. Without a record, the modifiers that depend on the damage data are left out, so the
// two kinds of call can differ.
float CharacterUnitBase::GetCritChance(QvDamageData* record) {
  float constant = 0, multiple = 1;
  ModifierHandle<ICritChanceContantModifier, ICritChanceMultipleModifier>(constant, multiple);
  if (record) {
    for (const auto& entry : qvModifyDict.Read(ModifierKind::CritChanceContantWithDamageData)) {
      // An entry filed under this kind that does not implement the interface is skipped.
      if (auto* withRecord = dynamic_cast<ICritChanceContantWithDamageDataModifier*>(entry.modifier)) {
        constant += withRecord->GetCriticalChanceByDamageData(*record);
      }
    }
  }
  const float chance =
      charData->critChance() * multiple + (constant + equippedGear.gearCritChance + equippedMythos->mythosCritRate);
  // Negative chances become 0, but values above 1 are passed on to the caller as they are.
  return std::clamp(chance, 0.0f, kFloatMax);
}

float CharacterUnitBase::GetCritDmg() {
  float constant = 0, multiple = 1;
  ModifierHandle<ICritDmgContantModifier, ICritDmgMultipleModifier>(constant, multiple);
  // Here the multiple covers the whole sum, gear and mythos included, unlike in GetCritChance. The
  // result is held between 0 and 9999.
  const float damage =
      multiple * (charData->critDmg() + constant + equippedGear.gearCritDmg + equippedMythos->mythosCritDmg);
  return std::clamp(damage, 0.0f, 9999.0f);
}

float CharacterUnitBase::GetCritResistance() {
  float value = charData->critResistance();
  ModifierHandle_Add<ICritResistanceContantModifier>(value);
  return value;
}

// Adds the modifiers for all colors to the character's own value for this color and that color's
// modifiers. With 0.25 for all colors, 0.5 of its own and a red modifier of 0.25, red gives 1.0.
float CharacterUnitBase::GetDamageFromAdapt(PC::ForceColor color) {
  float all = 0;
  ModifierHandle_Add<IDamageFromAllColorMultipleModifier>(all);
  float own = 0;
  using ForceColor = PC::ForceColor;
  // Only the matching color's table is read, so one-time entries for the other colors are not
  // spent.
  switch (color) {
    case ForceColor::Red:
      own = charData->damageFromRedAdapt();
      ModifierHandle_Add<IDamageFromRedMultipleModifier>(own);
      break;
    case ForceColor::Blue:
      own = charData->damageFromBlueAdapt();
      ModifierHandle_Add<IDamageFromBlueMultipleModifier>(own);
      break;
    case ForceColor::Green:
      own = charData->damageFromGreenAdapt();
      ModifierHandle_Add<IDamageFromGreenMultipleModifier>(own);
      break;
    case ForceColor::Yellow:
      own = charData->damageFromYellowAdapt();
      ModifierHandle_Add<IDamageFromYellowMultipleModifier>(own);
      break;
    case ForceColor::Purple:
      own = charData->damageFromPurpleAdapt();
      ModifierHandle_Add<IDamageFromPurpleMultipleModifier>(own);
      break;
    // A color without its own case still gets the part that applies to all colors.
    default:
      break;
  }
  return all + own;
}

// The outgoing counterpart of GetDamageFromAdapt, built the same way from the damage-to values and
// their own modifier tables.
float CharacterUnitBase::GetDamageToAdapt(PC::ForceColor color) {
  float all = 0;
  ModifierHandle_Add<IDamageToAllColorMultipleModifier>(all);
  float own = 0;
  using ForceColor = PC::ForceColor;
  switch (color) {
    case ForceColor::Red:
      own = charData->damageToRedAdapt();
      ModifierHandle_Add<IDamageToRedMultipleModifier>(own);
      break;
    case ForceColor::Blue:
      own = charData->damageToBlueAdapt();
      ModifierHandle_Add<IDamageToBlueMultipleModifier>(own);
      break;
    case ForceColor::Green:
      own = charData->damageToGreenAdapt();
      ModifierHandle_Add<IDamageToGreenMultipleModifier>(own);
      break;
    case ForceColor::Yellow:
      own = charData->damageToYellowAdapt();
      ModifierHandle_Add<IDamageToYellowMultipleModifier>(own);
      break;
    case ForceColor::Purple:
      own = charData->damageToPurpleAdapt();
      ModifierHandle_Add<IDamageToPurpleMultipleModifier>(own);
      break;
    default:
      break;
  }
  return all + own;
}

float CharacterUnitBase::GetEffectiveness() {
  float value = charData->effectiveness();
  ModifierHandle_Add<IEffectivenessModifier>(value);
  return value;
}

// Only the largest addition and the largest reduction count, and both are positive amounts. With
// 0.5 of its own, additions of 0.25 and 0.5 and a reduction of 0.25, the result is 0.75.
float CharacterUnitBase::GetResistance() {
  float add = 0, reduce = 0;
  ModifierHandle_Max<IAddResistanceModifier>(add);
  ModifierHandle_Max<IReduceResistanceModifier>(reduce);
  return std::clamp(charData->resistance() + add - reduce, 0.0f, 3.0f);
}

float CharacterUnitBase::GetHitChance() {
  float increase = 0, decrease = 0;
  ModifierHandle_Max<IHitChanceModifier>(increase);
  ModifierHandle_Min<IHitChanceModifier>(decrease);
  return charData->hitChance() + increase + decrease;
}

// Modifiers are factors that compound: 0.5 with two entries of 0.5 gives 0.125, and a character
// with no evade chance of its own stays at 0.
float CharacterUnitBase::GetEvadeChance() {
  float value = charData->evadeChance();
  ModifierHandle_Multi<IEvadeChanceModifier>(value);
  return value;
}

float CharacterUnitBase::GetReceivesChance() {
  float constant = 0, multiple = 1;
  ModifierHandle<IReceivesChanceConModifier, IReceivesChanceMulModifier>(constant, multiple);
  return charData->receivesChance() * multiple + constant;
}

float CharacterUnitBase::GetModifiedShieldAmount(float rawShieldValue) {
  float constant = 0, multiple = 1, up = 1, down = 0;
  ModifierHandle<IShieldAmountConstantModifier, IShieldAmountMultipleModifier>(constant, multiple);
  ModifierHandle_Max<IShieldAmountUpModifier>(up);
  ModifierHandle_Max<IShieldAmountDownModifier>(down);
  // The raw shield is scaled, then the constant is added unscaled. For a raw 200 with up 1.25,
  // down 0.25, multiple 1.5 and constant 20, this is 20 + 1 * 1.5 * 200 = 320.
  return Positive(constant) + (up - down) * Positive(multiple) * rawShieldValue;
}

float CharacterUnitBase::HealHandle(float value) {
  // The character's heal bonus joins the same sum as the modifiers. A bonus of 0.25, a modifier of
  // 0.25 and a receive reduction of 0.5 cancel out, so a heal of 100 with a constant of 10 gives
  // 110.
  float constant = 0, multiple = 1 + charData->healBonus();
  ModifierHandle<IHealContantModifier, IHealMultipleModifier>(constant, multiple);
  for (const auto& entry : qvModifyDict.Read(ModifierKind::HealReceiveReduce)) {
    multiple -= entry.modifier->GetModifyValue(ModifierKind::HealReceiveReduce);
  }
  // The floor keeps strong reductions from turning a heal into damage.
  return std::max(0.0f, multiple * value + constant);
}

float CharacterUnitBase::GetFinalDamageReducePercent() {
  float reduction = charData->dmgReduction();
  // The character's own reduction is the starting value, so an increase replaces it when larger
  // instead of adding to it. With 0.25 of its own, an increase of 0.5 and a reduce of 0.125, the
  // result is 0.375.
  ModifierHandle_Max<IFinalDamageReductionIncreaseModifier>(reduction);
  float reduce = 0;
  ModifierHandle_Add<IFinalDamageReductionReduceModifier>(reduce);
  // Held between 0 and 1, so damage is neither raised nor turned negative by this share.
  return std::clamp(reduction - reduce, 0.0f, 1.0f);
}

// Logs one line per modifier kind with its plain sum. Only the permanent table is read, so
// printing spends no one-time entries. The sum may differ from what a getter uses, since some
// getters take the largest entry or multiply.
void CharacterUnitBase::PrintRegisterModifier() {
  // Headed by the character and the battle id's second field (the wave the unit was set up in).
  const std::vector<std::string> idParts = SplitAt(characterBattleId, '_');
  std::string text = CharacterID() + " " + (idParts.size() > 1 ? idParts[1] : std::string());
  for (int kind = 0; kind < static_cast<int>(ModifierKind::Count); ++kind) {
    if (!qvModifyDict.HasList(static_cast<ModifierKind>(kind))) continue;
    const auto entries = qvModifyDict.Read(static_cast<ModifierKind>(kind));
    float sum = 0;
    for (const auto& entry : entries) sum += entry.modifier->GetModifyValue(static_cast<ModifierKind>(kind));
    text += fmt::format("\n{}: {}", ModifierKindName(static_cast<ModifierKind>(kind)), sum);
  }
  engine::Log::Debug(text, Path());
}
