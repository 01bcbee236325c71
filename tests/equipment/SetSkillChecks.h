// Checks shared by the gear pages' pictures on the set-skill lines of a gear's column.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/core/Mask.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/inventory/InventoryPanels.h"

namespace equipmenttest {

// Every shown set-skill line of a column of set skills is drawn at `size` or more and stands inside the column;
// with `mayScroll`, a column that masks and scrolls may hold lines past its foot. Gives the number of lines shown.
inline int ExpectSetSkillsReadable(InventoryGearSkillController* skills, float size, bool mayScroll = true) {
  if (!skills) {
    ADD_FAILURE() << "no set skills";
    return 0;
  }
  const float foot = engine::ui::RectOf(skills->GetNode())->WorldCorners()[0].y;
  const bool scrolls =
      mayScroll && skills->GetComponent<engine::ui::RectMask>() && skills->GetComponent<engine::ui::ScrollArea>();
  int shown = 0;
  for (GearSkillDescOneLineController* line :
       {skills->skillDescControllerP1.Get(), skills->skillDescControllerP2.Get(), skills->skillDescControllerP3.Get(),
        skills->skillDescControllerP4.Get()}) {
    if (!line || !line->GetNode()->ActiveInHierarchy()) continue;
    ++shown;
    EXPECT_GE(line->txtDetails->size, size) << line->txtDetails->Text();
    const float bottom = engine::ui::RectOf(line->GetNode())->WorldCorners()[0].y;
    if (!scrolls) EXPECT_GE(bottom, foot - 0.5f) << "a set skill runs past its column: " << line->txtDetails->Text();
  }
  return shown;
}

}  // namespace equipmenttest
