/*
 * Shows a cell's highlight by scale, one on pointer down and zero on pointer up; an ignore flag
 * leaves the scale untouched for its event.
 */
#include "legacy/screens/common/SelectionGrid.h"

#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"

namespace legacy {

void CellPressHighlight::OnPointerDown(engine::ui::PointerEvent&) {
  if (!ignorePointerDown && _selectedImg) _selectedImg->GetNode()->localScale = {1, 1, 1};
}

void CellPressHighlight::OnPointerUp(engine::ui::PointerEvent&) {
  if (!ignorePointerUp && _selectedImg) _selectedImg->GetNode()->localScale = {0, 0, 0};
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::CellPressHighlight)
