/*
 * Answers questions about stages by combining the static stage table with the player's completion
 * records. Unlock conditions and run order both read numbers stored as text through ParseInteger,
 * which throws on malformed text; CheckNextStageAvailable catches that, while the other callers
 * let it pass up. A run's record is laid out by InitDungeonRunHistory and later read by position,
 * so its entries must stay in stage order. A raid goes from RaidDungeon's checks through the popup
 * to ConfirmRaid, which talks to the backend.
 */
#include "rules/progress/DungeonUtils.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GeneralUtils.h"
#include "rules/general/RulesClient.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::StaticData::DungeonUnlock;
using DungeonStaticData = DungeonUtils::DungeonStaticData;
using DungeonRunHistory = DungeonUtils::DungeonRunHistory;

namespace {

// A stage number or level in a table text; a text that is no integer is a broken table.
int ParseInteger(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12a" parses as 12 but stops before the end, so it is
  // refused. Leading spaces, a plus sign and values too large for int are refused as well.
  if (text.empty() || error != std::errc() || at != end) {
    throw std::invalid_argument("not an integer: \"" + std::string(text) + "\"");
  }
  return value;
}

// Returns null both when the id has no entry and when the entry holds an empty pointer. The result
// points into the player's own record, so it must not be kept longer than that record.
const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* Completed(const PlayfabPlayer& player, const std::string& id) {
  const auto* record = player.DungeonCompleteds().Find(id);
  return record && *record ? record->get() : nullptr;
}

// Whether one condition holds; `otherKinds` answers for a condition kind the rules do not know.
bool Holds(const DungeonUnlock& condition, const PlayfabPlayer& player, const GameState::Pool& pool, bool otherKinds) {
  switch (condition.condition) {
    case PC::DungeonUnlockCondition::complete:
      return Completed(player, condition.conditionTarget) != nullptr;
    case PC::DungeonUnlockCondition::chosenStoryLine: {
      const auto* completed = Completed(player, condition.conditionTarget);
      // A story line can be chosen only in a completed stage, so without a record the condition
      // fails. With one, conditionValue must be among the lines the record lists.
      if (!completed) return false;
      const auto& lines = completed->chosenStoryLine;
      return std::find(lines.begin(), lines.end(), condition.conditionValue) != lines.end();
    }
    case PC::DungeonUnlockCondition::playerLv:
      // For this kind the required level is the text in conditionTarget; a target of "20" holds
      // from level 20 upwards. Text that is no integer throws out of the unlock check.
      return player.Lv(pool) >= ParseInteger(condition.conditionTarget);
    default:
      return otherKinds;
  }
}

}  // namespace

bool DungeonUtils::IsOneTimeRewarded(const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* record, int star) {
  if (!record) return false;
  switch (star) {
    case 0:
      return record->normalOneTimeRewarded;
    case 1:
      return record->oneStarOneTimeRewarded;
    case 2:
      return record->twoStarOneTimeRewarded;
    case 3:
      return record->threeStarOneTimeRewarded;
    default:
      return false;
  }
}

// Goes over the conditions twice: first the required ones, where one failure settles the answer,
// then the optional ones, where one success is enough. With two required and two optional
// conditions, both required and at least one optional must hold. A stage without conditions is
// unlocked, and an unknown stage id is logged and counts as locked.
bool DungeonUtils::CheckIsStageUnlocked(std::string_view dungeonId, const PlayfabPlayer& player, const Pool& pool) {
  const auto* record = pool.StaticDungeons().Find(std::string(dungeonId));
  if (!record || !*record) {
    DebugUtils::LogError("DungeonStaticData not found for dungeonId " + std::string(dungeonId));
    return false;
  }
  const auto& conditions = (*record)->unlock;
  bool anyOptional = false, optionalHeld = false;
  for (const DungeonUnlock& condition : conditions) {
    // An unknown condition kind passes when it is required, so it does not lock the stage by
    // itself.
    if (!condition.optional && !Holds(condition, player, pool, true)) return false;
  }
  for (const DungeonUnlock& condition : conditions) {
    if (!condition.optional) continue;
    anyOptional = true;
    // An unknown kind fails here, so an optional condition the rules cannot judge does not stand
    // in for one that really holds.
    if (Holds(condition, player, pool, false)) {
      optionalHeld = true;
      break;
    }
  }
  return !anyOptional || optionalHeld;
}

// The result is a zero-based position in the list, not a stage number. A missing history, an empty
// list and a fully cleared run all give 0 too, so callers that need to tell these apart must look
// at the history themselves.
int DungeonUtils::GetCurrentDungeonRunStageIndex(const DungeonRunHistory* dungeonRunHistory) {
  if (!dungeonRunHistory) return 0;
  const auto& stages = dungeonRunHistory->dungeonRunStages;
  for (size_t i = 0; i < stages.size(); ++i) {
    if (!stages[i].clear) return static_cast<int>(i);
  }
  return 0;
}

