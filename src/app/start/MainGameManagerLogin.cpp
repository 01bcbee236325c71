// The log-in data chain that loads everything a run needs, in one strict order, and the 60-second refresh of
// refreshable currencies that starts when it has succeeded.
#include "app/AppScreens.h"
#include "app/assets/AssetManager.h"
#include "app/services/AnalyticsManager.h"
#include "app/start/MainGameManager.h"
#include "app/start/QvStarter.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/reflect/Json.h"
#include "platform/time/Clock.h"
#include "rules/currency/RefreshItemUtils.h"
#include "rules/general/DebugUtils.h"
#include "views/loading/LoadingLayer.h"

namespace {
using Ulmar::Korvex::AccountManager;
using Ulmar::Korvex::BackendError;
using Ulmar::Korvex::PlayfabManager;

// Starts the game over through the starter and does nothing when there is none. The returned task
// is dropped, so a caller carries on without waiting for the new start.
void Restart() {
  if (QvStarter* starter = QvStarter::Instance()) static_cast<void>(starter->StartGame());
}

// An empty text counts as blank too: with nothing to find, the search also returns npos.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void Note(const std::string& text) {
  DebugUtils::Log(text, "MainGameManager");
}

template <class Reply>
void LogReply(const char* name, const Reply& reply) {
  Note(std::string(name) + engine::ToJson(reply, true));
}

// The returned handler keeps the pointer, not a copy of the text, so the name must outlive the
// request. The callers pass string literals, which last for the whole run.
std::function<void(const BackendError&)> LogFailure(const char* name) {
  return [name](const BackendError& error) { Note(std::string("Error in ") + name + " : " + error.errorMessage); };
}
}  // namespace

// The list is built from the enum's own description, so a key added there is asked for without a
// change here.
std::vector<std::string> MainGameManager::PlayerDataKeys() {
  std::vector<std::string> keys;
  // The null pointer carries only the enum's type to pick the right description; there is no value
  // behind it.
  const engine::EnumInfo& names = DescribeEnum(static_cast<PC::PlayerData*>(nullptr));
  for (const auto& entry : names.entries) {
    if (entry.value == static_cast<int64_t>(PC::PlayerData::gachaHistory)) continue;
    keys.emplace_back(entry.name);
  }
  return keys;
}

// Entry of the chain. With a usable log-in result it awaits the chain itself; otherwise it starts
// a custom-id log-in and returns at once, and the chain runs later from the success callback. The
// end of this task therefore does not prove that the data is loaded.
engine::Task<void> MainGameManager::GameInitialize() {
  Note("Manager, GameInitialize called");
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  SetState(GameState::Initialize);
  PlayfabManager* backend = PlayfabManager::Instance();
  AccountManager* account = AccountManager::Instance();
  // Both stores are emptied before either path loads anything, so nothing from an earlier log-in
  // mixes with the new data.
  backend->Player().ResetData();
  backend->StaticDataPool().ResetData();
  const auto& result = account->PlayfabLoginResult();
  // A result whose id is blank is treated like no result and leads to a new log-in.
  if (result && !Blank(result->playFabId)) {
    Note(engine::Format(
        "Login already, Last Login Method : {0}",
        DescribeEnum(static_cast<PC::AuthType*>(nullptr)).NameOf(static_cast<int64_t>(account->AuthType()))));
    co_await RunChain();
    co_return;
  }
  Note("Login Result not found. Login with custom id");
  account->LoginWithCustomId([this](const Ulmar::Korvex::LoginResult&, bool) { static_cast<void>(RunChain()); },
                             [this](const BackendError& error) { ShowLoginFailure(&error); });
}

// Turns the outcome of the chain into one of two endings: the completed state with its refresh
// loop, or the failure popup.
engine::Task<void> MainGameManager::RunChain() {
  const bool succeeded = co_await DataChain();
  if (succeeded) {
    GameInitializeComplete();
  } else {
    ShowLoginFailure();
  }
}

// The error and the message go to the log only; the popup's text is the same in every case, and
// its confirm restarts the game.
void MainGameManager::ShowLoginFailure(const BackendError* error, const std::string& message) {
  if (error && !error->errorMessage.empty()) Note(error->errorMessage);
  if (!message.empty()) Note(message);
  static_cast<void>(AppScreens::ShowGeneralPopup("Error", "Login Failure", [] { Restart(); }));
}

