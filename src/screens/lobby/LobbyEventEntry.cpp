#include "screens/lobby/LobbyEventEntry.h"

#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

namespace {
// The catalog page the entry opens on.
constexpr const char* kEventCatalogPage = "EC000004";
}  // namespace

engine::Task<void> Lobby_V3_EventController::InitController() {
  const auto& schedules = GameState::CurrentPool().StaticEventDungeonSchedules();
  const Ulmar::Korvex::StaticData::OpsScheduleStaticData::EventDungeonSchedule* chosen = nullptr;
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
  auto entry = engine::Template::Find(EntryTemplate(eventDungeonId));
  if (!entry || !content) {
    GetNode()->SetActive(false);
    co_return;
  }
  engine::Node* made = entry->Instantiate(content.Get());
  if (auto* button = made->GetComponentInChildren<engine::ui::Button>()) {
    button->clicked.Add(this, [this] {
      ViewServices::Main().Play(UiSound::Click);
      if (comingSoon_) {
        (void)ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
        return;
      }
      LoadingLayer* loading = LoadingLayer::instance.Get();
      if (!loading || loading->currentLoadingMode != LoadingLayer::LoadingMode::None) return;
      loading->ShowOrganizationFadeIn([] {
        (void)ViewController::ShowStaticView(ViewIdentifier::EventCatalog_View_V2, std::string(kEventCatalogPage));
      });
    });
  }
  GetNode()->SetActive(true);
}

DEFINE_DESCRIPTION(Lobby_V3_EventController)
