// Damage, armour and healing: the attacker's side of a hit, the receiver's side, HP changes and shields.
#include <cmath>
#include <limits>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/UnitModifierSums.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/skills/QvAttackSkill.h"
#include "platform/base/Random.h"
#include "platform/scene/World.h"

namespace {
constexpr float kFloatMax = std::numeric_limits<float>::max();

// The engine's float comparison.
bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, so 1000 and 1000.0005 count as equal, while a small
  // floor takes over close to zero.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::epsilon() * 8);
}
// Rounds towards positive infinity, so 0.1 damage becomes 1.
int Ceil(float value) {
  return static_cast<int>(std::ceil(value));
}
}  // namespace

// Works out the attacker's side in a fixed order: damage-data modifiers, extra share, colour,
// final factor, then dodge or block or critical. With 100 origin and running damage, an extra
// share of 0.2 gives 120, colour 1.5 gives 180, a final factor of 1.1 gives 198, and a block
// leaves 138.6, returned as 139. The record keeps the unrounded value.
int CharacterUnitBase::GetFinalDamage(CharacterUnitBase* target, QvDamageData& record) {
  using DamageType = BattleViewEnum::DamageType;
  // Fixed damage leaves before any modifier or draw, and the record's finalReceiveDamage is not
  // touched.
  if (record.damageType == DamageType::FixedDamage) return Ceil(record.originDamage);
  CharacterUnitBase* receiver = record.target.Get();
  if (!receiver) receiver = target;

  for (const auto& entry : qvModifyDict.Read(ModifierKind::DamageData)) {
    if (auto* modifier = dynamic_cast<IDamageDataModifier*>(entry.modifier)) modifier->DamageDataModify(record);
  }

  const float extra = GetAttackDamageIncreasePercent();
  const float beforeExtra = record.finalReceiveDamage;
  // The share is taken from the origin damage, not from the running value, so earlier modifiers do
  // not enlarge it.
  record.finalReceiveDamage += extra * record.originDamage;
  record.AddModiyContent("Extra Damage:  {0} + ({1} * {2}) = {3}", beforeExtra, record.originDamage, extra,
                         record.finalReceiveDamage);

  // This step reads the target parameter and not the receiver, so target must not be null even
  // when the record names its own.
  ForceColorDamageModifierHandle(target, record);

  const float finalScale = GetFinalDamageIncreasePercent(record);
  const float beforeFinal = record.finalReceiveDamage;
  record.finalReceiveDamage *= finalScale;
  record.AddModiyContent("Final Damage Increase:  {0} x {1} = {2}", beforeFinal, finalScale, record.finalReceiveDamage);

  // The dodges are gathered in a list of their own, so the removal further down does not walk the
  // unit's status list while statuses leave it.
  std::vector<QvDodgeStatus*> dodges;
  for (QvStatusBase* status : receiver->GetStatuses(StatusEnum::Dodge)) {
    if (auto* dodge = dynamic_cast<QvDodgeStatus*>(status)) dodges.push_back(dodge);
  }
  QvSkill* skill = record.skill.Get();
  const bool basicAttack = skill && skill->skillType == SkillType::BasicAttack;
  // Only a basic attack can be dodged or use up a dodge. When one meets a dodge status, block and
  // critical are not drawn, even if every dodge fails.
  if (dodges.empty() || !basicAttack) {
    if (IsDamageReceives(receiver)) {
      record.isReceives = true;
      record.AddModiyContent("Receives take less dmg Damage");
      const float beforeBlock = record.finalReceiveDamage;
      record.finalReceiveDamage *= 0.7f;
      record.AddModiyContent("Blocking Damage : {0} x {1} = {2} [blockingPercent:{3}])", beforeBlock, 0.7f,
                             record.finalReceiveDamage, 0.3f);
      // A blocked hit returns before the critical draw, so it cannot also be critical.
      return Ceil(record.finalReceiveDamage);
    }
    if (IsCriticalDamage(receiver, record)) HandleCriticalDamage(record);
  } else {
    engine::Random& random = engine::Random::Global();
    const BattleTag tags = skill ? skill->battleTag : BattleTag::None;
    for (QvDodgeStatus* dodge : dodges) {
      // The first success ends the draws, so OnDodgeSuccess is raised at most once per hit.
      if (record.isDodge) break;
      if (random.Range(0.0f, 1.0f) <= dodge->GetDodgeChance(tags)) {
        record.finalReceiveDamage = 0;
        record.isDodge = true;
        record.hitType = BattleViewEnum::HitType::Evade;
        record.AddModiyContent("Evade Damage");
        if (GameEventSystem* events = bus()) events->OnDodgeSuccess(record);
      }
    }
    for (QvDodgeStatus* dodge : dodges) {
      // Each dodge with a matching tag is used up by the attack, whether it succeeded, failed or
      // was not drawn.
      if (dodge->IsSameTag(tags)) dodge->RemoveStatus();
    }
  }
  return Ceil(record.finalReceiveDamage);
}

