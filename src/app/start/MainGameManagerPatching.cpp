// The gateway "Entry" call and the patching phase: hot-patch texts, the catalogue check, the mandatory
// download of the label "predownload", and the main scene.
#include <cstdio>

#include "app/AppScreens.h"
#include "app/assets/AssetManager.h"
#include "app/scenes/GameSceneManager.h"
#include "app/services/AnalyticsManager.h"
#include "app/start/MainGameManager.h"
#include "app/start/QvStarter.h"
#include "app/start/SceneControllers.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "platform/async/SharedSource.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/net/Http.h"
#include "platform/reflect/Json.h"
#include "platform/services/Browser.h"
#include "platform/time/Clock.h"
#include "rules/general/DebugUtils.h"
#include "views/localization/LocalizationUtils.h"

// Body of the maintenance request; its description lets the JSON writer turn the field into a key.
struct ServerStateRequest {
  std::string playerId;
  DESCRIBE_STRUCT(ServerStateRequest, playerId)
};
DEFINE_DESCRIPTION(ServerStateRequest)

namespace {
using Ulmar::Korvex::CheckServerStateResponse;
using Ulmar::Korvex::EntryResponse;

std::string Term(std::string_view term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

// Divides in double by 1024 three times and keeps two decimals: 1610612736 bytes give "1.50",
// while 5242880 bytes, about 0.005, give "0.00". A small download can thus be shown as zero
// although it is still required.
std::string Gigabytes(float bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(bytes) / 1024 / 1024 / 1024);
  return text;
}

// Turns the client's completion callback into something a coroutine can await. It hands back the
// operation whether or not the request worked, so each caller must test succeeded() before reading
// the body. The callback holds the operation as well, which keeps it alive until completion.
engine::Task<std::shared_ptr<const engine::HttpOperation>> PostJson(std::string url, std::string body) {
  auto done = std::make_shared<engine::TaskSource<std::shared_ptr<const engine::HttpOperation>>>();
  auto operation = engine::HttpClient::Shared().Post(url, body, {{"Content-Type", "application/json"}});
  operation->OnComplete(
      engine::Detached([done, operation](const engine::HttpOperation&) { done->Complete(operation); }));
  co_return co_await engine::WaitFor(done);
}

// Prefers the operation's own error text; when that is empty, a reply with status 503 gives "HTTP
// 503".
std::string TransportError(const engine::HttpOperation& operation) {
  return operation.error().empty() ? "HTTP " + std::to_string(operation.status()) : operation.error();
}

void ShowEntryInvalid() {
  static_cast<void>(AppScreens::ShowGeneralPopup("Error", "EntryInvalid", [] { AppScreens::QuitApplication(); }));
}

void Restart() {
  if (QvStarter* starter = QvStarter::Instance()) static_cast<void>(starter->StartGame());
}
}  // namespace

// Sends the application version and reads the reply into a record. The name is appended straight
// to GATE_URL, which is why that must end in a slash.
engine::Task<std::optional<EntryResponse>> MainGameManager::GetEntryData() {
  EntryRequest request_;
  request_.appVersion = Ulmar::Korvex::PlayfabManager::ApplicationVersion();
  const std::string body = engine::ToJson(request_);
  auto request = co_await PostJson(GATE_URL + "Entry", body);
  if (!request->succeeded()) {
    engine::Log::Warning("Error in GetEntryData : " + TransportError(*request));
    // The popup is awaited, so the caller gets its empty result only after the popup's task has
    // ended.
    co_await AppScreens::ShowGeneralPopup("Error", "EntryInvalid", [] { AppScreens::QuitApplication(); });
    co_return std::nullopt;
  }
  EntryResponse entry;
  try {
    engine::ReadJson(entry, request->body());
  } catch (const std::exception& error) {
    // A reply that is no record counts as no reply; the gateway step shows the popup.
    engine::Log::Warning(std::string("Error in GetEntryData : ") + error.what());
    co_return std::nullopt;
  }
  co_return entry;
}

