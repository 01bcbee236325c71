/*
 * Fills a required-item cell with its icon, a fixed frame and the needed amount; the icon arrives
 * through a separate task, so the frame and text do not wait for it.
 */
#include "screens/items/RequireItemUI.h"

#include "app/assets/AssetManager.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace {
engine::Task<void> LoadIcon(engine::Ref<engine::ui::Image> image, std::string itemId,
                            RequireItemUI::PC::ItemType type) {
  AssetManager* assets = AssetManager::Instance();
  std::optional<engine::Sprite> sprite;
  if (assets) sprite = co_await assets->GetIconByItemType(itemId, type);
  // The image may be gone once the load ends, hence the test after the wait. If no picture was
  // found, the image keeps its present one.
  if (image && sprite) image->SetSprite(*sprite);
}
}  // namespace

void RequireItemUI::InitRequireItemUI(const std::string& itemId, PC::ItemType itemType, int reqAmount) {
  static_cast<void>(LoadIcon(imgItem, itemId, itemType));
  // The frame is the same for every item, whatever its rarity.
  if (imgRarity) imgRarity->sprite = sBlue;
  if (!reqItemText) return;
  if (itemType == PC::ItemType::Exp) {
    reqItemText->GetNode()->SetActive(false);
    return;
  }
  reqItemText->SetText(engine::Format("{0}", reqAmount));
}

void RequireItemUI::SetAmountTextColor(engine::Color color) {
  if (reqItemText) reqItemText->color = color;
}

DEFINE_DESCRIPTION(RequireItemUI)