// Runs the steps one after another and stops at the first that gives null or false. A step that
// throws is caught here, so the caller sees a plain false for both kinds of failure.
engine::Task<bool> MainGameManager::DataChain() {
  std::string raised;
  try {
    if (!co_await InitPlayerData(AccountManager::Instance()->AuthType(), {})) co_return false;
    const std::vector<std::string> keys = PlayerDataKeys();
    // The log-in event is sent once the player is initialised, so an attempt that fails in the
    // first step is not counted.
    AnalyticsManager::Instance()->LogEvent(AnalyticsManager::Event_Login);
    if (!co_await GetPlayerData(keys)) co_return false;
    if (!co_await GetStaticData()) co_return false;
    if (!co_await RefreshDispatchMission()) co_return false;
    if (!co_await RefreshShop()) co_return false;
    if (!co_await UpdateRefreshItem()) co_return false;
    if (!co_await RefreshQuest()) co_return false;
    if (!co_await RefreshLoginBonus()) co_return false;
    // This step has no result to test; it reports failure by throwing, which the handler below
    // turns into false.
    co_await LoadLanguagePack();
    co_return true;
  } catch (const std::exception& error) {
    // The text is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and the popup below is awaited.
    raised = error.what();
  }
  Note("Error in getting data");
  Note(raised);
  co_await AppScreens::ShowGeneralPopup("Error", "Network error. Please retry.", [] { Restart(); });
  co_return false;
}

engine::Task<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::PlayerData>> MainGameManager::InitPlayerData(
    PC::AuthType authType, std::function<void(const BackendError&)> failure) {
  auto result = co_await AccountManager::Instance()->InitPlayerData(authType, std::move(failure));
  // A record without a player id is as useless as none, so both become null and stop the chain.
  if (!result || Blank(result->playerId)) {
    Note("Init player failed");
    co_return nullptr;
  }
  co_return result;
}

engine::Task<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::PlayerData>> MainGameManager::GetPlayerData(
    std::vector<std::string> keys) {
  auto result = co_await PlayfabManager::Instance()->GetPlayerDataAZ(std::move(keys));
  if (!result || Blank(result->playerId)) {
    Note("Player data is null");
    co_return nullptr;
  }
  co_return result;
}

// Downloads a text for each described title-data kind and hands them to the static pool in one
// call. The document version must already be set, which the gateway step does from the entry
// reply.
engine::Task<bool> MainGameManager::GetStaticData() {
  std::vector<PC::TitleDataType> kinds;
  for (const auto& entry : DescribeEnum(static_cast<PC::TitleDataType*>(nullptr)).entries) {
    kinds.push_back(static_cast<PC::TitleDataType>(entry.value));
  }
  AssetManager::StaticTexts texts =
      co_await AssetManager::Instance()->DownloadStaticData(kinds, AssetManager::KORVEX_DOC_VERSION);
  // An empty result means failure; returning here leaves the pool without a call that would set
  // nothing.
  if (texts.empty()) co_return false;
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  for (auto& [kind, text] : texts) tables[kind] = std::move(text);
  PlayfabManager::Instance()->StaticDataPool().SetTitleData(tables);
  co_return true;
}

engine::Task<bool> MainGameManager::RefreshDispatchMission() {
  auto reply = co_await PlayfabManager::Instance()->RefreshDispatchMission(LogFailure("RefreshDispatchMission"), false);
  co_return reply != nullptr;
}

// Applies the reply's four optional lists to the player's stores. A missing list and an empty one
// are both skipped, and the expired stores are removed last, after the additions and updates.
engine::Task<bool> MainGameManager::RefreshShop() {
  PlayfabManager* backend = PlayfabManager::Instance();
  auto reply = co_await backend->RefreshShop(LogFailure("RefreshShop"), false);
  if (!reply) co_return false;
  LogReply("RefreshShop : ", *reply);
  ::PlayfabPlayer& player = backend->Player();
  if (reply->noChangeStore && !reply->noChangeStore->empty()) player.AddNoChangeStores(*reply->noChangeStore);
  if (reply->newStore && !reply->newStore->empty()) player.AddNewStore(*reply->newStore);
  if (reply->refreshedStore && !reply->refreshedStore->empty()) player.UpdateRefreshedStore(*reply->refreshedStore);
  if (reply->expiredStore && !reply->expiredStore->empty()) player.RemoveExpiredStore(*reply->expiredStore);
  co_return true;
}