// Stores what the gateway answered and then leads into patching. The order matters: the addresses
// and versions set here are used by the later content check and by the static-data download of the
// log-in chain.
engine::Task<void> MainGameManager::GatewayStep() {
  std::optional<EntryResponse> entry = co_await GetEntryData();
  if (!entry) {
    ShowEntryInvalid();
    co_return;
  }
  // A forced update ends the step before anything of the reply is stored, so neither log-in
  // preparation nor patching begins.
  if (entry->forceUpdate) {
    // The popup stays: its confirm opens the store page and shows it again.
    // The shown popup's confirm holds the function; the function holds itself only weakly, so that it goes
    // with the last popup.
    auto show = std::make_shared<std::function<void()>>();
    *show = [again = std::weak_ptr<std::function<void()>>(show)] {
      // The confirm callback below captures this strong pointer, so the function lives as long as
      // a popup can still call it, even after this coroutine has returned.
      std::shared_ptr<std::function<void()>> self = again.lock();
      if (!self) return;
      static_cast<void>(AppScreens::ShowGeneralPopup(
          Term(LocalizationUtils::TERMS_ForceUpdate_Title), Term(LocalizationUtils::TERMS_ForceUpdate_Desc), [self] {
            engine::Browser::Current().Open("market://details?id=" + PackageIdentifier);
            (*self)();
          }));
    };
    (*show)();
    co_return;
  }
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) {
    backend->SetPlayfabTitleId(entry->pfId);
    backend->UseEntry(*entry);
  }
  AssetManager::KORVEX_DOC_VERSION = entry->docVersion;
  AssetManager::KORVEX_AB_VERSION = entry->abVersion;
  AssetManager::KORVEX_AF_URL = entry->docUrl;
  // The address is a pattern that takes the version: "bundles/{0}" with version "12" becomes
  // "bundles/12".
  AssetManager::KORVEX_AB_URL = engine::Format(entry->abUrl, entry->abVersion);
  AssetManager::KORVEX_HOTPATCHLOC_URL = entry->locUrl;
  API_URL = entry->apiUrl;
  API_KEY = entry->apiKey;
  // Must come before the content check below, which asks for the catalogue and the download size.
  engine::Addressables::Main().SetRemote(AssetManager::KORVEX_AB_URL);

  if (auto* account = Ulmar::Korvex::AccountManager::Instance()) account->PreLoginAccount();

  QvStarter* starter = QvStarter::Instance();
  // The mark is kept on the starter because a restart destroys this manager. Texts already fetched
  // are then not fetched again by the next start.
  if (starter && !starter->locUpdated) {
    bool failed = false;
    std::string why;
    try {
      co_await AssetManager::Instance()->DownloadHotPatchLoc();
      // Set only after the download has finished; if it throws, the mark stays false and the next
      // start tries again.
      starter->locUpdated = true;
    } catch (const std::exception& error) {
      failed = true;
      why = error.what();
    }
    if (failed) {
      engine::Log::Warning("Error in DownloadHotPatchLoc : " + why);
      // The patching scene is unloaded before the restart, so the new start does not find the old
      // one still loaded.
      static_cast<void>(AppScreens::ShowGeneralPopup("Error", "Download error. Please retry.",
                                                     [this] { UnloadPatchingThen([] { Restart(); }); }));
      co_return;
    }
  }
  if (!OnGetDocVersionSuccess.Empty()) OnGetDocVersionSuccess.Raise();
  // Not awaited: the gateway step ends here while the content check goes on by itself.
  static_cast<void>(CheckForAssetUpdate());
}

// Runs the unloading as a routine of this component and passes on what is to follow it. The call
// itself returns without waiting for the unload.
void MainGameManager::UnloadPatchingThen(Action next) {
  StartRoutine(GameSceneManager::Instance()->UnloadSceneFromBuild(GameSceneManager::patchingScene, std::move(next)));
}

// Has three ways out: a failed check offers a restart, a size above zero asks for the download,
// and a size of zero goes on to the main scene.
engine::Task<void> MainGameManager::CheckForAssetUpdate() {
  AssetManager* assets = AssetManager::Instance();
  bool checked = false;
  float bytes = 0;
  bool raised = false;
  try {
    // The three calls build on each other: the content system is set up first, then the catalogue
    // is brought up to date, and only then is the size asked for, so that it fits the current
    // catalogue.
    co_await assets->InitAddressables();
    auto [succeeded, updated] = co_await assets->CheckForCatalogUpdates();
    checked = succeeded;
    bytes = static_cast<float>(co_await assets->GetDownloadSize(AssetManager::Label_Predownnload));
    DebugUtils::Log("Manager, GetDownloadSize : " + Gigabytes(bytes) + " GB", "MainGameManager");
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("the content check failed: ") + error.what());
    raised = true;
  }
  // An exception and a check that reports no success are treated alike; a size of zero must not be
  // taken for "nothing to load" after either.
  if (raised || !checked) {
    DebugUtils::Log("Get Catalog failed", "MainGameManager");
    static_cast<void>(AppScreens::ShowGeneralPopup(Term("Patching/GetPatchInfoFailedTitle_Text"),
                                                   Term("Patching/GetPatchInfoFailedDesc_Text"),
                                                   [this] { UnloadPatchingThen([] { Restart(); }); }));
    co_return;
  }
  if (bytes > 0) {
    ShowDownloadPopup(bytes);
    co_return;
  }
  PatchingSceneController* patching = PatchingSceneController::Instance();
  if (!patching) {
    engine::Log::Error("the patching scene has no controller");
    co_return;
  }
  // Two steps are chained: the controller gets the finishing callback, which unloads its scene,
  // and the main scene is shown after that.
  patching->UpdateFinish([this] { UnloadPatchingThen([this] { static_cast<void>(ShowMainScene()); }); });
}

