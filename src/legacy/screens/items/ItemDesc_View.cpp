#include "legacy/screens/items/ItemDesc_View.h"

#include "app/services/Timing.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/screens/character/CharacterGrowthViews.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "legacy/screens/character/GearPage_View.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/inventory/Inventory_View.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/animation/Animator.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// The description beside the inventory's grid is drawn a little smaller, inside the grid's lower right corner:
// the page's content stands 64 units from the right edge and 48 from the bottom, and the description 24 within.
// At this scale its words keep the body size of 24 units.
constexpr float kBesideGridScale = 0.93f;
constexpr engine::Vector2 kBesideGridCorner{-88, 72};

// The first generation's term when the texts have it, else the current tables' for the same item.
std::string Translated(const std::string& firstGeneration, const std::string& current) {
  const auto& texts = engine::Localization::Main();
  if (auto text = texts.Find(firstGeneration)) return *text;
  if (auto text = texts.Find(current)) return *text;
  return texts.Translate(firstGeneration);
}

// The inventory the icon stands in, else the inventory that is the current view. An icon that the inventory's
// grid touches while the inventory is still being opened is in it before the inventory is the current view.
Inventory_View* InventoryOf(RewardItemIconObj* icon) {
  for (engine::Node* up = icon ? icon->GetNode() : nullptr; up; up = up->Parent()) {
    if (auto* inventory = up->GetComponent<Inventory_View>()) return inventory;
  }
  return dynamic_cast<Inventory_View*>(ViewController::GetCurrentView());
}

}  // namespace

