// Every kit's value terms, one table per kit: each row names a script's field, the value of the skill's
// list that sets it and the default the class starts with. A skill is given the numbers 11, 12, 13, ...
// (whole numbers, so that counts read them unchanged), so a field read from the wrong value, or not read,
// shows; a skill without values sets every read field to 0.
#include <string>
#include <vector>

#include "KitBattle.h"
#include "platform/reflect/Describe.h"

namespace kit_test {
namespace {

constexpr int kNoValue = -1;             // a field that no value sets: it keeps its default
constexpr const char* kShare = "share";  // the `percentage` of every value term of the skill

struct Term {
  SkillType slot;
  const char* field;
  int value;  // the index of the value, or kNoValue
  double byDefault;
  SkillType from = SkillType::None;  // a field pushed into this script from a sibling's values
};

struct KitTerms {
  int number;
  std::vector<Term> terms;
};

// The number a skill is given as its value `index`.
float Given(int index) {
  return static_cast<float>(11 + index);
}

// A number field of a scene object, read by its name through the object's description.
std::optional<double> ReadField(engine::Object* object, std::string_view name) {
  if (!object) return std::nullopt;
  for (const engine::TypeInfo* type = &object->GetType(); type; type = type->base) {
    for (const engine::FieldInfo& field : type->fields) {
      if (field.name != name || !type->fromObject) continue;
      const void* at = field.Get(type->fromObject(object));
      switch (field.type->kind) {
        case engine::Kind::Float:
          return field.type->size == 8 ? *static_cast<const double*>(at) : *static_cast<const float*>(at);
        case engine::Kind::Int:
          return field.type->size == 8 ? static_cast<double>(*static_cast<const int64_t*>(at))
                                       : static_cast<double>(*static_cast<const int32_t*>(at));
        case engine::Kind::Bool:
          return *static_cast<const bool*>(at) ? 1.0 : 0.0;
        default:
          return std::nullopt;
      }
    }
  }
  return std::nullopt;
}

std::string Name(const KitTerms& kit) {
  return "Char" + std::to_string(kit.number);
}

class KitValuesTest : public KitBattle, public ::testing::WithParamInterface<KitTerms> {
 protected:
  // The kit's character beside a dummy ally against two dummies; every slot of the table gets `values`
  // (or an empty list when `withValues` is false).
  CharacterUnitBase* Build(bool withValues) {
    const KitTerms& kit = GetParam();
    std::vector<SkillType> slots = {SkillType::BasicAttack};
    std::map<SkillType, KitValues> values;
    for (const Term& term : kit.terms) {
      for (SkillType slot : {term.slot, term.from}) {
        if (slot == SkillType::None || std::find(slots.begin(), slots.end(), slot) != slots.end()) continue;
        slots.push_back(slot);
      }
    }
    for (SkillType slot : slots) {
      KitValues list;
      if (withValues) {
        for (int i = 0; i < 8; ++i) list.all.push_back(Given(i));
      }
      values[slot] = list;
    }
    MakeKitBattle();
    KitCharacter(kit.number, 100000, 100, 0, 100, slots, values);
    Character(90, 1000000, 10, 0, 10);
    SetUpBattle(Side({{Enemy(kit.number), 0}, {Enemy(90), 1}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}})});
    return Unit(director->playerTeam.Get(), 0);
  }

  static engine::Object* ScriptOf(CharacterUnitBase* unit, SkillType slot) {
    if (auto* active = unit->GetActiveSkill(slot)) return active;
    return unit->GetPassiveSkill(slot);
  }
};

TEST_P(KitValuesTest, AFreshScriptStartsAtTheDefaults) {
  CharacterUnitBase* unit = Build(true);
  ASSERT_NE(unit, nullptr);
  for (const Term& term : GetParam().terms) {
    if (std::string_view(term.field) == kShare) continue;
    engine::Object* script = ScriptOf(unit, term.slot);
    ASSERT_NE(script, nullptr) << EnumText(term.slot);
    const engine::TypeInfo* type = engine::FindType(script->GetType().name);
    ASSERT_TRUE(type && type->create && type->asObject) << script->GetType().name;
    void* fresh = type->create();
    const auto value = ReadField(type->asObject(fresh), term.field);
    type->destroy(fresh);
    ASSERT_TRUE(value.has_value()) << script->GetType().name << "." << term.field;
    EXPECT_NEAR(*value, term.byDefault, 1e-6) << script->GetType().name << "." << term.field;
  }
}