engine::Task<bool> MainGameManager::UpdateRefreshItem() {
  auto reply = co_await PlayfabManager::Instance()->UpdateRefreshItem(LogFailure("UpdateRefreshItem"), false);
  if (!reply) co_return false;
  LogReply("UpdateRefreshItem : ", *reply);
  co_return true;
}

engine::Task<bool> MainGameManager::RefreshQuest() {
  auto reply = co_await PlayfabManager::Instance()->RefreshQuest(LogFailure("RefreshQuest"), false);
  if (!reply) co_return false;
  LogReply("RefreshQuest : ", *reply);
  co_return true;
}

engine::Task<bool> MainGameManager::RefreshLoginBonus() {
  auto reply = co_await PlayfabManager::Instance()->RefreshLoginBonus(LogFailure("RefreshLoginBonus"), false);
  if (!reply) co_return false;
  LogReply("RefreshLoginBonus : ", *reply);
  co_return true;
}

// The source is added before everything is localised again, so that pass can already use the event
// texts.
engine::Task<void> MainGameManager::LoadLanguagePack() {
  auto source = co_await AssetManager::Instance()->GetEventCatalogLanguageSource();
  if (!source) throw std::runtime_error("the event catalog's language source is missing");
  engine::Localization& localization = engine::Localization::Main();
  localization.AddSource(source);
  localization.LocalizeAll();
}

// The flag must be set before the loop is entered, as the loop returns at once without it. The
// first refresh pass runs before the completion event, and listeners of that event still see the
// Initialize state.
void MainGameManager::GameInitializeComplete() {
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  refreshing_ = true;
  RefreshLoop();
  if (!OnGameInitializeCompleted.Empty()) OnGameInitializeCompleted.Raise();
  SetState(GameState::Normal);
}

// The first pass at once, then one every 60 seconds of scaled game time, until the manager goes.
void MainGameManager::RefreshLoop() {
  if (!refreshing_) return;
  UpdateRefreshableItems();
  engine::Scheduler::Main().Delay(this, kRefreshSeconds, [this] { RefreshLoop(); });
}

// Adds the units that are due to each refreshable currency and raises the update event once for
// the whole pass, not once per currency.
void MainGameManager::UpdateRefreshableItems() {
  PlayfabManager* backend = PlayfabManager::Instance();
  ::PlayfabPlayer& player = backend->Player();
  const auto& pool = backend->StaticDataPool();
  // Read once, so all rules of a pass are judged at the same second.
  const int64_t now = engine::WallClock::NowSeconds();
  std::vector<std::string> noted;
  for (const auto& [key, rule] : pool.StaticRefreshItems()) {
    if (!rule) continue;
    // The expiry second itself still counts: with an expiry of 1000 the rule works at 1000 and is
    // skipped from 1001.
    if (rule->expireDate && *rule->expireDate < now) continue;
    const auto* record = player.RefreshItemRecords().Find(rule->itemId);
    if (!record || !*record) continue;
    const int32_t units = RefreshItemUtils::HandleAutoRefreshItemUpdate(*rule, **record, now);
    if (units < 1) continue;
    if (const auto* currency = player.Currencies().Find(rule->itemId); currency && *currency) {
      // A refresh never lowers an amount: one already at or above the maximum stays as it is.
      const int64_t amount = (*currency)->amount;
      int64_t next = amount + units;
      // With a maximum of 100, an amount of 95 and 10 units give 105, cut to 100; an amount of 120
      // and 5 units give 125, and the larger of 120 and 100 keeps it at 120.
      if (rule->maxValue && next > *rule->maxValue) next = std::max<int64_t>(amount, *rule->maxValue);
      (*currency)->amount = next;
    } else {
      // A currency that is absent, or present as a null entry, gets a new record that starts at
      // the units just earned.
      auto added = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>();
      added->currencyId = rule->itemId;
      added->amount = units;
      player.Currencies()[rule->itemId] = added;
    }
    // Noted even when the maximum kept the amount unchanged, so the event tells of units handled,
    // not always of a new amount.
    noted.push_back(rule->itemId);
  }
  if (noted.empty()) return;
  std::string joined;
  for (const auto& id : noted) joined += (joined.empty() ? "" : ", ") + id;
  Note("Refreshable items : " + joined);
  if (!OnRefreshableItemsUpdate.Empty()) OnRefreshableItemsUpdate.Raise();
}
