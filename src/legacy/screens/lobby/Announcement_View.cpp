#include "legacy/screens/lobby/Announcement_View.h"

#include "legacy/screens/common/InterfaceSound.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "views/framework/ViewController.h"

namespace legacy {

std::string Announcement_View::KindTerm(AnnouncementType type) {
  switch (type) {
    case AnnouncementType::Game:
      return "Legacy/AnnouncementGame_Text";
    case AnnouncementType::Event:
      return "Legacy/AnnouncementEvent_Text";
    case AnnouncementType::Other:
      return "Legacy/AnnouncementOther_Text";
    default:
      return "Legacy/AnnouncementAll_Text";
  }
}

void Announcement_View::Setup(ViewData obj) {
  announcements.clear();
  if (auto* list = std::any_cast<std::vector<AnnouncementData>>(&obj)) announcements = *list;
  if (rowParent) {
    for (const auto& child : std::vector<engine::Pin<engine::Node>>(rowParent->Children())) child->DestroyNow();
    auto made = engine::Template::Find(rowTemplate);
    const auto& texts = engine::Localization::Main();
    for (const AnnouncementData& notice : announcements) {
      if (!made) break;
      engine::Node* row = made->Instantiate(rowParent.Get());
      auto title = texts.Find(notice.title);
      if (auto* label = row->Find("Title") ? row->Find("Title")->GetComponent<engine::ui::Label>() : nullptr)
        label->SetText(title && !title->empty() ? *title : notice.title);
      if (auto* label = row->Find("Kind") ? row->Find("Kind")->GetComponent<engine::ui::Label>() : nullptr)
        label->SetText(texts.Translate(KindTerm(notice.type)));
    }
  }
  AnimationView::Setup(std::move(obj));
}

void Announcement_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  ViewController::ClosePopupView(this);
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::Announcement_View)
