// Every kit's value terms, one table per kit: each row names a script's field, the value of the skill's
// list that sets it (of a sibling's list, for a value one script hands another) and the default the class
// starts with. The skill of a slot is given the numbers 100 x (slot + 1) + 11, + 12, ... (whole numbers,
// so that counts read them unchanged), so a field read from the wrong value or the wrong skill, or not
// read, shows; a skill without values sets every read field to 0.
#include <string>
#include <vector>

#include "KitBattle.h"
#include "platform/reflect/Describe.h"

namespace kit_test {
namespace {

// Minus one can never be an index, and CheckTerms tests for it before it calls Given, which would
// otherwise make a plausible number from it (210 for the rage). A row marked this way expects its
// default in both runs, with values and without, so it also shows that set-up leaves the field
// alone.
constexpr int kNoValue = -1;                   // a field that no value sets: it keeps its default
// Not the name of a field: CheckTerms compares the row's text with this word and then looks at the
// skill's value terms instead of calling ReadField. The default in such a row is never checked,
// because the test of fresh scripts skips it, so the 0 written there claims nothing.
constexpr const char* kShare = "share";        // the `percentage` of every value term of the skill
// Here the row's own index is not used to pick the value, but it must not be kNoValue, or every
// term would be held to the default. For 005's rage the first term must hold the rage's value 0
// (211) and the second, if there is one, its value 1 (212).
constexpr const char* kTermByIndex = "terms";  // term i of the skill takes value i

// One row is used in two ways: the default is compared with a newly created script, and the value
// index with the script of a unit that has been set up. A wrong entry therefore fails one test and
// leaves the other standing, which tells which column to look at.
struct Term {
  SkillType slot;
  // A path as ReadField takes it, such as "m_Dmg", "hpPerAnimation[1]" or
  // "addShieldStatusAction.statusTurn", or one of the two words above. The name must match the
  // described field exactly; an unknown one fails the row and is never skipped.
  const char* field;
  // Must stay below 8, the length of the list that Build gives each slot. Several rows may name
  // the same index when one value feeds several fields, and an index without a row is simply not
  // checked.
  int value;  // the index of the value, or kNoValue
  // For a path with a dot this is not compared with a fresh script, since the object behind the
  // reference belongs to the template. In those rows it counts only together with kNoValue, where
  // the set-up unit must still show it.
  double byDefault;
  // The row then expects the sibling's number. 003's ExtraAction1 share names CorePassive here, so
  // it must equal Given(CorePassive, 0); the number given to ExtraAction1 itself would fail. Build
  // also adds the sibling to the unit's slots, because without its script nothing would be handed
  // over.
  SkillType from = SkillType::None;  // a field pushed into this script from a sibling's values
};

// One entry is one test parameter. The number picks the character and its templates and also makes
// the test's name, so a number may stand only once in the table: gtest does not accept two
// parameters of one suite with the same name.
struct KitTerms {
  int number;
  std::vector<Term> terms;
};

// The number the skill of a slot is given as its value `index`.
float Given(SkillType slot, int index) {
  // The rage is slot 1, so its values run 211, 212 and on to 218 for the eight that Build hands
  // out. Eight numbers stay well inside the slot's own hundred, so no two slots share one, and
  // none of them equals a default in the table. Whole numbers of this size are exact in a float,
  // which lets the checks use a tolerance of 1e-6.
  return static_cast<float>(100 * (static_cast<int>(slot) + 1) + 11 + index);
}

// A number of a scene object, read by its field's name through the object's description: "field", an entry
// of a list "field[k]", a field of an object the script refers to, "reference.field", or of a record in a
// list, "list[k].field".
std::optional<double> ReadNumber(const engine::TypeOps& type, const void* at) {
  // The description gives only the kind and the size in bytes, so the size decides how the memory
  // is read: 8 bytes as the wide type, anything else as the 4-byte one. A field of a narrower
  // integer type would need a case of its own here before a row could name it.
  switch (type.kind) {
    case engine::Kind::Float:
      return type.size == 8 ? *static_cast<const double*>(at) : *static_cast<const float*>(at);
    case engine::Kind::Int:
      return type.size == 8 ? static_cast<double>(*static_cast<const int64_t*>(at))
                            : static_cast<double>(*static_cast<const int32_t*>(at));
    case engine::Kind::Bool:
      return *static_cast<const bool*>(at) ? 1.0 : 0.0;
    default:
      // No number is kept apart from the number 0, because 0 is what the run without values
      // expects. If a string or a list read as 0 here, a row that names the wrong field would pass
      // that run.
      return std::nullopt;
  }
}

// Declared ahead because the two readers call each other: ReadField finds a field by name and
// hands the rest of the path to ReadAt, and ReadAt goes back to ReadField when the path crosses a
// reference to another object. Each call uses up part of the path, so the recursion ends.
std::optional<double> ReadField(engine::Object* object, std::string_view path);

// What follows a field in a path: nothing (the number itself), an entry "[k]" of a list, or ".name", a field of a
// record the field holds or of the object it refers to.
std::optional<double> ReadAt(const engine::TypeOps& type, void* at, std::string_view rest) {
  // The path is used up, so `at` must be the number itself. A path that stops at a list, a record
  // or a reference also ends here and gives nothing, since ReadNumber knows only floats, integers
  // and booleans.
  if (rest.empty()) return ReadNumber(type, at);
  // For "dealDamageToColor[2].extraDamageMortifier" this is reached with
  // "[2].extraDamageMortifier": the entry is 2, and the call goes on inside that entry with
  // ".extraDamageMortifier". For "rageOnHpBelow[0]" the remainder is empty and the entry itself is
  // read as the number.
  if (rest.front() == '[') {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos || type.kind != engine::Kind::List) return std::nullopt;
    // The brackets must hold digits: std::stoi throws on anything that does not start with a
    // number, where the other mismatches return nothing. A negative index becomes a huge size_t
    // and is turned away by the range check below.
    const auto entry = static_cast<size_t>(std::stoi(std::string(rest.substr(1, close - 1))));
    // A list shorter than the row expects gives nothing, so the row fails with its path in the
    // message and no memory past the list is read. This matters for lists that a script or its
    // template must have filled, such as "statusValueSetting[0]".
    if (entry >= type.list->size(at)) return std::nullopt;
    return ReadAt(*type.element, type.list->at(at, entry), rest.substr(close + 1));
  }
  if (rest.front() != '.') return std::nullopt;
  rest.remove_prefix(1);
  // The rest of the path belongs to another object, whose own type has to be searched from its
  // most derived class, so ReadField takes over. A reference that is not set arrives there as null
  // and gives nothing, so the row of an action that the template did not connect fails.
  if (type.kind == engine::Kind::Ref) return ReadField(type.ref->get(at), rest);
  if (type.kind != engine::Kind::Record) return std::nullopt;
  // Cuts the next name off at the following dot or bracket. When neither follows, `end` is npos:
  // substr(0, npos) is then the whole rest, but substr(npos) would throw, which is why the last
  // line of this function passes an empty path in that case.
  const size_t end = rest.find_first_of(".[");
  const engine::FieldInfo* field = type.Record().FindField(rest.substr(0, end));
  if (!field) return std::nullopt;
  return ReadAt(*field->type, field->address(at), end == std::string_view::npos ? "" : rest.substr(end));
}

// Looks the first name of the path up in the object's own type and then in each base type in turn.
// The most derived type comes first, so a field there hides one of the same name further down, and
// fields inherited from a shared base skill are found as well.
std::optional<double> ReadField(engine::Object* object, std::string_view path) {
  if (!object) return std::nullopt;
  const size_t end = path.find_first_of(".[");
  const std::string_view name = path.substr(0, end);
  for (const engine::TypeInfo* type = &object->GetType(); type; type = type->base) {
    for (const engine::FieldInfo& field : type->fields) {
      // The field's address is reckoned from an instance of the type that declares it, so the
      // object has to be converted to that type first; a base class need not start at the same
      // address as the object. A type that offers no such conversion is passed over and the search
      // goes on.
      if (field.name != name || !type->fromObject) continue;
      // The const is dropped only because the list and reference accessors in ReadAt take a plain
      // pointer. Nothing on this path writes to the field.
      void* at = const_cast<void*>(field.Get(type->fromObject(object)));
      return ReadAt(*field.type, at, end == std::string_view::npos ? "" : path.substr(end));
    }
  }
  // A misspelt or renamed field ends here, and the callers assert that a value came back, so the
  // row fails with the script's class and the path in its message.
  return std::nullopt;
}

// Gives "Char1" or "Char100013". Test names may hold only letters, digits and underscores, so the
// name is built from the number alone.
std::string Name(const KitTerms& kit) {
  return "Char" + std::to_string(kit.number);
}

class KitValuesTest : public KitBattle, public ::testing::WithParamInterface<KitTerms> {
 protected:
  // The kit's character beside a dummy ally against two dummies; every slot of the table gets `values`
  // (or an empty list when `withValues` is false).
  CharacterUnitBase* Build(bool withValues) {
    const KitTerms& kit = GetParam();
    // The basic attack is given to every kit, also to those without a row for it, such as 012 or
    // 034. It gets a value list like the other slots.
    std::vector<SkillType> slots = {SkillType::BasicAttack};
    std::map<SkillType, KitValues> values;
    for (const Term& term : kit.terms) {
      // A kit needs just the slots that its rows mention, as reader or as source, each once and in
      // the order of first mention. The 17 rows of 001 give 8 slots. Without the search for
      // duplicates KitCharacter would add the same skill to the character again for every further
      // row.
      for (SkillType slot : {term.slot, term.from}) {
        if (slot == SkillType::None || std::find(slots.begin(), slots.end(), slot) != slots.end()) continue;
        slots.push_back(slot);
      }
    }
    // Without values a slot still gets an entry, holding an empty list. KitCharacter files that
    // empty list under each of the levels 1 to 7, so the scripts meet a level that exists but has
    // no numbers, which is the case the zero test is about.
    for (SkillType slot : slots) {
      KitValues list;
      if (withValues) {
        // Eight is more than any row asks for (the highest index in the table is 5), so with
        // values a read never runs past the list. Raise it together with the first row that needs
        // a higher index.
        for (int i = 0; i < 8; ++i) list.all.push_back(Given(slot, i));
      }
      values[slot] = list;
    }
    // The order counts: the battle, the skill templates and the figures have to be in place, and
    // both characters on record, before SetUpBattle makes the units from them.
    MakeKitBattle();
    KitCharacter(kit.number, 100000, 100, 0, 100, slots, values);
    Character(90, 1000000, 10, 0, 10);
    SetUpBattle(Side({{Enemy(kit.number), 0}, {Enemy(90), 1}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}})});
    // The game is not started and no frame is stepped, so the fields hold what set-up alone put
    // there. That is why fields which a script fills only at a cast or an attack stand in the
    // table with kNoValue and their default. Null when the unit could not be set up; the tests
    // check for that.
    return Unit(director->playerTeam.Get(), 0);
  }

  // Every row's field holds its value (or 0 without values), a field no value sets its default.
  void CheckTerms(CharacterUnitBase* unit, bool withValues) {
    // The check for null sits here and not in Build because ASSERT macros return from the function
    // without a value, so they work only in functions that return void.
    ASSERT_NE(unit, nullptr);
    for (const Term& term : GetParam().terms) {
      auto* script = ScriptOf(unit, term.slot);
      ASSERT_NE(script, nullptr) << EnumText(term.slot);
      const std::string where = std::string(script->GetType().name) + "." + term.field;
      const SkillType source = term.from == SkillType::None ? term.slot : term.from;
      // The number a row must show. Passive4 of 003 hands its value 3 to ExtraAction2's
      // m_Duration, so with values the row expects Given(Passive4, 3), and without values 0. A
      // field that no value sets is settled first and keeps its default in both runs.
      auto expected = [&](int index) -> double {
        if (term.value == kNoValue) return term.byDefault;
        return withValues ? Given(source, index) : 0;
      };
      // Held as a string_view so that the comparisons with the two special words compare the
      // letters; two plain char pointers would compare their addresses.
      const std::string_view field = term.field;
      if (field == kShare || field == kTermByIndex) {
        auto* skill = dynamic_cast<QvActiveSkill*>(script);
        ASSERT_NE(skill, nullptr) << where;
        // An empty list would let the loop below run zero times and the row pass without a single
        // check.
        ASSERT_FALSE(skill->valueBases.empty()) << where;
        for (size_t i = 0; i < skill->valueBases.size(); ++i) {
          // With kShare all terms of the skill must hold the one value that the row names: for
          // 078's soul skill that is value 1, in each term. With kTermByIndex the position of the
          // term is the index.
          const int index = field == kShare ? term.value : static_cast<int>(i);
          EXPECT_NEAR(skill->valueBases[i]->percentage, expected(index), 1e-6) << where << " " << i;
        }
        continue;
      }
      const auto value = ReadField(script, field);
      ASSERT_TRUE(value.has_value()) << where;
      // The tolerance is there for the defaults, which the scripts may keep as floats: 2.6 as a
      // float is about 0.0000001 away from the double in the table. The given numbers and 0 are
      // exact.
      EXPECT_NEAR(*value, expected(term.value), 1e-6) << where;
    }
  }

  // Returns the common base object, since ReadField needs no more than its type description. The
  // active skill is tried first, then the passive; a null result means that the unit has no script
  // in the slot, and both callers assert against it.
  static engine::Object* ScriptOf(CharacterUnitBase* unit, SkillType slot) {
    if (auto* active = unit->GetActiveSkill(slot)) return active;
    return unit->GetPassiveSkill(slot);
  }
};

