// Teams, mythos worn by characters, item forging, the mailbox and dispatch missions.
#include <algorithm>
#include <set>
#include <string_view>

#include "platform/base/Random.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

using Board = PlayfabPlayer::DispatchMission;
using Mission = Board::CurrentDispatchMission;
// Bounds both the number of places in a formation and the positions, which run from 0 to 5.
constexpr int32_t kTeamSize = 6;
constexpr int32_t kMaximumForge = 999;
// Checked against the list as sent, before repeated ids are dropped.
constexpr size_t kMaximumIds = 200;

// Returns the ids in the order sent, each one once. Callers rely on that: a repeated character
// must not fill up a dispatch team, and a repeated mail id must not turn a valid claim into one
// already claimed.
std::vector<std::string> IdList(Call& call, const char* key, bool allowNull) {
  Json ids = call.JsonText(key, allowNull);
  std::vector<std::string> list;
  // Null and an empty array both end as an empty list, so a caller that allows null cannot tell
  // them apart.
  if (ids.is_null() && allowNull) return list;
  if (!ids.is_array() || ids.size() > kMaximumIds)
    Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
  std::set<std::string> seen;
  for (const auto& id : ids) {
    if (!id.is_string()) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
    if (seen.insert(id.get<std::string>()).second) list.push_back(id.get<std::string>());
  }
  return list;
}

// All checks come before the player's teams are touched, so a refused edit leaves the stored team
// as it was. The new team replaces the old one whole, with nothing merged.
Json EditTeam(Call& call) {
  Json text = call.JsonText("team", true);
  if (text.is_null()) Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
  // Only the ids of the team slots and of the stages' own teams: any other id would be one more team kept for
  // good in the player's records.
  auto team = std::make_shared<PlayfabPlayer::Team>(Call::RecordFrom<PlayfabPlayer::Team>(text));
  if (!text.is_object() || !text.contains("teamId") || !text["teamId"].is_string())
    Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
  if (!IsTeamId(call.pool, team->teamId) || team->teamName.size() > 64 || team->formation.size() > kTeamSize) {
    Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
  }
  // A stage's own team ("<stage>_presetTeam") may field the stage's preset teammates.
  const StaticData::DungeonStaticData* stage = PresetTeamStage(call.pool, team->teamId);
  // A character the player owns may go in any team. The preset teammates count only when the team
  // id belongs to a stage; otherwise stage is null and ownership decides alone.
  auto allowed = [&](const std::string& characterId) {
    if (FindRecord(call.player.character, characterId)) return true;
    if (!stage) return false;
    return std::any_of(stage->presetTeammate.begin(), stage->presetTeammate.end(), [&](const auto& preset) {
      return preset.character && preset.character->characterId == characterId;
    });
  };
  std::set<int32_t> positions;
  std::set<std::string> characters;
  for (const auto& place : team->formation) {
    // The inserts both test and record, so no position and no character can appear twice.
    // Positions 0, 3, 3 are refused at the third place. An empty formation passes.
    if (place.position < 0 || place.position >= kTeamSize || !positions.insert(place.position).second ||
        !characters.insert(place.characterId).second || !allowed(place.characterId)) {
      Call::Refuse(PC::ErrorCode::EditTeamFail, "Error_EditTeamFail");
    }
  }
  for (const auto& gear : team->equippedGearList) {
    // The gear must be among the player's own records. Unlike formation places, several gears may
    // name the same pos.
    if (gear.pos < 0 || gear.pos >= kTeamSize || !FindRecord(call.player.gear, gear.gearInstanceId)) {
      Call::Refuse(PC::ErrorCode::EditTeamGearFail, "Error_EditTeamGearFail");
    }
  }
  // An edited team keeps its place among the player's teams, so their order (the team chooser's) holds.
  auto& teams = ListOf(call.player.team);
  auto held =
      std::find_if(teams.begin(), teams.end(), [&](const auto& kept) { return kept && kept->teamId == team->teamId; });
  if (held != teams.end()) {
    *held = team;
  } else {
    teams.push_back(team);
  }
  return Json{{"result", "ok"}};
}

