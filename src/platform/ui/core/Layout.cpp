/*
 * Works out the minimum, preferred and flexible sizes a node reports to layout, and whether it
 * takes part at all. Enabled sources on the node are merged by priority first, then the values set
 * on a LayoutElement replace the merged ones axis by axis.
 */
#include "platform/ui/core/Layout.h"

#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"

namespace engine::ui {

LayoutSizes LayoutElement::GetLayoutSizes(float) {
  // Unset values (negative) are filled in by LayoutSizesOf from the node's other sources.
  return {{minWidth, minHeight}, {preferredWidth, preferredHeight}, {flexibleWidth, flexibleHeight}};
}

void LayoutElement::OnEnable() {
  RectOf(GetNode())->MarkLayoutDirty();
}
void LayoutElement::OnDisable() {
  if (GetNode()) RectOf(GetNode())->MarkLayoutDirty();
}

// Only an enabled element can opt its node out; disabling it brings the node back into layout.
bool TakesPartInLayout(Node* node) {
  if (!node || node->IsDestroyed() || !node->ActiveSelf()) return false;
  auto* element = node->GetComponent<LayoutElement>();
  return !(element && element->IsEnabled() && element->ignoreLayout);
}

LayoutSizes LayoutSizesOf(Node* node, float width) {
  LayoutSizes sizes;
  bool found = false;
  LayoutElement* element = nullptr;
  int bestPriority = -1;
  for (const auto& component : node->Components()) {
    if (component->IsDestroyed() || !component->IsEnabled()) continue;
    auto* source = dynamic_cast<LayoutSource*>(component.get());
    if (!source) continue;
    if (auto* asElement = dynamic_cast<LayoutElement*>(source)) {
      // Held back until the loop ends, so its overrides win wherever it stands among the
      // components and whatever its priority.
      element = asElement;
      continue;
    }
    if (source->LayoutPriority() < bestPriority) continue;
    const LayoutSizes own = source->GetLayoutSizes(width);
    // A higher priority replaces what was gathered, and an equal one keeps the larger value per
    // axis: preferred widths of 80 and 120 at the same priority give 120.
    if (source->LayoutPriority() > bestPriority || !found) {
      sizes = own;
    } else {
      sizes.min = glm::max(sizes.min, own.min);
      sizes.preferred = glm::max(sizes.preferred, own.preferred);
      sizes.flexible = glm::max(sizes.flexible, own.flexible);
    }
    bestPriority = source->LayoutPriority();
    found = true;
  }
  // A plain node asks for nothing: a group that sizes it gives it its share of the room.
  if (element) {
    const LayoutSizes set = element->GetLayoutSizes(width);
    for (int axis = 0; axis < 2; ++axis) {
      if (set.min[axis] >= 0) sizes.min[axis] = set.min[axis];
      if (set.preferred[axis] >= 0) sizes.preferred[axis] = set.preferred[axis];
      if (set.flexible[axis] >= 0) sizes.flexible[axis] = set.flexible[axis];
    }
  }
  // Runs after the overrides because they can raise the minimum alone: a minimum of 80 over a
  // preferred 50 makes both 80.
  sizes.preferred = glm::max(sizes.preferred, sizes.min);
  return sizes;
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::LayoutElement)
