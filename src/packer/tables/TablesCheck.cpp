/*
 * Loads the packed tables into a static data pool and looks up the ids that their records name,
 * then does the same for the players. CheckReferences builds the pool and one Checker; CheckTables
 * and CheckPlayer walk the data, first telling the Checker which record they are at and then
 * asking it to look ids up. A failed lookup adds a problem and the walk goes on, so one run can
 * list many. The lookups rely on complete tables, which is why BuildTables calls this only after a
 * build without problems.
 */
#include "packer/tables/TablesCheck.h"

#include <map>
#include <set>

#include "core/player/PlayerData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"

namespace packer::tables {

namespace {

namespace SD = Ulmar::Korvex::StaticData;
using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::RewardItem;

// The currencies the game knows; no table lists them.
const std::set<std::string> kCurrencies = {"CUR00001", "CUR00002", "CUR00003", "CUR00004", "CUR00005",
                                           "CUR00006", "CUR80001", "CUR81001", "CUR90000"};

// Looks ids up and reports those not found under the current record. At or AtFile sets that record
// and it stays in force until the next such call, so a walk must set it before its first check.
// The pool, the origins and the problem list are held by reference and have to outlive the
// checker.
class Checker {
 public:
  Checker(const SD::PlayfabStaticDataPool& pool, const Origins& origins, std::string fallback,
          std::vector<Problem>& problems)
      : pool_(pool), origins_(origins), fallback_(std::move(fallback)), problems_(problems) {}

  // Later checks are reported at this record.
  void At(const std::string& kind, const std::string& key) {
    auto found = origins_.find({kind, key});
    where_ = found == origins_.end() ? std::pair<std::string, int>{fallback_ + "/tables/" + kind, 1} : found->second;
    what_ = key.empty() ? kind : key;
  }
  void AtFile(const std::string& file) {
    where_ = {file, 1};
    what_ = file;
  }

  void Character(const std::string& id) {
    if (!pool_.StaticCharacters().Find(id)) Fail("no character " + id);
  }
  void Dungeon(const std::string& id) {
    if (!pool_.StaticDungeons().Find(id)) Fail("no stage " + id);
  }
  void Item(const std::string& id, PC::ItemType type) {
    // The type decides which table must hold the id. Types without a case of their own, Item among
    // them, are looked up in the inventory table.
    switch (type) {
      case PC::ItemType::Currency:
        if (!kCurrencies.contains(id)) Fail("no currency " + id);
        break;
      case PC::ItemType::Character:
        Character(id);
        break;
      case PC::ItemType::Gear:
        // A drop names the piece and its type: "G0001_2".
        if (!pool_.StaticGears().Find(id.substr(0, id.find('_')))) Fail("no gear " + id);
        break;
      case PC::ItemType::Mythos:
        if (!pool_.StaticMythoses().Find(id)) Fail("no mythos " + id);
        break;
      case PC::ItemType::Bundle:
        if (!pool_.StaticBundleItems().Find(id)) Fail("no bundle " + id);
        break;
      // No table is consulted for experience, so its id is left unchecked.
      case PC::ItemType::Exp:
        break;
      default:
        if (!pool_.StaticInventories().Find(id)) Fail("no item " + id);
    }
  }
  void Rewards(const std::vector<RewardItem>& rewards) {
    for (const auto& reward : rewards) Item(reward.itemId, reward.itemType);
  }
  // The current record leads the message: at record "C1" a missing item "I9" reads "C1: no item
  // I9".
  void Fail(const std::string& message) { problems_.push_back({where_.first, where_.second, what_ + ": " + message}); }

