#include "screens/equipment/mythos/MythosDetailPages.h"

#include "platform/async/Task.h"
#include "screens/inventory/InventoryDataStore.h"
#include "screens/inventory/InventoryScrollView.h"
#include "views/widgets/Toggles.h"

engine::Task<void> MythosDetailViewV3Controller::SetupAsync(ViewData) {
  // Only the mythos grid, unfiltered, with its columns; then the mythos panel, which describes the first mythos.
  SetupMythosData(nullptr);
  if (inventoryMythosScrollView) {
    inventoryMythosScrollView->SetNumOfColumn();
    if (inventoryDataStore) inventoryMythosScrollView->UpdateContents(inventoryDataStore->inventoryMythosDatas);
  }
  if (switchHolder && mythosSwitch) switchHolder->ForceSwitch(mythosSwitch.Get());
  SwitchPanel(Panel_H::Mythos);
  co_return;
}

DEFINE_DESCRIPTION(MythosDetailViewController)
DEFINE_DESCRIPTION(MythosDetailView_V2)
DEFINE_DESCRIPTION(MythosDetailViewV3Controller)
