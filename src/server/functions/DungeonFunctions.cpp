// Stages: entering with a team, the outcome of a battle with its rewards and unlocks, and raids of a
// cleared stage. A stage instance pays once.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "platform/base/Random.h"
#include "rules/equipment/GearUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

using Stage = StaticData::DungeonStaticData;
using Completed = PlayfabPlayer::DungeonCompleted;
constexpr int32_t kTeamSize = 6;
constexpr int32_t kMaximumRaids = 10;
constexpr int32_t kMaximumScore = 100000;
constexpr const char* kTutorialTeam = "TutorialTeam";

// A currency that refills by itself (resin) is counted up to now before a stage reads or spends it: the
// refills are otherwise added only when the client asks for them at log-in, while the game has shown them
// rising all along, so a player who kept the game open was refused resin the screen showed.
void CatchUpRefills(Call& call, const std::string& currencyId) {
  const auto* rule = call.pool.StaticRefreshItems().Find(currencyId);
  auto record = FindRecord(call.player.refreshItemRecords, currencyId);
  if (!rule || !*rule || !record) return;
  if ((*rule)->expireDate && *(*rule)->expireDate <= call.now) return;
  const int64_t before = CurrencyAmount(call.player, currencyId);
  const int32_t gained = CountRefills(**rule, *record, call.now);
  // Refills stop at the cap; what is above it stays (bought or granted).
  const int64_t cap = (*rule)->maxValue.value_or(std::numeric_limits<int32_t>::max());
  const int64_t after = before >= cap ? before : std::min<int64_t>(before + gained, cap);
  if (after != before) AddCurrency(call.player, currencyId, after - before);
}

const Stage& StageOf(Call& call, const std::string& dungeonId) {
  const auto* stage = call.pool.StaticDungeons().Find(dungeonId);
  if (!stage || !*stage) Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
  return **stage;
}

// The team a battle is fought with: characters on distinct positions of the grid, each owned, one of the
// stage's preset teammates, or (in the scripted first battle) any character of the tables.
void CheckTeam(Call& call, const PlayfabPlayer::Team& team, const Stage& stage) {
  auto allowed = [&](const std::string& characterId) {
    if (FindRecord(call.player.character, characterId)) return true;
    for (const auto& preset : stage.presetTeammate) {
      if (preset.character && preset.character->characterId == characterId) return true;
    }
    return team.teamId == kTutorialTeam && call.pool.StaticCharacters().Find(characterId) != nullptr;
  };
  std::set<int32_t> positions;
  std::set<std::string> characters;
  if (team.formation.size() > kTeamSize) Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
  for (const auto& place : team.formation) {
    if (place.position < 0 || place.position >= kTeamSize || !positions.insert(place.position).second ||
        !characters.insert(place.characterId).second || !allowed(place.characterId)) {
      Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
    }
  }
}

const StaticData::OpsScheduleStaticData::DungeonRunSchedule* RunScheduleOf(Call& call, const std::string& groupId) {
  for (const auto& [id, schedule] : call.pool.StaticDungeonRunSchedules()) {
    if (schedule.dungeonGroupId == groupId) return &schedule;
  }
  return nullptr;
}

// The stages of a run in the order of their numbers.
std::vector<std::shared_ptr<Stage>> RunStages(Call& call, const std::string& groupId) {
  std::vector<std::shared_ptr<Stage>> stages;
  for (const auto& [id, stage] : call.pool.StaticDungeons()) {
    if (stage && stage->dungeonType == PC::DungeonType::DungeonRun && stage->dungeonGroupId == groupId)
      stages.push_back(stage);
  }
  std::stable_sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) {
    return std::atoi(a->stage.c_str()) < std::atoi(b->stage.c_str());
  });
  return stages;
}

using RunHistory = PlayfabPlayer::DungeonRunHistory;