// The extra attack damage share: the attacker's attack-damage modifiers, never below 0.
float CharacterUnitBase::GetAttackDamageIncreasePercent() {
  float extra = 0;
  ModifierHandle_Add<IAttackDamageModifier>(extra);
  return std::max(0.0f, extra);
}

// The colour factor: the attacker's bonus against the target's colour and the target's weakness to the attacker's.
void CharacterUnitBase::ForceColorDamageModifierHandle(CharacterUnitBase* target, QvDamageData& record) {
  const float toColor = GetDamageToAdapt(target->ForceColor());
  const float fromColor = target->GetDamageFromAdapt(ForceColor());
  // The two shares are added, not multiplied: 0.25 and 0.25 give a factor of 1.5.
  const float colorScale = toColor + 1 + fromColor;
  record.AddModiyContent("Force Color Damage Modifier, inc mod : {0}, dec mod : {1}, result : {2}", toColor, fromColor,
                         colorScale);
  const float beforeColor = record.finalReceiveDamage;
  record.finalReceiveDamage *= colorScale;
  record.AddModiyContent("Force Color Scale:  {0} x {1} = {2}", beforeColor, colorScale, record.finalReceiveDamage);
}

// The final damage factor: base increase and increase modifiers over reduce modifiers, never below 0 (traced on
// the record).
float CharacterUnitBase::GetFinalDamageIncreasePercent(QvDamageData& record) {
  float increase = charData->dmgIncrease();
  ModifierHandle_Add<IFinalDamageIncreaseModifier>(increase);
  float reduce = 0;
  ModifierHandle_Add<IFinalDamageReduceModifier>(reduce);
  // An increase of 0.3 and a reduction of 0.5 give 0.8; a reduction larger than increase + 1 gives
  // 0 and not a negative factor.
  const float finalScale = std::max(0.0f, increase + 1 - reduce);
  record.AddModiyContent("Final Damage Increase Modifier, inc mod : {0}, dec mod : {1}, result : {2}", increase, reduce,
                         finalScale);
  return finalScale;
}

// The block draw: the receiver blocks when the draw falls under its block chance less the attacker's hit chance.
bool CharacterUnitBase::IsDamageReceives(CharacterUnitBase* receiver) {
  const float block = engine::Random::Global().Range(0.0f, 1.0f);
  // A block chance of 0.3 against a hit chance of 0.1 blocks on draws under 0.2. At a difference
  // of 0 or less nothing is blocked, as the draw starts at 0.
  return block < receiver->GetReceivesChance() - GetHitChance();
}

// The critical draw, traced on the record.
bool CharacterUnitBase::IsCriticalDamage(CharacterUnitBase* receiver, QvDamageData& record) {
  // The draw starts at 0.01 and not at 0, so a net chance of 0 cannot pass the <= test below.
  const float roll = engine::Random::Global().Range(0.01f, 1.0f);
  const float critChance = GetCritChance(&record);
  const float critResistance = receiver->GetCritResistance();
  const bool critical = roll <= critChance - critResistance;
  record.AddModiyContent("Is Critical ? [{0}] ({1}%), Critical Chance : {2}, Critical Resis : {3}", critical, roll,
                         critChance, critResistance);
  return critical;
}

