/*
 * Holds the one slot for the installed client and the default behaviour of each RulesClient call.
 * Current returns the installed client or a plain RulesClient, so callers never have to test for
 * null. The defaults return empty texts, write a warning for screens, and still answer the raid
 * callbacks so that a flow waiting on them can finish.
 */
#include "rules/general/RulesClient.h"

#include "platform/base/Log.h"

namespace {

// The slot is created on first use, so it is ready even for a call made during static
// initialisation. It is returned by reference because Install swaps its content.
std::shared_ptr<RulesClient>& Installed() {
  static std::shared_ptr<RulesClient> client;
  return client;
}

}  // namespace

// The reference doesn't keep the client alive. It must not be stored across an Install, which may
// release the client behind it.
RulesClient& RulesClient::Current() {
  static RulesClient fallback;
  const auto& client = Installed();
  return client ? *client : fallback;
}

std::shared_ptr<RulesClient> RulesClient::Install(std::shared_ptr<RulesClient> client) {
  // After the swap the parameter holds the previous client, so the caller can put it back later.
  std::swap(Installed(), client);
  return client;
}

void RulesClient::NoScreen(std::string_view what) {
  engine::Log::Warning(std::string("No client is installed to open ") + std::string(what));
}

std::string RulesClient::GetLocaleByTerm(std::string_view) {
  return {};
}
std::string RulesClient::GetNameByItemType(const std::string&, ItemType) {
  return {};
}
std::optional<std::string> RulesClient::GetProductTitle(const std::string&) {
  return std::nullopt;
}
std::string RulesClient::GetHKTTimeZoneInfoSerializedString() {
  return {};
}
engine::Task<std::optional<engine::Sprite>> RulesClient::GetSpriteFromSpriteAtlas(std::string atlasName,
                                                                                  std::string spriteName) {
  NoScreen("the sprite " + spriteName + " of the atlas " + atlasName);
  co_return std::nullopt;
}
void RulesClient::ShowComingSoon() {
  NoScreen("the coming-soon popup");
}
void RulesClient::ShowShortMessage(std::string message) {
  NoScreen("a short message: " + message);
}
void RulesClient::ShowGacha(std::string poolId) {
  NoScreen("the gacha pool " + poolId);
}
void RulesClient::ShowMission(std::string dungeonId) {
  NoScreen("the mission stage " + dungeonId);
}
void RulesClient::ShowDungeonRun(std::string dungeonGroupId) {
  NoScreen("the dungeon run " + dungeonGroupId);
}
void RulesClient::ShowShop(std::optional<std::string> groupId, std::optional<std::string> storeId) {
  NoScreen("the shop " + groupId.value_or("") + "|" + storeId.value_or(""));
}
void RulesClient::ShowEventCatalog(std::string eventCatalogKey) {
  NoScreen("the event catalog " + eventCatalogKey);
}
void RulesClient::ShowRaidPopup(const DungeonStaticData&, RaidConfirm) {
  NoScreen("the raid popup");
}
void RulesClient::ShowLittleLoading() {}
void RulesClient::DismissLoading() {}
void RulesClient::RaidDungeon(std::string dungeonId, int, std::function<void(RaidReply)> onReply) {
  NoScreen("the raid of " + dungeonId);
  // Replies at once with null, the same answer as for a backend that returned nothing, before this
  // call returns.
  if (onReply) onReply(nullptr);
}
void RulesClient::ShowRaidResult(RaidReply, std::function<void()> onShown) {
  NoScreen("the raid result");
  if (onShown) onShown();
}