// The player's record of a run. One not held yet is made, and kept only when `keep` (a win or a reset):
// the client holds no record of a run that it has neither won nor reset.
std::shared_ptr<RunHistory> RunHistoryOf(Call& call, const std::string& groupId, bool keep) {
  const auto stages = RunStages(call, groupId);
  if (stages.empty()) Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
  auto& histories = ListOf(call.player.dungeonRunHistories);
  for (auto& history : histories) {
    if (history && history->dungeonGroupId == groupId) return history;
  }
  auto history = std::make_shared<RunHistory>();
  try {
    *history = DungeonUtils::InitDungeonRunHistory(groupId, stages);
  } catch (const std::exception&) {
    Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
  }
  if (keep) histories.push_back(history);
  return history;
}

// A run stage may be played while its run is open and the stage before it is cleared.
size_t CheckRunStage(Call& call, const Stage& stage, const RunHistory& history) {
  const auto* schedule = RunScheduleOf(call, stage.dungeonGroupId);
  if (!schedule || !DungeonUtils::IsEnterDungeonRunConditionFulfill(*schedule, call.now))
    Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
  const auto& stages = history.dungeonRunStages;
  for (size_t at = 0; at < stages.size(); ++at) {
    if (stages[at].dungeonId != stage.dungeonId) continue;
    if (at > 0 && !stages[at - 1].clear)
      Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
    return at;
  }
  Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
}

Json EnterDungeon(Call& call) {
  const std::string dungeonId = call.Text("dungeonId");
  Json team = call.JsonText("team", true);
  const Stage& stage = StageOf(call, dungeonId);
  if (stage.dungeonType == PC::DungeonType::DungeonRun) {
    // Restarting a run stage and going on to the next one enter here too.
    CheckRunStage(call, stage, *RunHistoryOf(call, stage.dungeonGroupId, false));
  } else {
    ::PlayfabPlayer view = PlayerView(call.player);
    if (!DungeonUtils::CheckIsStageUnlocked(dungeonId, view, call.pool)) {
      Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
    }
  }
  if (!stage.currencyId.empty()) CatchUpRefills(call, stage.currencyId);
  if (stage.cost > 0 && !stage.currencyId.empty() && CurrencyAmount(call.player, stage.currencyId) < stage.cost) {
    Call::Refuse(PC::ErrorCode::CurrencyNotEnough, "Error_CurrencyNotEnough");
  }
  Json teamUpdated = nullptr;
  if (!team.is_null()) {
    auto record = Call::RecordFrom<PlayfabPlayer::Team>(team);
    CheckTeam(call, record, stage);
    teamUpdated = ToJsonValue(record);
  }
  auto entered = std::make_shared<PlayfabPlayer::CurrentDungeon>();
  entered->dungeonId = dungeonId;
  entered->instanceId = Call::NewInstanceId();
  ListOf(call.player.currentDungeon).push_back(entered);
  return Json{{"dungeonId", dungeonId}, {"dungeonInstanceId", entered->instanceId}, {"teamUpdated", teamUpdated}};
}

// The battle outcome the client sends as the text of "result".
struct Outcome {
  PC::DungeonResult dungeonResult = PC::DungeonResult::lose;
  bool achievement1Achieved = false, achievement2Achieved = false, achievement3Achieved = false;
  std::optional<std::vector<std::string>> chosenStoryLines;
};

Outcome OutcomeOf(const Json& text) {
  auto flag = [&](const char* key) {
    auto found = text.find(key);
    if (found == text.end() || found->is_null()) return false;
    if (!found->is_boolean()) Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_InvalidParameter");
    return found->get<bool>();
  };
  if (!text.is_object() || !text.contains("dungeonResult") || !text["dungeonResult"].is_number_integer()) {
    Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_InvalidParameter");
  }
  Outcome outcome;
  outcome.dungeonResult = static_cast<PC::DungeonResult>(text["dungeonResult"].get<int32_t>());
  outcome.achievement1Achieved = flag("achievement1Achieved");
  outcome.achievement2Achieved = flag("achievement2Achieved");
  outcome.achievement3Achieved = flag("achievement3Achieved");
  if (auto lines = text.find("chosenStoryLines"); lines != text.end() && lines->is_array()) {
    outcome.chosenStoryLines.emplace();
    for (const auto& line : *lines) {
      if (!line.is_string() || line.get<std::string>().size() > 128) {
        Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_InvalidParameter");
      }
      outcome.chosenStoryLines->push_back(line.get<std::string>());
    }
  }
  return outcome;
}

