/*
 * Fills item icons and the popup that lists received rewards. The set-ups that take a type or a
 * reward line end in one Setup, which picks a picture, the received look and the quantity text;
 * the battle ones fetch their picture first and end in ShowPicture. Both paths, and the gear
 * set-up, finish in BindInfo, which reads the stored itemType, so that field must be set before
 * it. A touch on a bound icon goes through ShowItemDescView, which holds the dungeon map's touches
 * off until the description is gone. FillRewardIcons builds whole rows of icons for RewardPopup
 * and other callers.
 */
#include "legacy/screens/items/RewardItemIconObj.h"

#include <any>
#include <cstdio>

#include "app/assets/AssetManager.h"
#include "app/saves/DeviceSaves.h"
#include "core/player/PlayerRecords.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "screens/ScreenArt.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewController.h"
#include "views/popups/PopupAnimatorController.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
using PC = Ulmar::Korvex::PlayfabConstants;

const engine::Color kReceivedTint{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};
constexpr float kPopupIconScale = 1.4f;

// Pads with zeros to at least `digits` places: "CUR", 1 and 5 give "CUR00001". A longer number is
// not cut to that width.
std::string Padded(const char* prefix, int number, int digits) {
  char text[32];
  std::snprintf(text, sizeof(text), "%s%0*d", prefix, digits, number);
  return text;
}

// The icon of a first-generation type and number: the older atlas's picture of its icon name; the first
// generation names none for crystals, nor for what only the current tables pay (echoes, a character), and
// those show the current icon of the same item.
void SetItemIcon(engine::ui::Image& image, PC::ItemType type, int itemID) {
  // Stays empty when there is no asset manager or it has no picture of that name; both cases fall
  // through to the current tables' icon.
  std::optional<engine::Sprite> sprite;
  if (GameAssetManager::instance)
    sprite =
        GameAssetManager::instance->GetItemIconSpriteByName(GameDataManager::instance().GetItemIconName(type, itemID));
  if (sprite) {
    image.SetSprite(*sprite);
    return;
  }
  // Id and type are translated together, since the lookup needs a matching pair: a crystal becomes
  // the free crystal's currency id with the type Currency.
  const std::string current = ScreenArt::IconByItemType(CurrentItemId(type, itemID), CurrentType(type));
  if (current.empty()) {
    // An empty sprite clears the image, so an icon that is set up again does not keep its former
    // picture.
    image.SetSprite(engine::Sprite{});
  } else {
    image.sprite = current;
  }
}

// Decides by first-generation type which icons react to a touch; BindInfo leaves the others, such
// as coins and crystals, without a listener.
bool HasInfo(PC::ItemType type) {
  return type == PC::ItemType::UpgradeItem || type == PC::ItemType::Material ||
         type == PC::ItemType::DispatchMissionBoostingItem || type == PC::ItemType::Gear;
}

// Opens the item description and, once it is dismissed, gives the dungeon map its touches back.
engine::Task<void> OpenItemDesc(std::vector<std::any> objList, engine::Ref<Map::MapView> map) {
  engine::Ref<View> view = co_await ViewController::ShowPopupView(ViewIdentifier::ItemDesc_View, std::move(objList));
  if (!map) co_return;
  if (!view) {
    // The popup did not open, so there is no dismissal to wait for and the touches come back at
    // once.
    map->ToogleCollider(true);
    co_return;
  }
  // Dismissed means either destroyed or merely inactive in the scene, so both end the wait. The
  // map is tested again afterwards because it may have gone in the meantime.
  co_await engine::Until{[view] { return !view || !view->GetNode()->ActiveInHierarchy(); }};
  if (map) map->ToogleCollider(true);
}

}  // namespace

RewardData ReadRewardData(const JsonNode& element) {
  RewardData reward;
  const engine::Json& node = element.value;
  reward.itemID = Int(node, "itemID");
  reward.itemType = static_cast<PC::ItemType>(Int(node, "itemType"));
  reward.quantity = Int(node, "quantity");
  reward.quantityText = Text(node, "quantityText");
  reward.info = Text(node, "info");
  return reward;
}

std::vector<RewardData> ReadRewardList(const JsonNode& array) {
  std::vector<RewardData> rewards;
  // Anything but an array, a missing value included, reads as no rewards.
  if (!array.value.is_array()) return rewards;
  for (const engine::Json& element : array.value) rewards.push_back(ReadRewardData(JsonNode{element}));
  return rewards;
}

// Coins and crystals have one fixed id each and ignore the number. The rest build theirs from it:
// currency 3 is "CUR00003", character 7 is "Char_7", mythos 12 is "MY0012", and any other type,
// say a material 42, is "I000042".
std::string CurrentItemId(PC::ItemType itemType, int itemID) {
  switch (itemType) {
    case PC::ItemType::Coin:
      return PC::CurrencyId_CoinGold;
    case PC::ItemType::Crystal:
      return PC::CurrencyId_FreeCrystal;
    case PC::ItemType::Currency:
      return Padded("CUR", itemID, 5);
    case PC::ItemType::Character:
      return "Char_" + std::to_string(itemID);
    case PC::ItemType::Mythos:
      return Padded("MY", itemID, 4);
    default:
      return Padded("I", itemID, 6);
  }
}

