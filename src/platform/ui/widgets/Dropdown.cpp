/*
 * Shows the chosen option as a caption and, on a tap, builds a list of toggles with a screen-wide
 * blocker beneath it. Both are made afresh at each opening and destroyed by Hide, and the
 * reference to the list doubles as the open state. A toggle turned on goes through SetValue, which
 * updates the caption and notifies on a change, and then closes the list.
 */
#include "platform/ui/widgets/Dropdown.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

namespace engine::ui {

namespace {
// Above every ordinary canvas.
constexpr int kListOrder = 30000;
}  // namespace

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  // The template only serves as a source for clones, which MakeItem activates one by one.
  if (Node* item = itemTemplate.Get()) item->SetActive(false);
  ShowCaption();
}

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
  options = std::move(newOptions);
  // The index is kept, not the text, and listeners are not told: value 4 with three new options
  // becomes 2.
  value = options.empty() ? 0 : std::clamp(value, 0, int(options.size()) - 1);
  ShowCaption();
}

void Dropdown::Set(int index, bool notify) {
  if (options.empty()) return;
  index = std::clamp(index, 0, int(options.size()) - 1);
  // Compared after clamping, so asking for an index past the end while the last option is chosen
  // is no change. The caption is refreshed either way, as the option's text may differ.
  const bool change = index != value;
  value = index;
  ShowCaption();
  if (!change || !notify) return;
  // The authored call may destroy the drop-down, and the event after it still needs its members.
  Pin<Object> keep(this);
  onValueChanged.Invoke();
  changed.Raise(value);
}

void Dropdown::ShowCaption() {
  if (Label* caption = captionLabel.Get()) {
    // The value is a public field and can lie outside the options; the caption is then blank.
    caption->SetText(value >= 0 && value < int(options.size()) ? options[size_t(value)] : std::string());
  }
}

void Dropdown::OnPointerClick(PointerEvent& event) {
  if (event.button != PointerButton::Primary || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
  onPointerClick.Invoke();
  clicked.Raise();
}

Node* Dropdown::MakeItem(Node* parent, int index) {
  Node* item = nullptr;
  if (Node* prototype = itemTemplate.Get()) {
    item = Clone(prototype, parent, nullptr, "Item " + std::to_string(index)).get();
    item->SetActive(true);
  } else {
    item = parent->AddChild("Item " + std::to_string(index));
    RectOf(item);
    auto* back = item->AddComponent<Panel>();
    back->color = Color::Hex(0x26385E, 0.0f);
    Node* check = item->AddChild("Check");
    RectTransform* checkRect = RectOf(check);
    checkRect->anchor = AnchorPreset::LeftStretch;
    checkRect->width = 6;
    check->AddComponent<Image>()->color = Color::Hex(0xFFB454);
    Node* text = item->AddChild("Label");
    RectTransform* textRect = RectOf(text);
    textRect->anchor = AnchorPreset::Stretch;
    textRect->offsetMin = Vector2(24, 0);
    textRect->offsetMax = Vector2(-16, 0);
    auto* label = text->AddComponent<Label>();
    label->align = TextAlign::Left;
    label->size = 28;
    label->color = Color::Hex(0xEEF1F6);
    item->AddComponent<Toggle>()->checkGraphic = check->GetComponent<Image>();
  }
  if (auto* label = item->GetComponentInChildren<Label>(true)) label->SetText(options[size_t(index)]);
  return item;
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty() || !IsInteractable()) return;
  Canvas* root = GetNode()->GetComponentInParent<Canvas>();
  // The blocker goes under the root canvas so that stretching it covers more than the drop-down's
  // own parent. Without a canvas the drop-down's node has to do.
  Node* rootNode = root ? root->RootCanvas()->GetNode() : GetNode();

  // A blocker over the whole screen, just under the list: a tap outside closes it.
  Node* blocker = rootNode->AddChild("Dropdown Blocker");
  RectOf(blocker)->SetAnchor(AnchorPreset::Stretch);
  auto* blockCanvas = blocker->AddComponent<Canvas>();
  blockCanvas->overrideSorting = true;
  blockCanvas->sortingOrder = kListOrder - 1;
  blocker->AddComponent<Image>()->color = Color::Clear();
  blocker->AddComponent<Button>()->clicked.Add(this, [this] { Hide(); });
  blocker_ = blocker;

  // The list hangs below the drop-down, as wide as it.
  Node* list = GetNode()->AddChild("Dropdown List");
  RectTransform* rect = RectOf(list);
  // The extra 16 is a margin of 8 above the first item and 8 below the last: three options of 72
  // give 232.
  const float height = itemHeight * float(options.size()) + 16;
  rect->Place({0, 0}, {1, 0}, {0.5f, 1}, {0, -4}, {0, height});
  auto* canvas = list->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kListOrder;
  auto* back = list->AddComponent<Panel>();
  back->color = listColor;
  back->edge = Color::Hex(0x6F8FC7, 0.7f);
  auto* group = list->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;  // a tap on the chosen option closes the list too
  list_ = list;

  for (int i = 0; i < int(options.size()); ++i) {
    Node* item = MakeItem(list, i);
    // Items hang from the list's top edge: with a height of 72, item 2 starts at -152 and ends at
    // -224, 8 short of the bottom of a three-item list.
    RectOf(item)->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -8 - itemHeight * float(i)}, {-16, itemHeight});
    if (auto* toggle = item->GetComponent<Toggle>()) {
      toggle->SetGroup(group);
      // The starting mark is set silently and before the listener is added, so opening the list
      // does not count as a choice.
      toggle->SetIsOnWithoutNotify(i == value);
      toggle->changed.Add(this, [this, i](bool on) {
        if (!on) {
          // Turning off the chosen option means it was tapped again, which closes the list. Other
          // options turning off are ignored.
          if (i == value) Hide();
          return;
        }
        SetValue(i);
        Hide();
      });
    }
  }
}

void Dropdown::Hide() {
  // Can be called when nothing is open, as OnDisable does. The blocker is not under the
  // drop-down's node and needs its own Destroy; clearing both references makes IsExpanded false at
  // once.
  if (Node* list = list_.Get()) list->Destroy();
  if (Node* blocker = blocker_.Get()) blocker->Destroy();
  list_ = nullptr;
  blocker_ = nullptr;
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Dropdown)