 private:
  const SD::PlayfabStaticDataPool& pool_;
  const Origins& origins_;
  std::string fallback_;
  std::vector<Problem>& problems_;
  std::pair<std::string, int> where_;
  std::string what_;
};

void CheckTables(const SD::PlayfabStaticDataPool& pool, Checker& check) {
  for (const auto& [id, character] : pool.StaticCharacters()) {
    check.At("CharacterStatic", id);
    for (const auto& skill : character->skill) {
      if (!pool.StaticSkills().Find(skill.skillId)) check.Fail("no skill record " + skill.skillId);
      // Level-up costs are part of the character record, so a bad cost is reported there and not
      // at the skill.
      for (const auto& level : skill.lvUpRequirement)
        for (const auto& cost : level.enchantment) check.Item(cost.itemId, cost.itemType);
    }
    for (const auto& step : character->breakThrough)
      for (const auto& cost : step.enchantment) check.Item(cost.itemId, cost.itemType);
    // A condition target is taken for a character id only with the "Char_" prefix; other targets
    // are passed over.
    for (const auto& affiliation : character->affiliation)
      if (affiliation.conditionTarget.rfind("Char_", 0) == 0) check.Character(affiliation.conditionTarget);
  }
  // The story's episodes are numbered along the whole story, so that a stage's number (episode and stage) names
  // one stage: an episode belongs to one chapter, and a later chapter's episodes come after an earlier one's.
  std::map<std::string, std::string> episodeChapter;
  // stoi reads leading digits, so "12b" counts as 12. Text with no leading number, or one too
  // large for int, gives -1 instead of an exception and sorts before numbers from 0 up.
  const auto number = [](const std::string& text) {
    try {
      return std::stoi(text);
    } catch (const std::exception&) {
      return -1;
    }
  };
  for (const auto& [id, stage] : pool.StaticDungeons()) {
    check.At("MainQuestDungeonStatic", id);
    if (stage->dungeonType == PC::DungeonType::MainQuest) {
      // emplace keeps the first chapter seen for an episode and hands back that entry, so later
      // stages of the same episode are compared with it.
      const auto [known, added] = episodeChapter.emplace(stage->episode, stage->chapter);
      if (!added && known->second != stage->chapter) {
        check.Fail("episode " + stage->episode + " of chapter " + stage->chapter +
                   " is already an episode of chapter " + known->second);
      } else if (added) {
        // A new episode is compared with those of other chapters met so far; a pair is covered
        // when its second member arrives, so the stages may come in any order.
        for (const auto& [episode, chapter] : episodeChapter) {
          if (chapter == stage->chapter) continue;
          // Chapter order and episode order must agree. With episode 5 in chapter 1, adding
          // episode 4 in chapter 2 gives true for the chapters but false for the episodes and
          // fails; episode 6 gives true for both and passes.
          if ((number(chapter) < number(stage->chapter)) != (number(episode) < number(stage->episode))) {
            check.Fail("episode " + stage->episode + " of chapter " + stage->chapter +
                       " is out of order with episode " + episode + " of chapter " + chapter);
            break;
          }
        }
      }
    }
    for (const auto& wave : stage->enemy)
      for (const auto& enemy : wave.enemies) check.Character(enemy.enemyId);
    for (const auto& reward : stage->dungeonReward) check.Rewards(reward.reward);
    // A preset teammate may come without a character, which leaves nothing to look up.
    for (const auto& mate : stage->presetTeammate)
      if (mate.character) check.Character(mate.character->characterId);
    // Only the `complete` condition is taken to name a stage; targets of other conditions are not
    // looked up.
    for (const auto& unlock : stage->unlock)
      if (unlock.condition == PC::DungeonUnlockCondition::complete) check.Dungeon(unlock.conditionTarget);
  }
  for (const auto& [id, store] : pool.StaticStores()) {
    check.At("StoreStatic", id);
    for (const auto& item : store->item) {
      check.Item(item.itemId, item.itemType);
      // Currencies are looked up just for entries without a package id.
      if (item.packageId.empty())
        for (const auto& currency : item.currencyId) check.Item(currency, PC::ItemType::Currency);
      for (const auto& gift : item.gifts) check.Item(gift.itemId, gift.itemType);
    }
  }
  for (const auto& [id, bundle] : pool.StaticBundleItems()) {
    check.At("BundleItemStatic", id);
    for (const auto& item : bundle->item) check.Item(item.itemId, item.itemType);
  }
  for (const auto& [id, gacha] : pool.StaticGachas()) {
    check.At("GachaStatic", id);
    for (const auto& tier : gacha->tier) {
      // The cast relies on the numbers of a gacha line's item type agreeing with PC::ItemType,
      // which picks the table to search.
      for (const auto& line : tier.pickup.reward) check.Item(line.itemId, static_cast<PC::ItemType>(line.itemType));
      for (const auto& side : tier.side)
        for (const auto& line : side.reward) check.Item(line.itemId, static_cast<PC::ItemType>(line.itemType));
    }
  }
  for (const auto& [id, quest] : pool.StaticQuest()) {
    check.At("QuestStatic", id);
    check.Rewards(quest->bonusRewards);
    // Only the task's existence matters here; its rewards are checked at its own record below.
    for (const auto& task : quest->taskList)
      if (!pool.StaticQuestTask().Find(task)) check.Fail("no task " + task);
  }
  for (const auto& [id, task] : pool.StaticQuestTask()) {
    check.At("QuestTaskStatic", id);
    check.Rewards(task->reward);
  }
  for (const auto& [id, bonus] : pool.StaticLoginBonus()) {
    check.At("LoginBonusStatic", id);
    // The outer list goes by day, and the inner one holds that day's rewards.
    for (const auto& day : bonus->reward) check.Rewards(day);
  }
  for (const auto& [id, mail] : pool.StaticMails()) {
    check.At("MailStatic", id);
    check.Rewards(mail->rewardItems);
  }
  for (const auto& [id, recipe] : pool.StaticForgingItems()) {
    check.At("ForgingItemStatic", id);
    check.Item(recipe->itemId, recipe->itemType);
    for (const auto& material : recipe->requiredMaterials) check.Item(material.itemId, material.itemType);
  }
  for (const auto& [id, mission] : pool.StaticDispatchMissionInfos()) {
    check.At("DispatchMissionInfoStatic", id);
    for (const auto& reward : mission->normalReward) check.Item(reward.itemId, reward.itemType);
    for (const auto& prefer : mission->preferCharacters) {
      check.Character(prefer.characterId);
      if (prefer.bonusReward) check.Item(prefer.bonusReward->itemId, prefer.bonusReward->itemType);
    }
  }
  // The empty key matches the origin that BuildTables stores for single tables.
  check.At("DispatchMissionStatic", "");
  // The table is present here because BuildTables reports a missing one as a problem and then does
  // not call CheckReferences.
  for (const auto& info : pool.StaticDispatchMissions()->missionInfos)
    for (const auto& id : info.dispatchMissionInfoId)
      if (!pool.StaticDispatchMissionInfos().Find(id)) check.Fail("no mission " + id);
  for (const auto& [id, gear] : pool.StaticGears()) {
    check.At("GearStatic", id);
    if (!pool.StaticGearSetSkill().Find(gear->gearSetId)) check.Fail("no gear set " + gear->gearSetId);
  }
  check.At("OpsScheduleStatic", "");
  for (const auto& [id, schedule] : pool.StaticGachaSchedules())
    if (!pool.StaticGachas().Find(schedule.poolId)) check.Fail("no pool " + id);
  // These schedules are keyed by the login bonus id, so the key itself is looked up.
  for (const auto& [id, schedule] : pool.StaticLoginBonusSchedules())
    if (!pool.StaticLoginBonus().Find(id)) check.Fail("no login bonus " + id);
  // A shop schedule may list several stores, so the message names the group as well as the store.
  for (const auto& [id, schedule] : pool.StaticShopSchedules())
    for (const auto& store : schedule.storeId)
      if (!pool.StaticStores().Find(store)) check.Fail("shop group " + id + ": no store " + store);
}

// A player holds only what exists, and its records agree with one another.
void CheckPlayer(const Ulmar::Korvex::PlayfabPlayer::PlayerData& player, Checker& check) {
  // Characters are walked first because the mythos and team checks need the full set of owned ids.
  // `mythos` holds the instances that characters say they wear, to be compared later with the
  // pieces the player really has.
  std::set<std::string> owned, gears, mythos;
  // A part that the player leaves out counts as empty, here and in the loops below.
  for (const auto& character : player.character.value_or(decltype(player.character)::value_type{})) {
    check.Character(character->characterId);
    owned.insert(character->characterId);
    if (!character->mythosEquiped.empty()) mythos.insert(character->mythosEquiped);
  }
  std::set<std::string> pieces;
  for (const auto& gear : player.gear.value_or(decltype(player.gear)::value_type{})) {
    check.Item(gear->gearId, PC::ItemType::Gear);
    // Teams refer to gear by instance id, so two pieces must not share one; insert tells whether
    // the id was new.
    if (!gears.insert(gear->instanceId).second) check.Fail("two gears are " + gear->instanceId);
  }
  for (const auto& piece : player.mythos.value_or(decltype(player.mythos)::value_type{})) {
    check.Item(piece->mythosId, PC::ItemType::Mythos);
    pieces.insert(piece->instanceId);
    // Wearing is recorded on both sides: the piece names its character here, and the character's
    // own claim is tested after this loop, once all pieces are known.
    if (!piece->equipmentBy.empty() && !owned.contains(piece->equipmentBy))
      check.Fail(piece->instanceId + " is worn by " + piece->equipmentBy + ", who is not owned");
  }
  for (const auto& worn : mythos)
    if (!pieces.contains(worn)) check.Fail("a character wears the missing mythos " + worn);
  for (const auto& team : player.team.value_or(decltype(player.team)::value_type{})) {
    for (const auto& slot : team->formation)
      if (!owned.contains(slot.characterId))
        check.Fail("team " + team->teamId + " holds " + slot.characterId + ", who is not owned");
    for (const auto& wornGear : team->equippedGearList)
      if (!gears.contains(wornGear.gearInstanceId))
        check.Fail("team " + team->teamId + " wears the missing gear " + wornGear.gearInstanceId);
  }
  // Item takes the default branch of the checker's switch, so what the player holds must be in the
  // inventory table.
  for (const auto& item : player.inventory.value_or(decltype(player.inventory)::value_type{}))
    check.Item(item->itemId, PC::ItemType::Item);
  for (const auto& currency : player.currency.value_or(decltype(player.currency)::value_type{}))
    check.Item(currency->currencyId, PC::ItemType::Currency);
  for (const auto& done : player.dungeonCompleted.value_or(decltype(player.dungeonCompleted)::value_type{}))
    check.Dungeon(done->dungeonId);
}

}  // namespace

void CheckReferences(const std::map<std::string, std::string>& tables,
                     const std::map<std::string, std::string>& players, const Origins& origins,
                     const std::string& contentName, std::vector<Problem>& problems) {
  SD::PlayfabStaticDataPool pool;
  SD::TitleDataTexts texts;
  const engine::EnumInfo& kinds = DescribeEnum(static_cast<PC::TitleDataType*>(nullptr));
  for (const auto& entry : kinds.entries) {
    // Tables arrive by name while the pool takes enum values, so the enum's entry names join the
    // two. Entries without a table are skipped.
    if (auto found = tables.find(std::string(entry.name)); found != tables.end())
      texts.insert_or_assign(static_cast<PC::TitleDataType>(entry.value), found->second);
  }
  {
    engine::LogCapture quiet;  // what does not load was reported when the table was read
    pool.SetTitleData(texts, 0);
  }
  Checker check(pool, origins, contentName, problems);
  CheckTables(pool, check);
  for (const auto& [name, text] : players) {
    check.AtFile(contentName + "/players/" + name + ".yaml");
    // A player that cannot be read back is reported, and the next one is still checked.
    try {
      CheckPlayer(engine::FromJson<Ulmar::Korvex::PlayfabPlayer::PlayerData>(text), check);
    } catch (const std::exception& error) {
      check.Fail(error.what());
    }
  }
}

}  // namespace packer::tables