// Wearing a mythos: the same one again takes it off; one worn elsewhere moves over.
Json EquipMythos(Call& call) {
  // The link is stored on both sides: the character holds the mythos's instance id and the mythos
  // holds the character's id. Every branch must change both, or one side would point at a partner
  // that no longer knows it.
  auto character = FindRecord(call.player.character, call.Text("characterId"));
  auto mythos = FindRecord(call.player.mythos, call.Text("mythosId"));
  if (!character || !mythos) Call::Refuse(PC::ErrorCode::EquipMythosFail, "Error_EquipMythosFail");
  // Must come before the moves below, which would otherwise undo the link and set it again instead
  // of taking the mythos off.
  if (character->mythosEquiped == mythos->instanceId) {
    character->mythosEquiped.clear();
    mythos->equipmentBy.clear();
    return Json{{"result", "ok"}};
  }
  // Both old partners are released before the new link is written. If A wears X, B wears Y and A
  // now takes Y, then B is left without a mythos, X without a wearer, and A and Y point at each
  // other.
  if (!mythos->equipmentBy.empty()) {
    if (auto wearer = FindRecord(call.player.character, mythos->equipmentBy)) wearer->mythosEquiped.clear();
  }
  if (!character->mythosEquiped.empty()) {
    if (auto worn = FindRecord(call.player.mythos, character->mythosEquiped)) worn->equipmentBy.clear();
  }
  character->mythosEquiped = mythos->instanceId;
  mythos->equipmentBy = character->characterId;
  return Json{{"result", "ok"}};
}

Json ForgingItem(Call& call) {
  const std::string forgingId = call.Text("forgingId");
  const int32_t count = call.Int("numToForge", 1, kMaximumForge);
  const auto* found = call.pool.StaticForgingItems().Find(forgingId);
  if (!found || !*found) Call::Refuse(PC::ErrorCode::ForgingInvalid, "Error_ForgingInvalid");
  const auto& recipe = **found;
  // Amounts in the recipe are for one forging, so each is multiplied by count, in 64 bits because
  // the product may outgrow an int32. A material that is neither an item nor a currency refuses
  // the call.
  for (const auto& material : recipe.requiredMaterials) {
    if (material.itemType == PC::ItemType::Item) {
      SpendItem(call.player, material.itemId, static_cast<int64_t>(material.amount) * count);
    } else if (material.itemType == PC::ItemType::Currency) {
      SpendCurrency(call, material.itemId, static_cast<int64_t>(material.amount) * count);
    } else {
      Call::Refuse(PC::ErrorCode::ForgingInvalid, "Error_ForgingInvalid");
    }
  }
  // A recipe without a cost counts as costing 0, so the dereference below is reached only when a
  // value is set.
  if (!recipe.currencyId.empty() && recipe.cost.value_or(0) > 0) {
    SpendCurrency(call, recipe.currencyId, static_cast<int64_t>(*recipe.cost) * count);
  }
  GrantLine(call, recipe.itemId, recipe.itemType, recipe.amount, count);
  return Json{{"result", "ok"}};
}

// Rewards written on the mail itself replace the template's list; they are not added to it. A mail
// with neither gives an empty list, and claiming it still marks it as rewarded.
std::vector<RewardItem> MailRewards(Call& call, const PlayfabPlayer::Mail& mail) {
  if (!mail.overridedRewardItems.empty()) return mail.overridedRewardItems;
  const auto* found = call.pool.StaticMails().Find(mail.mailTemplateId);
  return found && *found ? (*found)->rewardItems : std::vector<RewardItem>{};
}

