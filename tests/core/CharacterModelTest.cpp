/*
 * Checks how a character's model turns a static record, the player's stored record and the
 * player's level into skills, stats, breakthrough sums, previews and mythos bonuses. The fixture
 * installs a player and a pool through GameDataRoot, puts an index manager in a scene, and the
 * tests build models from records written as JSON. A model shares its records with the test, so a
 * test edits a record in place and then calls a renew method before it reads the sums again. The
 * installed player, the manager's instance and the test-mode switches are global, so they are put
 * back before the next test.
 */
#include <gtest/gtest.h>

#include "core/character/CharacterMythos.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "views/framework/ViewController.h"

namespace {

using namespace Ulmar::Korvex;
using PC = PlayfabConstants;
using Character = Ulmar::Korvex::PlayfabPlayer::Character;
using Stat = PC::CharacterFullStats;

// An SSR character with three breakthrough steps, two initial skills and three mind groups.
constexpr std::string_view kCharacter5 = R"({
      "characterId": "Char_5", "rarity": 5, "initialBreakThroughLevel": 2,
      "initialStats": {"hp": 250.5, "atk": 118.2, "def": 64.3, "spd": 95, "critChance": 0.1, "healBonus": 0.3},
      "minorStats": {"healTargetBonus": 0.05, "damageToRedAdapt": 0.2, "critResistance": 0.7},
      "initialSkill": ["S1", "S2"], "skinId": ["Skin_5_1"],
      "skill": [{"skillId": "S1"}, {"skillId": "S2"}, {"skillId": "S3"}],
      "breakThrough": [
        {"breakThroughLevel": 1, "enchantment": [{"breakThroughStates": [{"statsType": 0, "value": 10}]}, {"breakThroughStates": [{"statsType": 0, "value": 5}, {"statsType": 2, "value": 1}]}]},
        {"breakThroughLevel": 2, "enchantment": [{"breakThroughStates": [{"statsType": 2, "value": 3}]}]},
        {"breakThroughLevel": 3, "enchantment": [{"breakThroughStates": [{"statsType": 6, "value": 2}]}, {"breakThroughStates": [{"statsType": 6, "value": 4}]}]}],
      "potentialSkill": [
        {"potentialType": 1, "potentialSkillDatas": [{"skillId": "RAGE", "slot": 9}]},
        {"potentialType": 0, "potentialSkillDatas": [{"skillId": "PS_SPD", "slot": 1}, {"skillId": "PS_RED", "slot": 2}]},
        {"potentialType": 0, "potentialSkillDatas": [{"skillId": "PS_LATE", "slot": 3}]}]})";

// A player at level 50 (maxLv 100), one static character and the indexes' stats exchanges.
class CharacterModel : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = std::make_shared<StaticData::PlayfabStaticDataPool>();
    pool->StaticPlayerLvReferences()->maxLv = 100;
    player = std::make_shared<::PlayfabPlayer>();
    // This experience reads as level 50, which the stats test confirms through GetLevel(0); the
    // scaled values expected below are values at that level.
    player->Exp() = 500000;
    GameDataRoot::Install(player, pool);
    scene = engine::World::Main().NewScene("CharacterModelTest");
    indexes = scene->AddRoot("Managers")->AddComponent<QvGameDataManager>();
    // Parsed apart from the pool's copy, so a test that edits staticData, as the breakthrough and
    // duplicate-slot tests do, leaves the pool's record as it was.
    staticData = std::make_shared<StaticData::CharacterStaticData>(
        engine::FromJson<StaticData::CharacterStaticData>(std::string(kCharacter5)));
    // The pool holds the same record: the rules look characters up there.
    pool->SetTitleData({{PC::TitleDataType::CharacterStatic, "[" + std::string(kCharacter5) + "]"}});
    // Each pair names two stats with their shares: this one gives 10% speed and takes 5% attack.
    // PS_LATE carries huge hp shares on purpose, so that counting its slot by mistake would show
    // at once in hp.
    Exchange("PS_SPD", {{Stat::speed, 0.1f, Stat::attack, -0.05f}});
    Exchange("PS_RED", {{Stat::dmgReduction, -0.1f, Stat::critChance, 0.2f}});
    Exchange("PS_LATE", {{Stat::hp, 5.0f, Stat::hp, 5.0f}});
  }
  // GameDataRoot is cleared last, so the player and the pool stay installed while the manager and
  // the scene go down.
  void TearDown() override {
    indexes->node().Destroy();  // kept across scenes: it outlives its scene
    engine::World::Main().UnloadScene(scene);
    engine::Lifetime::EndFrame();
    GameDataRoot::Clear();
  }

  // Files the pairs under a potential skill's id. An entry already there is replaced, which lets a
  // test change a potential halfway through; a model built earlier then has to be told to sum
  // again.
  void Exchange(const std::string& id, std::vector<PSStatsExchangePair> pairs) {
    auto exchange = std::make_shared<MindStatsExchange>();
    exchange->exChangePairs = std::move(pairs);
    indexes->mindPotentialStatsExchangeDict.insert_or_assign(id, exchange);
  }
  std::shared_ptr<Character> Record(std::string_view json) {
    return std::make_shared<Character>(engine::FromJson<Character>(json));
  }
  // The expected value comes from the rule itself, so the tests check which inputs the model feeds
  // to the scaling, not the scaling formula.
  float Scaled(const Data::CharacterBaseData& model, float value, PC::CharacterInitStatsType type) {
    return CharacterUtils::GetStatsWithLevel(&model, value, type);
  }

  std::shared_ptr<StaticData::PlayfabStaticDataPool> pool;
  std::shared_ptr<::PlayfabPlayer> player;
  // Neither raw pointer owns its object: the world made the scene and a node of it carries the
  // manager. Both are dead after TearDown.
  engine::Scene* scene = nullptr;
  QvGameDataManager* indexes = nullptr;
  std::shared_ptr<StaticData::CharacterStaticData> staticData;
};