TEST_P(KitValuesTest, AFreshScriptStartsAtTheDefaults) {
  // The unit serves only to tell which class stands behind each slot. Its own fields have already
  // been overwritten by set-up, so the defaults are read from a second instance of the same class,
  // made below.
  CharacterUnitBase* unit = Build(true);
  ASSERT_NE(unit, nullptr);
  for (const Term& term : GetParam().terms) {
    if (std::string_view(term.field) == kShare || std::string_view(term.field) == kTermByIndex) continue;
    // A path through a reference leads to an object that the template supplies, and a script
    // created on its own has none. Lists of plain numbers have no dot and are still checked, so
    // 006's "rageOnHpBelow[0]" must start at 0.6.
    if (std::string_view(term.field).find('.') != std::string_view::npos) continue;  // the template's object
    engine::Object* script = ScriptOf(unit, term.slot);
    ASSERT_NE(script, nullptr) << EnumText(term.slot);
    const engine::TypeInfo* type = engine::FindType(script->GetType().name);
    ASSERT_TRUE(type && type->create && type->asObject) << script->GetType().name;
    // This instance belongs to the test. The number is copied out and the instance destroyed
    // before any assertion, because a failing ASSERT returns at once and would leave it behind.
    void* fresh = type->create();
    const auto value = ReadField(type->asObject(fresh), term.field);
    type->destroy(fresh);
    ASSERT_TRUE(value.has_value()) << script->GetType().name << "." << term.field;
    EXPECT_NEAR(*value, term.byDefault, 1e-6) << script->GetType().name << "." << term.field;
  }
}

