/*
 * Places the first-generation managers in the persistent scene and signs the device in without
 * making the caller wait. Place starts SignIn, which looks for the API's address, obtains a
 * session, then reads the profile, the item table and the dispatch configuration one after
 * another. The signingIn flag links the parts: Place reads it so that two sign-ins do not overlap,
 * and Ready polls it until the run has ended. Client calls that answer through a callback are made
 * awaitable with a shared task source.
 */
#include "legacy/client/FirstGenerationServices.h"

#include <memory>

#include "app/legacy/OlderManagers.h"
#include "app/saves/DeviceSaves.h"
#include "core/scene_helpers/GoogleSheetUtil.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/AuthenticationManager.h"
#include "legacy/client/ServiceSettings.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/model/ProfileCharacters.h"
#include "platform/async/Routine.h"
#include "platform/async/SharedSource.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/SettingsStore.h"

namespace legacy {

namespace {

// The provider's tokens live ten minutes: the session is renewed well before.
constexpr double kRenewSeconds = 300;

bool signingIn = false;

// Waits before the first renewal, since SignIn starts this only with a session just obtained. With
// tokens of 600 seconds, a renewal after 300 leaves another 300 to spare. The manager is looked up
// again on each round because it can be gone after the wait, and a failed renewal does not end the
// loop.
engine::Routine RenewSession() {
  while (true) {
    co_await engine::RealSeconds{kRenewSeconds};
    if (AuthenticationManager* authentication = AuthenticationManager::instance.Get()) {
      co_await authentication->RefreshSession();
    }
  }
}

engine::Task<bool> RegisterDevice() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) co_return false;
  // Both the callback and this coroutine hold the source, so it lives until the later of the two
  // is done with it.
  auto answer = std::make_shared<engine::TaskSource<bool>>();
  client->CreateUnregisterPlayer([answer](bool registered) { answer->Complete(registered); });
  co_return co_await engine::WaitFor(answer);
}

engine::Task<bool> ReadPlayerInfo() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) co_return false;
  auto answer = std::make_shared<engine::TaskSource<bool>>();
  client->GetPlayerInfo([answer](bool success, const JsonNode& reply) {
    if (success) {
      if (PlayerProfile* profile = FirstGenerationServices::Profile())
        FirstGenerationServices::ReadProfile(*profile, reply);
    }
    // Completed last, so that whoever awaits this finds the profile already filled. A missing
    // profile still counts as success.
    answer->Complete(success);
  });
  co_return co_await engine::WaitFor(answer);
}

// The first-generation item table, once: the inventory and the item widgets read it.
engine::Task<void> ReadItemTable() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  // A filled table is not read again, while a failed read leaves it empty, so the next sign-in
  // asks once more.
  if (!client || !GameDataManager::instance().itemDataDict.empty()) co_return;
  auto answer = std::make_shared<engine::TaskSource<bool>>();
  client->GetItemData([answer](bool success, const JsonNode& reply) {
    if (success) {
      if (const engine::Json& list = Member(reply.value, "itemDataList"); list.is_array()) {
        auto& table = GameDataManager::instance().itemDataDict;
        for (const engine::Json& element : list) {
          auto item = std::make_shared<ItemData>(JsonNode{element});
          // Id 0 is left out; when two elements share an id, the later one replaces the earlier.
          if (item->id() != 0) table[item->id()] = std::move(item);
        }
      }
    }
    answer->Complete(success);
  });
  co_await engine::WaitFor(answer);
}

// The first-generation dispatch configuration, once: the dispatch panel previews its missions with it.
engine::Task<void> ReadDispatchConfig() {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  // The pointer itself marks the read as done: it stays null after a failure or a reply without
  // the object, and a later sign-in asks again.
  if (!client || GameDataManager::instance().dispatchMissionConfig) co_return;
  auto answer = std::make_shared<engine::TaskSource<bool>>();
  client->GetDispatchMissionConfigData([answer](bool success, const JsonNode& reply) {
    if (success) {
      if (const engine::Json& config = Member(reply.value, "dispatchMissionConfig"); config.is_object())
        GameDataManager::instance().dispatchMissionConfig =
            std::make_shared<GameDataManager::DispatchMissionConfig>(JsonNode{config});
    }
    answer->Complete(success);
  });
  co_await engine::WaitFor(answer);
}

// Without a configured address, the local services tell where their API listens.
engine::Task<void> FindApi() {
  // A stored base takes precedence over a told one in ApiBase, so there is no need to ask.
  if (engine::SettingsStore::Shared().Has(ServiceSettings::kApiBaseKey)) co_return;
  auto operation = engine::HttpClient::Shared().Get(ServiceSettings::ApiBaseQuery());
  co_await GoogleSheetUtil::GetAwaiter(operation);
  if (!operation->succeeded()) co_return;
  engine::Json reply = engine::Json::parse(operation->body(), nullptr, false);
  if (std::string base = Text(reply, "apiBase"); !base.empty()) ServiceSettings::UseApiBase(base);
}

