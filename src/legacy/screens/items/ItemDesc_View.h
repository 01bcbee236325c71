// The first generation's item description (view 24): the item's icon, name and description over a
// blocker; opened by a first-generation item icon's info touch and set up again in place while it is open.
// Gear shows its gear detail block with its lock and, when asked, a level-up that opens the gear page on it.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "platform/scene/Call.h"
#include "views/framework/View.h"

class ButtonEx;
namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace legacy {

class GearDetail;
class RewardItemIconObj;

class ItemDesc_View : public View {
 public:
  engine::Ref<engine::ui::Image> _blockingImg;
  engine::Ref<ButtonEx> _blockingButton;
  engine::Ref<RewardItemIconObj> _itemIcon;
  engine::Ref<GearDetail> _gearDetail;
  engine::Ref<engine::Node> _descPartTF, _itemDescPosTF, _gearDescPosTF;
  engine::Ref<engine::ui::Label> _itemNameText, _descText;
  // The window, drawn a little smaller at the lower right when the popup stands over the inventory.
  engine::Ref<engine::Node> _content;
  engine::Ref<ButtonEx> _confirmButton, _detailButton;
  // Fades the popup in through its "FadeIn" state and out by playing it backwards.
  engine::Ref<engine::Animator> animator;
  // The icon described, and whether the popup blocks what is behind it (and takes the back key).
  engine::Ref<RewardItemIconObj> _itemIconObj;
  bool _isBlocking = true;

  // The open data: the icon touched, whether the popup blocks, whether gear gets its level-up button.
  void Setup(ViewData obj = {}) override;
  // Only a blocking popup answers the back key.
  void BackButtonClick() override;
  void AfterShow() override;
  // Once the fade-in has ended: fades out, then closes the topmost popup (the back key blocked meanwhile). Asked
  // while the popup still fades in, it does nothing.
  void Close();
  void FadeIn();
  void FadeOut();
  // Opens the item's story popup on the described icon.
  void DetailButtonOnClick();
  // How the item story popup opens on an icon: set by the popup's own code.
  static inline std::function<void(RewardItemIconObj*)> openItemStory;
  // Opens the gear page on the described gear, its tab chosen and the gear in it.
  void GearLevelUp();
  // The item's name and description terms, the first generation's or else the current tables'.
  static std::string ItemName(int type, int id);
  static std::string ItemDescription(int type, int id);

  DESCRIBE(ItemDesc_View, View, _blockingImg, _blockingButton, _itemIcon, _gearDetail, _descPartTF, _itemDescPosTF,
           _gearDescPosTF, _itemNameText, _descText, _content, _confirmButton, _detailButton, animator)
  OPERATIONS(ItemDesc_View, Close)
  VIEW_INFO(ItemDesc_View, ViewIdentifier::ItemDesc_View, "ItemDesc_View")
};

}  // namespace legacy
