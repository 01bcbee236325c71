// Stages: entering with a team, the outcome of a battle with its rewards and unlocks, and raids of a
// cleared stage. A stage instance pays once.
#include <set>

#include "rules/progress/DungeonUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

using Stage = StaticData::DungeonStaticData;
using Completed = PlayfabPlayer::DungeonCompleted;
constexpr int32_t kTeamSize = 6;
constexpr int32_t kMaximumRaids = 10;

const Stage& StageOf(Call& call, const std::string& dungeonId) {
  const auto* stage = call.pool.StaticDungeons().Find(dungeonId);
  if (!stage || !*stage) Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
  return **stage;
}

// The team a battle is fought with: owned characters on distinct positions of the grid.
void CheckTeam(Call& call, const PlayfabPlayer::Team& team) {
  std::set<int32_t> positions;
  std::set<std::string> characters;
  if (team.formation.size() > kTeamSize) Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
  for (const auto& place : team.formation) {
    if (place.position < 0 || place.position >= kTeamSize || !positions.insert(place.position).second ||
        !characters.insert(place.characterId).second || !FindRecord(call.player.character, place.characterId)) {
      Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
    }
  }
}

Json EnterDungeon(Call& call) {
  const std::string dungeonId = call.Text("dungeonId");
  Json team = call.JsonText("team", true);
  const Stage& stage = StageOf(call, dungeonId);
  ::PlayfabPlayer view = PlayerView(call.player);
  if (!DungeonUtils::CheckIsStageUnlocked(dungeonId, view, call.pool)) {
    Call::Refuse(PC::ErrorCode::DungeonConditionNotFulfill, "Error_DungeonConditionNotFulfill");
  }
  if (stage.cost > 0 && !stage.currencyId.empty() && CurrencyAmount(call.player, stage.currencyId) < stage.cost) {
    Call::Refuse(PC::ErrorCode::CurrencyNotEnough, "Error_CurrencyNotEnough");
  }
  Json teamUpdated = nullptr;
  if (!team.is_null()) {
    auto record = engine::FromJson<PlayfabPlayer::Team>(team.dump());
    CheckTeam(call, record);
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
    if (!found->is_boolean()) Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_InvalidParameter_result");
    return found->get<bool>();
  };
  if (!text.is_object() || !text.contains("dungeonResult") || !text["dungeonResult"].is_number_integer()) {
    Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_InvalidParameter_result");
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
        Call::Refuse(PC::ErrorCode::DungeonOperationInvalid, "Error_InvalidParameter_result");
      }
      outcome.chosenStoryLines->push_back(line.get<std::string>());
    }
  }
  return outcome;
}

// Adds a reward line to the player and to the reply.
void Reward(Call& call, const RewardItem& line, int64_t times, Json& lines) {
  if (line.itemType == PC::ItemType::Exp) {
    call.player.exp = call.player.exp.value_or(0) + static_cast<int32_t>(line.amount * times);
    lines.push_back(Json{{"itemId", line.itemId},
                         {"itemType", static_cast<int32_t>(line.itemType)},
                         {"amount", line.amount * times},
                         {"probability", nullptr},
                         {"itemData", ""}});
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
    if (stage.cost > 0 && !stage.currencyId.empty()) SpendCurrency(call.player, stage.currencyId, stage.cost);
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
    for (const auto& reward : stage.dungeonReward) {
      if (reward.type == PC::DungeonRewardType::Repeatable) {
        for (const auto& line : reward.reward) Reward(call, line, 1, lines);
        extra["containNormalReward"] = true;
      } else if (reward.star == 0 && !completed->normalOneTimeRewarded) {
        for (const auto& line : reward.reward) Reward(call, line, 1, lines);
        extra["containFirstClearReward"] = true;
      } else if (reward.star >= 1 && reward.star <= 3 && achieved[reward.star - 1] && !*rewarded[reward.star - 1]) {
        for (const auto& line : reward.reward) Reward(call, line, 1, lines);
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
  if (stage.raidCost > 0 && !stage.raidCurrencyId.empty()) {
    SpendCurrency(call.player, stage.raidCurrencyId, static_cast<int64_t>(stage.raidCost) * count);
  }
  Json raids = Json::array();
  for (int32_t raid = 0; raid < count; ++raid) {
    Json lines = Json::array();
    for (const auto& reward : stage.dungeonReward) {
      if (reward.type != PC::DungeonRewardType::Repeatable) continue;
      for (const auto& line : reward.reward) Reward(call, line, 1, lines);
    }
    raids.push_back(Json{{"reward", lines}, {"gear", Json::array()}});
  }
  return Json{{"raidCurrencyId", stage.raidCurrencyId},
              {"raidCost", stage.raidCost},
              {"numOfRaid", count},
              {"raidReward", raids}};
}

const FunctionRegistration registered[] = {
    {"EnterDungeon", EnterDungeon},
    {"FinishDungeon", FinishDungeon},
    {"RaidDungeon", RaidDungeon},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