// Build hands over the unit unchecked, and CheckTerms stops on a null one, so a kit that cannot be
// set up fails here with no further steps.
TEST_P(KitValuesTest, EachFieldTakesItsValue) {
  CheckTerms(Build(true), true);
}

// Shows that an empty list overwrites the default and does not leave it standing: 001's
// m_MaxDmgResist starts at 0.42 and must be 0 afterwards. Rows with kNoValue still expect their
// default.
TEST_P(KitValuesTest, WithoutValuesEveryReadFieldIsZero) {
  CheckTerms(Build(false), false);
}

using S = SkillType;

// To read a row, take 001's rage "fireBlightTurn", 3, 2: a fresh script holds 2, the set-up unit
// holds the rage's value 3, which is 214, and without values it holds 0. When a script comes to
// read another value or starts with another default, its row has to change with it.
const std::vector<KitTerms>& Kits() {
  // Built at the first call, so it is complete when the instantiation at the end of the file asks
  // for it during static initialisation, and it lives as long as the program.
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
      {3,
       {{S::CorePassive, "m_Dmg", 0, 0.9},
        {S::ExtraAction1, kShare, 0, 0, S::CorePassive},
        {S::Passive2, "m_Chance", kNoValue, 1},
        {S::Passive2, "m_StackRemove", kNoValue, 1},
        {S::Passive3, "m_Atk", 0, 0},
        {S::Passive4, "m_Dmg", 0, 0},
        {S::Passive4, "m_FinalDmgReduce", 1, 0.33},
        {S::Passive4, "m_FinalDmgResistReduce", 2, 0.33},
        {S::Passive4, "m_Duration", 3, 2},
        {S::ExtraAction2, kShare, 0, 0, S::Passive4},
        {S::ExtraAction2, "m_FinalDmgReduce", 1, 0.33, S::Passive4},
        {S::ExtraAction2, "m_FinalDmgResistReduce", 2, 0.33, S::Passive4},
        {S::ExtraAction2, "m_Duration", 3, 2, S::Passive4},
        {S::Rage, "m_AtkToHeal", 0, 1.2},
        {S::Rage, "m_HpCheck", 1, 0.45},
        {S::Rage, "m_ExtraTotalHeal", 2, 0.3},
        {S::SoulSkill, "m_CritDmgReduce", 0, 0.3},
        {S::SoulSkill, "m_Duration", 1, 2},
        {S::SoulSkill, "m_RageReduce", 2, 100},
        {S::Affiliation, "skillRound", kNoValue, 2}}},
      {4,
       {{S::Affiliation, "restoreRage_P", kNoValue, 1},
        {S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "stackGain", 0, 1},
        {S::CorePassive, "statusValue", 1, 0.06},
        {S::CorePassive, "maxStack", 2, 4},
        {S::CorePassive, "addMaxHpWithoutHealStatus.statusStack", 0, 0},
        {S::CorePassive, "addMaxHpWithoutHealStatus.statusValuePreLv[0]", 1, 0},
        {S::CorePassive, "addMaxHpWithoutHealStatus.addChancePreLv[0]", kNoValue, 1},
        {S::CorePassive, "addMaxHpWithoutHealStatus.freeSetting", kNoValue, 0},
        {S::Passive2, "modifierValue", 0, 0.4},
        {S::Passive3, "modifierValue", 0, 0.16},
        {S::Passive4, "gutTurn", 0, 2},
        {S::Passive4, "healMaxHp", 1, 0.25},
        {S::Rage, "extraDamageFromHpLose", kNoValue, 0.25},  // read at each cast
        {S::SoulSkill, kShare, 0, 0},
        {S::SoulSkill, "wolfSmokeDuration", 1, 2},
        {S::SoulSkill, "extraAttackCount", 2, 1},
        {S::SoulSkill, "stackCount", 3, 1}}},
      {5,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "m_DebuffChance", 0, 0.35},
        {S::CorePassive, "m_HealGetReduce", 1, 0.5},
        {S::CorePassive, "m_DebuffDuration", 2, 2},
        {S::CorePassive, "m_DebuffAction.statusTurn", 2, 0},
        {S::Passive2, "healthThreshold", 0, 0.3},
        {S::Passive2, "m_AtkToHeal", 1, 0.5},
        {S::Passive2, "maxHealCountPerTurn", 2, 3},
        {S::Passive3, "modifierValue", 0, 0.16},
        {S::Passive4, "atkBonusPerHeal", 0, 0.03},
        {S::Passive4, "maxAtkBonus", 1, 0.15},
        {S::Rage, kTermByIndex, 0, 0},
        {S::SoulSkill, "highHPStatus.statusTurn", 1, 0},
        {S::SoulSkill, "lowHPStatus.statusTurn", 3, 0}}},
      {6,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "extraMaxTenacity", 0, 2},
        {S::CorePassive, "resistChance", 1, 0.35},
        {S::CorePassive, "maxDebuffResistPerTurn", 2, 3},
        {S::Passive2, "vampAction.vampVal", 0, 0},
        {S::Passive2, "rageOnHpBelow[0]", 1, 0.6},
        {S::Passive2, "rageOnHpBelow[1]", 2, 0.4},
        {S::Passive2, "rageOnHpBelow[2]", 3, 0.2},
        {S::Passive3, "maxHpGain", 0, 0.08},
        {S::Passive4, "damagePresentage", 0, 2},
        {S::Passive4, "extraDamagePresentagePerHpLose", 1, 0.01},
        {S::Passive4, "hpLostSection", 2, 0.01},
        {S::Passive4, "m_MaxExtraDmg", 3, 1},
        {S::Passive4, "hpPerAnimation[0]", kNoValue, 0.75},
        {S::Passive4, "hpPerAnimation[1]", kNoValue, 0.5},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "damagePersentageGainPerAbsent", 1, 0.1},
        {S::SoulSkill, "m_ShieldStack", 0, 1},
        {S::SoulSkill, "m_ExtraRageGain", 1, 0.35},
        {S::SoulSkill, "m_ExtraRageGainDuration", 2, 2},
        {S::SoulSkill, "addAtlasShieldAction.statusStack", 0, 0},
        {S::SoulSkill, "m_AddRageGainRateAction.statusTurn", 2, 0}}},
      {12, {{S::SoulSkill, "decideValue", kNoValue, 0.15}}},
      {13,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "m_ExtraDmgPerDebuff", 1, 0.06},
        {S::SoulSkill, "m_RemoveBuffChance", 0, 0.4},
        {S::SoulSkill, "m_RemoveBuffTypeCount", 1, 1},
        {S::Passive2, "m_ExtraDmg", 0, 0.1},
        {S::Passive2, "m_StackCheck", 1, 3},
        {S::Passive4, "m_HpCheck", 0, 0.45},
        {S::Passive4, "m_HealAmount", 1, 0.2},
        {S::CorePassive, "m_FireblightChance", 0, 0.3},
        {S::CorePassive, "m_FireBlightStackCount", 1, 1},
        {S::CorePassive, "m_FireBlightStatusAction.statusStack", 1, 0}}},
      {100013,
       {{S::Rage, "dmgIncreasePerDebuffStack", kNoValue, 0.05},
        {S::Rage, "dmgIncreasePerDebuffType", kNoValue, 0.025}}},
      {14,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::Passive2, "m_StartRound", 0, 2},
        {S::Passive2, "m_Heal", 1, 0.1},
        {S::Passive4, "m_HpCheck", 0, 0.35},
        {S::Passive4, "m_Dmg", 1, 0.9},
        {S::SoulSkill, "m_MaxDmgTake", 0, 0.42}}},
      {15,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::CorePassive, "m_DmgBuffPerStack", 0, 0.1},
        {S::CorePassive, "m_MaxStack", 1, 5},
        {S::Passive3, "damageBuff", 0, 0.05}}},
      {16,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, "fireBlightStack", kNoValue, 1},  // the casts read the rage's and the soul skill's values
        {S::SoulSkill, "FireBlightNeedForEachFireCurse", kNoValue, 3},
        {S::SoulSkill, "fireBlightStack", kNoValue, 1},
        {S::SoulSkill, "fireCurseStack", kNoValue, 1},
        {S::Passive3, "modifierValue", 0, 0.1},
        {S::CorePassive, "damagePersentage", 1, 0.05},
        {S::CorePassive, "fireCurseStackCheck", 0, 1}}},
      {17,
       {{S::BasicAttack, kShare, 0, 0},
        {S::SoulSkill, "targetCount", 0, 3},
        {S::SoulSkill, "debuffStack", 1, 1},
        {S::SoulSkill, "debuffValue", 2, 0.05},
        {S::SoulSkill, "maxStackCount", 3, 3},
        {S::SoulSkill, "addDamageReduceStatus.statusStack", 1, 0},
        {S::SoulSkill, "addDefendReduceStatus.statusValueSetting[0]", 2, 0},
        {S::SoulSkill, "addSpeedReduceStatus.statusValueSetting[0]", 2, 0},
        {S::Passive3, "extraDebuffChance", 0, 0.1}}},
      {18,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "skillTurnActive", 0, 2},
        {S::CorePassive, "skillTurnGap", 1, 2},
        {S::Passive2, "debuffStack", 0, 1},
        {S::Passive2, "finalDamageReductionReduce", 1, 0.05},
        {S::Passive2, "rageGainReduce", 2, 0.1},
        {S::Passive2, "statusResistReduce", 3, 0.15},
        {S::Passive2, "maxStackCount", 4, 3},
        {S::Passive2, "addFinalDamageReductionReduceStatus.statusValueSetting[0]", 1, 0},
        {S::Passive2, "addRageGainReduceStatus.statusValueSetting[0]", 2, 0},
        {S::Passive2, "addStatusResistReduceStatus.statusValueSetting[0]", 3, 0},
        {S::Passive2, "addStatusResistReduceStatus.statusStack", 0, 0},
        {S::Passive3, "modifierValue", 0, 0.1},
        {S::Passive4, "maxDamageTake", 0, 0.2},
        {S::Rage, "eachDebuffDmgScale", 1, 0.1},
        {S::SoulSkill, "AddfinalDmgMod", 0, 0.5},
        {S::SoulSkill, "atkBuffDuration", 1, 2},
        {S::SoulSkill, "takeDmgMod", 2, 0.1},
        {S::SoulSkill, "addFinalDmgIncStatus.statusTurn", 1, 0}}},
      {20,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "giveChanceOnAttack", 0, 1},
        {S::CorePassive, "fireBlighStackOnAttack", 1, 1},
        {S::CorePassive, "fireBlighDurationOnAttack", 2, 2},
        {S::CorePassive, "extraDamagePerStack", 3, 0.01},
        {S::CorePassive, "maxExtraDamage", 4, 0.5},
        {S::Passive2, "fireBlightStack", 0, 5},
        {S::Passive2, "rageGain", 1, 20},
        {S::Passive2, "addFireBlightAction.statusStack", 0, 0},
        {S::Passive3, "rageGain", 0, 0.2},
        {S::Passive4, "iceBlihtStackNeed", 0, 5},
        {S::Passive4, "modifierValue", 1, 0.2},
        {S::SoulSkill, "stackMultiply", 0, 2}}},
      {21,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "_perSpeed", 0, 0.01},
        {S::CorePassive, "_targetHpBelow", 1, 0.45},
        {S::CorePassive, "_increaseDamage", 2, 0.01},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "_speedPercentage", 1, 0.08},
        {S::Passive2, "m_HpCheck", 0, 0.45},
        {S::Passive2, "m_Atk", 1, 0.4},
        {S::Passive3, "_speedIncreasePercentage", 0, 0},
        {S::Passive4, "m_RageGain", 0, 400},
        {S::SoulSkill, "_speedIncreasePercentage", 0, 0},
        {S::SoulSkill, "m_RemoveDebuffStackCount", 1, 0},
        {S::SoulSkill, "m_AddSpeedBuff.statusValueSetting[0]", 0, 0},
        {S::SoulSkill, "m_AddSpeedBuff.freeSetting", kNoValue, 1}}},
      {26,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, "soulStealAmount", kNoValue, 1},  // read at each cast
        {S::SoulSkill, "buffDuration", 0, 2},
        {S::SoulSkill, "extraDmgPerSoulCost", 1, 0.05},
        {S::Passive3, "extraAtk", 0, 0.15},
        {S::CorePassive, "giveRage", 0, 300}}},
      {28,
       {{S::BasicAttack, kShare, 0, 0},
        {S::SoulSkill, kShare, 0, 0},
        {S::CorePassive, "shieldToHpCheck", 0, 0.5},
        {S::CorePassive, "blockDuration", 1, 1},
        {S::CorePassive, "countAttackScale", 1, 0.6},  // the same value as the block's turns
        {S::CorePassive, "addBlockAction.statusTurn", 1, 0},
        {S::Passive4, "extraDmgResist", 0, 0.8},
        {S::Passive4, "deactiveRageSoulDuration", 1, 1},
        {S::Passive4, "extraDmgTaken", 2, 0.8},
        {S::Passive4, "addDeactiveRage.statusTurn", 1, 0},
        {S::Passive4, "addDeactiveSoul.statusTurn", 1, 0},
        {S::Rage, "m_HpToShield", 0, 0.15},
        {S::Rage, "m_ShieldDuration", 1, 2}}},
      {100028, {{S::BasicAttack, kShare, 0, 0}, {S::SoulSkill, kShare, 0, 0}, {S::Rage, "hpToShield", 0, 0.15}}},
      {29,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "m_PoisonChance", 0, 0.5},
        {S::CorePassive, "m_ExtraDmgPerPoison", 1, 0.25},
        {S::Passive3, "m_ExtraCritDmgResist", 0, 0.22},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "m_RemoveStackChance", 1, 0.5},
        {S::Rage, "m_MinRemoveStack", 2, 1},
        {S::Rage, "m_MaxRemoveStack", 3, 3},
        {S::SoulSkill, "m_ExtraDmgPerRemove", 0, 0.01}}},
      {100029, {{S::BasicAttack, kShare, 0, 0}, {S::SoulSkill, kShare, 0, 0}}},
      {34,
       {{S::CorePassive, "m_ThunderStackCheck", 0, 3},
        {S::CorePassive, "m_Dmg", 1, 0.4},
        {S::Passive2, "rageGainAmount", 0, 150},
        {S::Passive3, "extraDebuffChance", 0, 10},
        {S::Passive4, "m_DmgResistPerStack", 0, 0.05},
        {S::Passive4, "m_MaxDmgResist", 1, 0.25},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "m_ExtraDmgPerThunder", 1, 0.05},
        {S::Rage, "m_MaxExtraDmg", 2, 0.5},
        {S::SoulSkill, kShare, 0, 0},
        {S::SoulSkill, "m_ThunderChance", 1, 0.8},
        {S::SoulSkill, "m_MinThunderStack", 2, 1},
        {S::SoulSkill, "m_MaxThunderStack", 3, 3},
        {S::SoulSkill, "m_ThunderBlightDuration", 4, 2},
        {S::SoulSkill, "m_AddThunderBlightAction.statusTurn", 4, 0}}},
      {35,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "hitCountNeed", 0, 1},
        {S::CorePassive, "powerStackGain", 1, 1},
        {S::CorePassive, "maxPowerStack", 2, 8},
        {S::CorePassive, "powerRequired", 3, 4},
        {S::CorePassive, "powerCost", 4, 4},
        {S::CorePassive, "ampDamagePercentage", 5, 1.5},
        {S::Passive2, "m_DefCheck", 0, 400},
        {S::Passive2, "m_CritDmgBuffPerSection", 1, 0.02},
        {S::Passive2, "m_DefPerSection", 2, 100},
        {S::Passive2, "m_MaxCritDmg", 3, 0.48},
        {S::Passive3, "modifierValue", 0, 500},
        {S::Passive4, "minPowerGain", 0, 1},
        {S::Passive4, "maxPowerGain", 1, 5},
        {S::Passive4, "reduceCostChance", 2, 0.1},
        {S::Passive4, "reduceCostPersentage", kNoValue, 0.5},
        {S::Rage, "healPersentage", 1, 0.05},
        {S::Rage, "addPowerStatusAction.statusStack", 0, 0},
        {S::SoulSkill, "defGainBase", 0, 0.02},
        {S::SoulSkill, "powerStackNeed", 1, 1},
        {S::SoulSkill, "defGainPerPower", 2, 0.01},
        {S::SoulSkill, "m_TauntChance", 3, 0.4},
        {S::SoulSkill, "m_TauntDuration", 4, 2}}},
      {36,  // the basic attack sets its share at each attack
       {{S::CorePassive, "titanChaosCheck", 0, 3},
        {S::CorePassive, "HPGainOnSuccess", 1, 0.5},
        {S::CorePassive, "cannotBasicAttackTurn", 2, 2},
        {S::Passive2, "extraRagePerTitanChaos", 0, 0.25},
        {S::Passive2, "maxBuff", 1, 1.5},
        {S::Passive3, "extraATKPersentage", 0, 0.2},
        {S::Passive4, "dealDamageToColor[0].extraDamageMortifier", 0, 0},
        {S::Passive4, "dealDamageToColor[1].extraDamageMortifier", 1, 0},
        {S::Passive4, "dealDamageToColor[2].extraDamageMortifier", 2, 0},
        {S::Passive4, "dealDamageToColor[3].extraDamageMortifier", 3, 0},
        {S::Passive4, "dealDamageToColor[4].extraDamageMortifier", 4, 0},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "targetBuffCheck", 1, 2},
        {S::Rage, "extraDamage", 2, 0.25},
        {S::SoulSkill, "titanChaosStack", 0, 2}}},
      {39,  // reads no values: the rage's shares and counts are its template's
       {{S::Rage, "additionalHitPerTitanChaosStack", kNoValue, 1},
        {S::Rage, "consumeStackPerSkillActivate", kNoValue, 1},
        {S::Passive5, "advanceLevel", kNoValue, 40}}},
      {100039, {{S::BasicAttack, kShare, 0, 0}, {S::Rage, kShare, 0, 0}, {S::SoulSkill, kShare, 0, 0}}},
      {43,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "gainChiliChance", 0, 0.5},
        {S::CorePassive, "stackGain", 1, 1},
        {S::CorePassive, "m_MaxStackCount", 2, 3},
        {S::CorePassive, "rageGainOnOverflow", 3, 200},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "fireBlightChance", 1, 0.5},
        {S::Rage, "fireBlightStack", 2, 1},
        {S::Rage, "addFireBlightStatusAction.statusStack", 2, 0},
        {S::SoulSkill, "damageBuffPer", 0, 0.16},
        {S::SoulSkill, "chiliUsedCheck", 1, 3},
        {S::SoulSkill, "addDamageStatusAction.statusValueSetting[0]", 0, 0},
        {S::SoulSkill, "addDamageStatusAction.statusTurn", kNoValue, 1},
        {S::Passive2, "m_ExtraDmg", 0, 0.2},
        {S::Passive2, "m_FireBlighStackSection", 1, 1},
        {S::Passive2, "m_ExtraDmgPerSection", 2, 0.01},
        {S::Passive3, "modifierValue", 0, 0.16},
        {S::Passive4, "damageToHealPercentage", 0, 0.3},
        {S::Passive4, "extraHealPerFireBlightStack", 1, 0.01}}},
      {45,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "targetAmount", 1, 1},
        {S::CorePassive, "bountyGainOnHit", 0, 1},
        {S::CorePassive, "bountyMaxStack", 1, 12},
        {S::CorePassive, "bountyCheck", 2, 6},
        {S::CorePassive, "bountyCost", 3, 6},
        {S::CorePassive, "rageGainPerCost", 4, 200},
        {S::CorePassive, "addBountyStatusAction.statusStack", 0, 0},
        {S::Passive2, "m_CritChanceAndCritDmgPerBounty", 0, 0.05},
        {S::Passive2, "m_BuffDuration", 1, 1},
        {S::Passive2, "m_CritChanceBuffStatus.statusValueSetting[0]", 0, 0},
        {S::Passive2, "m_CritDmgBuffStatus.statusValueSetting[0]", 0, 0},
        {S::Passive2, "m_CritChanceBuffStatus.statusTurn", 1, 0},
        {S::Passive2, "m_CritDmgBuffStatus.statusTurn", 1, 0},
        {S::Passive3, "modifierValue", 0, 0.16},
        {S::Passive4, "resistanceChance", 0, 0.25},
        {S::SoulSkill, "minBountyGain", 0, 1},
        {S::SoulSkill, "maxBountyGain", 1, 8},
        {S::SoulSkill, "shieldGain", 2, 0.2},
        {S::SoulSkill, "shieldDurationTurn", 3, 3},
        {S::SoulSkill, "addShieldStatusAction.statusTurn", 3, 0}}},
      {47,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "m_AtkBuffPerRecover", 0, 0.06},
        {S::CorePassive, "m_MaxAtkBuffPerRecover", 1, 0.3},
        {S::Passive1, "atkIncrease", 0, 0.06},
        {S::Passive1, "maxAtkIncrease", 1, 0.3},
        {S::Passive4, "m_DispellChance", 0, 0.33},
        {S::Passive4, "m_MaxDispellPerTurn", 1, 1}}},
      {54,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "m_TearChance", 0, 0.3},
        {S::CorePassive, "m_TearStack", 1, 1},
        {S::CorePassive, "m_TearDuration", 2, 2},
        {S::CorePassive, "m_AddTearAction.statusStack", 1, 0},
        {S::CorePassive, "m_AddTearAction.statusTurn", 2, 0},
        {S::Passive2, "_perSpeed", 0, 0.01},
        {S::Passive2, "_targetHpBelow", 1, 0.45},
        {S::Passive2, "_increaseDamage", 2, 0.01},
        {S::Passive4, "m_StackPerBreak", 0, 1},
        {S::Passive4, "m_MaxStack", 1, 10},
        {S::Passive4, "m_Dmg", 2, 0.9},
        {S::ExtraAction1, kShare, 2, 0, S::Passive4},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "m_ExtraDmgChance", 1, 0.33},
        {S::Rage, "m_ExtraDmgPerTrigger", 2, 1},
        {S::Rage, "m_MaxExtraDmgCount", 3, 2},
        {S::SoulSkill, "m_DebuffChance", 0, 1},
        {S::SoulSkill, "m_CritChanceReduce", 1, 0.2},
        {S::SoulSkill, "m_CritDmgReduce", 2, 0.3},
        {S::SoulSkill, "m_DebuffDuration", 3, 2},
        {S::SoulSkill, "m_AddReduceCritChanceAction.statusValueSetting[0]", 1, 0},
        {S::SoulSkill, "m_AddReduceCritDmgAction.statusValueSetting[0]", 2, 0},
        {S::SoulSkill, "m_AddReduceCritChanceAction.statusTurn", 3, 0},
        {S::SoulSkill, "m_AddReduceCritDmgAction.statusTurn", 3, 0}}},
      {55, {{S::BasicAttack, kShare, 0, 0}}},
      {63,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "m_TriggerRoundGap", 0, 3},
        {S::CorePassive, "maxHpToShieldRatio", 1, 0.3},
        {S::CorePassive, "statusTurnDuration", 2, 3},
        {S::CorePassive, "addShieldStatusBaseAction.statusTurn", 2, 0},
        {S::Passive2, "shieldToHeaRatio", 0, 0.3},
        {S::Passive4, "gainShieldChance", 0, 1},
        {S::Passive4, "dmgToShieldRatio", 1, 0.5},
        {S::Passive4, "shieldDuration", 2, 1},
        {S::Passive4, "addShieldStatusBaseAction.statusTurn", 2, 0},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "shieldToDamageRatio", 1, 0.1},
        {S::SoulSkill, kShare, 0, 0},
        {S::SoulSkill, "rageGainReducePercentage", 1, 0.5},
        {S::SoulSkill, "rageGainReduceDuration", 2, 2},
        {S::SoulSkill, "addRageGainReduceStatusBaseAction.statusValueSetting[0]", 1, 0},
        {S::SoulSkill, "addRageGainReduceStatusBaseAction.statusTurn", 2, 0}}},
      {100071,
       {{S::SoulSkill, kShare, 0, 0},
        {S::CorePassive, "m_Duration", 0, 99},
        {S::CorePassive, "m_AddNoRageAction.statusTurn", 0, 0},
        {S::Passive4, "m_HpCheck", 0, 0.35},
        {S::Passive4, "m_TriggerRound", 1, 9}}},
      {77,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "atkToHealRatio", 0, 0.75},
        {S::CorePassive, "removeDebuffChance", 1, 0.33},
        {S::CorePassive, "removeDebuffCount", 2, 1},
        {S::ExtraAction1, "atkToHealRatio", kNoValue, 0.4},  // the core passive's, copied at each cast
        {S::Passive2, "hpCheck", 0, 0.5},
        {S::Passive2, "maxTriggerPerTeammate", 1, 1},
        {S::Passive3, "modifierValue", 0, 0.25},
        {S::Passive4, "thunderBlightCheck", 0, 5},
        {S::Passive4, "debuffHealAmount", 1, 0.25},
        {S::Passive4, "takeMoreDamage", 2, 0.2},
        {S::SoulSkill, "atkToHealRatio", 0, 0.4}}},
      {78,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "giveIceBlightChance", 0, 1},
        {S::CorePassive, "giveIceBlightStack", 1, 1},
        {S::CorePassive, "giveIceBlightTurn", 2, 2},
        {S::CorePassive, "extraDamagePerStack", 3, 0.01},
        {S::CorePassive, "maxExtraDamage", 4, 0.5},
        {S::CorePassive, "giveIceBlightAction.statusStack", 1, 0},
        {S::CorePassive, "giveIceBlightAction.statusTurn", 2, 0},
        {S::Passive2, "extraAttackCount", 0, 1},
        {S::Passive3, "modifierValue", 0, 0.25},
        {S::Passive4, "stackCheck", 0, 1},
        {S::SoulSkill, "hitCount", 0, 3},
        {S::SoulSkill, kShare, 1, 0},
        {S::SoulSkill, "rageReduce", 2, 200}}},
      {79,  // the soul skill's shield is value 0 times the attack at set-up
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "extraMaxTenacity", 0, 2},
        {S::Passive2, "faintChance", 0, 0.33},
        {S::Passive3, "modifierValue", 0, 0.3},
        {S::Passive4, "modifierValue", 0, 0.2},
        {S::SoulSkill, "atkToArmorRatio", 0, 1.1}}},
      {84,  // reads no values
       {{S::CorePassive, "startRound", kNoValue, 2},
        {S::CorePassive, "repeatTurn", kNoValue, 3},
        {S::Passive2, "gainAtkAllyDefeat", kNoValue, 0.12},
        {S::Passive4, "reduceDmgFormTaunt", kNoValue, 0.4}}},
      {106,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::SoulSkill, "extraDamage", 0, 0.08},
        {S::SoulSkill, "addStatusAction.statusValueSetting[0]", 0, 0},
        {S::CorePassive, "m_DmgCount", 0, 15},
        {S::CorePassive, "m_Dmg", 1, 2.6},
        {S::CorePassive, "m_DmgResist", 2, 0.5}}},
      {100106, {{S::Passive4, "extraMaxTenacity", kNoValue, 8}}},     // its attacks keep their template shares
      {120, {{S::Passive4, "bonusChancePerStatus", kNoValue, 0.1}}},  // its other two come from per-level lists
      {124,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::Rage, "extraDamageToTenEx", 1, 0.4},
        {S::SoulSkill, "gainRage", 0, 1000},
        {S::Passive2, "extraAttackChance", 0, 0.3},
        {S::Passive2, "maxCastPerTurn", 1, 2},
        {S::Passive2, "extraAttackDmg", 2, 2.4},
        {S::Passive3, "resist", 0, 0.24},
        {S::Passive4, "hpSection", 0, 0.01},
        {S::Passive4, "bloodSuckPerSection", 1, 0.005},
        {S::Passive4, "maxBloodSuck", 2, 0.25},
        {S::CorePassive, "extraDamagePerStack", 0, 0.025},
        {S::CorePassive, "maxExtraDmg", 1, 0.15}}},
      {125,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::CorePassive, "targetSpeed", 0, 180},
        {S::CorePassive, "finalDmgGainSection", 1, 0.01},
        {S::CorePassive, "finalDmgGainPerPercentage", 2, 0.01},
        {S::SoulSkill, "gainSpeed", 0, 0.05},
        {S::Passive2, "rageGain", 0, 125},
        {S::Passive3, "speedGain", 0, 0.04},
        {S::Passive4, "chargeStackGainPerTenBreak", 0, 1},
        {S::Passive4, "maxChargeStacks", 1, 8},
        {S::Passive4, "extraAtkDmg", 2, 0.7},
        {S::Passive4, "addChargeAction.statusStack", 0, 0}}},
      {127,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::SoulSkill, kShare, 0, 0},
        {S::SoulSkill, "gainRageReduce", 1, 0.6},
        {S::SoulSkill, "statusTurn", 2, 2},
        {S::CorePassive, "rageReduce", 0, 400},
        {S::Passive2, "rageGain", 0, 200},
        {S::Passive3, "critChanceContant", 0, 0.24},
        {S::Passive4, "silenceChance", 0, 0.3},
        {S::Passive4, "silenceDuration", 1, 2},
        {S::Passive4, "addSilenceAction.statusTurn", 1, 0}}},
      {149,
       {{S::BasicAttack, kShare, 0, 0},
        {S::CorePassive, "m_HpLoseOnTenBreak", 0, 0.35},
        {S::Passive2, "m_ExtraDmgPerSoul", 0, 0.05},
        {S::Passive2, "m_MaxExtraDmg", 1, 5},
        {S::Passive3, "m_DefBuff", 0, 0.1}}},
      {158,
       {{S::BasicAttack, kShare, 0, 0},
        {S::Rage, kShare, 0, 0},
        {S::SoulSkill, kShare, 0, 0},
        {S::SoulSkill, "m_RemoveSoulChance", 1, 0.25},
        {S::SoulSkill, "m_SoulRemoveCount", 2, 1},
        {S::SoulSkill, "m_ExtraDmg", 3, 0.4},
        {S::CorePassive, "dodgeChance", 0, 0.05},
        {S::CorePassive, "addDodgeAction.statusValueSetting[0]", 0, 0},
        {S::Passive2, "critRateGain", 0, 0.08},
        {S::Passive2, "maxCritRateGain", 1, 0.4},
        {S::Passive2, "rageGain", 2, 100},
        {S::Passive3, "_modifierValue", 0, 0},
        {S::Passive4, "extraDmg", 0, 0.2}}},
      {100158, {{S::BasicAttack, kShare, 0, 0}, {S::Rage, kShare, 0, 0}, {S::SoulSkill, kShare, 0, 0}}},
  };
  return kits;
}

