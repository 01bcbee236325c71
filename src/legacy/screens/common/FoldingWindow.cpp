/*
 * Builds the open and close animations of a dialog from small tweens appended to the caller's
 * sequence, so the steps run one after another. The blocker's fade is the exception: it is a tween
 * of its own, started by the call itself. Parts left null are skipped, and their steps take no
 * time.
 */
#include "legacy/screens/common/FoldingWindow.h"

#include "legacy/screens/common/ScreenLookups.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"

namespace legacy {

namespace {

// Axis 0 is the width and axis 1 the height.
engine::TweenHandle Size(engine::Node* node, int axis, float from, float to) {
  return engine::Tweens::To(node, from, to, FoldingWindow::kStepSeconds,
                            [node, axis](float value) { engine::ui::RectOf(node)->SetSizeOnAxis(axis, value); });
}

engine::TweenHandle Alpha(engine::ui::CanvasGroup* group, float from, float to, float seconds) {
  return engine::Tweens::To(group, from, to, seconds, [group](float alpha) { group->alpha = alpha; });
}

void FadeBlocker(engine::ui::Image* blocker, float from, float to) {
  if (!blocker) return;
  engine::Tweens::To(blocker, from, to, FoldingWindow::kBlockerSeconds,
                     [blocker](float alpha) { blocker->color.a = alpha; });
}

// Three fades that end on `first`: with 1 the alpha goes 0-1, 1-0, 0-1, and with 0 it goes 1-0,
// 0-1, 1-0.
void AppendBlink(engine::Sequence& sequence, engine::ui::CanvasGroup* close, float first) {
  if (!close) return;
  const float second = 1 - first;
  sequence.Append(Alpha(close, second, first, FoldingWindow::kBlinkSeconds))
      ->Append(Alpha(close, first, second, FoldingWindow::kBlinkSeconds))
      ->Append(Alpha(close, second, first, FoldingWindow::kBlinkSeconds));
}

}  // namespace

void FoldingWindow::AppendUnfold(engine::Sequence& sequence) const {
  FadeBlocker(blocker, 0, kBlockerAlpha);
  if (ground) {
    sequence.Append(Size(ground, 1, kFolded, contentHeight))->Append(Size(ground, 0, kFolded, openWidth));
  }
  if (titleBar) sequence.Append(Size(titleBar, 0, 0, titleWidth));
  if (content) sequence.Append(Alpha(content, 0, 1, kStepSeconds));
  AppendBlink(sequence, close, 1);
}

void FoldingWindow::AppendFold(engine::Sequence& sequence) const {
  // Starts from the present alpha, so folding before the fade-in has finished causes no jump.
  FadeBlocker(blocker, blocker ? blocker->color.a : 0, 0);
  AppendBlink(sequence, close, 0);
  if (content) sequence.Append(Alpha(content, 1, 0, kStepSeconds));
  if (titleBar) sequence.Append(Size(titleBar, 0, titleWidth, 0));
  if (ground) {
    // Width goes before height, the reverse of unfolding.
    sequence.Append(Size(ground, 0, openWidth, kFolded))->Append(Size(ground, 1, contentHeight, kFolded));
  }
}

engine::Node* InstantiateOnPopupLayer(const std::string& address) {
  auto made = engine::Template::Find(address);
  engine::Node* layer = FirstGenerationPopupLayer();
  if (!made || !layer) return nullptr;
  const auto& siblings = layer->Children();
  // Must be read before Instantiate, which adds the new node to these same children. With the last
  // child at z -200, the new one gets -400.
  const float depth = siblings.empty() ? 0 : siblings.back()->localPosition.z - FoldingWindow::kStackDepth;
  const bool stacked = !siblings.empty();
  engine::Node* node = made->Instantiate(layer);
  if (stacked) node->localPosition = {0, 0, depth};
  return node;
}

}  // namespace legacy
