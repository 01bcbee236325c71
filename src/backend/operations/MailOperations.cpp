// The mailbox: claiming and removing mail.
#include "backend/PlayfabManager.h"
#include "backend/operations/ReplyLists.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

// The ids sent are only a request. The mails marked as claimed are those the reply lists, so a
// mail the backend left out stays unclaimed here.
PlayfabManager::Reply<ClaimMailRewardResponse> PlayfabManager::ClaimMailReward(std::vector<std::string> mails,
                                                                               Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("mailIds", std::string_view(engine::ToJson(mails)));
  auto reply = co_await Call<ClaimMailRewardResponse>(APIClaimMailReward, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIClaimMailReward, failure, [&] {
    if (Present(reply->claimedMailIds)) PlayerUtils::UpdateClaimedMail(*reply->claimedMailIds, Player());
    HandleRewardData(reply->rewards);
  });
  co_return applied ? reply : nullptr;
}

// An absent list and an empty one are different requests: the first sends the text null, the
// second sends []. The player state loses only the mails the reply names as removed.
PlayfabManager::Reply<RemoveExpiredMailResponse> PlayfabManager::RemoveExpiredMail(
    std::optional<std::vector<std::string>> mails, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("mailIds", std::string_view(mails ? engine::ToJson(*mails) : std::string("null")));
  auto reply = co_await Call<RemoveExpiredMailResponse>(APIRemoveExpiredMail, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIRemoveExpiredMail, failure, [&] {
    if (Present(reply->removed)) PlayerUtils::RemoveMail(*reply->removed, Player());
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<ClaimMailRewardResponse> PlayfabManager::ClaimMailReward(std::string mail, Failure failure,
                                                                               bool sync) {
  // The vector is spelled out to choose the list overload; passing the plain string would call
  // this same method again without end.
  co_return co_await ClaimMailReward(std::vector<std::string>{mail}, failure, sync);
}

// The list is wrapped in a filled optional, so an empty vector is sent as [] and never as null.
PlayfabManager::Reply<RemoveExpiredMailResponse> PlayfabManager::RemoveMail(std::vector<std::string> mails,
                                                                            Failure failure, bool sync) {
  co_return co_await RemoveExpiredMail(std::optional<std::vector<std::string>>(std::move(mails)), failure, sync);
}

// One id becomes a list of one, so a single mail takes the same path and rules as many.
PlayfabManager::Reply<RemoveExpiredMailResponse> PlayfabManager::RemoveMail(std::string mail, Failure failure,
                                                                            bool sync) {
  co_return co_await RemoveExpiredMail(std::optional<std::vector<std::string>>(std::vector<std::string>{mail}), failure,
                                       sync);
}

}  // namespace Ulmar::Korvex