// Each mail pays once; an expired or unknown one refuses the whole claim.
Json ClaimMailReward(Call& call) {
  Json claimed = Json::array(), rewards = Json::array();
  for (const auto& id : IdList(call, "mailIds", false)) {
    auto mail = FindRecord(call.player.mail, id);
    if (!mail) Call::Refuse(PC::ErrorCode::MailNotFound, "Error_MailNotFound");
    // A mail without an expiry date never expires. One whose date equals the current time already
    // has.
    if (mail->expireDate && *mail->expireDate <= call.now)
      Call::Refuse(PC::ErrorCode::MailExpired, "Error_MailExpired");
    // The token is tried only if the mail is not marked yet, and it must be won before anything is
    // granted. It is keyed by player and mail id, so it bars a second payment separately from the
    // flag on the record.
    if (mail->rewarded || !call.database.UseToken(call.account.playerId, "mail", id)) {
      Call::Refuse(PC::ErrorCode::MailRewardAlreadyClaimed, "Error_MailRewardAlreadyClaimed");
    }
    for (const auto& line : MailRewards(call, *mail)) {
      rewards.push_back(GrantLine(call, line.itemId, line.itemType, line.amount));
    }
    mail->rewarded = true;
    claimed.push_back(id);
  }
  return Json{{"claimedMailIds", claimed}, {"rewards", rewards}};
}

// Without ids ("null"): the expired mails; with ids: those mails.
Json RemoveExpiredMail(Call& call) {
  const auto ids = IdList(call, "mailIds", true);
  Json removed = Json::array();
  std::vector<std::string> targets;
  // The ids are gathered first and removed afterwards, because removing records while looping over
  // the same list would break the loop.
  if (ids.empty()) {
    for (const auto& mail : ListOf(call.player.mail)) {
      if (mail->expireDate && *mail->expireDate <= call.now) targets.push_back(mail->mailId);
    }
  } else {
    for (const auto& id : ids) {
      // An unknown id is skipped without refusing the call, so the reply names only mails that
      // were found.
      if (FindRecord(call.player.mail, id)) targets.push_back(id);
    }
  }
  for (const auto& id : targets) {
    RemoveRecord(call.player.mail, id);
    removed.push_back(id);
  }
  return Json{{"removed", removed}};
}

const StaticData::DispatchMissionStaticData& DispatchRules(Call& call) {
  const auto& rules = call.pool.StaticDispatchMissions();
  if (!rules) Call::Refuse(PC::ErrorCode::DispatchMissionDataNotFound, "Error_DispatchMissionDataNotFound");
  return *rules;
}

// Returns a reference into the board's own list, so callers change the mission in place. Adding or
// removing missions while holding it could leave it dangling. The function ends on Refuse with no
// return, so it counts on Refuse never coming back.
Mission& MissionOf(Call& call, const std::string& id) {
  auto& board = call.player.dispatchMission;
  if (board) {
    for (auto& mission : board->currentDispatchMissions) {
      if (mission.dispatchMissionInfoId == id) return mission;
    }
  }
  Call::Refuse(PC::ErrorCode::DispatchMissionDataNotFound, "Error_DispatchMissionDataNotFound");
}

const StaticData::DispatchMissionInfoStaticData& InfoOf(Call& call, const std::string& id) {
  const auto* info = call.pool.StaticDispatchMissionInfos().Find(id);
  if (!info || !*info) Call::Refuse(PC::ErrorCode::DispatchMissionDataNotFound, "Error_DispatchMissionDataNotFound");
  return **info;
}

