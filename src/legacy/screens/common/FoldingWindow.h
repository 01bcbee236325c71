// The unfolding of the first generation's dialogs made on the popup layer (the settings menu, the reward
// preview, the shop's purchase dialog): over a dim, the window grows from a sliver to its content's height and then its
// width, the title bar widens, the content fades in and the close button blinks; folding plays it backwards. Each
// dialog made over another lies nearer the viewer.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
class Sequence;
namespace ui {
class CanvasGroup;
class Image;
}  // namespace ui
}  // namespace engine

namespace legacy {

struct FoldingWindow {
  static constexpr float kFolded = 30;
  static constexpr float kBlockerAlpha = 0.8f;
  static constexpr float kBlockerSeconds = 0.5f;
  static constexpr float kStepSeconds = 0.15f;
  static constexpr float kBlinkSeconds = 0.05f;
  static constexpr float kStackDepth = 200;

  engine::ui::Image* blocker = nullptr;
  engine::Node* ground = nullptr;
  engine::Node* titleBar = nullptr;
  engine::ui::CanvasGroup* content = nullptr;
  engine::ui::CanvasGroup* close = nullptr;
  float contentHeight = kFolded;
  float openWidth = 786;
  float titleWidth = 600;

  // Fades the blocker in (beside the sequence) and appends the unfolding steps.
  void AppendUnfold(engine::Sequence& sequence) const;
  // Fades the blocker out and appends the folding steps.
  void AppendFold(engine::Sequence& sequence) const;
};

// An instance of the template on the popup layer; over another child it lies kStackDepth nearer than the
// last one. Null when the layer or the template is missing.
engine::Node* InstantiateOnPopupLayer(const std::string& address);

}  // namespace legacy
