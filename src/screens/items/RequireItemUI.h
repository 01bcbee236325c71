// A required item with the amount needed, as the character level-up shows what it takes.
#pragma once

#include <string>

#include "core/constants/PlayfabConstants.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

class RequireItemUI : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Image> imgItem;
  engine::Ref<engine::ui::Label> reqItemText;
  engine::Ref<engine::ui::Image> imgRarity;
  engine::Color defaultAmountTextColor{0, 0, 0, 1};
  std::string sBlue = "art/frames/rarity/frame_blue", sGreen = "art/frames/rarity/frame_green";

  // Experience shows no amount; any other item its amount (the amount's visibility is the caller's).
  void InitRequireItemUI(const std::string& itemId, PC::ItemType itemType, int reqAmount);
  void SetAmountTextColor(engine::Color color);

  DESCRIBE(RequireItemUI, engine::Component, imgItem, reqItemText, imgRarity, defaultAmountTextColor, sBlue, sGreen)
};
