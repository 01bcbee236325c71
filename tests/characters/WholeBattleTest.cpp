// The kits' defining rules by their numbers in whole battles: shipped tables and templates, both sides
// fighting on auto at double speed until the battle ends, with a listener writing down what happened.
// 18 summons 17s that share their HP and are devoured; 3, 17 and 20 make one last cast at 0 HP and then
// die; 1 and 16 set enemies alight and 16's curses burst when it dies; 4 survives one killing blow and
// heals; and a skill's level sets the numbers of its first cast.
#include <fstream>
#include <sstream>

#include "BattleWatch.h"
#include "KitBattle.h"
#include "battle/characters/char_016/char_016.h"
#include "battle/characters/common/Kit.h"

namespace kit_test {
namespace {

using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
using Model = std::shared_ptr<Data::CharacterBaseData>;
using Who = BattleWatch::Who;

class WholeBattleTest : public KitBattle {
 protected:
  // The shipped roster in the pool and the fixture, and a plain fighter (character 90) of the given make.
  void Roster(int seed, float dummyHp, float dummyAtk, float dummySpd = 95) {
    MakeKitBattle(seed);
    std::ifstream file(engine::Assets::DefaultFolder() / "tables" / "CharacterStatic.json");
    std::stringstream text;
    text << file.rdbuf();
    Ulmar::Korvex::StaticData::TitleDataTexts tables;
    tables.insert_or_assign(PC::TitleDataType::CharacterStatic, text.str());
    pool->SetTitleData(tables);
    for (auto& record : engine::FromJson<std::vector<CharacterStaticData>>(text.str())) {
      auto shared = std::make_shared<CharacterStaticData>(record);
      statics[record.characterId] = shared;
      for (const auto& skill : shared->skill) specs[skill.skillId] = {};
    }
    Character(90, dummyHp, dummyAtk, 0, dummySpd);
  }

  // A kit character at a skill level.
  Model Kit(int number, int level = 1) {
    auto model = Enemy(number);
    SkillLevels(*model, level);
    return model;
  }

  // Sets the battle up and starts listening; the player's units as the records will name them.
  void Prepare(std::shared_ptr<Data::BattleTeamData> mine, std::shared_ptr<Data::BattleTeamData> theirs) {
    SetUpBattle(std::move(mine), {std::move(theirs)});
    watch = scene->AddRoot("Watch")->AddComponent<BattleWatch>();
    watch->Watch(director);
    for (int slot = 0; slot < 6; ++slot) players[slot] = BattleWatch::Of(Unit(director->playerTeam.Get(), slot));
  }

  // Plays the battle to its end on auto at double speed; false when it does not end.
  bool Fight(double seconds = 1200) {
    director->autoMode = true;
    director->SetTimeScale(2);
    director->InitNewGame();
    return RunToEnd(seconds);
  }

  // Whether the unit cast a skill of the slot while at 0 HP, and died once.
  bool LastCastThenDeath(const Who& unit, SkillType slot) const {
    const bool cast = std::any_of(watch->casts.begin(), watch->casts.end(), [&](const BattleWatch::Cast& c) {
      return c.caster == unit && c.slot == slot && c.casterAtZeroHp;
    });
    return cast && watch->Deaths(unit) == 1;
  }

  // The shipped value `index` that a skill level reads through its value terms; `byKey` false: the one filed
  // under the level itself (the per-level shares of templates).
  float Shipped(int number, SkillType slot, int level, size_t index, bool byKey = true) const {
    for (const auto& skill : statics.at("Char_" + std::to_string(number))->skill) {
      if (!skill.skillId.ends_with("_" + EnumText(slot))) continue;
      const int key = byKey ? ValueKey(level, skill.lvUpRequirement.size()) : level;
      for (const auto& entry : skill.lvUpRequirement) {
        if (entry.toLv == key && index < entry.skillVals.size()) return entry.skillVals[index];
      }
    }
    return -1;
  }

