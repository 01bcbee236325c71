#include "screens/equipment/mythos/MythosDetailPages.h"

#include "platform/async/Task.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/widgets/Toggles.h"

VIEW_SAMPLE(MythosDetailViewV3Controller, MythosDetailViewV3Controller::kViewId,
            [] { return ViewData(Inventory_View_V2::Inventory_View_V2_Data{Inventory_View_V2::Panel::Mythos}); })

engine::Task<void> MythosDetailViewV3Controller::SetupAsync(ViewData data) {
  // The warehouse's set-up fills every grid unfiltered and sets their columns; this page then opens on the
  // mythos and describes the first.
  co_await Inventory_View_V2::SetupAsync(std::move(data));
  if (switchHolder && mythosSwitch) switchHolder->ForceSwitch(mythosSwitch.Get());
  SwitchPanel(Panel_H::Mythos);
}

void MythosDetailViewV3Controller::BackButtonClick() {
  // Opened under its own number, the page closes itself; the warehouse it stands for is view 1009.
  ViewController::CloseStaticView(viewIdentifier, [] {
    if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
      lobby->PlayShowLobbyAnimation();
    }
  });
}

DEFINE_DESCRIPTION(MythosDetailViewController)
DEFINE_DESCRIPTION(MythosDetailView_V2)
DEFINE_DESCRIPTION(MythosDetailViewV3Controller)
