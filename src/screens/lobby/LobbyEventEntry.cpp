/*
 * Picks one event-dungeon schedule, loads that event's asset and instantiates the template it
 * names under content, with a click handler on the button it finds there. The entry's node is
 * switched on only as the last step; with no schedule, template or content it is switched off.
 * Whether a click shows the coming-soon popup or goes to the catalog is settled during set-up, by
 * whether the schedule has a redirect target.
 */
#include "screens/lobby/LobbyEventEntry.h"

#include <exception>
#include <optional>

#include "app/assets/AssetManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/events/EventAssets.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

namespace {
// The catalog page the entry opens on.
constexpr const char* kEventCatalogPage = "EC000004";

// The event's asset, through the asset manager in the game.
engine::Task<std::optional<EventDungeonAsset>> LoadEventDungeonAsset(std::string eventDungeonId) {
  // Built before the next statement moves the id away; an id of "E1" gives
  // "events/dungeons/E1/EventDungeonAsset".
  const std::string contentPath = "events/dungeons/" + eventDungeonId + "/EventDungeonAsset";
  return LoadEventAsset<EventDungeonAsset>(&AssetManager::GetEventDungeonAsset, std::move(eventDungeonId), contentPath,
                                           "Event dungeon asset", "LobbyEvent");
}
}  // namespace

engine::Task<void> Lobby_V3_EventController::InitController() {
  const auto& schedules = GameState::CurrentPool().StaticEventDungeonSchedules();
  const Ulmar::Korvex::StaticData::OpsScheduleStaticData::EventDungeonSchedule* chosen = nullptr;
  // A lone schedule is taken whatever its lobbyEntry says. Among several the first flagged one
  // wins; with none flagged, or no schedules, chosen stays null.
  if (schedules.size() == 1) {
    chosen = &schedules.begin()->second;
  } else {
    for (const auto& [id, schedule] : schedules) {
      if (schedule.lobbyEntry) {
        chosen = &schedule;
        break;
      }
    }
  }
  if (!chosen) {
    GetNode()->SetActive(false);
    co_return;
  }
  eventDungeonId = chosen->eventDungeonId;
  comingSoon_ = chosen->redirectTarget.empty();
  // The controller can go away while the asset loads, so self is checked before a member is
  // touched again.
  engine::Ref<Lobby_V3_EventController> self(this);
  const auto asset = co_await LoadEventDungeonAsset(eventDungeonId);
  if (!self) co_return;
  auto entry = asset ? engine::Template::Find(asset->goLobbyEntry) : nullptr;
  if (!entry || !content) {
    GetNode()->SetActive(false);
    co_return;
  }
  engine::Node* made = entry->Instantiate(content.Get());
  if (auto* button = made->GetComponent<engine::ui::Button>()) {
    button->clicked.Add(this, [this] {
      ViewServices::Main().Play(UiSound::Click);
      if (comingSoon_) {
        (void)ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
        return;
      }
      LoadingLayer* loading = LoadingLayer::instance.Get();
      // A click during another transition is dropped here, after its sound has played.
      if (!loading || loading->currentLoadingMode != LoadingLayer::LoadingMode::None) return;
      loading->ShowOrganizationFadeIn([] {
        (void)ViewController::ShowStaticView(ViewIdentifier::EventCatalog_View_V2, std::string(kEventCatalogPage));
      });
    });
  }
  GetNode()->SetActive(true);
}

DEFINE_DESCRIPTION(EventDungeonAsset)
DEFINE_DESCRIPTION(Lobby_V3_EventController)
