/*
 * Fills three item popups from the data object each is opened with and closes them through
 * ViewController. The info box converts the last pointer position into canvas units and places
 * itself beside it. The reward popup merges its lines by item id into a map, then works that map
 * down: ShowNext takes out one character or one page per step, and closes the popup once the map
 * is empty. The detail popup loads an icon, colours itself by rarity and picks localization terms
 * by item type. Samples at the top build such data objects from the current player's holdings.
 */
#include "screens/inventory/widgets/ItemPopups.h"

#include "app/assets/AssetManager.h"
#include "battle/screen/input/PointerEventManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/scene_helpers/ExScreen.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// The room kept between the info box and the screen's edge.
constexpr float kEdgeRoom = 100;

// An empty localized text becomes a visible placeholder, so the info box never shows a blank line
// for a name or description.
std::string OrNoData(std::string text) {
  return text.empty() ? "No Data" : text;
}

// The held items that the tables know, in the order of the player's holdings.
std::vector<std::string> HeldItems(size_t most) {
  // Serves the samples. The limit is tested before each entry, so the walk ends as soon as enough
  // ids are found. Entries with a null record, an amount of zero or an id the static tables don't
  // know are skipped and don't count towards the limit; the result may therefore be shorter than
  // asked, or empty.
  std::vector<std::string> ids;
  const auto& known = GameState::CurrentPool().StaticInventories();
  for (const auto& [id, held] : GameState::CurrentPlayer().Inventories()) {
    if (ids.size() >= most) break;
    if (held && held->amount > 0 && known.Find(id)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

// With nothing held the sample passes an empty ViewData. The cast in SetupAsync then fails and the
// box opens with its texts and position untouched.
VIEW_SAMPLE(ItemInfo_MessageBox_V2, ViewIdentifier::ItemInfo_MessageBox_V2, [] {
  const auto items = HeldItems(1);
  return items.empty() ? ViewData{} : ViewData(ItemInfoMessageBoxData{items.front(), PC::ItemType::Item});
})

VIEW_SAMPLE(GetRewardItemPopup_View_V2, ViewIdentifier::GetRewardItemPopup_View_V2, [] {
  // One currency line plus up to three held items with the amounts 3, 12 and 48, which shows how
  // the cells cope with numbers of different length.
  std::vector<Ulmar::Korvex::RewardItem> rewards;
  rewards.push_back({"CUR00001", PC::ItemType::Currency, 12000, {}, {}});
  int32_t amount = 3;
  for (const auto& id : HeldItems(3)) {
    rewards.push_back({id, PC::ItemType::Item, amount, {}, {}});
    amount *= 4;
  }
  return ViewData(std::move(rewards));
})

VIEW_SAMPLE(ItemDetail_PopupView, ViewIdentifier::ItemDetail_View, [] {
  const auto items = HeldItems(1);
  return items.empty()
             ? ViewData{}
             : ViewData(ItemDetail_PopupView::ItemDetail_PopupView_Data(items.front(), PC::ItemType::Item, 1));
})

// ---- The info box beside the touch (85) ------------------------------------------------------------------------

engine::Task<void> ItemInfo_MessageBox_V2::SetupAsync(ViewData obj) {
  // The pointer from any_cast looks into obj, so everything that reads data must come before obj
  // is moved into the base setup at the end.
  _setupObj = obj;
  if (const auto* data = std::any_cast<ItemInfoMessageBoxData>(&obj)) {
    if (itemCtrl) itemCtrl->InitRewardItem(false, data->itemId, data->itemType, 0, PC::Rarity::C);
    if (itemNameTmp) itemNameTmp->SetText(OrNoData(LocalizationUtils::GetItemName(data->itemId)));
    if (itemDescTmp) itemDescTmp->SetText(OrNoData(LocalizationUtils::GetItemDesc(data->itemId)));
    engine::Vector2 canvas;
    const engine::Vector2 touch = LastTouchInCanvas(boxRect.Get(), &canvas);
    PlaceBox(touch, canvas);
  }
  co_await View::SetupAsync(std::move(obj));
}

// Worked example of the main path: a device point of (1000, 300), a canvas whose corner is at
// pixel (200, 0), a scale of 2 and a canvas height of 1080 give x = (1000 - 200) / 2 = 400 and y =
// 1080 - 300 / 2 = 930. The scale is a divisor, which is why a canvas with a scale of zero or less
// takes the fallback, as does a box outside any screen-space canvas. The canvas pointer is written
// on both paths and must not be null.
engine::Vector2 LastTouchInCanvas(engine::Node* box, engine::Vector2* canvas) {
  const engine::Vector2 touch = PointerEventManager::instance()->pointerPos();
  auto* held = box ? box->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  engine::ui::Canvas* root = held ? held->RootCanvas() : nullptr;
  if (!root || !root->IsScreenSpace() || root->ScaleFactor() <= 0) {
    // The pointer is kept from the top; boxes are placed from the bottom-left.
    *canvas = ExScreen::CanvasSize();
    return {touch.x, canvas->y - touch.y};
  }
  // The pointer counts from the window's corner, while the canvas may cover only part of the window (the bars
  // beside a picture narrowed to its widest shape): measure from the canvas's own corner, in its units.
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  const engine::Vector2 device = touch / PointerEventManager::UnitFactor(screen);
  const engine::Rect pixels = root->ScreenPixels();
  const float scale = root->ScaleFactor();
  *canvas = root->CanvasSize();
  return {(device.x - pixels.x) / scale, canvas->y - (device.y - pixels.y) / scale};
}

// The two horizontal tests run in this order, and the second has the last word. On a canvas 1920
// wide with a box 400 wide, a point at x = 1500 first sets left, but 1500 + 400 exceeds 1820 and
// clears it; 1500 - 400 = 1100 is at least 100, so it stays cleared and pivot 1.1 spans the box
// from 1060 to 1460. A box that fits on neither side ends with left set. Vertically, a point at y
// = 300 with a box 250 high leaves 50, less than 100, so the box opens upwards.
void PlaceInfoBoxBeside(engine::Node* node, engine::Vector2 point, engine::Vector2 canvas) {
  auto* box = node ? engine::ui::RectOf(node) : nullptr;
  if (!box) return;
  const engine::Vector2 size = box->SizeDelta();
  bool left = point.x > canvas.x / 2;
  if (left && size.x + point.x > canvas.x - kEdgeRoom) left = false;
  if (!left && point.x - size.x < kEdgeRoom) left = true;
  const bool up = point.y - size.y < kEdgeRoom;
  // Pivot x: -0.1 puts the box right of the point, 1.1 left of it; pivot y 0 opens it upwards.
  box->SetAnchors({0, 0}, {0, 0});
  box->SetPivot({left ? -0.1f : 1.1f, up ? 0.0f : 1.0f});
  box->SetAnchoredPosition(point);
}

void ItemInfo_MessageBox_V2::PlaceBox(engine::Vector2 point, engine::Vector2 canvas) {
  PlaceInfoBoxBeside(boxRect.Get(), point, canvas);
}

// A pointer release delivered to this view ends it, whatever the event holds.
void ItemInfo_MessageBox_V2::OnPointerUp(engine::ui::PointerEvent&) {
  ViewController::ClosePopupView(ViewIdentifier::ItemInfo_MessageBox_V2);
}

// ---- Obtained rewards (2000) -------------------------------------------------------------------------------------

engine::Task<void> GetRewardItemPopup_View_V2::SetupAsync(ViewData obj) {
  // The base setup gets a copy of obj here, because the reward list is read from obj after the
  // wait.
  co_await View::SetupAsync(obj);
  const auto* rewards = std::any_cast<std::vector<RewardItem>>(&obj);
  if (!rewards || rewards->empty()) {
    engine::Log::Error("The reward popup was opened without rewards.", GetNode()->Path());
  } else {
    GroupRewards(*rewards);
  }
  // With nothing to show the first step closes the popup (the close takes effect once it is listed).
  ShowNext();
}

// Two lines of the same id with amounts 3 and 5 become one line of 8. Type and other fields come
// from the first line met; later ones add only their amount. Clearing first keeps lines of an
// earlier setup out of the sum.
void GetRewardItemPopup_View_V2::GroupRewards(const std::vector<RewardItem>& rewards) {
  _rewardGroupData.clear();
  for (const auto& line : rewards) {
    if (RewardItem* first = _rewardGroupData.Find(line.itemId)) {
      first->amount += line.amount;
    } else {
      _rewardGroupData.insert_or_assign(line.itemId, line);
    }
  }
}

// Each call shows one step. Characters go first, one per call, and only when no character is left,
// or there is no reveal card, are the remaining lines laid out as cells. With twelve plain lines
// and a maximum of five, the steps show 5, 5 and 2, and the next click closes the popup.
void GetRewardItemPopup_View_V2::ShowNext() {
  if (_rewardGroupData.empty()) {
    CloseView();
    return;
  }
  for (const auto& [id, line] : _rewardGroupData) {
    if (id.find("Char_") == std::string::npos || !_drawMachineResult) continue;
    // The line is copied because erasing its entry destroys the one the loop refers to. The loop
    // must also be left right after the erase, as its iterator is no longer valid.
    const RewardItem character = line;
    if (_rewardedItemUIGroup) _rewardedItemUIGroup->SetActive(false);
    _rewardGroupData.erase(character.itemId);
    // The reveal is not awaited. The sequence goes on from the card's callback, which calls
    // ShowNext again.
    static_cast<void>(RevealCharacter(character));
    return;
  }
  // Cells of the previous page are hidden before the list lets go of them; otherwise they would
  // stay visible next to the new ones.
  for (auto& widget : _rewardItemList) {
    if (widget) widget->GetNode()->SetActive(false);
  }
  _rewardItemList.clear();
  auto prototype = engine::Template::Find(_rewardItemObject);
  std::vector<std::string> taken;
  // Ids are gathered here and erased after the loop, since erasing while iterating would upset the
  // walk. An id is noted before its widget is made, so a line whose widget can't be created still
  // leaves the map. If it stayed, the map would never run empty and the popup could not reach its
  // close.
  for (const auto& [id, line] : _rewardGroupData) {
    if (static_cast<int32_t>(taken.size()) >= _rewardItemCellMaxCount) break;
    taken.push_back(id);
    engine::Node* node = prototype ? prototype->Instantiate(_rewardItemTransform.Get()) : nullptr;
    auto* widget = node ? node->GetComponent<RewardItemController>() : nullptr;
    if (!widget) {
      if (node) node->Destroy();
      continue;
    }
    node->SetActive(true);
    widget->InitRewardItem(line.itemId, line.itemType, GeneralUtils::GetRewardRarity(line.itemId, line.itemType));
    widget->SetAmoung(line.amount);
    _rewardItemList.emplace_back(widget);
  }
  for (const auto& id : taken) _rewardGroupData.erase(id);
  if (_fullPopupButton) {
    // The handler looks at the map at the moment of the click, when this page's lines are already
    // gone, so an empty map means this was the last page.
    SetClick(*_fullPopupButton, this, [this] {
      if (_rewardGroupData.empty()) {
        CloseView();
      } else {
        ShowNext();
      }
    });
  }
  // Hidden and shown again, the group plays its appearance anew.
  if (_rewardedItemUIGroup) {
    _rewardedItemUIGroup->SetActive(false);
    _rewardedItemUIGroup->SetActive(true);
  }
}

// The line is taken by value because the coroutine can outlive the caller's local copy. One card
// serves every character, so its old listeners are removed before the new callback is set.
engine::Task<void> GetRewardItemPopup_View_V2::RevealCharacter(RewardItem line) {
  DrawMachineResult* card = _drawMachineResult.Get();
  card->RemoveButtonAllListener();
  card->BaseSetUp([this] {
    if (_drawMachineResult) _drawMachineResult->GetNode()->SetActive(false);
    ShowNext();
  });
  Ulmar::Korvex::GachaResponseResult result;
  result.itemId = line.itemId;
  result.itemType = line.itemType;
  const PC::Rarity rarity = GeneralUtils::GetRewardRarity(line.itemId, line.itemType);
  // The card may disappear while its setup is awaited, so it is held in a Ref and tested again
  // before it is activated.
  engine::Ref<DrawMachineResult> shown(card);
  co_await card->SetUp(result, rarity, rarity, true, true, false);
  if (shown) shown->GetNode()->SetActive(true);
}

void GetRewardItemPopup_View_V2::CloseView() {
  ViewController::ClosePopupView(ViewIdentifier::GetRewardItemPopup_View_V2);
}

// ---- Item detail (33) -----------------------------------------------------------------------------------------------

ItemDetail_PopupView::ItemDetail_PopupView_Data::ItemDetail_PopupView_Data(std::string id, PC::ItemType type,
                                                                           int32_t count)
    : itemId(std::move(id)), itemType(type), amount(count) {
  // Other types keep their id unchanged and the default gear type. For a gear the type must be
  // read first: the next statement overwrites itemId with the part that no longer carries it.
  if (type != PC::ItemType::Gear) return;
  gearType = GearUtils::GetGearTypeFromId(itemId);
  itemId = GearUtils::GetGearIdFromGearIdWithType(itemId);
}

// Fill is awaited before the blur panel is activated and the back button wired, so both wait for
// the icon load. Data of another type is only logged, and the popup still opens and can be closed.
engine::Task<void> ItemDetail_PopupView::SetupAsync(ViewData obj) {
  if (const auto* data = std::any_cast<ItemDetail_PopupView_Data>(&obj)) {
    co_await Fill(*data);
  } else {
    engine::Log::Info("The item detail popup was opened without its data.", GetNode()->Path());
  }
  if (blurPanel) blurPanel->GetNode()->SetActive(true);
  if (btnBack) {
    SetClick(*btnBack, this, [this] { BackButtonClick(); });
  }
  co_await BlurBg_PopupView_V2::SetupAsync(std::move(obj));
}

void ItemDetail_PopupView::BackButtonClick() {
  ViewController::ClosePopupView(ViewIdentifier::ItemDetail_View);
}

engine::Task<void> ItemDetail_PopupView::Fill(ItemDetail_PopupView_Data data) {
  // The icon's load starts, the colours are applied, then the load is awaited.
  std::optional<engine::Task<std::optional<engine::Sprite>>> load;
  if (auto* assets = AssetManager::Instance())
    load = assets->GetIconByItemType(data.itemId, data.itemType, data.gearType);
  // The rarity is worked out from id and type; the rarity field of the data is not read here.
  UpdateRarityColor(GeneralUtils::GetRarity(data.itemId, data.itemType));
  std::optional<engine::Sprite> sprite;
  if (load) sprite = co_await std::move(*load);
  // The outer optional tells whether a load delivered anything, the inner test whether the sprite
  // is usable. If either fails, the icon keeps what it had.
  if (sprite && *sprite && itemIcon) itemIcon->SetSprite(*sprite);

  struct Terms {
    std::string name, description;
  };
  const std::string& id = data.itemId;
  Terms terms;
  // Most types name a pair of terms built from the id, while Exp uses fixed ones. Gear and Mythos
  // get their names as finished text from LocalizationUtils and leave terms.name empty, so the
  // block below doesn't replace that text with a term. A type not listed changes neither name nor
  // description.
  switch (data.itemType) {
    case PC::ItemType::Item:
      terms = {"Item/" + id, "ItemDesc/" + id};
      break;
    case PC::ItemType::Currency:
      terms = {"Currency/" + id, "CurrencyDesc/" + id};
      break;
    case PC::ItemType::Exp:
      terms = {"Item/Exp", "ItemDesc/Exp"};
      break;
    case PC::ItemType::Gear:
      if (nameLabel) nameLabel->SetText(LocalizationUtils::GetGearName(id, data.gearType));
      terms.description = "GearDesc/" + id;
      break;
    case PC::ItemType::Character:
      terms = {"Character/" + id, "CharacterIntroduction/" + id};
      break;
    case PC::ItemType::Bundle:
      terms = {"Bundle/" + id, "BundleDesc/" + id};
      break;
    case PC::ItemType::Mythos:
      if (nameLabel) nameLabel->SetText(LocalizationUtils::GetNameByItemType(id, PC::ItemType::Mythos));
      terms.description = "MythosDesc/" + id;
      break;
    default:
      break;
  }
  if (!terms.name.empty() && nameLabelI2Loc) {
    nameLabelI2Loc->SetSecondaryTerm("FontMaterial/GeneralGameFont");
    nameLabelI2Loc->SetTerm(terms.name);
  }
  if (!terms.description.empty() && descLabelI2Loc) descLabelI2Loc->SetTerm(terms.description);

  if (!ownedLabel) co_return;
  const auto owned = [&](const char* term, int64_t count) {
    if (ownedLabelI2Loc) ownedLabelI2Loc->SetArguments({engine::FormatArg(count)});
    if (ownedLabelI2Loc) ownedLabelI2Loc->SetTerm(std::string("Menu/") + term);
  };
  if (data.itemType == PC::ItemType::Item || data.itemType == PC::ItemType::Currency) {
    // The data's amount matters only when the player holds none: with 7 held the line reports 7 as
    // owned, with 0 held and an amount of 3 it reports 3 as provided. Exp skips the lookup and
    // reports the amount directly.
    const int64_t held = GeneralUtils::GetPlayerOwnItemAmount(data.itemId, data.itemType);
    if (held >= 1) {
      owned("OwnedAmount_Text", held);
    } else {
      owned("ProvideAmount_Text", data.amount);
    }
  } else if (data.itemType == PC::ItemType::Exp) {
    owned("ProvideAmount_Text", data.amount);
  } else {
    if (ownedLabelI2Loc) ownedLabelI2Loc->SetTerm("");
    ownedLabel->SetText("");
  }
}

void ItemDetail_PopupView::UpdateRarityColor(PC::Rarity rarity) {
  if (!raritySharedAssets) return;
  // The four colours are bound by position, so their order must match what LookOf returns. The
  // glow and the first background share one colour.
  const auto [frame, div, bg, bg2] = raritySharedAssets->LookOf(rarity);
  if (rarityGlowImage) {
    rarityGlowImage->color = bg;
    rarityGlowImage->SetEnabled(true);
  }
  if (divImage) {
    divImage->color = div;
    divImage->SetEnabled(true);
  }
  // The two backgrounds are coloured as a pair; if one is missing, the other keeps its colour too.
  if (backgroundImage1 && backgroundImage2) {
    backgroundImage1->color = bg;
    backgroundImage2->color = bg2;
  }
}

DEFINE_DESCRIPTION(ItemInfo_MessageBox_V2)
DEFINE_DESCRIPTION(GetRewardItemPopup_View_V2)
DEFINE_DESCRIPTION(ItemDetail_PopupView)
