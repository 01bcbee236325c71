// The shipped tables: they build from content/ without a problem, load whole through the data model, and
// every id that one table names exists in the table that holds it.
#include <gtest/gtest.h>

#include <set>

#include "core/static_data/PlayfabStaticDataPool.h"
#include "packer/Tables.h"
#include "platform/base/Log.h"
#include "platform/reflect/JsonTree.h"

namespace {

namespace SD = Ulmar::Korvex::StaticData;
using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::RewardItem;

// Built once: every test reads the same tables.
struct Shipped {
  packer::BuiltTables built;
  SD::PlayfabStaticDataPool pool;
  std::vector<std::string> logged;

  Shipped() : built(packer::BuildTables(std::filesystem::path(KORVEX_SOURCE_DIR) / "content")) {
    SD::TitleDataTexts texts;
    const engine::EnumInfo& kinds = DescribeEnum(static_cast<PC::TitleDataType*>(nullptr));
    for (const auto& entry : kinds.entries) {
      if (auto found = built.tables.find(std::string(entry.name)); found != built.tables.end())
        texts.insert_or_assign(static_cast<PC::TitleDataType>(entry.value), found->second);
    }
    engine::LogCapture capture;
    pool.SetTitleData(texts, 1767225600);  // 2026-01-01
    for (const auto& record : capture.Records()) logged.push_back(record.text);
  }
};

const Shipped& Tables() {
  static const Shipped shipped;
  return shipped;
}

TEST(ShippedTables, BuildWithoutProblemsAndLoadWhole) {
  const Shipped& shipped = Tables();
  for (const auto& problem : shipped.built.problems) ADD_FAILURE() << problem.Text();
  EXPECT_EQ(shipped.built.tables.size(), static_cast<size_t>(PC::TitleDataTypeCount));
  for (const auto& line : shipped.logged) ADD_FAILURE() << "logged while loading: " << line;
  // Every record of a list arrives under a key of its own.
  auto rows = [&](const char* kind) { return engine::Json::parse(shipped.built.tables.at(kind)).size(); };
  EXPECT_EQ(shipped.pool.StaticCharacters().size(), rows("CharacterStatic"));
  EXPECT_EQ(shipped.pool.StaticDungeons().size(), rows("MainQuestDungeonStatic"));
  EXPECT_EQ(shipped.pool.StaticInventories().size(), rows("InventoryStatic"));
  EXPECT_EQ(shipped.pool.StaticStores().size(), rows("StoreStatic"));
  EXPECT_EQ(shipped.pool.StaticGachas().size(), rows("GachaStatic"));
  EXPECT_EQ(shipped.pool.StaticQuestTask().size(), rows("QuestTaskStatic"));
}

// Collects the ids that one table names and checks each against the table that holds it.
class References {
 public:
  explicit References(const SD::PlayfabStaticDataPool& pool) : pool_(pool) {}

  void Character(const std::string& id, const std::string& where) {
    if (!pool_.StaticCharacters().Find(id)) ADD_FAILURE() << where << ": no character " << id;
  }
  void Dungeon(const std::string& id, const std::string& where) {
    if (!pool_.StaticDungeons().Find(id)) ADD_FAILURE() << where << ": no stage " << id;
  }
  void Item(const std::string& id, PC::ItemType type, const std::string& where) {
    switch (type) {
      case PC::ItemType::Currency:
        if (!kCurrencies.contains(id)) ADD_FAILURE() << where << ": no currency " << id;
        break;
      case PC::ItemType::Character:
        Character(id, where);
        break;
      case PC::ItemType::Gear: {
        // A drop names the piece and its type: "G0001_2".
        const std::string gear = id.substr(0, id.find('_'));
        if (!pool_.StaticGears().Find(gear)) ADD_FAILURE() << where << ": no gear " << id;
        break;
      }
      case PC::ItemType::Mythos:
        if (!pool_.StaticMythoses().Find(id)) ADD_FAILURE() << where << ": no mythos " << id;
        break;
      case PC::ItemType::Bundle:
        if (!pool_.StaticBundleItems().Find(id)) ADD_FAILURE() << where << ": no bundle " << id;
        break;
      case PC::ItemType::Exp:
        break;
      default:
        if (!pool_.StaticInventories().Find(id)) ADD_FAILURE() << where << ": no item " << id;
    }
  }
  void Rewards(const std::vector<RewardItem>& rewards, const std::string& where) {
    for (const auto& reward : rewards) Item(reward.itemId, reward.itemType, where);
  }

  static inline const std::set<std::string> kCurrencies = {"CUR00001", "CUR00002", "CUR00003", "CUR00004", "CUR00005",
                                                           "CUR00006", "CUR80001", "CUR81001", "CUR90000"};