  BattleWatch* watch = nullptr;
  Who players[6];
};

TEST_F(WholeBattleTest, EighteenSummonsSeventeensThatShareTheirHpAndAreDevoured) {
  Roster(3, 40000, 40);
  // The summoner stands in the middle of the front line, so positions 0 and 2 are free for the brood.
  Prepare(Side({{Kit(18), 1}}), Side({{Enemy(90), 0}, {Enemy(90), 1}, {Enemy(90), 2}}));
  const Who summoner = players[1];
  ASSERT_EQ(summoner.number, 18);
  int sharedChecks = 0;
  bool unequal = false;
  watch->onRoundStart = [&] {
    std::vector<float> brood;
    for (int slot : {0, 2}) {
      CharacterUnitBase* unit = Unit(director->playerTeam.Get(), slot);
      if (unit && unit->NumberID() == 17 && !unit->IsDead()) brood.push_back(unit->hp());
    }
    if (brood.size() < 2) return;
    ++sharedChecks;
    unequal |= std::abs(brood[0] - brood[1]) > 0.5f;
  };
  ASSERT_TRUE(Fight()) << "the battle ends";

  const bool summoned = std::any_of(watch->casts.begin(), watch->casts.end(), [&](const BattleWatch::Cast& c) {
    return c.caster == summoner && c.slot == SkillType::ExtraAction1;
  });
  EXPECT_TRUE(summoned) << "the core passive calls the summon";
  EXPECT_GT(sharedChecks, 0) << "two 17s stood side by side at a round start";
  EXPECT_FALSE(unequal) << "each round end left the brood with one HP";
  const bool broodHit = std::any_of(watch->hits.begin(), watch->hits.end(), [](const BattleWatch::HitDone& hit) {
    return hit.target.number == 17 && hit.target.playerSide && hit.dealt > 0;
  });
  EXPECT_TRUE(broodHit) << "the enemies struck the brood, so there was HP to share";
  const bool broodCast = std::any_of(watch->casts.begin(), watch->casts.end(), [](const BattleWatch::Cast& c) {
    return c.caster.number == 17 && c.slot == SkillType::SoulSkill;
  });
  EXPECT_TRUE(broodCast) << "the brood casts its dust before it is eaten";
  int devoured = 0;
  for (const auto& fall : watch->falls) {
    if (fall.death && fall.unit.number == 17 && fall.castingOwner == summoner &&
        fall.castingSlot == SkillType::SoulSkill)
      ++devoured;
  }
  EXPECT_GT(devoured, 0) << "the soul skill devours the brood at its end";
  const bool fed = std::any_of(watch->statuses.begin(), watch->statuses.end(), [&](const auto& s) {
    return s.holder == summoner && s.kind == StatusEnum::FinalDmgIncrease;
  });
  EXPECT_TRUE(fed) << "and the summoner feeds on it";
}

struct LastStand {
  int number;
  SkillType lastCast;
};

class LastStandBattleTest : public WholeBattleTest, public ::testing::WithParamInterface<LastStand> {};

TEST_P(LastStandBattleTest, TheKitMakesOneLastCastAtZeroHpAndThenDies) {
  const LastStand kit = GetParam();
  Roster(5, 60000, 400, 120);
  Character(91, 30000, 10, 0, 10);  // a slow ally that outlives the kit
  Prepare(Side({{Kit(kit.number), 0}, {Enemy(91), 1}}), Side({{Enemy(90), 0}, {Enemy(90), 1}}));
  const Who unit = players[0];
  ASSERT_EQ(unit.number, kit.number);
  ASSERT_TRUE(Fight()) << "the battle ends";
  EXPECT_TRUE(LastCastThenDeath(unit, kit.lastCast));
  const bool lingered = std::any_of(watch->falls.begin(), watch->falls.end(), [&](const BattleWatch::Fall& f) {
    return f.unit == unit && !f.death && f.hp <= 0;
  });
  EXPECT_TRUE(lingered) << "it reached 0 HP before its death";
}

INSTANTIATE_TEST_SUITE_P(Kits, LastStandBattleTest,
                         ::testing::Values(LastStand{3, SkillType::ExtraAction2}, LastStand{17, SkillType::SoulSkill},
                                           LastStand{20, SkillType::ExtraAction1}),
                         [](const auto& info) { return "Char" + std::to_string(info.param.number); });

TEST_F(WholeBattleTest, OneAndSixteenSetEnemiesAlightAndSixteensCursesBurstWhenItDies) {
  Roster(9, 400000, 80, 90);
  Prepare(Side({{Kit(16, 7), 0}, {Kit(1, 7), 4}}), Side({{Enemy(90), 0}, {Enemy(90), 1}}));
  const Who sixteen = players[0], one = players[4];
  ASSERT_EQ(sixteen.number, 16);
  ASSERT_EQ(one.number, 1);
  // The enemy at position 1 comes in burning deep, so 16's soul skill has Fireblight to turn into curses;
  // the one at position 0 comes in clean, so the Fireblight it catches is the kits' own.
  auto* rage = Script<char_016_rage>(Unit(director->playerTeam.Get(), 0), SkillType::Rage);
  ASSERT_NE(rage, nullptr);
  QvAddStatusAction* blight = rage->addFireBlightStatusAction.Get();
  int pile = 0;
  Who burningWho;
  float burningMaxHp = 0;
  watch->onRoundStart = [&] {
    CharacterUnitBase* burning = Unit(director->enemyTeam.Get(), 1);
    if (director->roundCount != 1 || !burning) return;
    const int turns = blight->statusTurn;
    kit::SetStatusNumbers(blight, 99, 30);
    kit::ApplyStatus(blight, burning);
    kit::SetStatusNumbers(blight, turns, rage->fireBlightStack);
    pile = kit::StackSum(burning, StatusEnum::Fireblight);
    burningWho = BattleWatch::Of(burning);
    burningMaxHp = burning->GetHpMax();
  };
  ASSERT_TRUE(Fight()) << "the battle ends";
  EXPECT_GE(pile, 30) << "the pile was laid";
  auto alight = [&](const Who& caster) {
    return std::any_of(watch->statuses.begin(), watch->statuses.end(), [&](const auto& s) {
      return s.caster == caster && s.kind == StatusEnum::Fireblight && !s.holder.playerSide &&
             !(s.holder == burningWho);
    });
  };
  EXPECT_TRUE(alight(one)) << "1 sets enemies alight";
  EXPECT_TRUE(alight(sixteen)) << "16 sets enemies alight";
  const bool cursed = std::any_of(watch->statuses.begin(), watch->statuses.end(), [&](const auto& s) {
    return s.caster == sixteen && s.kind == StatusEnum::FireCurse && s.holder == burningWho;
  });
  ASSERT_TRUE(cursed) << "16's soul skill turned Fireblight into a Fire Curse";
  ASSERT_EQ(watch->Deaths(sixteen), 1) << "16 falls";
  // At its death: a true-damage hit of 16, made by no skill, of its share of the holder's maximum HP for
  // every stack of its curses.
  const float share = Shipped(16, SkillType::CorePassive, 7, 1);
  const auto burst = std::find_if(watch->hits.begin(), watch->hits.end(), [&](const BattleWatch::HitDone& hit) {
    return hit.attacker == sixteen && hit.target == burningWho && hit.trueDamage && hit.slot == SkillType::None;
  });
  ASSERT_NE(burst, watch->hits.end()) << "its curses burst for true damage when it dies";
  const float stacks = burst->dealt / (burningMaxHp * share);
  EXPECT_GE(stacks, 1 - 1e-3);
  EXPECT_NEAR(stacks, std::round(stacks), 1e-3) << "a whole number of curse stacks";
}

TEST_F(WholeBattleTest, FourSurvivesOneKillingBlowAndIsHealed) {
  Roster(11, 60000, 20000, 120);
  Prepare(Side({{Kit(4), 0}}), Side({{Enemy(90), 0}, {Enemy(90), 1}}));
  const Who four = players[0];
  ASSERT_EQ(four.number, 4);
  ASSERT_TRUE(Fight()) << "the battle ends";
  const bool saved = std::any_of(watch->hits.begin(), watch->hits.end(), [&](const BattleWatch::HitDone& hit) {
    return hit.target == four && hit.hpAfter > 0 && hit.hpAfter <= 1.001f;
  });
  ASSERT_TRUE(saved) << "a killing blow left it at 1 HP";
  const float share = Shipped(4, SkillType::Passive4, 1, 1);
  const bool healed = std::any_of(watch->heals.begin(), watch->heals.end(), [&](const BattleWatch::HealDone& heal) {
    return heal.caster == four && heal.target == four && std::abs(heal.amount - heal.targetMaxHp * share) < 1;
  });
  EXPECT_TRUE(healed) << "then healed itself for its passive's share of maximum HP";
  EXPECT_EQ(watch->Deaths(four), 1) << "the next killing blow is its death";
}

TEST_F(WholeBattleTest, SixsSoulSkillGivesItTheAtlasShieldAndMoreRageGain) {
  Roster(19, 200000, 30, 60);
  Prepare(Side({{Kit(6), 0}}), Side({{Enemy(90), 0}}));
  const Who six = players[0];
  director->SetTimeScale(2);
  director->InitNewGame();
  auto holds = [&](StatusEnum kind) {
    return std::any_of(watch->statuses.begin(), watch->statuses.end(),
                       [&](const auto& s) { return s.holder == six && s.caster == six && s.kind == kind; });
  };
  ASSERT_TRUE(StepUntil([&] { return holds(StatusEnum::AtlasShield); }, 300)) << "the soul skill shields it";
  EXPECT_TRUE(holds(StatusEnum::RageGainIncrease));
  const bool cast = std::any_of(watch->casts.begin(), watch->casts.end(), [&](const BattleWatch::Cast& c) {
    return c.caster == six && c.slot == SkillType::SoulSkill;
  });
  EXPECT_TRUE(cast);
}

// An affiliation works only beside its named teammate: 003 opens the battle with 200 rage when 016 fights
// beside it, and with none otherwise; 004 refills its rage at an ally's death only beside 045.
class AffiliationTest : public WholeBattleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AffiliationTest, ThreeOpensWithRageOnlyBesideSixteen) {
  const bool beside = GetParam();
  Roster(15, 200000, 30, 60);
  Character(91, 30000, 10, 0, 10);
  Prepare(Side({{Kit(3), 0}, {beside ? Kit(16) : Enemy(91), 1}}), Side({{Enemy(90), 0}}));
  float rageAtStart = -1;
  watch->onRoundStart = [&] {
    if (director->roundCount == 1) rageAtStart = Unit(director->playerTeam.Get(), 0)->rageValue();
  };
  director->SetTimeScale(2);
  director->InitNewGame();
  ASSERT_TRUE(StepUntil([&] { return rageAtStart >= 0; }, 30));
  EXPECT_FLOAT_EQ(rageAtStart, beside ? 200 : 0);
}

TEST_P(AffiliationTest, FourRefillsItsRageAtAnAllysDeathOnlyBesideFortyFive) {
  const bool beside = GetParam();
  Roster(17, 200000, 30, 60);
  Character(91, 30000, 10, 0, 10);
  Prepare(Side({{Kit(4), 0}, {beside ? Kit(45) : Enemy(91), 1}, {Enemy(91), 2}}), Side({{Enemy(90), 0}}));
  CharacterUnitBase* four = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* fallen = Unit(director->playerTeam.Get(), 2);
  director->SetTimeScale(2);
  director->InitNewGame();
  ASSERT_TRUE(StepUntil([&] { return director->roundCount >= 1; }, 30));
  four->setRageValue(0);
  Hit(Unit(director->enemyTeam.Get(), 0), fallen, 1e9);
  ASSERT_TRUE(fallen->DeathHandled());
  EXPECT_FLOAT_EQ(four->rageValue(), beside ? four->maxRage() : 0) << "an ally fell";
}

INSTANTIATE_TEST_SUITE_P(Kits, AffiliationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BesideItsTeammate" : "WithoutIt"; });

// A skill's level sets the numbers of the very first cast: the first hit of the slot strikes with the
// shipped share of that level, at level 1 and at level 7 (through value terms the list under 6; a share
// held on the template is the one of the level itself).
struct FirstCast {
  int number;
  SkillType slot;
  bool templateShare = false;
};

class FirstCastTest : public WholeBattleTest, public ::testing::WithParamInterface<std::tuple<FirstCast, int>> {};

TEST_P(FirstCastTest, TheFirstHitOfTheSkillStrikesWithTheShareOfItsLevel) {
  const auto [kit, level] = GetParam();
  Roster(13, 200000, 30, 60);
  Prepare(Side({{Kit(kit.number, level), 0}}), Side({{Enemy(90), 0}, {Enemy(90), 1}}));
  const Who unit = players[0];
  director->SetTimeScale(2);
  director->InitNewGame();
  auto first = [&]() -> const BattleWatch::HitDone* {
    for (const auto& hit : watch->hits) {
      if (hit.attacker == unit && hit.slot == kit.slot) return &hit;
    }
    return nullptr;
  };
  ASSERT_TRUE(StepUntil([&] { return first() != nullptr; }, 300)) << "the skill is cast";
  EXPECT_NEAR(first()->origin / first()->attackerAttack, Shipped(kit.number, kit.slot, level, 0, !kit.templateShare),
              1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Kits, FirstCastTest,
    ::testing::Combine(::testing::Values(FirstCast{1, SkillType::BasicAttack}, FirstCast{1, SkillType::Rage},
                                         FirstCast{4, SkillType::BasicAttack}, FirstCast{12, SkillType::Rage, true},
                                         FirstCast{13, SkillType::Rage}, FirstCast{16, SkillType::Rage},
                                         FirstCast{18, SkillType::BasicAttack}, FirstCast{20, SkillType::BasicAttack},
                                         FirstCast{100010, SkillType::BasicAttack, true},
                                         FirstCast{100013, SkillType::Rage, true}),
                       ::testing::Values(1, 7)),
    [](const auto& info) {
      const FirstCast kit = std::get<0>(info.param);
      return "Char" + std::to_string(kit.number) + EnumText(kit.slot) + "Level" +
             std::to_string(std::get<1>(info.param));
    });

}  // namespace
}  // namespace kit_test