// With a null player record the model fills in its own: breakthrough starts at the static initial
// level 2, and S1 and S2 from initialSkill are held at level 1, while S3 is known only to the
// static skill list.
TEST_F(CharacterModel, ACharacterThePlayerDoesNotOwnGetsADefaultRecord) {
  Data::CharacterBaseData model(staticData, nullptr);
  EXPECT_FALSE(model.IsOwnChar);
  EXPECT_EQ(model.breakThroughLevel(), 2);
  ASSERT_EQ(model.GetAllSkill().size(), 2u);
  EXPECT_EQ(model.GetAllSkill()[1].lv, 1);
  ASSERT_TRUE(model.playerCharData->classPotential);
  EXPECT_EQ(model.CurSkinId(), "Skin_5_1");
  EXPECT_EQ(model.formatCharID(), "char_005");
  EXPECT_EQ(model.characterNumID, 5);
  // The level is 0 although the player is at 50, and the hp read below is the plain 250.5.
  EXPECT_EQ(model.GetLevel(7), 0);
  EXPECT_FLOAT_EQ(model.hitChance(), 1);
  EXPECT_FLOAT_EQ(model.healBonus(), 0);  // not the static heal bonus
  EXPECT_FLOAT_EQ(model.hp(), 250.5f);
  EXPECT_EQ(model.GetMythos(), nullptr);
  EXPECT_EQ(model.GetSkillIDs(), (std::vector<std::string>{"S1", "S2", "S3"}));
  EXPECT_EQ(model.GetPotentialSkillIDs(), (std::vector<std::string>{"RAGE", "PS_SPD", "PS_RED", "PS_LATE"}));
  // The stored record takes the default one's place: its level of -2 reads as 0, and with no skin
  // named the skin is "0", no longer the first static skin.
  model.UnlockCharacter(Record(R"({"characterId": "Char_5", "breakThroughLevel": -2})"));
  EXPECT_TRUE(model.IsOwnChar);
  EXPECT_EQ(model.breakThroughLevel(), 0);
  EXPECT_EQ(model.CurSkinId(), "0");
  EXPECT_EQ(model.equipedMythosId(), "");
}

