#include "legacy/screens/lobby/Announcement_View.h"

#include "legacy/screens/common/InterfaceSound.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Layout.h"
#include "platform/ui/core/RectTransform.h"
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
  FitWindowToRows();
  AnimationView::Setup(std::move(obj));
}

// The window is as tall as its rows need, up to its template's height: a few notices do not stand in a
// half-empty window. What is not rows (the title above them, the margin below) keeps its height.
void Announcement_View::FitWindowToRows() {
  if (!rowParent || !_content) return;
  auto* window = _content->GetComponent<engine::ui::RectTransform>();
  if (!window) return;
  if (templateHeight_ <= 0) templateHeight_ = window->SizeDelta().y;
  float chrome = 0;
  for (engine::Node* node = rowParent.Get(); node && node != _content.Get(); node = node->Parent()) {
    auto* rect = node->GetComponent<engine::ui::RectTransform>();
    // Only rows stretched to their window's height follow it; anything else keeps the template's window.
    if (!rect || rect->AnchorMin().y != 0 || rect->AnchorMax().y != 1) return;
    chrome -= rect->SizeDelta().y;
  }
  const float rows = engine::ui::LayoutSizesOf(rowParent.Get(), 0).preferred.y;
  window->SetHeight(std::min(templateHeight_, chrome + rows));
}

void Announcement_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  ViewController::ClosePopupView(this);
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::Announcement_View)
