// One material a recipe or an unlock asks for: the item's icon on its rarity frame and "held/required". An
// empty id shows an empty, faded cell.
#pragma once

#include <string>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class FG_ItemRequireMaterialCell : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Image> ItemIcon;
  engine::Ref<engine::ui::Label> reqText;
  engine::Ref<engine::ui::Image> rarityImg;
  std::string _itemId;
  int64_t per_reqAmount = 0, curHoldAmount = 0, _totalReqAmount = 0;

  engine::Task<void> RenewData(std::string itemid, int64_t reqAmount, int64_t holdAmount, PC::ItemType itemType,
                               int64_t synthesisAmount);
  void RenewRequiredAmount(int64_t amount, int64_t totalAmount, bool isSatisfy);
  int64_t totalReqAmount() const { return _totalReqAmount; }
  void SetTotalReqAmount(int64_t amount);

  DESCRIBE(FG_ItemRequireMaterialCell, engine::Component, ItemIcon, reqText, rarityImg)

 private:
  engine::ui::CanvasGroup* Group();
  engine::Ref<engine::ui::CanvasGroup> group_;
};