// The slot of a skill id is its third part: a slot's name in any letter case, or the slot's number.
class SlotNameTest : public KitBattle {};

// Each spelling is written into the record's second skill, and the set-up unit is then asked for
// its rage. The id "char_001_rage" has the parts "char", "001" and "rage"; only the last one
// changes here.
TEST_F(SlotNameTest, ASkillIdNamesItsSlotInAnyCaseOrByNumber) {
  for (const std::string slot : {"Rage", "rage", "RAGE", "1"}) {
    // Adds the spelling to the message of any failure in this pass, since the checks themselves
    // look the same for all four.
    SCOPED_TRACE(slot);
    MakeKitBattle();
    KitCharacter(1, 1000, 100, 0, 100, {S::BasicAttack, S::Rage});
    // Entry 1 is the rage because the slots were given in the order basic attack, rage. The id has
    // to be replaced after KitCharacter has made the record and before SetUpBattle builds the unit
    // from it.
    statics.at("Char_1")->skill.at(1).skillId = "char_001_" + slot;
    Character(90, 1000, 10, 0, 10);
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(90), 0}})});
    CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit->GetActiveSkill(S::Rage), nullptr);
    // Clears the world so that the next pass begins its battle without the objects of this one.
    engine::World::Main().Clear();
  }
  // A third part that is no slot at all fails the unit's set-up.
  MakeKitBattle();
  // The same character as in the loop, so the only difference from the passing cases is the word
  // in the id. The whole unit is expected to be missing, not just its rage, although its basic
  // attack still has a proper id.
  KitCharacter(1, 1000, 100, 0, 100, {S::BasicAttack, S::Rage});
  statics.at("Char_1")->skill.at(1).skillId = "char_001_Rush";
  Character(90, 1000, 10, 0, 10);
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(90), 0}})});
  EXPECT_EQ(Unit(director->playerTeam.Get(), 0), nullptr) << "a unit whose skill names no slot is not set up";
  engine::World::Main().Clear();
}

// Runs the three value tests once for each kit, under names ending in the kit's number such as
// "EachFieldTakesItsValue/Char100013". A row that is wrong therefore fails its own kit and leaves
// the results of the others readable.
INSTANTIATE_TEST_SUITE_P(Kits, KitValuesTest, ::testing::ValuesIn(Kits()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
}  // namespace kit_test