// A critical hit: marked, and scaled by the critical damage that the bus's listeners may change.
void CharacterUnitBase::HandleCriticalDamage(QvDamageData& record) {
  record.hitType = BattleViewEnum::HitType::Critical;
  record.isCrit = true;
  float scale = GetCritDmg();
  // Raised before the multiplication, so the scale as the listeners leave it is the one applied.
  if (GameEventSystem* events = bus()) events->OnTakeCritDmg(record, scale);
  const float beforeCrit = record.finalReceiveDamage;
  record.finalReceiveDamage *= scale;
  record.AddModiyContent("Critical Scale : {0} x {1} = {2}", beforeCrit, scale, record.finalReceiveDamage);
}

BattleViewEnum::HitType CharacterUnitBase::DamageHitHandle(QvDamageData& record) {
  const float roll = engine::Random::Global().Range(0.0f, 1.0f);
  CharacterUnitBase* receiver = record.target.Get();
  // With a hit chance of 0.95 and an evade chance of 0.15, draws above 0.8 evade. Otherwise, or
  // without a receiver, the record keeps its hit type.
  if (receiver && roll > GetHitChance() - receiver->GetEvadeChance()) record.hitType = BattleViewEnum::HitType::Evade;
  return record.hitType;
}

// Takes the record's running damage through transfer, receive modifiers, armour, defence and final
// reduction, then changes HP and logs the hit. With 150 damage, 30 armour and a defence equal to
// DEF_DECREASE_FACTOR, armour leaves 120 and the factor of 2 leaves 60 before the final reduction.
void CharacterUnitBase::ReceiveDamage(const QvDamageDataPtr& recordPtr, bool showDmgText) {
  QvDamageData& record = *recordPtr;
  GameEventSystem* events = bus();
  // Raised ahead of the check below, so listeners hear of the hit even when the unit is dead or
  // the hit is evaded.
  if (events) events->OnDamageBeforeDefend(record);
  if (IsDead() || record.hitType == BattleViewEnum::HitType::Evade) return;

  if (!Approximately(record.transferDamage, 0) && record.enableModify) {
    const float before = record.finalReceiveDamage;
    record.finalReceiveDamage += record.transferDamage;
    record.AddModiyContent("Final Dmg with transfer : {0} + {1} = {2}", before, record.transferDamage,
                           record.finalReceiveDamage);
  }
  // Armour takes only damage from an attack skill or with a positive transfer; other damage goes
  // past it to HP.
  const bool attackHit = dynamic_cast<QvAttackSkill*>(record.skill.Get()) != nullptr || record.transferDamage > 0;
  const float defend = GetDefend();
  float factor = 1;
  if (!record.isIgnoreDef) {
    factor = defend / DEF_DECREASE_FACTOR + 1;
    if (events) events->OnIgnoreSomeDef(record, factor);
  }
  if (record.enableModify) {
    for (const auto& entry : qvModifyDict.Read(ModifierKind::ReceiveDamage)) {
      if (auto* modifier = dynamic_cast<IReceiveDamageModifier*>(entry.modifier)) modifier->ReceiveDamageModify(record);
    }
  }
  if (attackHit && !record.ignoreArmor && !record.isTrueDamage) {
    // Armour absorbs damage before defence divides it, so it is spent at the undefended amount.
    const float absorbed = std::min(record.finalReceiveDamage, _armor);
    if (absorbed > 0) {
      record.armorBlockedDmg += absorbed;
      record.finalReceiveDamage -= absorbed;
      ReduceArmor(absorbed);
    }
  }
  // True damage skips armour, defence, the critical modifiers and the final reduction, but
  // transfer and receive modifiers above still apply to it.
  if (!record.isTrueDamage) {
    float damage = record.finalReceiveDamage / factor;
    record.AddModiyContent("DmgDefModify : {0}/({1} / {2} + 1) = {3} ", record.finalReceiveDamage, defend,
                           DEF_DECREASE_FACTOR, damage);
    if (record.isCrit) {
      float constant = 0, multiple = 1;
      ModifierHandle<ICritReceiveConstantModifier, ICritReceiveMultipleModifier>(constant, multiple);
      // Both parts are floored at 0. Damage 60 with multiple 0.8 and constant 5 gives 53.
      damage = damage * std::max(multiple, 0.0f) + std::max(constant, 0.0f);
    }
    record.finalReceiveDamage = damage;
    record.finalReceiveDamage = FinalDamageReduceHandle(record);
  }
  // The lower bound keeps negative damage from raising HP in the change below.
  record.finalReceiveDamage = std::clamp(record.finalReceiveDamage, 0.0f, kFloatMax);
  if (events) events->OnDamageBefore(record);
  HPChange(-static_cast<float>(Ceil(record.finalReceiveDamage)));
  if (events) events->OnDamageAfter(record);
  GetBattleRecord().push_back(recordPtr);
  if (BattleManager* director = gameSystem()) {
    const auto slot = [](const CharacterUnitBase* unit) {
      // The unit's own side keeps its position and the other side gets 10 added: position 3
      // becomes 3 or 13. A missing unit gives -1.
      return unit ? unit->teamPos + (unit->IsSelfTeam() ? 0 : 10) : -1;
    };
    director->battleRecordSlots.emplace_back(slot(record.atkSrc.Get()), slot(record.target.Get()));
  }
  if (showDmgText) {
    HpVarietyText::CreateDamageText(record, record.finalReceiveDamage, 1,
                                    static_cast<float>(showDagmageTextCount) * 1.5f);
    HpUIUpdate(true);
    // 0 means no reset is waiting, so a burst of hits shares one routine while the count spreads
    // its texts.
    if (showDamageTextCountReset == 0) showDamageTextCountReset = StartRoutine(ShowDamageTextCountReset());
    showDagmageTextCount += 1;
  }
}