// Whether a line drops this time: a line with a chance drops with that chance (a fraction, or above 1 a
// percent, as the stage screens read it); a line without one always drops.
bool Drops(const RewardItem& line, engine::Random& random) {
  if (!line.probability) return true;
  const float chance = *line.probability > 1.0f ? *line.probability / 100.0f : *line.probability;
  if (chance >= 1.0f) return true;
  return chance > 0.0f && random.Range(0.0f, 1.0f) < chance;
}

// Adds a reward line to the player and to the reply, when it drops; a gear line makes its gears, which
// travel in the reply's gear list alone.
void Reward(Call& call, const RewardItem& line, int64_t times, Json& lines, Json& gears, engine::Random& random) {
  if (!Drops(line, random)) return;
  if (line.itemType == PC::ItemType::Exp) {
    call.player.exp = call.player.exp.value_or(0) + static_cast<int32_t>(line.amount * times);
    lines.push_back(Json{{"itemId", line.itemId},
                         {"itemType", static_cast<int32_t>(line.itemType)},
                         {"amount", line.amount * times},
                         {"probability", nullptr},
                         {"itemData", ""}});
    return;
  }
  if (line.itemType == PC::ItemType::Gear) {
    const PC::GearType type = GearUtils::GetGearTypeFromId(line.itemId);
    const std::string gearId = GearUtils::GetGearIdFromGearIdWithType(line.itemId);
    for (int64_t n = 0; n < line.amount * times && n < 100; ++n) {
      gears.push_back(
          ToJsonValue(*MakeGear(call, gearId, type == PC::GearType::none ? std::nullopt : std::optional(type))));
    }
    return;
  }
  lines.push_back(GrantLine(call, line.itemId, line.itemType, line.amount, times));
}