// Goes with CurrentItemId: the three item kinds merge into Item, and types not listed here pass
// through unchanged.
PC::ItemType CurrentType(PC::ItemType type) {
  switch (type) {
    case PC::ItemType::Crystal:
    case PC::ItemType::Coin:
      return PC::ItemType::Currency;
    case PC::ItemType::UpgradeItem:
    case PC::ItemType::Material:
    case PC::ItemType::DispatchMissionBoostingItem:
      return PC::ItemType::Item;
    default:
      return type;
  }
}

// Each part that is bound gets set on every call, so an icon can be used again after showing a
// gear or a received item.
void RewardItemIconObj::Setup(PC::ItemType type, int itemID, bool isReceived, int quantity, bool showIsReceived,
                              bool canShowInfo, bool isInfoViewBlocking, bool showInfoViewButton) {
  itemType = type;
  itemId = itemID;
  if (iconImg) iconImg->GetNode()->SetActive(true);
  if (frameImg) frameImg->GetNode()->SetActive(true);
  if (gearIcon) gearIcon->GetNode()->SetActive(false);
  // Both flags are needed: a received item with showIsReceived off is drawn untinted and without
  // the mark.
  const bool received = isReceived && showIsReceived;
  if (iconImg) {
    SetItemIcon(*iconImg, type, itemID);
    iconImg->color = received ? kReceivedTint : kWhite;
  }
  if (isReceivedText) isReceivedText->SetActive(received);
  // A quantity of 3 shows "X3"; zero or less empties the text.
  if (quantityText) quantityText->SetText(quantity >= 1 ? "X" + std::to_string(quantity) : std::string());
  BindInfo(canShowInfo, isInfoViewBlocking, showInfoViewButton);
}

void RewardItemIconObj::BindInfo(bool canShowInfo, bool isInfoViewBlocking, bool showInfoViewButton) {
  if (!button || !canShowInfo) return;
  // A second set-up replaces the info listener rather than adding one.
  if (buttonOnClickAction) button->clicked.Remove(*buttonOnClickAction);
  buttonOnClickAction.reset();
  // The old listener is already gone here, so an icon that turns from a material into a coin stops
  // opening the description.
  if (!HasInfo(itemType)) return;
  // The values travel as std::any in the order icon, blocking, button. A reader has to cast to
  // exactly these types, the icon as an engine::Ref and not as a plain pointer.
  buttonOnClickAction = button->clicked.Add(this, [this, isInfoViewBlocking, showInfoViewButton] {
    ShowItemDescView(
        {std::any(engine::Ref<RewardItemIconObj>(this)), std::any(isInfoViewBlocking), std::any(showInfoViewButton)});
  });
}

void RewardItemIconObj::Setup(CurrencyType currencyType, int itemID, bool isReceived, int quantity, bool showIsReceived,
                              bool canShowInfo, bool isInfoViewBlocking, bool showInfoViewButton) {
  Setup(GameDataManager::CurrencyTypeToItemType(currencyType), itemID, isReceived, quantity, showIsReceived,
        canShowInfo, isInfoViewBlocking, showInfoViewButton);
}

// Only type, number and quantity are used; the line's own quantityText and info are not shown.
void RewardItemIconObj::Setup(const RewardData& reward, bool isReceived, bool showIsReceived, bool canShowInfo,
                              bool isInfoViewBlocking, bool showInfoViewButton) {
  Setup(reward.itemType, reward.itemID, isReceived, reward.quantity, showIsReceived, canShowInfo, isInfoViewBlocking,
        showInfoViewButton);
}

void RewardItemIconObj::Setup(std::shared_ptr<Gear> gearData, bool canShowInfo, bool isInfoViewBlocking,
                              bool showInfoViewButton) {
  itemType = PC::ItemType::Gear;
  if (iconImg) iconImg->GetNode()->SetActive(false);
  if (frameImg) frameImg->GetNode()->SetActive(false);
  if (gearIcon) {
    gearIcon->GetNode()->SetActive(true);
    static_cast<void>(gearIcon->GearDataSetUp(std::move(gearData)));
  }
  if (quantityText) quantityText->SetText("");
  if (isReceivedText) isReceivedText->SetActive(false);
  BindInfo(canShowInfo, isInfoViewBlocking, showInfoViewButton);
}