float CharacterUnitBase::FinalDamageReduceHandle(QvDamageData& record) {
  if (record.damageType == BattleViewEnum::DamageType::FixedDamage) {
    return static_cast<float>(Ceil(record.finalReceiveDamage));
  }
  const float reduction = GetFinalDamageReducePercent();
  // Damage 53 with reduction 0.25 and ignored reduction 0.1 gives 0.85, so 45.05, rounded up to
  // 46. The clamp keeps a negative reduction from adding damage.
  const float raw = 1 - reduction + record.ignoreDmgRED;
  record.AddModiyContent("Final Damage Reduce : (1 - {0} + {2}) = {1}", reduction, raw, record.ignoreDmgRED);
  const float factor = std::clamp(raw, 0.0f, 1.0f);
  const int result = Ceil(record.finalReceiveDamage * factor);
  record.AddModiyContent("Final Damage Reduce : {2} x {1} = {0}", result, factor, record.finalReceiveDamage);
  return static_cast<float>(result);
}

engine::Routine CharacterUnitBase::ShowDamageTextCountReset() {
  BattleManager* director = gameSystem();
  // At time scale 2 the wait is 0.75 seconds. A missing director or a scale of 0 or less counts as
  // 1, which avoids dividing by zero.
  const float scale = director && director->timeScale > 0 ? director->timeScale : 1.0f;
  co_await engine::Seconds{1.5f / scale};
  showDagmageTextCount = 1;
  if (!IsDead()) showDamageTextCountReset = 0;
}

void CharacterUnitBase::HPChange(float amount) {
  const float next = std::clamp(_currentHP + amount, 0.0f, GetHpMax());
  // An unchanged HP above 0 raises no event. At 0 the event is raised even without a change.
  if (Approximately(next, _currentHP) && _currentHP > 0) return;
  // HP is rounded up, so 9.3 is stored as 10 and a remaining fraction keeps the unit at 1.
  _currentHP = std::ceil(next);
  if (GameEventSystem* events = bus()) events->OnHPChanged(this);
}

