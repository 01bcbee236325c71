#include "legacy/screens/common/DropdownLists.h"

#include "platform/ui/graphics/Image.h"

namespace legacy {

namespace {

void Collect(engine::Node* node, std::vector<engine::Node*>& lists) {
  for (const auto& child : node->Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->Name() == kDropdownListName) lists.push_back(child.get());
    Collect(child.get(), lists);
  }
}

}  // namespace

std::vector<engine::Node*> OpenDropdownLists(engine::Node* root) {
  std::vector<engine::Node*> lists;
  if (root) Collect(root, lists);
  return lists;
}

void HideFirstOptionImage(engine::Node* list) {
  if (!list || list->Children().empty()) return;
  engine::Node* row = list->Children().front().get();
  auto* image = row->GetComponentInChildren<engine::ui::Image>(true);
  if (!image) return;
  // A picture that is the row's own ground is switched off; one of its parts is hidden whole.
  if (image->GetNode() == row) {
    image->SetEnabled(false);
  } else {
    image->GetNode()->SetActive(false);
  }
}

}  // namespace legacy
