// Older parts of the mythos family. `MythosDetailView_V2` (view 1020) is the first mythos detail page: a
// page with the plain view behaviour, which shows the compare sub page in its empty state. The
// `MythosDetailViewV3Controller` page is built as the warehouse and opens on its mythos tab: the mythos grid
// unfiltered, the first mythos described; its back is the warehouse's (it closes view 1009).
#pragma once

#include "screens/inventory/Inventory_View_V2.h"
#include "views/framework/View.h"

// The holder object of the older mythos page; the page itself does the work.
class MythosDetailViewController : public engine::Component {
 public:
  DESCRIBE(MythosDetailViewController, engine::Component)
};

class MythosDetailView_V2 : public View {
 public:
  DESCRIBE(MythosDetailView_V2, View)
  VIEW_INFO(MythosDetailView_V2, ViewIdentifier::MythosDetail_View_V2, "MythosDetail_View_V2")
};

class MythosDetailViewV3Controller : public Inventory_View_V2 {
 public:
  // The page has no number of its own among the game's views; this one opens it by name.
  static constexpr int32_t kViewId = 1021;
  // The page's panels, those of the warehouse: None 0, Item 1, Gear 2, Mythos 3.
  using Panel_H = Inventory_View_V2::Panel;

  engine::Task<void> SetupAsync(ViewData data) override;

  DESCRIBE(MythosDetailViewV3Controller, Inventory_View_V2)
  VIEW_INFO(MythosDetailViewV3Controller, kViewId, "equipment/MythosDetailViewV3Controller")
};