// A mission's state rests on completeDate: empty means free to start, a future date means under
// way, and a past one means finished but not yet claimed.
Json StartDispatchMission(Call& call) {
  const std::string id = call.Text("dispatchMissionInfoId");
  const auto characters = IdList(call, "characterId", false);
  const auto& rules = DispatchRules(call);
  Mission& mission = MissionOf(call, id);
  const auto& info = InfoOf(call, id);
  // Also refuses a finished mission whose reward has not been claimed, since its date is still
  // set.
  if (mission.completeDate)
    Call::Refuse(PC::ErrorCode::DispatchMissionOperationFail, "Error_DispatchMissionOperationFail");
  if (static_cast<int32_t>(characters.size()) < rules.minTeamMember ||
      static_cast<int32_t>(characters.size()) > rules.maxTeamMember) {
    Call::Refuse(PC::ErrorCode::DispatchMissionDataInValid, "Error_DispatchMissionDataInValid");
  }
  int32_t running = 0;
  std::set<std::string> busy;
  // The board needs no null test here, because MissionOf above has already refused a player
  // without one.
  for (const auto& other : call.player.dispatchMission->currentDispatchMissions) {
    // Finished but unclaimed missions still count as running and still hold their characters.
    // Claiming is what frees the slot and the team.
    if (!other.completeDate) continue;
    ++running;
    busy.insert(other.characterId.begin(), other.characterId.end());
  }
  // A limit of zero or less means no limit. With a limit of 3, a player with 2 running may start
  // one more, and with 3 may not.
  if (rules.maxDispatchMissionExecute > 0 && running >= rules.maxDispatchMissionExecute) {
    Call::Refuse(PC::ErrorCode::DispatchMissionOperationFail, "Error_DispatchMissionOperationFail");
  }
  for (const auto& characterId : characters) {
    if (!FindRecord(call.player.character, characterId) ||
        (!rules.allowSameCharacterInDifferentMissions && busy.contains(characterId))) {
      Call::Refuse(PC::ErrorCode::DispatchMissionDataInValid, "Error_DispatchMissionDataInValid");
    }
  }
  mission.characterId = characters;
  mission.enterDate = call.now;
  // Hours become seconds, the unit of call.now: a mission of 8 hours ends 28,800 seconds after the
  // start.
  mission.completeDate = call.now + static_cast<int64_t>(info.hourRequired) * 3600;
  return Json{{"completeDate", *mission.completeDate}};
}

// A mission of that kind that the board does not list yet.
std::string FreshMissionId(Call& call, const std::string& type, const std::set<std::string>& listed) {
  std::vector<std::string> choices;
  // Ids from every entry of the wanted type go into one list, so the chance is equal per id rather
  // than per entry.
  for (const auto& kind : DispatchRules(call).missionInfos) {
    if (kind.dispatchMissionType != type) continue;
    for (const auto& id : kind.dispatchMissionInfoId) {
      if (!listed.contains(id)) choices.push_back(id);
    }
  }
  // An empty string tells the caller that nothing new is left; both callers then keep the id the
  // slot already had. The return also keeps Below from being asked for a number out of zero.
  if (choices.empty()) return {};
  engine::Random random(engine::NextShuffleSeed());
  return choices[random.Below(static_cast<uint32_t>(choices.size()))];
}

std::set<std::string> Listed(const Board& board) {
  std::set<std::string> ids;
  for (const auto& mission : board.currentDispatchMissions) ids.insert(mission.dispatchMissionInfoId);
  return ids;
}

Json ClaimDispatchMissionReward(Call& call) {
  const std::string id = call.Text("dispatchMissionInfoId");
  Mission& mission = MissionOf(call, id);
  const auto& info = InfoOf(call, id);
  // The end moment itself counts as finished here and as too late in CancelDispatchMission, so at
  // any time exactly one of the two accepts a started mission.
  if (!mission.completeDate || *mission.completeDate > call.now) {
    Call::Refuse(PC::ErrorCode::DispatchMissionOperationFail, "Error_DispatchMissionOperationFail");
  }
  Json normal = Json::array(), bonus = Json::array();
  for (const auto& line : info.normalReward) normal.push_back(GrantLine(call, line.itemId, line.itemType, line.amount));
  // Each preferred character who went along pays its own bonus, so a single mission can give
  // several.
  for (const auto& prefer : info.preferCharacters) {
    if (prefer.bonusReward && std::find(mission.characterId.begin(), mission.characterId.end(), prefer.characterId) !=
                                  mission.characterId.end()) {
      const auto& reward = *prefer.bonusReward;
      bonus.push_back(GrantLine(call, reward.itemId, reward.itemType, reward.amount));
    }
  }
  CountProgress(call, PC::AchievementType::FinishDispatchMission, 1);
  // The type on the board wins; the static data fills in when the board has none. The new mission
  // must be of the same type, so a slot keeps its kind.
  const std::string type = mission.dispatchMissionType.empty() ? info.dispatchMissionType : mission.dispatchMissionType;
  // The list still holds the mission being claimed, so it comes back only when no other of its
  // type is free.
  std::set<std::string> listed = Listed(*call.player.dispatchMission);
  std::string next = FreshMissionId(call, type, listed);
  if (next.empty()) next = id;
  // Overwrites the same slot, which keeps the board's order and size. It must come after the bonus
  // loop, which reads the characters stored in the old mission, and the empty dates make the slot
  // free to start.
  mission = Mission{type, next, {}, std::nullopt, std::nullopt};
  return Json{{"newDispatchMissionInfoId", next}, {"normalReward", normal}, {"bonusReward", bonus}};
}

