// The first generation's announcements (view 13): one row per notice the server lists, its title and its
// kind, in the order given; the close button dismisses it.
#pragma once

#include <string>
#include <vector>

#include "legacy/model/ItemData.h"
#include "views/framework/View.h"

namespace legacy {

class Announcement_View : public AnimationView {
 public:
  engine::Ref<engine::Node> rowParent;
  std::string rowTemplate = "views/legacy/AnnouncementRow";
  std::vector<AnnouncementData> announcements;

  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override;
  // The term that names a notice's kind.
  static std::string KindTerm(AnnouncementType type);

 private:
  // The window's height as its template gives it: the most the rows may take before they fill it.
  float templateHeight_ = 0;
  void FitWindowToRows();

  DESCRIBE(Announcement_View, AnimationView, rowParent, rowTemplate)
  VIEW_INFO(Announcement_View, ViewIdentifier::Announcement_View, "legacy/Announcement_View")
};

}  // namespace legacy