Json FinishDungeon(Call& call) {
  const std::string instanceId = call.Text("dungeonInstanceId");
  const Outcome result = OutcomeOf(call.JsonText("result"));
  auto entered = FindRecord(call.player.currentDungeon, instanceId);
  if (!entered || !call.database.UseToken(call.account.playerId, "stage", instanceId)) {
    Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_DungeonOperationInvalid");
  }
  const Stage& stage = StageOf(call, entered->dungeonId);
  if (result.dungeonResult != PC::DungeonResult::win && result.dungeonResult != PC::DungeonResult::lose) {
    Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_DungeonOperationInvalid");
  }
  Json reply{{"dungeonId", entered->dungeonId},
             {"result", static_cast<int32_t>(result.dungeonResult)},
             {"reward", Json::array()},
             {"dungeonInstanceId", instanceId},
             {"gear", Json::array()}};
  Json extra{{"containOneStarAchievementReward", false},
             {"containTwoStarAchievementReward", false},
             {"containThreeStarAchievementReward", false},
             {"containFirstClearReward", false},
             {"containNormalReward", false},
             {"chosenStoryLines", result.chosenStoryLines.value_or(std::vector<std::string>{})}};
  if (result.dungeonResult == PC::DungeonResult::win) {
    CountProgress(call, PC::AchievementType::FinishAnyDungeon, 1);
    if (stage.dungeonType == PC::DungeonType::MazeQuest) CountProgress(call, PC::AchievementType::FinishGearMaze, 1);
    if (!stage.currencyId.empty()) CatchUpRefills(call, stage.currencyId);
    if (stage.cost > 0 && !stage.currencyId.empty()) SpendCurrency(call, stage.currencyId, stage.cost);
    auto completed = FindRecord(call.player.dungeonCompleted, entered->dungeonId);
    if (!completed) {
      completed = std::make_shared<Completed>();
      completed->dungeonId = entered->dungeonId;
      completed->completeDate = call.now;
      ListOf(call.player.dungeonCompleted).push_back(completed);
    }
    const bool achieved[] = {result.achievement1Achieved, result.achievement2Achieved, result.achievement3Achieved};
    bool* rewarded[] = {&completed->oneStarOneTimeRewarded, &completed->twoStarOneTimeRewarded,
                        &completed->threeStarOneTimeRewarded};
    const char* flags[] = {"containOneStarAchievementReward", "containTwoStarAchievementReward",
                           "containThreeStarAchievementReward"};
    Json& lines = reply["reward"];
    Json& gears = reply["gear"];
    engine::Random random(engine::NextShuffleSeed());
    for (const auto& reward : stage.dungeonReward) {
      if (reward.type == PC::DungeonRewardType::Repeatable) {
        for (const auto& line : reward.reward) Reward(call, line, 1, lines, gears, random);
        extra["containNormalReward"] = true;
      } else if (reward.star == 0 && !completed->normalOneTimeRewarded) {
        for (const auto& line : reward.reward) Reward(call, line, 1, lines, gears, random);
        extra["containFirstClearReward"] = true;
      } else if (reward.star >= 1 && reward.star <= 3 && achieved[reward.star - 1] && !*rewarded[reward.star - 1]) {
        for (const auto& line : reward.reward) Reward(call, line, 1, lines, gears, random);
        extra[flags[reward.star - 1]] = true;
      }
    }
    // Flags once earned stay; story choices are added, never cleared.
    completed->normalOneTimeRewarded = true;
    for (int star = 0; star < 3; ++star) *rewarded[star] = *rewarded[star] || achieved[star];
    // A story replayed with choices replaces the choices held; one without keeps them.
    if (result.chosenStoryLines) completed->chosenStoryLine = *result.chosenStoryLines;
  }
  reply["extraData"] = extra;
  return reply;
}

Json RaidDungeon(Call& call) {
  const std::string dungeonId = call.Text("dungeonId");
  const int32_t count = call.Int("numOfRaid", 1, kMaximumRaids);
  const Stage& stage = StageOf(call, dungeonId);
  auto completed = FindRecord(call.player.dungeonCompleted, dungeonId);
  if (!stage.canRaid || !completed || !completed->normalOneTimeRewarded) {
    Call::Refuse(PC::ErrorCode::DungeonRaidConditionNotFulfill, "Error_DungeonRaidConditionNotFulfill");
  }
  if (!stage.raidCurrencyId.empty()) CatchUpRefills(call, stage.raidCurrencyId);
  if (stage.raidCost > 0 && !stage.raidCurrencyId.empty()) {
    SpendCurrency(call, stage.raidCurrencyId, static_cast<int64_t>(stage.raidCost) * count);
  }
  Json raids = Json::array();
  engine::Random random(engine::NextShuffleSeed());
  for (int32_t raid = 0; raid < count; ++raid) {
    Json lines = Json::array(), gears = Json::array();
    for (const auto& reward : stage.dungeonReward) {
      if (reward.type != PC::DungeonRewardType::Repeatable) continue;
      for (const auto& line : reward.reward) Reward(call, line, 1, lines, gears, random);
    }
    raids.push_back(Json{{"reward", lines}, {"gear", gears}});
  }
  return Json{{"raidCurrencyId", stage.raidCurrencyId},
              {"raidCost", stage.raidCost},
              {"numOfRaid", count},
              {"raidReward", raids}};
}