std::string ItemDesc_View::ItemName(int type, int id) {
  const auto itemType = static_cast<PC::ItemType>(type);
  if (itemType == PC::ItemType::Box || itemType == PC::ItemType::Coin || itemType == PC::ItemType::None)
    return GameDataManager::instance().GetItemName(itemType, id);
  const std::string current = CurrentItemId(itemType, id);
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
  View::Setup(obj);
  auto* list = std::any_cast<std::vector<std::any>>(&obj);
  if (!list || list->size() < 3) return;
  auto* icon = std::any_cast<engine::Ref<RewardItemIconObj>>(&(*list)[0]);
  auto* isBlocking = std::any_cast<bool>(&(*list)[1]);
  auto* levelUp = std::any_cast<bool>(&(*list)[2]);
  if (!icon || !*icon || !isBlocking || !levelUp) return;
  _itemIconObj = *icon;
  _isBlocking = *isBlocking;
  if (_blockingImg) _blockingImg->SetEnabled(_isBlocking);
  if (_blockingButton) {
    _blockingButton->SetEnabled(_isBlocking);
    _blockingButton->Setup([this] { BackButtonClick(); });
  }
  // Over the inventory the description stands at the lower right, clear of the grid's first rows.
  const bool overInventory = InventoryOf(_itemIconObj.Get()) != nullptr;
  // There it is drawn and touched on a canvas of its own, in the default layer at order -1. Its order stays with
  // the view layers' canvas: sorted on its own at -1 it would lie under that canvas, the inventory over it, and
  // could be neither seen nor touched.
  if (overInventory && !GetNode()->GetComponent<engine::ui::Canvas>()) {
    auto* canvas = GetNode()->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = false;
    canvas->sortingLayer = "Default";
    canvas->sortingOrder = -1;
    canvas->receivesPointer = true;
  }
  if (_content) {
    if (auto* rect = _content->GetComponent<engine::ui::RectTransform>()) {
      rect->SetAnchor(overInventory ? engine::ui::AnchorPreset::BottomRight : engine::ui::AnchorPreset::Center, true);
      rect->SetAnchoredPosition(overInventory ? kBesideGridCorner : engine::Vector2{0, 0});
    }
    const float scale = overInventory ? kBesideGridScale : 1.f;
    _content->localScale = {scale, scale, 1};
  }
  if (_confirmButton) _confirmButton->ResetAllClickEvent(false);
  RewardItemIconObj* described = _itemIconObj.Get();
  const int type = static_cast<int>(described->itemType);
  const bool gear = described->itemType == PC::ItemType::Gear && described->gearIcon && described->gearIcon->gearData;
  auto place = [](engine::Node* part, engine::Node* anchor) {
    if (!part || !anchor) return;
    if (part->Parent() != anchor) part->SetParent(anchor, false);
    if (auto* rect = part->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  };
  if (gear) {
    if (_itemIcon) _itemIcon->GetNode()->SetActive(false);
    if (_gearDetail) _gearDetail->GetNode()->SetActive(true);
    if (_itemNameText) _itemNameText->GetNode()->SetActive(false);
    place(_descPartTF.Get(), _gearDescPosTF.Get());
    if (_gearDetail) _gearDetail->SetUp(described->gearIcon->gearData, true);
    if (_confirmButton) {
      _confirmButton->GetNode()->SetActive(*levelUp);
      if (*levelUp) {
        if (auto* localized = _confirmButton->GetNode()->GetComponentInChildren<engine::LocalizedText>())
          localized->SetTerm("GearUI/LevelUpBtn_Text");
        engine::Ref<ItemDesc_View> self(this);
        _confirmButton->Setup([self] {
          if (!self) return;
          PlayInterfaceSound("Click");
          // Over the inventory, its pending locks are sent first.
          auto* inventory = self->_itemIconObj ? InventoryOf(self->_itemIconObj.Get()) : nullptr;
          if (inventory && inventory->HasPendingLocks()) {
            inventory->SaveGearsLocking([self] {
              if (self) self->GearLevelUp();
            });
          } else {
            self->GearLevelUp();
          }
        });
      }
    }
  } else {
    if (_itemIcon) {
      _itemIcon->GetNode()->SetActive(true);
      _itemIcon->Setup(described->itemType, described->itemId, false, -1, false, false, true, true);
    }
    if (_gearDetail) _gearDetail->GetNode()->SetActive(false);
    if (_itemNameText) {
      _itemNameText->GetNode()->SetActive(true);
      _itemNameText->SetText(ItemName(type, described->itemId));
    }
    place(_descPartTF.Get(), _itemDescPosTF.Get());
    // Only gear has an action here; a blocking description closes on a touch outside it.
    if (_confirmButton) _confirmButton->GetNode()->SetActive(false);
  }
  // A gear has no item text of its own: its set skills are in its block.
  if (_descText) _descText->SetText(gear ? std::string() : ItemDescription(type, described->itemId));
  if (_detailButton) _detailButton->Setup([this] { DetailButtonOnClick(); });
}

void ItemDesc_View::DetailButtonOnClick() {
  PlayInterfaceSound("Click");
  if (openItemStory && _itemIconObj) openItemStory(_itemIconObj.Get());
}

void ItemDesc_View::AfterShow() {
  View::AfterShow();
  // A popup that does not block leaves the back key to the view below it.
  if (!_isBlocking) ViewServices::Main().RemoveBackHandler(this);
  FadeIn();
}

void ItemDesc_View::FadeIn() {
  CharacterGrowthView::PlayFade(animator.Get(), true);
}

void ItemDesc_View::FadeOut() {
  CharacterGrowthView::PlayFade(animator.Get(), false);
}

void ItemDesc_View::GearLevelUp() {
  if (!_itemIconObj || !_itemIconObj->gearIcon || !_itemIconObj->gearIcon->gearData) return;
  static_cast<void>(GearPage_View::OpenForLevelUp(_itemIconObj->gearIcon->gearData));
}

void ItemDesc_View::BackButtonClick() {
  if (_isBlocking) Close();
}

void ItemDesc_View::Close() {
  if (animator && animator->CurrentState().normalizedTime < 1) return;
  FadeOut();
  const float wait = animator ? animator->ClipLength("FadeIn") : 0.f;
  PlayInterfaceSound("Back");
  BackButtonManager::isBlocked = true;
  CoroutineReceiver::Register(
      [] {
        ViewController::ClosePopupView();
        BackButtonManager::isBlocked = false;
      },
      wait);
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ItemDesc_View)
