// Shared set-up of the rules tests: a frozen wall clock, a chosen device zone, and a client whose texts
// are the term names in brackets, so that a test sees which term a rule asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/time/Calendar.h"
#include "platform/time/Clock.h"
#include "rules/general/RulesClient.h"

namespace rules_test {

// Unix seconds of a GMT+8 wall-clock reading.
inline int64_t Gmt8(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return engine::TimeZone::Gmt8().ToUnixSeconds({year, month, day, hour, minute, second});
}

// Freezes the wall clock (and optionally the device zone) while it lives.
class FrozenClock {
 public:
  explicit FrozenClock(int64_t unixSeconds) { engine::WallClock::Freeze(unixSeconds * 1000); }
  FrozenClock(int64_t unixSeconds, const engine::TimeZone& device) : FrozenClock(unixSeconds) {
    engine::TimeZone::OverrideDevice(device);
  }
  ~FrozenClock() {
    engine::WallClock::UseSystem();
    engine::TimeZone::OverrideDevice(std::nullopt);
  }
  FrozenClock(const FrozenClock&) = delete;
  FrozenClock& operator=(const FrozenClock&) = delete;
};

// Translates a term to "[term]" and records the screens asked for.
class RecordingClient : public RulesClient {
 public:
  std::string GetLocaleByTerm(std::string_view term) override { return "[" + std::string(term) + "]"; }
  // Names as the client's localization gives them: an item's looked up directly, the others hot-patched first.
  std::string GetNameByItemType(const std::string& itemId, ItemType itemType) override {
    return (itemType == ItemType::Item ? "direct:" : "patched:") + itemId;
  }
  void ShowComingSoon() override { opened += "coming-soon;"; }
  void ShowShortMessage(std::string message) override { opened += "message:" + message + ";"; }
  void ShowGacha(std::string poolId) override { opened += "gacha:" + poolId + ";"; }
  void ShowMission(std::string dungeonId) override { opened += "mission:" + dungeonId + ";"; }
  void ShowDungeonRun(std::string groupId) override { opened += "dungeon-run:" + groupId + ";"; }
  void ShowShop(std::optional<std::string> groupId, std::optional<std::string> storeId) override {
    opened += "shop:" + groupId.value_or("-") + "|" + storeId.value_or("-") + ";";
  }
  void ShowEventCatalog(std::string key) override { opened += "event-catalog:" + key + ";"; }

  std::string opened;
};

// Installs a client for the life of a test.
template <class Client = RecordingClient>
class InstalledClient {
 public:
  InstalledClient() : client(std::make_shared<Client>()) { previous = RulesClient::Install(client); }
  ~InstalledClient() { RulesClient::Install(previous); }
  Client* operator->() const { return client.get(); }

  std::shared_ptr<Client> client;

 private:
  std::shared_ptr<RulesClient> previous;
};

}  // namespace rules_test