// Asks for the download and leaves no way past it: confirm starts it, while cancel shows a notice
// whose confirm opens this popup again. The size is captured by value, so the repeated popup shows
// the same figure.
void MainGameManager::ShowDownloadPopup(float bytes) {
  const std::string message = engine::Format(Term("Patching/NewContentDesc_Text"), Gigabytes(bytes));
  static_cast<void>(AppScreens::ShowGeneralPopup(
      Term("Patching/NewContentTitle_Text"), message, [this] { PatchingSceneStartDownload(); },
      Term(LocalizationUtils::TERMS_Confirm), Term(LocalizationUtils::TERMS_Cancel),
      [this, bytes] {
        static_cast<void>(AppScreens::ShowGeneralPopup(
            Term("Patching/ForcePatchInfoTitle_Text"), Term("Patching/ForcePatchInfoDesc_Text"),
            [this, bytes] { ShowDownloadPopup(bytes); }, Term(LocalizationUtils::TERMS_Confirm)));
      }));
}

// Serves both the first try and each retry after an error, so the start event is logged once per
// attempt. The download starts even when there is no controller to show it.
void MainGameManager::PatchingSceneStartDownload() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->LogEvent(AnalyticsManager::Event_StartPathcing);
  if (PatchingSceneController* patching = PatchingSceneController::Instance()) {
    patching->SetMessage(Term("Patching/Downloading_Text"));
    // Puts the bar back to zero, since a failed attempt may have left it part way.
    patching->UpdateProgress(0);
    patching->EnableProgressText(true);
  }
  StartRoutine(DownloadRoutine());
}

engine::Routine MainGameManager::DownloadRoutine() {
  AssetManager* assets = AssetManager::Instance();
  co_await assets->DownloadAssets(
      AssetManager::Label_Predownnload,
      [](float progress) {
        // The controller is looked up again at each report instead of being captured, so a report
        // that comes without one is simply dropped.
        if (PatchingSceneController* patching = PatchingSceneController::Instance()) patching->UpdateProgress(progress);
      },
      [this] {
        auto next = [this] {
          UnloadPatchingThen([this] {
            // The finish event is logged after the patching scene's unload, right before the main
            // scene is asked for.
            if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
              analytics->LogEvent(AnalyticsManager::Event_FinishPathcing);
            }
            static_cast<void>(ShowMainScene());
          });
        };
        if (PatchingSceneController* patching = PatchingSceneController::Instance()) {
          patching->UpdateFinish(next);
        } else {
          engine::Log::Error("the patching scene has no controller");
        }
      },
      [this](std::string error) {
        // Confirming the error begins the whole download step again, with its message and progress
        // reset.
        static_cast<void>(AppScreens::ShowGeneralPopup("Error", error, [this] { PatchingSceneStartDownload(); }));
      });
}

// The state changes before the load begins and stays MainScene if the load fails. Loading
// additively keeps the scenes that are already there.
engine::Task<void> MainGameManager::ShowMainScene() {
  SetState(GameState::MainScene);
  GameSceneManager* scenes = GameSceneManager::Instance();
  try {
    co_await scenes->LoadSceneFromAssetBundleAsync(GameSceneManager::mainSceneScene, LoadSceneMode::Additive, true,
                                                   100);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("the main scene cannot be loaded: ") + error.what());
    // Restarts directly, without unloading the patching scene, because both callers here have
    // already done that.
    static_cast<void>(AppScreens::ShowGeneralPopup(Term("Patching/GetPatchInfoFailedTitle_Text"),
                                                   Term("Patching/GetPatchInfoFailedDesc_Text"), [] { Restart(); }));
  }
}

// ---- Maintenance check (nothing calls it) ---------------------------------------------------------------------

engine::Task<std::optional<CheckServerStateResponse>> MainGameManager::GetServerState(std::string playerId) {
  // A failed request and an unreadable reply both end in an empty result, which CheckServerState
  // reports as an unavailable server.
  const std::string body = engine::ToJson(ServerStateRequest{playerId});
  auto request = co_await PostJson(GATE_URL + "CheckServerState", body);
  if (!request->succeeded()) {
    engine::Log::Warning("Error in GetServerState : " + TransportError(*request));
    co_await AppScreens::ShowGeneralPopup("Error", "EntryInvalid", [] { AppScreens::QuitApplication(); });
    co_return std::nullopt;
  }
  CheckServerStateResponse state;
  try {
    engine::ReadJson(state, request->body());
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  co_return state;
}

engine::Task<bool> MainGameManager::CheckServerState(std::string playerId) {
  auto state = co_await GetServerState(playerId);
  if (!state) {
    static_cast<void>(AppScreens::ShowGeneralPopup("Message", "Server not available", [] { Restart(); }));
    co_return false;
  }
  const int64_t now = engine::WallClock::NowSeconds();
  // Blocks only when both times are given, and the end is exclusive: with 1000 and 2000, play is
  // refused from 1000 to 1999 and allowed again at 2000.
  if (state->maintenanceStartTimestamp && state->maintenanceEndTimestamp && *state->maintenanceStartTimestamp <= now &&
      now < *state->maintenanceEndTimestamp) {
    static_cast<void>(AppScreens::ShowGeneralPopup("Message", state->shortNotice, [] { Restart(); }));
    co_return false;
  }
  co_return true;
}
