// A character's growth: unlocking it from pieces, skill levels and their reset, and breakthroughs. Each
// answers with the character's whole record.
#include <algorithm>
#include <set>

#include "rules/character/CharacterUtils.h"
#include "rules/currency/CurrencyUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

// Pays a list of cost lines in order, each as it is read. A refusal at a later line leaves the
// earlier ones already deducted in memory, so callers depend on the call's rollback to undo them.
void SpendCostLines(Message& player, const std::vector<StaticData::CharacterStaticData::RequiredEnchantment>& lines,
                    bool itemsOnly) {
  for (const auto& line : lines) {
    if (line.value < 0) Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
    if (line.itemType == PC::ItemType::Item) {
      SpendItem(player, line.itemId, line.value);
    } else if (line.itemType == PC::ItemType::Currency && !itemsOnly) {
      SpendCurrency(player, line.itemId, line.value);
    } else {
      // Reached by a line of an unknown type, and by a currency line when itemsOnly is set.
      Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
    }
  }
}

// Counts the levels above the first over the character's skills: levels 3, 1 and 2 use 2 + 0 + 1 =
// 3 points. Skills with ExtraAction in their id take none.
int32_t SkillPointsInUse(const PlayfabPlayer::Character& character) {
  int32_t total = 0;
  for (const auto& skill : character.skillData) {
    if (skill.skillId.find("ExtraAction") != std::string::npos) continue;
    if (skill.lv > 1) total += skill.lv - 1;
  }
  return total;
}