bool DungeonUtils::IsEnterDungeonRunConditionFulfill(const DungeonRunSchedule& dungeonRunSchedule) {
  return IsEnterDungeonRunConditionFulfill(dungeonRunSchedule, GeneralUtils::GetCurrentUnixTimestamp());
}

// A missing start or end leaves that side of the schedule open. The caller supplies now, in the
// same unit as the schedule's dates, which lets the rule be evaluated for a chosen moment.
bool DungeonUtils::IsEnterDungeonRunConditionFulfill(const DungeonRunSchedule& dungeonRunSchedule, int64_t now) {
  if (dungeonRunSchedule.startDate && now < *dungeonRunSchedule.startDate) return false;
  if (dungeonRunSchedule.endDate && now > *dungeonRunSchedule.endDate) return false;
  return true;
}

bool DungeonUtils::IsEnterDungeonRunConditionFulfill(const DungeonRunSchedule& dungeonRunSchedule,
                                                     const DungeonRunHistory& dungeonRunHistory,
                                                     const DungeonStaticData& dungeonStaticData) {
  if (!IsEnterDungeonRunConditionFulfill(dungeonRunSchedule)) return false;
  const int stage = ParseInteger(dungeonStaticData.stage);
  const auto& stages = dungeonRunHistory.dungeonRunStages;
  // Keeps the index below within the list: the run must have at least as many entries as the stage
  // number.
  if (stage < 0 || static_cast<int>(stages.size()) < stage) return false;
  // Stage numbers count from 1 and list positions from 0, so the stage before number 3 is at index
  // 1. Stages 0 and 1 have no predecessor to check. The lookup goes by position and ignores each
  // entry's stage field, so the list must be in stage order.
  return stage < 2 || stages[static_cast<size_t>(stage - 2)].clear;
}

// Builds one entry per stage in the order given, without sorting, so callers must pass the stages
// in stage-number order for the entry check to find the right predecessor. Null stages are
// skipped, and a stage number that is no integer throws.
DungeonRunHistory DungeonUtils::InitDungeonRunHistory(std::string_view groupId,
                                                      const std::vector<std::shared_ptr<DungeonStaticData>>& stages) {
  DungeonRunHistory history;
  history.dungeonGroupId = std::string(groupId);
  history.dungeonType = PC::DungeonType::DungeonRun;
  for (const auto& stage : stages) {
    if (!stage) continue;
    DungeonRunHistory::DungeonRunStage entry;
    entry.dungeonId = stage->dungeonId;
    entry.stage = ParseInteger(stage->stage);
    // Each entry gets a completion record of its own; sharing one would make progress in one stage
    // show up in the others.
    entry.dungeonCompleted = std::make_shared<Ulmar::Korvex::PlayfabPlayer::DungeonCompleted>();
    history.dungeonRunStages.push_back(std::move(entry));
  }
  return history;
}

bool DungeonUtils::CheckNextStageAvailable(std::string_view dungeonId,
                                           std::shared_ptr<DungeonStaticData>& nextStageData, const Pool& pool) {
  // Cleared before anything can fail, so a caller does not see a stage left over from an earlier
  // call when the answer is false.
  nextStageData = nullptr;
  // One malformed stage number anywhere in the group makes ParseInteger throw. The error is logged
  // and the answer becomes false instead of reaching the caller.
  try {
    const auto* record = pool.StaticDungeons().Find(std::string(dungeonId));
    if (!record || !*record || (*record)->dungeonType != PC::DungeonType::DungeonRun) return false;
    std::vector<std::pair<int, std::shared_ptr<DungeonStaticData>>> run;
    for (const auto& [id, stage] : pool.StaticDungeons()) {
      if (stage && stage->dungeonType == PC::DungeonType::DungeonRun &&
          stage->dungeonGroupId == (*record)->dungeonGroupId) {
        run.emplace_back(ParseInteger(stage->stage), stage);
      }
    }
    // Sorting by the parsed number puts stage 10 after 9, where sorting the text would put it
    // right after 1. Stages with equal numbers keep their table order.
    std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Stops one short of the end because the last stage has no successor; writing i + 1 < size
    // also avoids the unsigned wrap of size - 1 on an empty list.
    for (size_t i = 0; i + 1 < run.size(); ++i) {
      if (run[i].second->dungeonId != dungeonId) continue;
      nextStageData = run[i + 1].second;
      DebugUtils::Log("Next stage available for dungeonId " + std::string(dungeonId) + " is " +
                      nextStageData->dungeonId);
      return true;
    }
  } catch (const std::exception& error) {
    DebugUtils::Log("Error when checking next stage available for dungeonId " + std::string(dungeonId) + " : " +
                    error.what());
  }
  return false;
}

