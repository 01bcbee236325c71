// Rules of single kits that a battle shows only by their numbers: 016's conversion of Fireblight into
// Fire Curses, 013's passives riding on its attacks, 003's light over the enemy side, 005's heal of
// attack and maximum HP, and the damage shares that sit on templates and follow the skill's level.
#include <cmath>
#include <fstream>
#include <sstream>

#include "KitBattle.h"
#include "app/assets/AssetManager.h"
#include "battle/characters/char_003/char_003.h"
#include "battle/characters/char_004/char_004.h"
#include "battle/characters/char_013/char_013.h"
#include "battle/characters/char_014/char_014.h"
#include "battle/characters/char_016/char_016.h"
#include "battle/characters/char_017/char_017.h"
#include "battle/characters/char_018/char_018.h"
#include "battle/engine/effects/VFXManager.h"
#include "platform/base/Format.h"

namespace kit_test {
namespace {

class KitRulesTest : public KitBesideAllyBattle {};

// Fireblight statuses (stacks each) on an enemy, and what the soul skill leaves of them with N = 3.
struct Conversion {
  std::vector<int> before;
  std::vector<int> after;  // the stacks left on each status, 0 for one removed
  int curses;
};

TEST_F(KitRulesTest, SixteensSoulSkillTurnsEveryThreeFireblightIntoACurseCountingAfreshAfterEach) {
  Build(16, {SkillType::BasicAttack, SkillType::SoulSkill},
        {{SkillType::SoulSkill, {.all = {1, 3, 1}, .byLevel = {}}}});
  auto* soul = Script<char_016_soulSkill>(hero, SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->FireBlightNeedForEachFireCurse, 3);
  soul->addFireBlightStatusAction->addChance = 0;  // no fresh Fireblight, so the leftovers can be counted
  const std::vector<Conversion> cases = {{{3}, {0}, 1},
                                         {{5}, {2}, 1},
                                         {{2}, {2}, 0},
                                         {{2, 2}, {0, 1}, 1},
                                         // After a curse the count starts again with the next status: the two stacks
                                         // left of the first are not added to the next status's two.
                                         {{5, 2}, {2, 2}, 1},
                                         {{3, 3}, {0, 0}, 2},
                                         {{1, 1, 1, 4}, {0, 0, 0, 1}, 2}};
  for (const Conversion& each : cases) {
    foe->RemoveAllStatus(StatusType::Debuff);
    std::vector<QvStatusBase*> blights;
    for (int stacks : each.before)
      blights.push_back(GiveStatus(foe, StatusEnum::Fireblight, stacks, StatusType::Debuff, 99));
    UnitList none;
    soul->OnSkillEnd(soul, none);
    std::string label;
    for (int stacks : each.before) label += std::to_string(stacks) + " ";
    EXPECT_EQ(kit::StackSum(foe, StatusEnum::FireCurse), each.curses) << label;
    for (size_t i = 0; i < blights.size(); ++i) {
      const int left = blights[i]->IsRemoved() ? 0 : blights[i]->stackCount;
      EXPECT_EQ(left, each.after[i]) << label << "status " << i;
    }
  }
}

TEST_F(KitRulesTest, ThirteensPassivesLayTheirStatusesAfterItsBasicAttack) {
  Build(13, {SkillType::BasicAttack, SkillType::Passive1, SkillType::Passive3});
  Script<char_013_passive1>(hero, SkillType::Passive1)->addFireblightAction->addChance = 1;
  Script<char_013_passive3>(hero, SkillType::Passive3)->addFireblightAction->addChance = 1;
  auto struck = [&](StatusEnum kind) {
    for (int slot : {0, 1}) {
      if (kit::Holds(Unit(director->enemyTeam.Get(), slot), kind)) return true;
    }
    return false;
  };
  ASSERT_TRUE(StepUntil([&] { return struck(StatusEnum::Fireblight); }, 30)) << "passive 1 rides on the basic attack";
  EXPECT_TRUE(struck(StatusEnum::Poison)) << "and passive 3 too";
}

TEST_F(KitRulesTest, ThreesLightStandsWhileItsDebuffLastsAndClosesWithTheLast) {
  Build(3, {SkillType::BasicAttack, SkillType::SoulSkill},
        {{SkillType::SoulSkill, {.all = {0.3f, 2, 100}, .byLevel = {}}}});
  // The effects as the game makes them: the shipped templates at their asset paths.
  BattleAssets::Effect() = [](engine::Node* parent, const std::string& path) -> engine::Node* {
    const std::string address = AssetManager::ContentAddress(path);
    if (!parent || !engine::Assets::Main().Has(address)) return nullptr;
    auto found = engine::Template::Find(address);
    return found ? found->Instantiate(parent) : nullptr;
  };
  auto* soul = Script<char_003_soulSkill>(hero, SkillType::SoulSkill);
  hero->AddSoulValue(soul->cost);
  ASSERT_TRUE(StepUntil([&] { return soul->m_LightVFX.Get() != nullptr; }, 30)) << "the soul skill raises the light";
  engine::Node* light = soul->m_LightVFX.Get();
  ASSERT_NE(light->GetComponent<Skill4_003_VFXController>(), nullptr) << "the light's template carries its controller";
  CharacterUnitBase* other = Unit(director->enemyTeam.Get(), 1);
  ASSERT_TRUE(kit::Holds(foe, StatusEnum::ReduceCritDmg));
  ASSERT_TRUE(kit::Holds(other, StatusEnum::ReduceCritDmg));
  foe->RemoveAllStatus(StatusEnum::ReduceCritDmg);
  Step(3);
  EXPECT_TRUE(light->ActiveSelf()) << "one enemy still holds the debuff";
  other->RemoveAllStatus(StatusEnum::ReduceCritDmg);
  EXPECT_TRUE(StepUntil([&] { return !light->ActiveSelf(); }, 2)) << "the last debuff gone, the light closes";
  EXPECT_EQ(soul->m_LightVFX.Get(), nullptr);
}

TEST_F(KitRulesTest, FivesRageHealsByAttackAndByTheHealedUnitsMaximumHp) {
  Build(5, {SkillType::BasicAttack, SkillType::Rage}, {{SkillType::Rage, {.all = {1.0f, 0.08f}, .byLevel = {}}}});
  ally->SetCurrentHP(50000, false);
  const float attack = hero->GetAttack();
  hero->AddRageValue(1000, true);
  ASSERT_TRUE(StepUntil([&] { return ally->hp() > 50000 + attack; }, 30)) << "the rage heals the ally";
  EXPECT_NEAR(ally->hp() - 50000, attack * 1.0f + ally->GetHpMax() * 0.08f, 60);
}

// 010's chain reads no tuning values: its damage share is its template's, whatever values the skill has.
TEST_F(KitRulesTest, TensChainKeepsItsTemplateShare) {
  Build(10, {SkillType::BasicAttack, SkillType::Rage}, {{SkillType::Rage, {.all = {9.0f}, .byLevel = {}}}});
  QvActiveSkill* chain = hero->GetActiveSkill(SkillType::Rage);
  ASSERT_NE(chain, nullptr);
  ASSERT_FALSE(chain->valueBases.empty());
  EXPECT_FLOAT_EQ(chain->valueBases.front()->percentage, 2.2f);
}

// While a 017 stands beside it, 018 takes at most its limit in a round: a hit takes what is left of the
// limit, the next takes nothing, and the count starts again the next round; alone it takes every hit whole.
TEST_F(KitRulesTest, EighteenTakesAtMostItsLimitInARoundWhileItsBroodLives) {
  MakeKitBattle();
  KitCharacter(18, 10000, 100, 0, 100, {SkillType::BasicAttack, SkillType::Passive4},
               {{SkillType::Passive4, {.all = {0.2f}, .byLevel = {}}}});
  Character(17, 2000, 10, 0, 10);
  Character(90, 100000, 10, 0, 10);
  SetUpBattle(Side({{Enemy(18), 0}, {Enemy(17), 1}}), {Side({{Enemy(90), 0}})});
  director->InitNewGame();
  ASSERT_TRUE(StepUntil([&] { return Unit(director->enemyTeam.Get(), 0) != nullptr; }));
  hero = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* brood = Unit(director->playerTeam.Get(), 1);
  foe = Unit(director->enemyTeam.Get(), 0);
  auto* limit = Script<char_018_passive4>(hero, SkillType::Passive4);
  ASSERT_NE(limit, nullptr);
  ASSERT_TRUE(limit->IsTeammateHasSlime());
  const float cap = 0.2f * hero->GetHpMax();
  auto taken = [&](float damage) {
    const float before = hero->hp();
    Hit(foe, hero, damage);
    return before - hero->hp();
  };
  limit->OnStartRound();
  EXPECT_NEAR(taken(cap * 0.75f), cap * 0.75f, 1) << "below the limit a hit passes";
  EXPECT_NEAR(taken(cap * 0.75f), cap * 0.25f, 1) << "the hit that crosses the limit takes what was left";
  EXPECT_NEAR(taken(cap * 0.5f), 0, 1) << "past the limit nothing more this round";
  limit->OnStartRound();
  EXPECT_NEAR(taken(cap * 0.5f), cap * 0.5f, 1) << "a new round, a new limit";
  Hit(foe, brood, 1e9);
  ASSERT_FALSE(limit->IsTeammateHasSlime());
  hero->SetCurrentHP(hero->GetHpMax(), false);
  limit->OnStartRound();
  EXPECT_NEAR(taken(cap * 1.5f), cap * 1.5f, 1) << "without its brood every hit lands whole";
}

// A kit names its effects by their section ("spawn"); the effect is the character's "VFX_NNN_spawn", as the
// effect manager names skill effects. Every effect section of these kits' templates is one the game has.
TEST_F(KitRulesTest, EveryEffectAKitNamesIsOneTheGameHas) {
  Build(17, {SkillType::BasicAttack, SkillType::CorePassive});
  auto* core = Script<char_017_CorePassive>(hero, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  BattleAssets::Effect() = [](engine::Node* parent, const std::string& path) -> engine::Node* {
    const std::string address = AssetManager::ContentAddress(path);
    if (!parent || !engine::Assets::Main().Has(address)) return nullptr;
    auto found = engine::Template::Find(address);
    return found ? found->Instantiate(parent) : nullptr;
  };
  core->PlaySpawnVFX();
  EXPECT_NE(core->spawnVFXObject.Get(), nullptr) << "the brood's spawn effect";
  core->PlayEatenVFX();
  EXPECT_NE(core->eatenVFXObject.Get(), nullptr) << "the brood's eaten effect";
  const std::pair<const char*, const char*> sections[] = {{"003", "affiliation"}, {"004", "wolfsmoke"},
                                                          {"010", "skill1.1"},    {"010", "skill1.4_hit"},
                                                          {"017", "spawn"},       {"018", "idle"}};
  for (const auto& [number, section] : sections) {
    const std::string path =
        engine::Format(VFXManager::characterSkillVFXPath, number, std::string("VFX_") + number + "_" + section);
    EXPECT_TRUE(engine::Assets::Main().Has(AssetManager::ContentAddress(path))) << path;
  }
}

// 004's wolf smoke as the game shows it: after its delay one spread of smoke runs to each target, one
// after another (two targets, two of its five spreads), and then they all go.
TEST_F(KitRulesTest, FoursWolfSmokeRunsOneSpreadToEachTarget) {
  MakeKitBattle();
  // The effects as the game makes them (the soul skill makes its effect in advance at its set-up).
  BattleAssets::Effect() = [](engine::Node* parent, const std::string& path) -> engine::Node* {
    const std::string address = AssetManager::ContentAddress(path);
    if (!parent || !engine::Assets::Main().Has(address)) return nullptr;
    auto found = engine::Template::Find(address);
    return found ? found->Instantiate(parent) : nullptr;
  };
  KitCharacter(4, 10000, 100, 0, 100, {SkillType::BasicAttack, SkillType::SoulSkill});
  Character(90, 100000, 10, 0, 10);
  SetUpBattle(Side({{Enemy(4), 0}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}})});
  director->InitNewGame();
  ASSERT_TRUE(StepUntil([&] { return Unit(director->enemyTeam.Get(), 1) != nullptr; }));
  hero = Unit(director->playerTeam.Get(), 0);
  foe = Unit(director->enemyTeam.Get(), 0);
  QvActiveSkill* soul = hero->GetActiveSkill(SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  engine::Node* smoke = nullptr;
  kit::SpawnSkillEffect(*soul, "wolfsmoke", true, hero->GetNode(), [&smoke](engine::Node* made) { smoke = made; });
  ASSERT_NE(smoke, nullptr) << "made at once: its template is at hand";
  auto* control = smoke->GetComponent<Char004RageVFXCtrl>();
  ASSERT_NE(control, nullptr) << "the smoke carries its controller";
  ASSERT_EQ(control->spreadEffect.size(), 5u);
  // Each spread reaches its target's centre point, not its feet.
  engine::Node* centre = foe->GetNode()->AddChild("Center");
  foe->centerPoint = centre;
  centre->localPosition = {0, 1.5f, 0};
  control->VFXSetup({foe, Unit(director->enemyTeam.Get(), 1)});
  const engine::Vector3 from = control->explosionCenter->WorldPosition();
  const engine::Vector3 to = centre->WorldPosition();
  EXPECT_NEAR(control->spreadEffect[0]->localScale.x, std::hypot(to.x - from.x, to.y - from.y), 1e-3);
  auto shown = [&] {
    int count = 0;
    for (const auto& spread : control->spreadEffect) count += spread && spread->ActiveSelf() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(shown(), 0) << "nothing before the delay";
  ASSERT_TRUE(StepUntil([&] { return shown() == 2; }, 2)) << "a spread to each of the two targets";
  Step(30);
  EXPECT_EQ(shown(), 2) << "never a third";
  EXPECT_TRUE(StepUntil([&] { return shown() == 0; }, 2)) << "and then they go";
}

// Damage shares that no script writes: the framework's skills of the variants and three kit skills keep
// theirs on their templates, one per level; and 014's hardening passives keep theirs in their own lists.
// At every level the battle uses the number the roster (and so the skill's description) gives.
struct HeldShare {
  int number;
  SkillType slot;
};

class HeldShareTest : public KitBattle, public ::testing::WithParamInterface<std::tuple<HeldShare, int>> {};

TEST_P(HeldShareTest, TheTemplateShareIsTheRostersAtTheLevel) {
  const auto [held, level] = GetParam();
  MakeKitBattle(level);
  std::ifstream file(engine::Assets::DefaultFolder() / "tables" / "CharacterStatic.json");
  std::stringstream text;
  text << file.rdbuf();
  for (auto& record : engine::FromJson<std::vector<Ulmar::Korvex::StaticData::CharacterStaticData>>(text.str())) {
    auto shared = std::make_shared<Ulmar::Korvex::StaticData::CharacterStaticData>(record);
    statics[record.characterId] = shared;
    for (const auto& skill : shared->skill) specs[skill.skillId] = {};
  }
  Character(90, 3000, 60, 20, 95);
  auto model = Enemy(held.number);
  SkillLevels(*model, level);
  SetUpBattle(Side({{model, 0}}), {Side({{Enemy(90), 0}})});
  CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
  ASSERT_NE(unit, nullptr);
  float shipped = -1;
  for (const auto& skill : statics.at("Char_" + std::to_string(held.number))->skill) {
    if (!skill.skillId.ends_with("_" + EnumText(held.slot))) continue;
    for (const auto& entry : skill.lvUpRequirement) {
      if (entry.toLv == level && !entry.skillVals.empty()) shipped = entry.skillVals.front();
    }
  }
  ASSERT_GE(shipped, 0) << "the roster lists a share for the skill";
  float used = -1;
  if (auto* hardening = Script<KitRoundHardening>(unit, held.slot)) {
    used = hardening->dmgReducePerStack;
  } else if (QvActiveSkill* skill = unit->GetActiveSkill(held.slot); skill && !skill->valueBases.empty()) {
    EXPECT_EQ(skill->skillLevel(), level);
    used = skill->valueBases.front()->percentage;
  }
  EXPECT_NEAR(used, shipped, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Kits, HeldShareTest,
    ::testing::Combine(::testing::Values(HeldShare{10, SkillType::Rage}, HeldShare{12, SkillType::Rage},
                                         HeldShare{14, SkillType::Passive1}, HeldShare{14, SkillType::Passive3},
                                         HeldShare{15, SkillType::SoulSkill}, HeldShare{100010, SkillType::BasicAttack},
                                         HeldShare{100010, SkillType::Rage}, HeldShare{100010, SkillType::SoulSkill},
                                         HeldShare{100013, SkillType::BasicAttack}, HeldShare{100013, SkillType::Rage},
                                         HeldShare{100013, SkillType::SoulSkill},
                                         HeldShare{100023, SkillType::BasicAttack}),
                       ::testing::Values(1, 4, 6, 7)),
    [](const auto& info) {
      const HeldShare held = std::get<0>(info.param);
      return "Char" + std::to_string(held.number) + EnumText(held.slot) + "Level" +
             std::to_string(std::get<1>(info.param));
    });

}  // namespace
}  // namespace kit_test
