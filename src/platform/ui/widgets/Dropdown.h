// A choice among options that opens a list over everything else. The list is a toggle per option in a group,
// on a canvas of its own drawn on top, with a blocker behind it that closes it when the player taps elsewhere.
// Choosing an option sets `value` (notifying only on a change) and closes the list.
//
// The look of an option comes from `itemTemplate` (a node of the drop-down, kept inactive, with a Toggle and a
// Label), or a plain panel and label when it has none.
#pragma once

#include <string>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

class Label;

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  std::vector<std::string> options;
  int value = 0;
  Ref<Label> captionLabel;
  Ref<Node> itemTemplate;
  float itemHeight = 72;
  Color listColor = Color::Hex(0x1B2A49);
  Call onValueChanged;
  // Authored: called after a tap on the drop-down has opened or closed its list, before `clicked`.
  Call onPointerClick;
  Event<int> changed;
  // Raised after a tap on the drop-down has opened or closed its list.
  Event<> clicked;

  int Value() const { return value; }
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  void SetOptions(std::vector<std::string> newOptions);
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's node (null when closed): tests and drivers find the options under it.
  Node* List() const { return list_.Get(); }

  void OnPointerClick(PointerEvent& event) override;

  DESCRIBE(Dropdown, Selectable, options, value, captionLabel, itemTemplate, itemHeight, listColor, onValueChanged,
           onPointerClick)
  OPERATIONS(Dropdown, SetValue, Show, Hide)

 protected:
  void OnEnable() override;
  void OnDisable() override { Hide(); }

 private:
  void Set(int index, bool notify);
  void ShowCaption();
  Node* MakeItem(Node* parent, int index);
  Ref<Node> list_, blocker_;
};

}  // namespace engine::ui