namespace {

using CharacterRecord = PlayfabPlayer::Character;
using StaticCharacter = StaticData::CharacterStaticData;

// Refuses both an unknown id and an entry that holds no data, so callers can use the reference
// without a check.
const StaticCharacter& StaticOf(Call& call, const std::string& characterId) {
  const auto* found = call.pool.StaticCharacters().Find(characterId);
  if (!found || !*found) Call::Refuse(PC::ErrorCode::CharacterStaticDataNotFound, "Error_CharacterStaticDataNotFound");
  return **found;
}

// The pointer shares the record in the player's list, so changes made through it are changes to
// the player.
std::shared_ptr<CharacterRecord> OwnedOf(Call& call, const std::string& characterId) {
  auto owned = FindRecord(call.player.character, characterId);
  if (!owned) Call::Refuse(PC::ErrorCode::CharacterDataNotFound, "Error_CharacterDataNotFound");
  return owned;
}

// A skill without an entry yet gets one at level 1. The reference points into the vector, so
// adding another skill may invalidate it.
CharacterRecord::SkillData& SkillOf(CharacterRecord& character, const std::string& skillId) {
  for (auto& skill : character.skillData) {
    if (skill.skillId == skillId) return skill;
  }
  return character.skillData.emplace_back(skillId, 1);
}

Json UnlockCharacter(Call& call) {
  const std::string characterId = call.Text("characterId");
  // Called only for its refusal of an unknown character.
  StaticOf(call, characterId);
  // An owned character is refused before any pieces are spent, so a repeated unlock costs nothing.
  if (FindRecord(call.player.character, characterId)) {
    Call::Refuse(PC::ErrorCode::CharacterUnlockInvalid, "Error_CharacterUnlockInvalid");
  }
  const std::string piece = CharacterUtils::ConvertCharacterIdToCharacterPieceId(characterId);
  if (ItemAmount(call.player, piece) < PC::costForUnlockCharacter) {
    Call::Refuse(PC::ErrorCode::ItemNotEnough, "Error_ItemNotEnough");
  }
  SpendItem(call.player, piece, PC::costForUnlockCharacter);
  AddCharacter(call, characterId);
  // The record is looked up again because it exists only after AddCharacter has run.
  return ToJsonValue(*FindRecord(call.player.character, characterId));
}

// Raises one skill by one level. The skill must exist in the static data, the point budget must
// have room and a cost step must lead to the next level; only then is the cost paid and the level
// written.
Json CharacterSkillLvUp(Call& call) {
  const std::string characterId = call.Text("characterId");
  const std::string skillId = call.Text("skillId");
  const StaticCharacter& staticData = StaticOf(call, characterId);
  auto character = OwnedOf(call, characterId);
  const StaticCharacter::Skill* skill = nullptr;
  for (const auto& candidate : staticData.skill) {
    if (candidate.skillId == skillId) skill = &candidate;
  }
  if (!skill) Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  auto& held = SkillOf(*character, skillId);
  // A stored level below 1 counts as 1, so the next level is at least 2.
  const int32_t next = std::max(held.lv, 1) + 1;
  // Every level above the first takes a skill point of the character's budget.
  if (SkillPointsInUse(*character) + 1 > staticData.skillMaxLevelBase() + character->skillExtraMaxLevel) {
    // With a base of 10 and 2 extra points, 11 points in use still allow one more level, since 12
    // is not above 12; with 12 in use the call ends here.
    Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  }
  const StaticCharacter::SkillLvUpRequirement* requirement = nullptr;
  for (const auto& step : skill->lvUpRequirement) {
    // Steps are matched by the level they lead to, not by their place in the list. If none leads
    // to the next level, the skill cannot go higher.
    if (step.toLv == next) requirement = &step;
  }
  if (!requirement) Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  SpendCostLines(call, requirement->enchantment, false);
  held.lv = next;
  return ToJsonValue(*character);
}

// One skill costs 50 crystals to reset, all of them 250; paid crystals go first.
Json CharacterSkillLvReset(Call& call) {
  const std::string characterId = call.Text("characterId");
  const Json& ids = call.Raw("skillIds");
  if (!ids.is_array() || ids.empty()) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
  auto character = OwnedOf(call, characterId);
  // The set folds repeated ids together before the price is chosen, so the same id sent twice is
  // charged as a single skill.
  std::set<std::string> skills;
  for (const auto& id : ids) {
    if (!id.is_string()) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
    skills.insert(id.get<std::string>());
  }
  const int32_t cost = skills.size() == 1 ? CurrencyUtils::SingleSkillResetCost : CurrencyUtils::AllSkillResetCost;
  ::PlayfabPlayer view = PlayerView(call.player);
  auto lines = CurrencyUtils::CalculatePremiumCurrencyPurchase(cost, view);
  // An empty list of lines means that the crystals do not cover the cost.
  if (lines.empty()) Call::Refuse(PC::ErrorCode::CurrencyNotEnough, "Error_CurrencyNotEnough");
  for (const auto& line : lines) SpendCurrency(call, line.currencyId, line.amount);
  for (auto& skill : character->skillData) {
    // Going back to level 1 frees the points, since SkillPointsInUse counts only levels above the
    // first: a skill at level 4 gives back 3.
    if (skills.contains(skill.skillId)) skill.lv = 1;
  }
  return ToJsonValue(*character);
}

// Raises the breakthrough by exactly one level. A character at level 2 needs the step for level 3,
// and the maximum must allow it.
Json CharacterBreakThrough(Call& call) {
  const std::string characterId = call.Text("characterId");
  const StaticCharacter& staticData = StaticOf(call, characterId);
  auto character = OwnedOf(call, characterId);
  const int32_t next = character->breakThroughLevel + 1;
  if (next > staticData.maxBreakThroughLevel) {
    Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  }
  const StaticCharacter::BreakThrough* step = nullptr;
  for (const auto& candidate : staticData.breakThrough) {
    if (candidate.breakThroughLevel == next) step = &candidate;
  }
  // The maximum may allow a level for which the data lists no step; without a cost to charge, the
  // call is refused.
  if (!step) Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  // Breakthroughs are paid in items only, so a step that lists a currency refuses the call.
  SpendCostLines(call, step->enchantment, true);
  character->breakThroughLevel = next;
  return ToJsonValue(*character);
}

// One more skill point for the character's budget, paid in memory chips of its colour.
Json CharacterSkillExtraMaxLevel(Call& call) {
  const std::string characterId = call.Text("characterId");
  const StaticCharacter& staticData = StaticOf(call, characterId);
  auto character = OwnedOf(call, characterId);
  const int32_t bought = character->skillExtraMaxLevel;
  // With a limit of 3, a character that has bought 2 may buy the third, and one that has bought 3
  // is refused.
  if (bought < 0 || bought + 1 > staticData.skillExtraMaxLevelLimit())
    Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  // The price is looked up by the number already bought, so the first purchase is priced at 0
  // bought.
  SpendItem(call.player, PC::GetChipIdByColor(staticData.forceColor), CurrencyUtils::GetSkillExtraMaxLevelCost(bought));
  character->skillExtraMaxLevel = bought + 1;
  return ToJsonValue(*character);
}

// A slot of the mind tree: the first unlock pays the slot's cost; a slot is then switched on or off. A kind
// holds at most its number of slots switched on: an unlock beyond it is made switched off.
Json CharacterClassPotentialUpdate(Call& call) {
  const std::string characterId = call.Text("characterId");
  const int32_t slot = call.Int("potentialLevel", 0, 999);
  const bool active = call.Bool("potentialActive");
  const StaticCharacter& staticData = StaticOf(call, characterId);
  auto character = OwnedOf(call, characterId);
  const StaticCharacter::PotentialSkill* group = nullptr;
  const StaticCharacter::PotentialSkillData* data = nullptr;
  for (const auto& candidate : staticData.potentialSkill) {
    for (const auto& entry : candidate.potentialSkillDatas) {
      // The first entry with this slot number wins; the test on data keeps later groups from
      // replacing it.
      if (entry.slot == slot && !data) {
        group = &candidate;
        data = &entry;
      }
    }
  }
  if (!data) Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  // The first group of a kind sets its limit.
  int32_t limit = group->maxSkillActivated;
  for (const auto& candidate : staticData.potentialSkill) {
    if (candidate.potentialType == group->potentialType) {
      limit = candidate.maxSkillActivated;
      break;
    }
  }
  if (!character->classPotential) character->classPotential = std::make_shared<CharacterRecord::ClassPotential>();
  // Two lists hold the state: unlockList has the slots paid for, and disableIndex those of them
  // that are switched off. A slot is on when it is in the first and not in the second.
  auto& potential = *character->classPotential;
  auto has = [](const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  int32_t switchedOn = 0;
  for (const auto& candidate : staticData.potentialSkill) {
    if (candidate.potentialType != group->potentialType) continue;
    for (const auto& entry : candidate.potentialSkillDatas) {
      // The requested slot is left out of the count, so it never takes up room against itself.
      // With a limit of 2 and slots 1 and 2 on, asking for 2 again counts 1 and passes, while
      // asking for 3 counts 2 and finds no room.
      if (entry.slot != slot && has(potential.unlockList, entry.slot) && !has(potential.disableIndex, entry.slot))
        ++switchedOn;
    }
  }
  // A limit of 0 or less means no limit.
  const bool room = limit <= 0 || switchedOn < limit;
  // Cleared first, so that switching off a slot that is already off does not list it twice; the
  // branches below add it back when it has to be off.
  std::erase(potential.disableIndex, slot);
  if (!has(potential.unlockList, slot)) {
    SpendCostLines(call, data->enchantment, false);
    potential.unlockList.push_back(slot);
    if (!active || !room) potential.disableIndex.push_back(slot);
  } else if (!active) {
    potential.disableIndex.push_back(slot);
  } else if (!room) {
    // A slot that is already unlocked cannot fall back to being made switched off, so the lack of
    // room refuses the call, and the rollback restores the entry erased above.
    Call::Refuse(PC::ErrorCode::CharacterOperationFail, "Error_CharacterOperationFail");
  }
  return ToJsonValue(*character);
}

// The name in each entry is the one FindFunction looks up, so it can differ from the C++ name but
// must match what callers send.
const FunctionRegistration registered[] = {
    {"CharacterSkillExtraMaxLevel", CharacterSkillExtraMaxLevel},
    {"CharacterClassPotentialUpdate", CharacterClassPotentialUpdate},
    {"UnlockCharacter", UnlockCharacter},
    {"CharacterSkillLvUp", CharacterSkillLvUp},
    {"CharacterSkillLvReset", CharacterSkillLvReset},
    {"CharacterBreakThrough", CharacterBreakThrough},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
