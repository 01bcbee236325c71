/*
 * Fills a popup that describes one reward item with its icon, name and description. Setup receives
 * the reward icon and two flags, and reads the item's kind and number from that icon. The text
 * lookups try a first-generation key before the current tables' key. The confirm button and the
 * blocking background both end in Close.
 */
#include "legacy/screens/ItemDesc_View.h"

#include "legacy/model/GameDataManager.h"
#include "legacy/screens/InterfaceSound.h"
#include "legacy/screens/RewardItemIconObj.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// The first generation's term when the texts have it, else the current tables' for the same item.
std::string Translated(const std::string& firstGeneration, const std::string& current) {
  const auto& texts = engine::Localization::Main();
  // When neither key has a text, the result is whatever Translate gives for the first-generation
  // key.
  if (auto text = texts.Find(firstGeneration)) return *text;
  if (auto text = texts.Find(current)) return *text;
  return texts.Translate(firstGeneration);
}

}  // namespace

std::string ItemDesc_View::ItemName(int type, int id) {
  const auto itemType = static_cast<PC::ItemType>(type);
  // These kinds take their name from GameDataManager and never reach the text keys below.
  if (itemType == PC::ItemType::Box || itemType == PC::ItemType::Coin || itemType == PC::ItemType::None)
    return GameDataManager::instance().GetItemName(itemType, id);
  const std::string current = CurrentItemId(itemType, id);
  // Item number 7 is sought first as "Item/7"; only the fallback key changes its prefix, to
  // "Currency/" for currencies and crystals.
  const char* table = itemType == PC::ItemType::Currency || itemType == PC::ItemType::Crystal ? "Currency/" : "Item/";
  return Translated("Item/" + std::to_string(id), table + current);
}

std::string ItemDesc_View::ItemDescription(int type, int id) {
  const auto itemType = static_cast<PC::ItemType>(type);
  const std::string current = CurrentItemId(itemType, id);
  const char* table =
      itemType == PC::ItemType::Currency || itemType == PC::ItemType::Crystal ? "CurrencyDesc/" : "ItemDesc/";
  return Translated("ItemDesc/" + std::to_string(id), table + current);
}

void ItemDesc_View::Setup(ViewData obj) {
  AnimationView::Setup(obj);
  auto* list = std::any_cast<std::vector<std::any>>(&obj);
  // The list must hold the icon, the blocking flag and the level-up flag, in that order and with
  // exactly these types. The pointer form of any_cast gives null on a mismatch, so a wrong list
  // returns before any widget is changed. The third value is checked but not used further.
  if (!list || list->size() < 3) return;
  auto* icon = std::any_cast<engine::Ref<RewardItemIconObj>>(&(*list)[0]);
  auto* blocking = std::any_cast<bool>(&(*list)[1]);
  auto* levelUp = std::any_cast<bool>(&(*list)[2]);
  if (!icon || !*icon || !blocking || !levelUp) return;
  _itemIconObj = *icon;
  _isBlocking = *blocking;
  if (_blockingImg) _blockingImg->SetEnabled(_isBlocking);
  if (_blockingButton) {
    _blockingButton->SetEnabled(_isBlocking);
    _blockingButton->Setup([this] { BackButtonClick(); });
  }
  if (_confirmButton) _confirmButton->ResetAllClickEvent(false);
  RewardItemIconObj* described = _itemIconObj.Get();
  if (_itemIcon) {
    if (described->itemType == PC::ItemType::Gear && described->gearIcon) {
      // Gear shows its cell; its name is its set's.
      _itemIcon->Setup(described->gearIcon->gearData, false, _isBlocking, false);
    } else {
      _itemIcon->Setup(described->itemType, described->itemId, false, -1, false, false, _isBlocking, true);
    }
  }
  const int type = static_cast<int>(described->itemType);
  if (_itemNameText) _itemNameText->SetText(ItemName(type, described->itemId));
  if (_descText) _descText->SetText(ItemDescription(type, described->itemId));
  if (_confirmButton) _confirmButton->Setup([this] { Close(); });
  if (_detailButton) _detailButton->GetNode()->SetActive(false);
}

void ItemDesc_View::BackButtonClick() {
  // A popup that does not block ignores this call and stays open.
  if (_isBlocking) Close();
}

void ItemDesc_View::Close() {
  PlayInterfaceSound("Back");
  ViewController::ClosePopupView(this);
}

}  // namespace legacy