TEST_P(KitValuesTest, EachFieldTakesItsValue) {
  CharacterUnitBase* unit = Build(true);
  ASSERT_NE(unit, nullptr);
  for (const Term& term : GetParam().terms) {
    auto* script = ScriptOf(unit, term.slot);
    ASSERT_NE(script, nullptr) << EnumText(term.slot);
    const std::string where = std::string(script->GetType().name) + "." + term.field;
    const double expected = term.value == kNoValue ? term.byDefault : Given(term.value);
    if (std::string_view(term.field) == kShare) {
      auto* skill = dynamic_cast<QvActiveSkill*>(script);
      ASSERT_NE(skill, nullptr) << where;
      for (const auto& share : skill->valueBases) EXPECT_NEAR(share->percentage, expected, 1e-6) << where;
      continue;
    }
    const auto value = ReadField(script, term.field);
    ASSERT_TRUE(value.has_value()) << where;
    EXPECT_NEAR(*value, expected, 1e-6) << where;
  }
}

TEST_P(KitValuesTest, WithoutValuesEveryReadFieldIsZero) {
  CharacterUnitBase* unit = Build(false);
  ASSERT_NE(unit, nullptr);
  for (const Term& term : GetParam().terms) {
    auto* script = ScriptOf(unit, term.slot);
    ASSERT_NE(script, nullptr) << EnumText(term.slot);
    const std::string where = std::string(script->GetType().name) + "." + term.field;
    const double expected = term.value == kNoValue ? term.byDefault : 0;
    if (std::string_view(term.field) == kShare) {
      auto* skill = dynamic_cast<QvActiveSkill*>(script);
      ASSERT_NE(skill, nullptr) << where;
      for (const auto& share : skill->valueBases) EXPECT_NEAR(share->percentage, expected, 1e-6) << where;
      continue;
    }
    const auto value = ReadField(script, term.field);
    ASSERT_TRUE(value.has_value()) << where;
    EXPECT_NEAR(*value, expected, 1e-6) << where;
  }
}

using S = SkillType;

const std::vector<KitTerms>& Kits() {
  static const std::vector<KitTerms> kits = {
      {1,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "m_DmgResistPerHit", 0, 0.03},
        {S::CorePassive, "m_MaxDmgResist", 1, 0.42},
        {S::Passive1, "modifierValue", 0, 0.08},
        {S::Passive2, "m_RageGainPerFireBlight", 0, 60},
        {S::Passive3, "modifierValue", 0, 0},
        {S::Passive4, "m_ExtraDmgPerFireBligh", 0, 0.01},
        {S::Passive4, "m_MaxExtraDmg", 1, 0.25},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "fireBlightChance", 1, 1},
        {S::Rage, "fireBlightStack", 2, 1},
        {S::Rage, "fireBlightTurn", 3, 2},
        {S::SoulSkill, kShare, 0, 0},
        {S::SoulSkill, "fireBlightCheck", 1, 3},
        {S::SoulSkill, "vulnerableStack", 2, 1},
        {S::SoulSkill, "vulnerableMaxStack", 3, 3},
        {S::SoulSkill, "vulnerableTurn", 4, 3}}},
  };
  return kits;
}

// The slot of a skill id is its third part, exactly the name of a slot: no other case, no number.
class SlotNameTest : public KitBattle {};

TEST_F(SlotNameTest, ASkillIdNamesItsSlotExactly) {
  for (const std::string slot : {"Rage", "rage", "RAGE", "1"}) {
    SCOPED_TRACE(slot);
    MakeKitBattle();
    KitCharacter(1, 1000, 100, 0, 100, {S::BasicAttack, S::Rage});
    statics.at("Char_1")->skill.at(1).skillId = "char_001_" + slot;
    Character(90, 1000, 10, 0, 10);
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(90), 0}})});
    CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
    if (slot == "Rage") {
      ASSERT_NE(unit, nullptr);
      EXPECT_NE(unit->GetActiveSkill(S::Rage), nullptr);
    } else {
      EXPECT_EQ(unit, nullptr) << "a unit whose skill names no slot is not set up";
    }
    engine::World::Main().Clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Kits, KitValuesTest, ::testing::ValuesIn(Kits()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace kit_test