// A mission under way is called off: its characters come back and the mission can be started again.
Json CancelDispatchMission(Call& call) {
  const std::string id = call.Text("dispatchMissionInfoId");
  Mission& mission = MissionOf(call, id);
  if (!mission.completeDate || *mission.completeDate <= call.now) {
    Call::Refuse(PC::ErrorCode::DispatchMissionOperationFail, "Error_DispatchMissionOperationFail");
  }
  // Emptying completeDate is what frees the slot, and it also takes the characters out of the busy
  // set in StartDispatchMission. Nothing is paid, and the mission keeps its id.
  mission.completeDate.reset();
  mission.characterId.clear();
  return Json{{"result", "ok"}};
}

// Free slots take new missions, in slot order; missions under way stay.
Json ManualRefreshDispatchMission(Call& call) {
  const auto& rules = DispatchRules(call);
  auto& board = call.player.dispatchMission;
  if (!board) Call::Refuse(PC::ErrorCode::DispatchMissionDataNotFound, "Error_DispatchMissionDataNotFound");
  const int32_t done = board->numOfManualRefresh.value_or(0);
  // The number of refreshes done is also the index of the next price, so the price list is a limit
  // of its own. With prices 0, 50 and 100, the third refresh costs 100 and a fourth is refused.
  if (!rules.canManualRefresh || (rules.manualRefreshLimit && done >= *rules.manualRefreshLimit) ||
      done >= static_cast<int32_t>(rules.costForManualRefresh.size())) {
    Call::Refuse(PC::ErrorCode::DispatchMissionOperationFail, "Error_DispatchMissionOperationFail");
  }
  Json cost = Json::array();
  const int32_t price = rules.costForManualRefresh[done];
  // A free refresh spends nothing and leaves the cost list in the reply empty.
  if (price > 0 && done < static_cast<int32_t>(rules.currencyIdForManualRefresh.size())) {
    const std::string& currency = rules.currencyIdForManualRefresh[done];
    SpendCurrency(call, currency, price);
    cost.push_back(Json{{"currencyId", currency}, {"amount", price}, {"expireDate", 0}});
  }
  // Starts with every id on the board, including those about to be replaced, so a free slot is not
  // handed a mission that another slot has just given up.
  std::set<std::string> listed = Listed(*board);
  Json refreshed = Json::array();
  for (auto& mission : board->currentDispatchMissions) {
    // The reply is the whole board in order, missions under way included: the board keeps only what it names.
    if (mission.completeDate) {
      refreshed.push_back(ToJsonValue(mission));
      continue;
    }
    std::string next = FreshMissionId(call, mission.dispatchMissionType, listed);
    if (next.empty()) next = mission.dispatchMissionInfoId;
    // Each pick is added at once; without this, two free slots of the same type could receive the
    // same mission, and MissionOf would find only the first.
    listed.insert(next);
    mission = Mission{mission.dispatchMissionType, next, {}, std::nullopt, std::nullopt};
    refreshed.push_back(ToJsonValue(mission));
  }
  board->numOfManualRefresh = done + 1;
  return Json{{"manualRefreshedMissions", refreshed}, {"numOfManualRefresh", done + 1}, {"cost", cost}};
}

const FunctionRegistration registered[] = {
    {"EditTeam", EditTeam},
    {"EquipMythos", EquipMythos},
    {"ForgingItem", ForgingItem},
    {"ClaimMailReward", ClaimMailReward},
    {"RemoveExpiredMail", RemoveExpiredMail},
    {"StartDispatchMission", StartDispatchMission},
    {"ClaimDispatchMissionReward", ClaimDispatchMissionReward},
    {"CancelDispatchMission", CancelDispatchMission},
    {"ManualRefreshDispatchMission", ManualRefreshDispatchMission},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
