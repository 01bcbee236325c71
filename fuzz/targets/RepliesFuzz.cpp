// The client's reading of the backend's replies: the first byte picks the record (every reply of the
// cloud functions, the gateway's, a backend error's body, or a player-data message, which is then merged
// into a player state as the client merges it); the rest is the reply's text. A reply that does not
// read throws the reader's error and nothing else.
#include <exception>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "backend/records/BackendRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "fuzz/FuzzTarget.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"

namespace {
using namespace Ulmar::Korvex;

using Replies =
    std::tuple<EntryResponse, CheckServerStateResponse, GeneralErrorResponse, GeneralResponse,
               ClaimAchievementRewardResponse, ClaimDispatchMissionRewardResponse, ClaimLoginBonusResponse,
               ClaimMailRewardResponse, ClaimQuestBonusRewardResponse, ClaimQuestPointsResponse, DailyRefreshResponse,
               EnterDungeonResponse, EquipTeamGearsResponse, FinishDungeonResponse, FinishDungeonRunResponse,
               ForgingGearResponse, GachaResponse, ManualRefreshDispatchMissionResponse, ManualRefreshStoreItemResponse,
               MythosBreakthroughResponse, PlayerLvBreakthroughResponse, RefreshDispatchMissionResponse,
               RefreshLoginBonusResponse, RefreshQuestResponse, RefreshStoreResponse, RemedyLoginBonusResponse,
               RemoveExpiredMailResponse, ResetDungeonRunScoreResponse, StartDispatchMissionResponse,
               SwapAllGearResponse, UpdateRefreshItemResponse, UpgradeGearResponse, UpgradeMythosLvResponse,
               GetTitleDataReflectedNameResponse>;
constexpr size_t kReplies = std::tuple_size_v<Replies>;

template <size_t... I>
void ReadReply(size_t which, std::string_view text, std::index_sequence<I...>) {
  static_cast<void>(
      ((which == I ? (engine::ReadJson(*std::make_shared<std::tuple_element_t<I, Replies>>(), text), true) : false) ||
       ...));
}

void ReadPlayerData(std::string_view text) {
  Ulmar::Korvex::PlayfabPlayer::PlayerData message;
  engine::ReadJson(message, text);
  ::PlayfabPlayer player;
  try {
    player.SetPlayerData(message);
  } catch (const std::invalid_argument&) {
    // A list entry without a record: refused, as the merge says.
  }
  static_cast<void>(player.Lv());
}
}  // namespace

KORVEX_FUZZ_TARGET(replies) {
  static const bool quiet = (engine::Log::SetSink([](const engine::LogRecord&) {}), true);
  static_cast<void>(quiet);
  if (size < 1) return 0;
  const size_t which = data[0] % (kReplies + 1);
  const std::string_view text = korvex::fuzz::Text(data + 1, size - 1);
  try {
    if (which == kReplies) {
      ReadPlayerData(text);
    } else {
      ReadReply(which, text, std::make_index_sequence<kReplies>());
    }
  } catch (const engine::JsonError&) {
  }
  return 0;
}
