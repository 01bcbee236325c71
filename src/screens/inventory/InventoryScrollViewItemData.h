// One row of a holdings grid: a display row and the screen's selection marks on it. The cell that shows the row
// subscribes to `VariableChange`.
#pragma once

#include <cstdint>
#include <functional>

#include "screens/inventory/FilterSortingUtils.h"

class InventoryScrollViewItemData {
 public:
  FilterSortedInventoryData sortedGearMythosData;
  bool allowMultiSelect = false;
  bool allowStack = false;  // a stack from which single units can be chosen (the gear exp item stack)
  bool inMultiSelect = false;
  bool inPreview = false;
  int32_t selectedAmount = 0;
  bool isLockSelect = false;
  std::function<void()> OnClick;
  std::function<void()> VariableChange;

  bool isSelected() const { return isSelected_; }
  // Stores the mark, sets `selectedAmount` to 1 (chosen) or -1 (not), then tells the cell.
  void setIsSelected(bool value) {
    isSelected_ = value;
    selectedAmount = value ? 1 : -1;
    if (VariableChange) VariableChange();
  }

 private:
  bool isSelected_ = false;
};