 private:
  const SD::PlayfabStaticDataPool& pool_;
};

TEST(ShippedTables, EveryNamedIdExists) {
  const auto& pool = Tables().pool;
  References refs(pool);
  for (const auto& [id, character] : pool.StaticCharacters()) {
    for (const auto& skill : character->skill) {
      if (!pool.StaticSkills().Find(skill.skillId)) ADD_FAILURE() << id << ": no skill record " << skill.skillId;
      for (const auto& level : skill.lvUpRequirement)
        for (const auto& cost : level.enchantment) refs.Item(cost.itemId, cost.itemType, id + " " + skill.skillId);
    }
    for (const auto& step : character->breakThrough)
      for (const auto& cost : step.enchantment) refs.Item(cost.itemId, cost.itemType, id + " breakthrough");
    for (const auto& affiliation : character->affiliation) {
      if (affiliation.conditionTarget.rfind("Char_", 0) == 0) refs.Character(affiliation.conditionTarget, id);
    }
  }
  for (const auto& [id, stage] : pool.StaticDungeons()) {
    for (const auto& wave : stage->enemy)
      for (const auto& enemy : wave.enemies) refs.Character(enemy.enemyId, id);
    for (const auto& reward : stage->dungeonReward) refs.Rewards(reward.reward, id);
    for (const auto& mate : stage->presetTeammate)
      if (mate.character) refs.Character(mate.character->characterId, id);
    for (const auto& unlock : stage->unlock)
      if (unlock.condition == PC::DungeonUnlockCondition::complete) refs.Dungeon(unlock.conditionTarget, id);
  }
  for (const auto& [id, store] : pool.StaticStores()) {
    for (const auto& item : store->item) {
      refs.Item(item.itemId, item.itemType, id + " " + item.storeItemId);
      for (const auto& currency : item.currencyId)
        if (item.packageId.empty()) refs.Item(currency, PC::ItemType::Currency, id + " price");
      for (const auto& gift : item.gifts) refs.Item(gift.itemId, gift.itemType, id + " gift");
    }
  }
  for (const auto& [id, bundle] : pool.StaticBundleItems())
    for (const auto& item : bundle->item) refs.Item(item.itemId, item.itemType, id);
  for (const auto& [id, pool_] : pool.StaticGachas()) {
    for (const auto& tier : pool_->tier) {
      for (const auto& line : tier.pickup.reward)
        refs.Item(line.itemId, static_cast<PC::ItemType>(line.itemType), id + " pick-up");
      for (const auto& side : tier.side)
        for (const auto& line : side.reward) refs.Item(line.itemId, static_cast<PC::ItemType>(line.itemType), id);
    }
  }
  for (const auto& [id, quest] : pool.StaticQuest()) {
    refs.Rewards(quest->bonusRewards, id);
    for (const auto& task : quest->taskList)
      if (!pool.StaticQuestTask().Find(task)) ADD_FAILURE() << id << ": no task " << task;
  }
  for (const auto& [id, task] : pool.StaticQuestTask()) refs.Rewards(task->reward, id);
  for (const auto& [id, bonus] : pool.StaticLoginBonus())
    for (const auto& day : bonus->reward) refs.Rewards(day, id);
  for (const auto& [id, mail] : pool.StaticMails()) refs.Rewards(mail->rewardItems, id);
  for (const auto& [id, recipe] : pool.StaticForgingItems()) {
    refs.Item(recipe->itemId, recipe->itemType, id);
    for (const auto& material : recipe->requiredMaterials) refs.Item(material.itemId, material.itemType, id);
  }
  for (const auto& [id, mission] : pool.StaticDispatchMissionInfos()) {
    for (const auto& reward : mission->normalReward) refs.Item(reward.itemId, reward.itemType, id);
    for (const auto& prefer : mission->preferCharacters) {
      refs.Character(prefer.characterId, id);
      refs.Item(prefer.bonusReward.itemId, prefer.bonusReward.itemType, id);
    }
  }
  for (const auto& info : pool.StaticDispatchMissions()->missionInfos)
    for (const auto& id : info.dispatchMissionInfoId)
      if (!pool.StaticDispatchMissionInfos().Find(id)) ADD_FAILURE() << "dispatch board: no mission " << id;
  for (const auto& [id, gear] : pool.StaticGears())
    if (!pool.StaticGearSetSkill().Find(gear->gearSetId)) ADD_FAILURE() << id << ": no gear set " << gear->gearSetId;
  for (const auto& [id, schedule] : pool.StaticGachaSchedules())
    if (!pool.StaticGachas().Find(schedule.poolId)) ADD_FAILURE() << "schedule: no pool " << id;
  for (const auto& [id, schedule] : pool.StaticLoginBonusSchedules())
    if (!pool.StaticLoginBonus().Find(id)) ADD_FAILURE() << "schedule: no login bonus " << id;
  for (const auto& [id, schedule] : pool.StaticShopSchedules())
    for (const auto& store : schedule.storeId)
      if (!pool.StaticStores().Find(store)) ADD_FAILURE() << "shop group " << id << ": no store " << store;
}

}  // namespace