TEST_F(CharacterModel, SkillLevelsAndBreakthroughCosts) {
  Data::CharacterData model(staticData,
                            Record(R"({"characterId": "Char_5", "skillData": [{"skillId": "S1", "lv": 3}]})"));
  // Levels are held between 1 and 999, so 0 becomes 1 and 1000 becomes 999.
  model.SetSkillLevel("S1", 0);
  EXPECT_EQ(model.GetSkill("S1")->lv, 1);
  model.SetSkillLevel("S1", 1000);
  EXPECT_EQ(model.GetSkill("S1")->lv, 999);
  // Setting the level of an unknown skill is ignored; no entry is made for it.
  model.SetSkillLevel("S9", 4);
  EXPECT_EQ(model.GetSkill("S9"), nullptr);
  model.SetSkillLevel("S1", 3);
  // A target of 0 means one level up, here 3 to 4. Any other target below is the level itself: S2
  // goes from 2 to 5, not to 7.
  model.SkillLevelUp("S1", 0);
  EXPECT_EQ(model.GetSkill("S1")->lv, 4);
  model.SkillLevelUp("S2", 0);
  EXPECT_EQ(model.GetSkill("S2")->lv, 2);
  model.SkillLevelUp("S2", 5);
  EXPECT_EQ(model.GetSkill("S2")->lv, 5);

  struct Case {
    int level, lv;
    // An untyped address, because the test asks for the very list inside staticData and not for
    // one with equal contents.
    const void* expected;
  };
  auto& steps = staticData->breakThrough;
  // With lv -1 the record's own level picks the step: 1 gives steps[0] and 3 gives steps[2]. A
  // passed lv lands one step further: 1 gives steps[1], while 3 would need a fourth step and gives
  // null.
  for (const Case& c : {Case{1, -1, &steps[0].enchantment}, Case{3, -1, &steps[2].enchantment}, Case{9, -1, nullptr},
                        Case{1, 3, nullptr}, Case{1, 1, &steps[1].enchantment}}) {
    model.playerCharData->breakThroughLevel = c.level;
    EXPECT_EQ(model.GetBreakThroughReqDatas(c.lv), c.expected) << c.level << " " << c.lv;
  }
}

TEST_F(CharacterModel, StatsScaleWithLevelAndAddTheSwitchedOnMindSlots) {
  // Slot 1 is unlocked and on, slot 2 is unlocked but switched off, and 9 matches no slot of the
  // static record.
  auto record = Record(R"({"characterId": "Char_5", "breakThroughLevel": 2, "skillData": [{"skillId": "S1", "lv": 4}],
                           "classPotential": {"unlockList": [1, 2, 3, 9], "disableIndex": [2]}})");
  Data::CharacterData model(staticData, record);
  EXPECT_EQ(model.GetLevel(0), 50);
  // The exchanges were filed in this manager, so the sums below mean something only if the global
  // instance is this one.
  ASSERT_EQ(QvGameDataManager::Instance(), indexes);
  const float hp = Scaled(model, 250.5f, PC::CharacterInitStatsType::hp);
  const float attack = Scaled(model, 118.2f, PC::CharacterInitStatsType::atk);
  EXPECT_EQ(model.hp(), hp);  // not rounded; the late group's slot 3 does not count
  // The share is applied after level scaling and the product is rounded up, so rounding the scaled
  // attack first could give another number.
  EXPECT_EQ(model.attack(), std::ceil(attack * (1 - 0.05f)));
  EXPECT_EQ(model.defend(), 65);
  EXPECT_EQ(model.speed(), 105);              // 95 x 1.1 = 104.5, rounded up
  EXPECT_FLOAT_EQ(model.critChance(), 0.1f);  // slot 2 is switched off
  EXPECT_FLOAT_EQ(model.dmgReduction(), 0);
  EXPECT_FLOAT_EQ(model.healBonus(), 0.3f);
  EXPECT_FLOAT_EQ(model.healTargetBonus(), 0.05f);
  EXPECT_FLOAT_EQ(model.damageToRedAdapt(), 0.2f);
  EXPECT_FLOAT_EQ(model.critResistance(), 0);  // the static value of this one is not read
  EXPECT_FLOAT_EQ(model.hitChance(), 1);

  record->classPotential->disableIndex.clear();
  model.RenewPotentialAddition();
  EXPECT_FLOAT_EQ(model.dmgReduction(), 0);  // an addition below 0 gives 0
  // Chances add up where speed multiplies: 0.1 + 0.2 = 0.3, not 0.1 x 1.2.
  EXPECT_FLOAT_EQ(model.critChance(), 0.3f);
  Exchange("PS_RED", {{Stat::dmgReduction, 0.2f, Stat::critChance, 0}});
  // Enabling the slot sums again with the replaced exchange: 0 + 0.2.
  model.OnPotentialEnable(2);
  EXPECT_FLOAT_EQ(model.dmgReduction(), 0.2f);

  record->classPotential->unlockList = {};
  model.RenewPotentialAddition();
  EXPECT_EQ(model.speed(), 95);
  // Stats without an addition keep an entry of 0, so at() finds them even when nothing is
  // unlocked.
  EXPECT_FLOAT_EQ(model.potentialAdditionDict.at(Stat::speed), 0);
  EXPECT_EQ(model.potentialAdditionDict.size(), 26u);
}