// Without a sprite the image is cleared. Unlike in Setup the quantity is written as it comes, so 1
// shows "X1".
void RewardItemIconObj::ShowPicture(const std::optional<engine::Sprite>& sprite, int quantity) {
  if (iconImg) {
    iconImg->SetSprite(sprite.value_or(engine::Sprite{}));
    iconImg->color = kWhite;
  }
  if (frameImg) frameImg->GetNode()->SetActive(true);
  if (iconImg) iconImg->GetNode()->SetActive(true);
  if (quantityText) quantityText->SetText("X" + std::to_string(quantity));
  BindInfo(true, true, true);
}

// The type is stored before the wait because BindInfo reads it after the picture has arrived. The
// reward is taken by value so that it lives on while the coroutine is suspended.
engine::Task<void> RewardItemIconObj::BattleReultItemSetup(Ulmar::Korvex::RewardItem rewardItem) {
  itemType = rewardItem.itemType;
  std::optional<engine::Sprite> sprite;
  if (auto* assets = AssetManager::Instance()) {
    sprite = co_await assets->GetIconByItemType(rewardItem.itemId, rewardItem.itemType);
  }
  ShowPicture(sprite, rewardItem.amount);
}

engine::Task<void> RewardItemIconObj::BattleReultItemSetup(std::shared_ptr<Gear> rewardGear) {
  itemType = PC::ItemType::Gear;
  std::optional<engine::Sprite> sprite;
  // Without an asset manager or a gear there is nothing to fetch, and the icon shows an empty
  // picture with "X1".
  if (auto* assets = AssetManager::Instance(); assets && rewardGear) {
    sprite = co_await assets->GetGearIcon(rewardGear->gearId, rewardGear->gearType);
  }
  ShowPicture(sprite, 1);
}

void RewardItemIconObj::ShowItemDescView(std::vector<std::any> objList) {
  PlayInterfaceSound("Click");
  if (View* open = ViewController::GetPopupView<View>(ViewIdentifier::ItemDesc_View)) {
    // An open description only gets the new item. The map is left alone, since the task that
    // opened the popup from here is still waiting to give its touches back.
    open->Setup(std::move(objList));
    return;
  }
  // Over the dungeon map, the map's touches are off while the description is open.
  auto* maps = Map::DungeonMapManager::instance();
  engine::Ref<Map::MapView> map = maps ? maps->mapView : engine::Ref<Map::MapView>();
  // Must come before OpenItemDesc starts: if the popup fails at once, that task switches the
  // touches on again, and switching them off afterwards would leave them off.
  if (map) map->ToogleCollider(false);
  static_cast<void>(OpenItemDesc(std::move(objList), map));
}

void FillRewardIcons(engine::Node* parent, const std::string& iconTemplate, const std::vector<RewardData>& rewards,
                     float scale, bool canShowInfo, bool isInfoViewBlocking, bool showInfoViewButton) {
  if (!parent) return;
  // Walks a pinned copy of the children, as DestroyNow changes the parent's own list during the
  // loop. The old icons go even when the template turns out to be missing.
  for (const auto& child : std::vector<engine::Pin<engine::Node>>(parent->Children())) child->DestroyNow();
  auto made = engine::Template::Find(iconTemplate);
  if (!made) return;
  for (const RewardData& reward : rewards) {
    engine::Node* node = made->Instantiate(parent);
    node->localScale = {scale, scale, 1};
    if (auto* icon = node->GetComponent<RewardItemIconObj>()) {
      icon->Setup(reward, false, false, canShowInfo, isInfoViewBlocking, showInfoViewButton);
    }
  }
}

void RewardPopup::Setup(ViewData obj) {
  View::Setup(obj);
  // The pointer form of any_cast gives null for other data instead of throwing; the popup then
  // shows the rewards it already had.
  if (auto* list = std::any_cast<std::vector<RewardData>>(&obj)) rewards_ = *list;
  FillRewardIcons(rewardItemsParent.Get(), rewardItemTemplate, rewards_, kPopupIconScale, false, false, false);
  if (confirmBtn) {
    confirmBtn->Setup([this] {
      PlayInterfaceSound("Back");
      // Played backwards, the show closes the popup as it reaches its start.
      if (auto* popupAnimator = GetComponent<PopupAnimatorController>()) popupAnimator->Hide();
    });
  }
  // Comes last, so the icons and the confirm button are in place when the animation starts.
  if (auto* popupAnimator = GetComponent<PopupAnimatorController>()) popupAnimator->Show();
}

void RewardPopup::PlayItemGetVFX() {
  auto* popupAnimator = GetComponent<PopupAnimatorController>();
  // The animation runs through this event backwards as well when the popup hides; a direction
  // other than 1 returns here, so closing does not repeat the sound and the effect.
  if (!popupAnimator || !popupAnimator->animator || popupAnimator->animator->GetFloat("direction") != 1) return;
  PlayInterfaceSound("GetReward");
  if (!getVFXParent || !engine::Assets::Main().Has(kGetEffect)) return;
  if (auto effect = engine::Template::Find(kGetEffect)) effect->Instantiate(getVFXParent.Get());
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::RewardItemIconObj)
DEFINE_DESCRIPTION(legacy::RewardPopup)
