// The first generation's reward preview: a dialog, made on the popup layer rather than opened as a view,
// that lists what a reward holds as item icons (each with its item description) and closes from its
// confirm, its close button, a touch outside it or the back key. It unfolds and folds with a short
// sequence: the ground grows to the content, the title bar widens, the content fades in and the close
// button blinks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/services/Timing.h"
#include "legacy/screens/common/FoldingWindow.h"
#include "platform/scene/Component.h"
#include "rules/presentation/SharedAssets.h"

class ButtonEx;
namespace engine {
class Sequence;
namespace ui {
class CanvasGroup;
class Graphic;
class Image;
}  // namespace ui
}  // namespace engine

namespace legacy {

class RewardPreviewDialog : public engine::Component, public IBackButtonFunction {
 public:
  static constexpr const char* kResource = "views/legacy/RewardPreviewDialog";

  engine::Ref<ButtonEx> comfirmButton, closeBtn, blockerBtn;
  engine::Ref<engine::ui::Image> blocker;
  // The window's ground and its title bar (kit panels).
  engine::Ref<engine::ui::Graphic> bg, titleBg;
  std::string rewardItemTemplate = "views/legacy/RewardItemIconObj";
  engine::Ref<engine::Node> rewardItemsParent;
  engine::Ref<engine::ui::CanvasGroup> group;

  // Makes the dialog on the first-generation popup layer, fills it and unfolds it; null when the layer or
  // the dialog's template is missing (logged).
  static RewardPreviewDialog* CreateDialog(const std::vector<RewardData>& rewards);
  // One icon per reward line, not yet received, each with its item description.
  void Setup(const std::vector<RewardData>& rewards);
  void Show();
  // Folds, then switches the dungeon map's touches back on and destroys the dialog.
  void Dismiss();
  void OnBackButtonClick() override { Dismiss(); }

  DESCRIBE(RewardPreviewDialog, engine::Component, comfirmButton, closeBtn, blockerBtn, blocker, bg, titleBg,
           rewardItemTemplate, rewardItemsParent, group)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  FoldingWindow Folding() const;
  void SetInteractable(bool interactable);

  std::shared_ptr<engine::Sequence> _sequence;
};

}  // namespace legacy