TEST_F(CharacterModel, BreakthroughSumsAndPreviews) {
  auto record = Record(R"({"characterId": "Char_5", "breakThroughLevel": 0, "breakThroughStage": 2})");
  Data::CharacterData model(staticData, record);
  // Step 0 (level 1) is in progress: its first two parts count.
  EXPECT_FLOAT_EQ(model.GetBreakThorughStats(PC::BreakThroughStatsType::hp), 15);
  EXPECT_FLOAT_EQ(model.GetBreakThorughStats(PC::BreakThroughStatsType::atk), 1);

  record->breakThroughStage = 0;
  // The same record object is passed again because the sums are stored in the model; the edited
  // stage counts only after this call.
  model.RenewPlayerCharacterData(record);
  EXPECT_TRUE(model.breakThroughStats.empty());

  // With steps numbered from 1 the walk stops at pass 0, in the first step.
  auto next = Record(R"({"characterId": "Char_5", "breakThroughLevel": 2, "breakThroughStage": 1})");
  model.RenewPlayerCharacterData(next);
  EXPECT_EQ(model.playerCharData, next);
  // Only the first part of the first step counts, for 10 hp; the second part, with 5 hp and 1
  // attack, is left out.
  EXPECT_FLOAT_EQ(model.GetBreakThorughStats(PC::BreakThroughStatsType::hp), 10);
  EXPECT_FLOAT_EQ(model.GetBreakThorughStats(PC::BreakThroughStatsType::atk), 0);
  // Numbered from 0, every step reached counts in full.
  for (int i = 0; i < 3; ++i) staticData->breakThrough[i].breakThroughLevel = i;
  model.RenewPlayerCharacterData(next);
  // Level 2 now reaches all three steps: hp 10 + 5, attack 1 + 3, speed 2 + 4. The stage of 1 does
  // not cut the last step short, or speed would be 2.
  EXPECT_FLOAT_EQ(model.GetBreakThorughStats(PC::BreakThroughStatsType::hp), 15);
  EXPECT_FLOAT_EQ(model.GetBreakThorughStats(PC::BreakThroughStatsType::atk), 4);
  EXPECT_FLOAT_EQ(model.GetBreakThorughStats(PC::BreakThroughStatsType::spd), 6);
  auto preview = model.GetBreakThroughStatsInTargetBreakthroughLevel(0);
  ASSERT_TRUE(preview);
  // Level 0 covers the first step alone. Stats that no covered step gives have no key, and a level
  // below 0 gives an empty map, not null.
  EXPECT_FLOAT_EQ(preview->at(PC::BreakThroughStatsType::hp), 15);
  EXPECT_FALSE(preview->contains(PC::BreakThroughStatsType::spd));
  EXPECT_TRUE(model.GetBreakThroughStatsInTargetBreakthroughLevel(-1)->empty());

  model.RenewPlayerCharacterData(Record(R"({"characterId": "Char_6", "breakThroughLevel": 4})"));
  EXPECT_EQ(model.playerCharData, next);  // another character's record changes nothing

  // The previews take the character's own rarity whatever rarity the screen passes (the one the step
  // shows), so the attack previewed is the attack reached.
  const int previewHp = model.GetHPInTargetRarityBreakthrough(PC::Rarity::C, 3, *next);
  const int previewAttack = model.GetAttackInTargetRarityBreakthrough(PC::Rarity::C, 3, *next);
  EXPECT_EQ(model.GetAttackInTargetRarityBreakthrough(PC::Rarity::UR, 3, *next), previewAttack);
  // The base passed in is 251, the initial 250.5 already rounded, and the scaled result is rounded
  // up once more.
  EXPECT_EQ(previewHp, static_cast<int>(std::ceil(CharacterUtils::GetStatsWithLevel(
                           50, PC::Rarity::C, 3, 251, PC::CharacterInitStatsType::hp, *next))));
  // Moves the model itself to the level previewed, so both previews had to be taken before this
  // call.
  model.SetLimitBreak(3);
  EXPECT_EQ(previewAttack, static_cast<int>(model.attack()));
}

