// Login bonuses: the daily refresh, claiming a day and making up a missed one.
#include "backend/PlayfabManager.h"
#include "backend/operations/ReplyLists.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

// Three lists are applied in a fixed order: updated, new, expired. Because expired ones are erased
// last, a bonus that is both new and expired in one reply ends up removed.
PlayfabManager::Reply<RefreshLoginBonusResponse> PlayfabManager::RefreshLoginBonus(Failure failure, bool sync) {
  auto reply = co_await Call<RefreshLoginBonusResponse>(APIRefreshLoginBonus, Params(), failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRefreshLoginBonus, failure, [&] {
    // A reference, so that the inserts and erasures below change the player's own bonuses.
    auto& held = Player().LoginBonus();
    if (Present(reply->updatedLoginBonus)) PlayerUtils::UpdateLoginBonus(*reply->updatedLoginBonus, Player());
    for (const auto& bonus : reply->newLoginBonus.value_or(std::vector<std::shared_ptr<PlayfabPlayer::LoginBonus>>{})) {
      // A bonus already held is kept, so an entry in the new list does not overwrite progress the
      // player state has.
      if (bonus && !held.contains(bonus->loginBonusId)) held.insert_or_assign(bonus->loginBonusId, bonus);
    }
    for (const auto& bonus :
         reply->expiredLoginBonus.value_or(std::vector<std::shared_ptr<PlayfabPlayer::LoginBonus>>{})) {
      if (bonus) held.erase(bonus->loginBonusId);
    }
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<ClaimLoginBonusResponse> PlayfabManager::ClaimLoginBonus(std::string loginBonusId,
                                                                               Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("loginBonusId", loginBonusId);
  auto reply = co_await Call<ClaimLoginBonusResponse>(APIClaimLoginBonus, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimLoginBonus, failure, [&] {
    // The braces make a list of one, the form UpdateLoginBonus takes. Rewards are handled even
    // when the reply has no updated bonus.
    if (reply->updatedLoginBonus) PlayerUtils::UpdateLoginBonus({reply->updatedLoginBonus}, Player());
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

// With an id, this overload sends the claim request and not the daily refresh. Changes to
// ClaimLoginBonus therefore apply here too.
PlayfabManager::Reply<ClaimLoginBonusResponse> PlayfabManager::RefreshLoginBonus(std::string loginBonusId,
                                                                                 Failure failure, bool sync) {
  co_return co_await ClaimLoginBonus(loginBonusId, failure, sync);
}

PlayfabManager::Reply<RemedyLoginBonusResponse> PlayfabManager::RemedyLoginBonus(std::string loginBonusId,
                                                                                 Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("loginBonusId", loginBonusId);
  auto reply = co_await Call<RemedyLoginBonusResponse>(APIRemedyLoginBonus, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRemedyLoginBonus, failure, [&] {
    if (reply->updatedLoginBonus) PlayerUtils::UpdateLoginBonus({reply->updatedLoginBonus}, Player());
    // The price comes from the reply and may be absent. It is taken before the rewards are added,
    // so paying 50 and receiving 80 of one currency ends 30 higher.
    if (Present(reply->cost)) SubtractCurrencies(reply->cost);
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

}  // namespace Ulmar::Korvex