std::string DungeonUtils::GetDungeonTypePrefix(PC::DungeonType dungeonType) {
  switch (dungeonType) {
    case PC::DungeonType::MainQuest:
      return "CH.";
    case PC::DungeonType::CharacterSideQuest:
      return "CQ.";
    case PC::DungeonType::MazeQuest:
      return "MQ.";
    case PC::DungeonType::ResourceQuest:
      return "RQ.";
    case PC::DungeonType::DungeonQuest:
      return "DQ.";
    case PC::DungeonType::SideQuest:
      return "SQ.";
    case PC::DungeonType::EventQuest:
      return "EQ.";
    default:
      return "Q.";
  }
}

std::string DungeonUtils::GetDungeonIdWithoutType(std::string_view dungeonId) {
  // The min keeps substr from throwing on an id shorter than two characters, which gives an empty
  // label instead.
  std::string rest(dungeonId.substr(std::min<size_t>(2, dungeonId.size())));
  // Zeros inside and at the end go too, not just the padding: CH0110 becomes 11. Different ids can
  // therefore share a label, so it suits display and not lookup.
  rest.erase(std::remove(rest.begin(), rest.end(), '0'), rest.end());
  return rest;
}

engine::Color DungeonUtils::GetDungeonTypeColor(PC::DungeonType dungeonType) {
  switch (dungeonType) {
    case PC::DungeonType::MainQuest:
      return engine::Color::Hex(0xFF6C00);
    case PC::DungeonType::CharacterSideQuest:
      return engine::Color::Hex(0xFFFC3C);
    case PC::DungeonType::EventQuest:
      return engine::Color::Hex(0xDB0C09);
    default:
      return engine::Color::White();
  }
}

// Matches the exact chapter text. Sub-chapters 1.1 and 1.2 share the script of chapter 1, while
// 1.5 has its own; unlisted text falls back to Chapter0.
StoryChapter DungeonUtils::GetMainStoryDialogEnum(std::string_view chapter) {
  if (chapter == "1" || chapter == "1.1" || chapter == "1.2") return StoryChapter::Chapter1;
  if (chapter == "1.5") return StoryChapter::Chapter1_5;
  if (chapter == "2") return StoryChapter::Chapter2;
  return StoryChapter::Chapter0;
}

std::string DungeonUtils::GetDifficultyDefaultName(std::string_view diff) {
  const std::string pattern = RulesClient::Current().GetLocaleByTerm("Quest/DifficultyDefaultName_Text");
  // Without a localized pattern the raw difficulty text is shown as it came.
  if (pattern.empty()) return std::string(diff);
  // Difficulties count from 0 and numerals from I, so "2" becomes III. Text other than "1" to "4"
  // keeps the I.
  std::string_view numeral = "I";
  if (diff == "1") numeral = "II";
  if (diff == "2") numeral = "III";
  if (diff == "3") numeral = "IV";
  if (diff == "4") numeral = "V";
  return engine::Format(pattern, numeral);
}

void DungeonUtils::RaidDungeon(const DungeonStaticData* curSelectDungeon) {
  if (!curSelectDungeon) return;
  const PlayfabPlayer& player = GameState::CurrentPlayer();
  RulesClient& client = RulesClient::Current();
  const auto* held = player.Currencies().Find(curSelectDungeon->raidCurrencyId);
  // A currency the player has no record of counts as 0, so a stage whose raidCost is 0 still
  // passes. The comparison covers the cost of a single raid; the count is chosen later in the
  // popup.
  const int64_t amount = held && *held ? (*held)->amount : 0;
  if (amount < curSelectDungeon->raidCost) {
    GeneralUtils::ShowCurrencyNotEnoughShortMessagePopup(curSelectDungeon->raidCurrencyId);
    return;
  }
  // Comes after the currency check, so a player who fails both sees just the currency message.
  if (!player.DungeonCompleteds().contains(curSelectDungeon->dungeonId)) {
    client.ShowShortMessage(client.GetLocaleByTerm(TERMS_RaidNotCleared_Text));
    return;
  }
  client.ShowRaidPopup(*curSelectDungeon, [](const DungeonStaticData& stage, int count, std::function<void()>) {
    ConfirmRaid(stage, count);
  });
}

// The loading indicator goes up before the request, and each way out of the reply must take it
// down: a failed reply does so at once, a successful one through the callback handed to
// ShowRaidResult. A new path added here has to dismiss it as well.
void DungeonUtils::ConfirmRaid(const DungeonStaticData& stage, int count) {
  RulesClient& client = RulesClient::Current();
  client.ShowLittleLoading();
  // The reply handler captures nothing and fetches the client again, so it does not depend on
  // stage or the local reference still existing when the answer arrives.
  client.RaidDungeon(stage.dungeonId, count, [](RulesClient::RaidReply reply) {
    RulesClient& current = RulesClient::Current();
    if (!reply) {
      current.DismissLoading();
      return;
    }
    current.ShowRaidResult(std::move(reply), [] { RulesClient::Current().DismissLoading(); });
  });
}