// No equipped id means no holder, but an id the player does not own still gives a holder, with
// null data and zero bonuses. Code that reads mythosData must therefore check it as well as the
// holder.
TEST_F(CharacterModel, TheEquippedMythosHolder) {
  Data::CharacterData none(staticData, Record(R"({"characterId": "Char_5"})"));
  EXPECT_EQ(none.GetMythos(), nullptr);
  Data::CharacterData missing(staticData, Record(R"({"characterId": "Char_5", "mythosEquiped": "M404"})"));
  ASSERT_NE(missing.GetMythos(), nullptr);
  EXPECT_EQ(missing.GetMythos()->mythosData, nullptr);
  EXPECT_FLOAT_EQ(missing.GetMythos()->mythosAtk, 0);
}

TEST_F(CharacterModel, AnEquippedMythosGivesTheBonusesOfItsLevel) {
  auto mythosStatic = std::make_shared<StaticData::MythosStaticData>(engine::FromJson<StaticData::MythosStaticData>(
      R"({"mythosId": "MY1", "rarity": 4, "constantStats": [{"stat": 2, "minVal": 10, "maxVal": 100}, {"stat": 0, "minVal": 50, "maxVal": 500}]})"));
  pool->SetTitleData({{PC::TitleDataType::MythosStatic, "[" + mythosStatic->ToJson() + "]"}}, 0);
  auto mythos =
      std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>(engine::FromJson<Ulmar::Korvex::PlayfabPlayer::Mythos>(
          R"({"instanceId": "M1", "mythosId": "MY1", "exp": 300000})"));
  // Keyed by the instance id, which is what mythosEquiped names; the static record is found
  // through mythosId.
  player->Mythoses().emplace("M1", mythos);

  Data::CharacterData model(staticData, Record(R"({"characterId": "Char_5", "mythosEquiped": "M1"})"));
  auto holder = model.GetMythos();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->mythosData, mythos);
  const int level = MythosUtils::GetLvByExp(PC::Rarity::SR, 300000, *pool);
  EXPECT_EQ(mythos->level(), level);
  const auto& found = pool->StaticMythoses().at("MY1");
  EXPECT_FLOAT_EQ(holder->mythosAtk, MythosUtils::GetStatValue(*found, level, PC::GearStatsType::atk, *pool));
  EXPECT_FLOAT_EQ(holder->mythosHp, MythosUtils::GetStatValue(*found, level, PC::GearStatsType::hp, *pool));
  // The static record lists only attack and hp, so speed stays 0.
  EXPECT_FLOAT_EQ(holder->mythosSpd, 0);
  holder->RemoveMythos();
  EXPECT_FLOAT_EQ(holder->mythosAtk, 0);
  // Equipping an unknown id directly throws, unlike building a model whose record names one.
  EXPECT_THROW(holder->EquipMythos(std::string("M404")), std::out_of_range);
  // The view manager's test switch is the one the holder reads: it then makes no look-up and keeps what it holds.
  ViewController::SetTestMode(true);
  EXPECT_NO_THROW(holder->EquipMythos(std::string("M404")));
  EXPECT_EQ(holder->mythosData, nullptr);
  // The switch is static and would carry over into later tests, so it goes back at once.
  ViewController::SetTestMode(false);

  // Without its static record a mythos has no level, and nothing is kept; in the view framework's test
  // mode no look-up is made.
  Ulmar::Korvex::PlayfabPlayer::Mythos orphan;
  orphan.mythosId = "MY404";
  EXPECT_EQ(orphan.level(), -1);
  // Asked twice, since a failed look-up must not change the next answer.
  EXPECT_EQ(orphan.level(), -1);
  Ulmar::Korvex::PlayfabPlayer::Mythos offline;
  offline.mythosId = "MY1";
  GameDataRoot::testMode = true;
  EXPECT_EQ(offline.mythosStaticData(), nullptr);
  GameDataRoot::testMode = false;
  // The null answered in test mode was not kept: the same object now finds the pool's own record.
  EXPECT_EQ(offline.mythosStaticData(), found);
}

TEST_F(CharacterModel, TwoEntriesForOneMindSlotAreADataError) {
  // Repeats the entry for slot 1 within its group. Pushing an element of the same vector is
  // allowed even when the vector has to grow.
  staticData->potentialSkill[1].potentialSkillDatas.push_back(staticData->potentialSkill[1].potentialSkillDatas[0]);
  EXPECT_THROW(Data::CharacterData(staticData, Record(R"({"characterId": "Char_5"})")), std::invalid_argument);
}

}  // namespace
