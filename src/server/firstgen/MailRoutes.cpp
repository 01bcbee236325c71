// The first-generation mailbox and announcements. Every account receives the public mails of the mail
// table, numbered from 1 in table order and sent when the account was made; a mail's rewards are paid once.
// A mail is sent in words, written from the game's texts of its title, sender and body.
#include <algorithm>

#include "core/static_data/QuestStaticData.h"
#include "platform/localization/LanguageSource.h"
#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

using PC = PlayfabConstants;

constexpr int64_t kDaySeconds = 86400;
// The services keep no language of an account, so they write in the game's first language.
constexpr const char* kMailLanguage = "en";

struct PublicMail {
  int id;
  const StaticData::MailStaticData* record;
};

std::vector<PublicMail> PublicMails(const StaticData::PlayfabStaticDataPool& pool) {
  std::vector<PublicMail> mails;
  int id = 0;
  for (const auto& [key, record] : pool.StaticMails()) {
    ++id;
    if (record) mails.push_back({id, record.get()});
  }
  return mails;
}

int64_t SentAt(const Json& state) {
  return state.value("createdAt", int64_t(0));
}

// A mail that expires is gone once its days have passed.
std::optional<int64_t> ExpiresAt(const PublicMail& mail, const Json& state) {
  if (!mail.record->expireDays) return std::nullopt;
  return SentAt(state) + int64_t(*mail.record->expireDays) * kDaySeconds;
}

bool Received(const Json& state, int id) {
  const Json& received = state.contains("receivedGifts") ? state["receivedGifts"] : Json::array();
  return std::find(received.begin(), received.end(), Json(id)) != received.end();
}

// The icon name a mail's row shows, from the first generation's item icons: the letter for a mail without
// rewards, the pack for several, the coin icon for coins, an item's own icon by its id; crystals and other
// currencies have none.
std::string MailIcon(const StaticData::MailStaticData& record) {
  const auto& rewards = record.rewardItems;
  if (rewards.empty()) return "ItemIcon_Mail";
  if (rewards.size() > 1) return "ItemIcon_Pack";
  const auto& reward = rewards.front();
  if (reward.itemType != PC::ItemType::Currency) return reward.itemId;
  return reward.itemId == PC::CurrencyId_CoinGold ? "ItemIcon_money" : std::string();
}

// A term of the texts in words; a term the texts do not have is sent as it stands.
std::string Words(const RouteCall& call, const std::string& term) {
  if (!call.texts) return term;
  return call.texts->Find(term, kMailLanguage).value_or(term);
}

Json MailJson(const RouteCall& call, const PublicMail& mail, const Json& state) {
  const StaticData::PlayfabStaticDataPool& pool = call.pool;
  Json rewards = Json::array();
  for (const auto& reward : mail.record->rewardItems)
    rewards.push_back(RewardLine(pool, reward.itemId, reward.itemType, reward.amount));
  const auto expires = ExpiresAt(mail, state);
  return {{"id", mail.id},
          {"title", Words(call, "Mail/MailTitle_" + mail.record->mailTitleId)},
          {"description", Words(call, "Mail/MailBody_" + mail.record->mailBodyId)},
          {"icon", MailIcon(*mail.record)},
          {"sendDate", SentAt(state)},
          {"sender", Words(call, "Mail/MailSender_" + mail.record->mailSenderId)},
          {"rewards", rewards},
          {"isReceived", Received(state, mail.id)},
          {"expire", expires.value_or(0)}};
}

RouteAnswer GetMails(RouteCall& call) {
  Json mails = Json::array();
  for (const PublicMail& mail : PublicMails(call.pool)) {
    const auto expires = ExpiresAt(mail, call.state);
    if (expires && *expires <= call.now) continue;
    mails.push_back(MailJson(call, mail, call.state));
  }
  return {200, {{"publicMails", mails}}};
}

// Pays the asked mails that are still unclaimed and unexpired; other ids are passed over.
RouteAnswer ClaimGift(RouteCall& call) {
  const std::vector<int> asked = call.Ints("GIFTIDLIST");
  static_cast<void>(call.Ints("USERGIFTIDLIST"));
  Json rewards = Json::array();
  Json claimed = Json::array();
  Json& received = call.state["receivedGifts"];
  if (!received.is_array()) received = Json::array();
  for (const PublicMail& mail : PublicMails(call.pool)) {
    if (std::find(asked.begin(), asked.end(), mail.id) == asked.end() || Received(call.state, mail.id)) continue;
    const auto expires = ExpiresAt(mail, call.state);
    if (expires && *expires <= call.now) continue;
    for (const auto& reward : mail.record->rewardItems) {
      Json line = RewardLine(call.pool, reward.itemId, reward.itemType, reward.amount);
      Grant(call.state, line);
      rewards.push_back(std::move(line));
    }
    received.push_back(mail.id);
    claimed.push_back(mail.id);
  }
  return {200,
          {{"newDiamond", call.state.value("crystal", 0)},
           {"newCoin", call.state.value("coin", 0)},
           {"rewards", rewards},
           {"receivedGiftIDList", claimed}}};
}

// The notices of the game's notice pages, which the announcement list links to.
RouteAnswer GetAnnouncementList(RouteCall&) {
  Json list = Json::array();
  list.push_back({{"id", 1},
                  {"url", "notice_main/"},
                  {"title", "Legacy/Announcement_Title_1"},
                  {"type", 1},
                  {"bannerName", "art/backgrounds/lobby"}});
  list.push_back({{"id", 2},
                  {"url", "notice_main/event"},
                  {"title", "Legacy/Announcement_Title_2"},
                  {"type", 2},
                  {"bannerName", "art/backgrounds/lobby"}});
  return {200, {{"announcementList", list}}};
}

LEGACY_ROUTE("GetMails", GetMails)
LEGACY_ROUTE("ClaimGift", ClaimGift)
LEGACY_ROUTE("GetAnnouncementList", GetAnnouncementList)

}  // namespace

}  // namespace Ulmar::Korvex::Server::FirstGeneration