engine::Task<void> SignIn() {
  signingIn = true;
  co_await FindApi();
  bool ok = false;
  if (engine::Ref<AuthenticationManager> authentication = AuthenticationManager::instance) {
    ok = co_await authentication->RefreshSession();
    // A device account made on an earlier run signs up no more: it logs in.
    if (!ok) ok = co_await RegisterDevice();
    // The handle is tested again after the awaits, as the manager can be destroyed while this
    // coroutine is suspended.
    if (!ok && authentication) {
      ok = co_await authentication->Login(AWSLambdaManager::DeviceUserName(), ServiceSettings::DevicePassword());
    }
    if (ok && authentication) authentication->StartRoutine(RenewSession());
  }
  // The three reads run only with a session, and in turn. Their results are not tested, so one
  // that fails does not keep the next from running.
  if (ok) co_await ReadPlayerInfo();
  if (ok) co_await ReadItemTable();
  if (ok) co_await ReadDispatchConfig();
  signingIn = false;
}

template <class T>
T* Ensure(engine::Node* node) {
  if (T* found = node->GetComponent<T>()) return found;
  return node->AddComponent<T>();
}

}  // namespace

void FirstGenerationServices::Place() {
  if (!AWSLambdaManager::instance || !AuthenticationManager::instance || !GameSaveManager::instance ||
      !ShopManager::instance || !GameAssetManager::instance) {
    // With all five managers present no node is added, so a repeated call leaves the scene as it
    // is.
    engine::Node* node = engine::World::Main().PersistentScene()->AddRoot("FirstGenerationServices");
    if (!GameSaveManager::instance) Ensure<GameSaveManager>(node);
    // The older item icons of the first-generation screens.
    if (!GameAssetManager::instance) Ensure<GameAssetManager>(node);
    if (!AuthenticationManager::instance) Ensure<AuthenticationManager>(node);
    if (!AWSLambdaManager::instance) Ensure<AWSLambdaManager>(node);
    if (!ShopManager::instance) Ensure<ShopManager>(node);
  }
  // Relies on the manager's instance being set by the time AddComponent returns. An existing
  // profile is kept.
  if (!GameSaveManager::instance->playerProfile)
    GameSaveManager::instance->playerProfile = std::make_shared<PlayerProfile>();
  const bool current = AuthenticationManager::instance->GetAuthCache() &&
                       !AuthenticationManager::instance->GetAuthCache()->_idToken.empty();
  // The task is not awaited here; callers learn of its end through Ready.
  if (!signingIn && !current) static_cast<void>(SignIn());
}

engine::Task<bool> FirstGenerationServices::Ready() {
  while (signingIn) co_await engine::NextFrame();
  co_return AuthenticationManager::instance&& AuthenticationManager::instance->GetAuthCache() &&
      !AuthenticationManager::instance->GetAuthCache()->_idToken.empty();
}

// The save manager keeps the ownership, so the pointer is good only as long as that profile is
// held there.
PlayerProfile* FirstGenerationServices::Profile() {
  return GameSaveManager::instance ? GameSaveManager::instance->playerProfile.get() : nullptr;
}

void FirstGenerationServices::ReadProfile(PlayerProfile& profile, const JsonNode& reply) {
  const engine::Json& node = reply.value;
  profile.SetPlayerName(Text(node, "playerName"));
  profile.SetExp(Int(node, "playerEXP"));
  profile.SetCrystal(Int(node, "playerCrystal"));
  profile.SetCoin(Int(node, "playerCoin"));
  profile.SetTutorialStep(Int(node, "tutorialStep"));
  ReadProfileCharacters(profile, node);
  ReadProfileTeams(profile, node);
  const engine::Json& items = Member(node, "items");
  // Only the listed items are set; a quantity that the reply leaves out stays as it was in the
  // profile.
  if (items.is_object()) {
    for (const auto& [key, count] : items.items()) {
      // A key may carry a prefix: "item:1204" has its colon at 4, so the text from 5 on, "1204",
      // is the id, while a plain "1204" is used whole. Only the first colon counts.
      const size_t colon = key.find(':');
      const std::string id = colon == std::string::npos ? key : key.substr(colon + 1);
      profile.SetItemQuantity(static_cast<int>(Number(engine::Json(id))), static_cast<int>(Number(count)));
    }
  }
}

}  // namespace legacy