// A run stage's battle, with its number of turns as the score: a win clears the stage (its first-clear
// group pays once, its repeatable lines every time) and moves the run on; fewer turns is the better score.
Json FinishDungeonRun(Call& call) {
  const std::string dungeonId = call.Text("dungeonId");
  const int32_t score = call.Int("score", 0, kMaximumScore);
  const Outcome result = OutcomeOf(call.JsonText("result"));
  const Stage& stage = StageOf(call, dungeonId);
  if (stage.dungeonType != PC::DungeonType::DungeonRun)
    Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_DungeonOperationInvalid");
  const bool won = result.dungeonResult == PC::DungeonResult::win;
  auto history = RunHistoryOf(call, stage.dungeonGroupId, won);
  const size_t at = CheckRunStage(call, stage, *history);
  Json reply{{"dungeonId", dungeonId},
             {"result", static_cast<int32_t>(result.dungeonResult)},
             {"updatedDungeonRunHistory", nullptr},
             {"reward", Json::array()}};
  if (won) {
    CountProgress(call, PC::AchievementType::FinishAnyDungeon, 1);
    auto& entry = history->dungeonRunStages[at];
    if (!entry.dungeonCompleted) entry.dungeonCompleted = std::make_shared<Completed>();
    Completed& completed = *entry.dungeonCompleted;
    completed.dungeonId = dungeonId;
    completed.completeDate = call.now;
    Json& lines = reply["reward"];
    Json gears = Json::array();
    engine::Random random(engine::NextShuffleSeed());
    for (const auto& reward : stage.dungeonReward) {
      if (reward.type == PC::DungeonRewardType::Repeatable || (reward.star == 0 && !completed.normalOneTimeRewarded)) {
        for (const auto& line : reward.reward) Reward(call, line, 1, lines, gears, random);
      }
    }
    // Gear won in a run comes as reward lines that carry the record.
    for (const auto& gear : gears) {
      lines.push_back(Json{{"itemId", gear["gearId"]},
                           {"itemType", static_cast<int32_t>(PC::ItemType::Gear)},
                           {"amount", 1},
                           {"probability", nullptr},
                           {"itemData", gear.dump()}});
    }
    completed.normalOneTimeRewarded = true;
    entry.clear = true;
    entry.currentScore = score;
    if (entry.personalBestScore == 0 || score < entry.personalBestScore) entry.personalBestScore = score;
    int32_t total = 0;
    size_t next = history->dungeonRunStages.size();
    for (size_t k = 0; k < history->dungeonRunStages.size(); ++k) {
      const auto& each = history->dungeonRunStages[k];
      if (each.clear) total += each.currentScore;
      if (!each.clear && next == history->dungeonRunStages.size()) next = k;
    }
    const bool wasOpen = history->currentStage < static_cast<int32_t>(history->dungeonRunStages.size());
    history->currentScore = total;
    history->currentStage = static_cast<int32_t>(next);
    if (next == history->dungeonRunStages.size()) {
      if (wasOpen) history->clearCount += 1;
      if (history->personalBestScore == 0 || total < history->personalBestScore) history->personalBestScore = total;
    }
  }
  reply["updatedDungeonRunHistory"] = ToJsonValue(*history);
  return reply;
}

// Starts a run again: every stage uncleared and the current scores zero; the best scores and the
// first-clear records stay.
Json ResetDungeonRunScore(Call& call) {
  const std::string groupId = call.Text("dungeonGroupId");
  auto history = RunHistoryOf(call, groupId, true);
  for (auto& entry : history->dungeonRunStages) {
    entry.clear = false;
    entry.currentScore = 0;
  }
  history->currentScore = 0;
  history->currentStage = 0;
  return Json{{"updatedDungeonRunHistory", ToJsonValue(*history)}};
}

const FunctionRegistration registered[] = {
    {"FinishDungeonRun", FinishDungeonRun}, {"ResetDungeonRunScore", ResetDungeonRunScore},
    {"EnterDungeon", EnterDungeon},         {"FinishDungeon", FinishDungeon},
    {"RaidDungeon", RaidDungeon},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