void CharacterUnitBase::SetCurrentHP(float value, bool animate) {
  _currentHP = std::min(value, GetHpMax());
  // The zero change clamps what was just stored: a value of 0 or less ends at 0 and raises
  // OnHPChanged, while a positive one returns without an event.
  HPChange(0);
  HpUIUpdate(animate);
  HPMaxUpdate(true);
}

void CharacterUnitBase::Heal(const QvHealDataPtr& recordPtr, bool showText, float vOffset) {
  if (IsDead()) return;
  QvHealData& record = *recordPtr;
  // Must run before GetFinalHealValue is read on the next line.
  record.CalculateHealValue();
  const float amount = HealHandle(record.GetFinalHealValue());
  // A negative result counts as 0, so healing cannot take HP away.
  HPChange(amount > 0 ? amount : 0);
  PlayCommonVfx(CommonVFX::Heal);
  if (!IsDead()) {
    if (GameEventSystem* events = bus()) events->OnHeal(record);
  }
  if (BattleManager* director = gameSystem()) director->healRecord.push_back(recordPtr);
  if (showText) HpVarietyText::CreateHealText(CenterPoint(), record.healValueModded, 1, vOffset);
  HpUIUpdate(true);
}

void CharacterUnitBase::SetArmor(float value, bool animate) {
  // Sets the total without touching the shields; the next RefreshArmor replaces it with their sum.
  _armor = std::clamp(value, 0.0f, _armorMaximun);
  ArmorUIUpdate(animate);
}

// Does not add the value to the armour itself: RefreshArmor sums the shield statuses, so the new
// shield counts only if it is already among the unit's buffs. With 80 armour, a maximum of 100 and
// a value of 50, the shield loses the 30 that do not fit and a gain of 20 is announced.
void CharacterUnitBase::IncreaseArmor(float value, QvShieldStatus* shield, bool shouldShowArmorText) {
  if (_armor + value > _armorMaximun) {
    const float excess = _armor + value - _armorMaximun;
    if (shield) shield->ReduceShieldValue(excess);
    value -= excess;
  }
  // At full armour the whole value was excess, so there are no events and no text.
  if (value == 0) return;
  GameEventSystem* events = bus();
  // Tests the armour from before the gain, so it has to come before RefreshArmor.
  if (_armor <= 0 && events) events->OnArmorGainFromZero(this, value);
  if (events) events->OnArmorGain(this, value);
  if (shouldShowArmorText) HpVarietyText::CreateArmorText(CenterPoint(), value, 1, 0, false);
  RefreshArmor(false);
  ArmorUIUpdate(true);
}

void CharacterUnitBase::ReduceArmor(float value) {
  float taken = 0;
  // Drains the shields in list order: 20 taken from shields of 10 and 25 empties the first and
  // leaves 15 in the second.
  for (QvShieldStatus* shield : GetQvStatusListWithType<QvShieldStatus>(StatusType::Buff)) {
    if (taken >= value) break;
    const float part = std::min(shield->GetShieldValue(), value - taken);
    shield->ReduceShieldValue(part);
    taken += part;
  }
  GameEventSystem* events = bus();
  // Reports what the shields really gave, which is less than the value when they hold less.
  if (events) events->OnArmorReduce(this, taken);
  RefreshArmor(true);
  ArmorUIUpdate(true);
  if (events) events->OnArmorUpdate(this, _armor);
}

// Rebuilds the armour from the shield statuses, capped at the maximum, so it has to run after
// every change to a shield's value.
void CharacterUnitBase::RefreshArmor(bool isArmorReduce) {
  float sum = 0;
  for (QvShieldStatus* shield : GetQvStatusListWithType<QvShieldStatus>(StatusType::Buff))
    sum += shield->GetShieldValue();
  _armor = std::min(sum, _armorMaximun);
  GameEventSystem* events = bus();
  // The flag keeps a refresh after a gain from reporting a break when the sum is 0.
  if (_armor <= 0 && isArmorReduce && events) events->OnArmorCompleteBreak(this);
  ArmorUIUpdate(true);
  if (events) events->OnArmorUpdate(this, _armor);
}
