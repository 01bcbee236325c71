/*
 * Builds one button per difficulty key from a template and reports the key of a tapped one through
 * a callback. DifficultyFilterController fills itemDict in its one-time InitController, and
 * GetItemController then hands out the items so that a caller can switch their look with
 * SetSelected.
 */
#include "screens/dungeon/DifficultyFilter.h"

#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/SetClick.h"

void DifficultyFilterItemController::Awake() {
  if (!btnItem) btnItem = GetNode()->GetComponent<engine::ui::Button>();
}

void DifficultyFilterItemController::InitController(const std::string& key, bool isSelected,
                                                    std::function<void(std::string)> onItemClick) {
  if (!animator) animator = GetNode()->GetComponent<engine::Animator>();
  diff = key;
  // A key outside the map is shown as it is: "1" gives "II", while "7" stays "7".
  const std::string* numeral = difficultyDefaultMap.Find(key);
  const std::string label = numeral ? *numeral : key;
  if (txtSelectedDiff) txtSelectedDiff->SetText(label);
  if (txtNotSelectedDiff) txtNotSelectedDiff->SetText(label);
  if (isSelected && animator) animator->SetTrigger(aSelected);
  if (!btnItem) return;
  SetClick(*btnItem, this, UiSound::Click, [this, onItemClick] {
    if (onItemClick) onItemClick(diff);
  });
}

void DifficultyFilterItemController::SetSelected(bool isSelected) {
  if (!animator) return;
  // The opposite trigger is cleared first, so that a quick change of mind does not leave both
  // pending.
  animator->ResetTrigger(isSelected ? aNotSelected : aSelected);
  animator->SetTrigger(isSelected ? aSelected : aNotSelected);
}

void DifficultyFilterController::InitController(const std::vector<std::string>& diffs,
                                                std::function<void(std::string)> onDiffClick) {
  // isInit is set only at the end, so a call that threw for a missing template can be repeated.
  if (isInit) return;
  const auto shape = engine::Template::Find(difficultyItemTemplate);
  engine::Node* parent = difficultyItemContainer ? difficultyItemContainer.Get() : GetNode();
  if (!shape) throw std::runtime_error("the difficulty filter has no item template " + difficultyItemTemplate);
  for (const std::string& key : diffs) {
    // Named by its key, "Difficulty0" for the first, so that each can be told apart.
    engine::Node* made = shape->InstantiateNamed(parent, nullptr, "Difficulty" + key);
    auto* item = made ? made->GetComponent<DifficultyFilterItemController>() : nullptr;
    if (!item) continue;
    item->InitController(key, false, onDiffClick);
    made->SetActive(true);
    // A repeated key still gets its own button, but the lookup keeps the first one.
    if (!itemDict.contains(key)) itemDict.insert_or_assign(key, engine::Ref<DifficultyFilterItemController>(item));
  }
  isInit = true;
}

DifficultyFilterItemController* DifficultyFilterController::GetItemController(const std::string& key) const {
  // An unknown key, or a call before the row is built, gives null.
  const auto found = itemDict.find(key);
  return found == itemDict.end() ? nullptr : found->second.Get();
}

DEFINE_DESCRIPTION(DifficultyFilterItemController)
DEFINE_DESCRIPTION(DifficultyFilterController)
