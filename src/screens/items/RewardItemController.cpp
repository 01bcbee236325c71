/*
 * Fills an item widget with an icon, rarity colours, an amount or level, and its marks. A fill
 * stores the id and type first, paints what it can at once, then starts a picture load that may
 * end much later. The finished load compares its own copies of the id and type with the stored
 * ones, so they work as the ticket of the current fill. The stage variant works out a rarity and
 * goes through the same base fill, then sets its own marks and drop-rate label. Widget parts are
 * optional, and an unset one is skipped.
 */
#include "screens/items/RewardItemController.h"

#include "app/assets/AssetManager.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// A layout may lack the node, so null is accepted and does nothing.
void Show(engine::Node* node, bool visible) {
  if (node) node->SetActive(visible);
}

}  // namespace

// The id and type must be stored before LoadIcon, which copies them for its load. The marks are
// reset here because the widget may have shown an empty slot before.
void RewardItemController::InitRewardItem(const std::string& id, PC::ItemType type, PC::Rarity rarity) {
  itemId = id;
  itemType = type;
  // The head is hidden on each fill, so SetCharactIcon belongs after the fill and not before it.
  Show(charIcon.Get(), false);
  LoadIcon();
  // Exp is drawn in the SSR look whatever rarity the caller passes.
  ApplyRarity(type == PC::ItemType::Exp ? PC::Rarity::SSR : rarity);
  EnablePlus(false);
  EnableCross(false);
  if (imgAmoungBg) imgAmoungBg->color = cNormalAmoungBg;
  // Must follow ApplyRarity, which switches the grounds on; before it, a false `enableItemBg`
  // would be overruled.
  EnableItemBg(enableItemBg);
}

// The base fill runs first, then the marks and the text. The cover and the claimed mark go
// together here.
void RewardItemController::InitRewardItem(bool isClaimed, const std::string& id, PC::ItemType type, int32_t count,
                                          PC::Rarity rarity) {
  InitRewardItem(id, type, rarity);
  EnableCover(isClaimed);
  EnableClaimed(isClaimed);
  // Gear and mythos show "LV.1" and `count` is not used for them. Other types show the count, so a
  // count of 0 hides the label.
  if (type == PC::ItemType::Gear || type == PC::ItemType::Mythos) {
    SetLv(1);
  } else {
    SetAmoung(count);
  }
  EnableItemBg(enableItemBg);
}

// Turns the widget into an empty slot. It takes its colours from the shared rarity assets and
// changes nothing without them.
void RewardItemController::InitEmptyRewardItem(bool enablePlus, bool enableCross, bool enableEmptyText) {
  if (!raritySharedAssets) return;
  const RaritySharedAssets& rarities = *raritySharedAssets;
  if (imgItemBg) {
    imgItemBg->color = rarities.cRarityEmptyBg;
    // A crossed slot drops both grounds, whatever `enableItemBg` says.
    imgItemBg->SetEnabled(!enableCross);
  }
  if (imgItemBg2) imgItemBg2->SetEnabled(!enableCross);
  if (imgDiv) imgDiv->color = rarities.cRarityEmptyDiv;
  // The image is switched off, not its node; the next icon that loads switches it on again, and
  // ApplyRarity does the same for the frame.
  if (imgItem) imgItem->SetEnabled(false);
  if (imgRarity) imgRarity->SetEnabled(false);
  Show(charIcon.Get(), false);
  if (imgAmoungBg) imgAmoungBg->color = cEmptyAmoungBg;
  // SetAmountEmpty leaves the colour alone, so "EMPTY" keeps this tint, while SetAmoung and SetLv
  // put white back.
  if (txtAmount) txtAmount->color = rarities.cRarityEmptyDiv;
  EnablePlus(enablePlus);
  EnableCross(enableCross);
  SetAmountEmpty(enableEmptyText);
}

// Starts the load and returns at once. The current id and type go along as copies, so the item
// must be filled in first.
void RewardItemController::SetCharactIcon(const std::string& characterId) {
  (void)LoadCharactIconOf(characterId, itemId, itemType);
}

// The head comes from the asset manager (none included) and the mark shows once it is there; a load that finishes
// after the widget was filled with another item is dropped.
engine::Task<void> RewardItemController::LoadCharactIconOf(std::string characterId, std::string id, PC::ItemType type) {
  // The widget may go while the load waits: it is held weakly and read only while it stands.
  engine::Ref<RewardItemController> self(this);
  std::optional<engine::Sprite> sprite;
  if (AssetManager* assets = AssetManager::Instance())
    sprite = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  // `self` is tested first because the widget's fields may not be read once it is gone. The id and
  // type are the coroutine's own copies and outlive the caller's strings.
  if (!self || id != self->itemId || type != self->itemType) co_return;
  // Without a picture an empty sprite is set, which clears the head of an earlier character.
  if (self->imgCharIcon) self->imgCharIcon->SetSprite(sprite.value_or(engine::Sprite{}));
  Show(self->charIcon.Get(), true);
}

// Shows a count of 1 or more and hides the label below that. `amount` is written only when a count
// is shown. The count passes through float, which holds whole numbers exactly up to 16,777,216.
void RewardItemController::SetAmoung(int32_t count) {
  if (!txtAmount) return;
  if (count < 1) {
    txtAmount->GetNode()->SetActive(false);
    return;
  }
  txtAmount->GetNode()->SetActive(true);
  // White replaces the tint of an empty slot or of SetAmountTextColor, so a caller that wants its
  // own colour sets it after the text.
  txtAmount->color = engine::Color{1, 1, 1, 1};
  txtAmount->SetText(GeneralUtils::GetStringRepresentation(static_cast<float>(count)));
  amount = count;
}

// Shares the label with SetAmoung, so the later call wins. Level 5 reads "LV.5", level 0 hides the
// label, and `amount` is not touched.
void RewardItemController::SetLv(int32_t lv) {
  if (!txtAmount) return;
  if (lv < 1) {
    txtAmount->GetNode()->SetActive(false);
    return;
  }
  txtAmount->GetNode()->SetActive(true);
  txtAmount->color = engine::Color{1, 1, 1, 1};
  txtAmount->SetText("LV." + std::to_string(lv));
}

// Changes text and colour but not visibility: a label hidden by SetAmoung(0) stays hidden.
void RewardItemController::SetAmountByString(const std::string& text) {
  if (!txtAmount) return;
  txtAmount->color = engine::Color{1, 1, 1, 1};
  txtAmount->SetText(text);
}

void RewardItemController::SetAmountTextColor(engine::Color color) {
  if (txtAmount) txtAmount->color = color;
}

// Hiding keeps the old text on the label; the setters that show it again write their own.
void RewardItemController::SetAmountEmpty(bool enable) {
  if (!txtAmount) return;
  txtAmount->GetNode()->SetActive(enable);
  if (enable) txtAmount->SetText("EMPTY");
}

void RewardItemController::EnableCover(bool enable) {
  Show(goCover.Get(), enable);
}
void RewardItemController::EnableCross(bool enable) {
  Show(goCross.Get(), enable);
}
void RewardItemController::EnablePlus(bool enable) {
  if (imgPlus) imgPlus->GetNode()->SetActive(enable);
}
void RewardItemController::EnableClaimed(bool enable) {
  if (imgClaimed) imgClaimed->GetNode()->SetActive(enable);
}

// Acts on the images now and does not store the choice: the next fill goes back to the
// `enableItemBg` field.
void RewardItemController::EnableItemBg(bool enable) {
  if (imgItemBg) imgItemBg->SetEnabled(enable);
  if (imgItemBg2) imgItemBg2->SetEnabled(enable);
}

// Without shared assets the previous look stays.
void RewardItemController::ApplyRarity(PC::Rarity rarity) {
  if (!raritySharedAssets) return;
  const auto look = raritySharedAssets->LookOf(rarity);
  if (imgRarity) {
    imgRarity->sprite = *look.frame;
    // InitEmptyRewardItem may have switched the frame off.
    imgRarity->SetEnabled(true);
  }
  if (imgDiv) {
    imgDiv->color = look.div;
    imgDiv->SetEnabled(true);
  }
  // The two grounds are coloured as a pair, so a layout with only one of them keeps its own
  // colour.
  if (imgItemBg && imgItemBg2) {
    imgItemBg->SetEnabled(true);
    imgItemBg2->SetEnabled(true);
    imgItemBg->color = look.bg;
    imgItemBg2->color = look.bg2;
  }
}

// The icon comes from the asset manager, as every grid's does; a load that finds nothing leaves the icon as it
// was, and one that finishes after the widget was filled with another item is dropped.
void RewardItemController::LoadIcon() {
  (void)LoadIconOf(itemId, itemType);
}

// Gear, mythos and the other types are looked up in different ways, but all meet in the same check
// after the wait.
engine::Task<void> RewardItemController::LoadIconOf(std::string id, PC::ItemType type) {
  // The widget may go while the load waits: it is held weakly and read only while it stands.
  engine::Ref<RewardItemController> self(this);
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  std::optional<engine::Sprite> sprite;
  if (type == PC::ItemType::Gear) {
    PC::GearType gearType = GearUtils::GetGearTypeFromId(id);
    // An id that yields no gear type is looked up as a chalice. The type is read from the full id,
    // and the lookup then gets the reduced one.
    if (gearType == PC::GearType::none) gearType = PC::GearType::chalice;
    sprite = co_await assets->GetIconByItemType(GearUtils::GetGearIdFromGearIdWithType(id), type, gearType);
  } else if (type == PC::ItemType::Mythos) {
    sprite = co_await assets->GetMythosIcon(id);
  } else {
    sprite = co_await assets->GetIconByItemType(id, type);
  }
  if (!self || id != self->itemId || type != self->itemType || !self->imgItem) co_return;
  // Both a missing result and an empty sprite end here, before the image is switched on, so an
  // image hidden by an empty slot stays hidden.
  if (!sprite || !*sprite) co_return;
  self->imgItem->SetEnabled(true);
  self->imgItem->SetSprite(*sprite);
}

// With `holdTime` 0 the action runs on the press. Otherwise it waits: with 0.5, a release after
// 0.3 cancels it and only the up action runs.
void RewardItemController::OnPointerDown(engine::ui::PointerEvent&) {
  if (holdTime != 0) {
    holdTween = engine::Tweens::DelayedCall(
        this, holdTime,
        [this] {
          // The handle is dropped before the action, so the later release finds nothing to cancel.
          holdTween.reset();
          if (pointerDownAction) pointerDownAction(this);
        },
        true);
    return;
  }
  if (pointerDownAction) pointerDownAction(this);
}

// The up action runs after short and long presses alike; only a pending hold is cancelled.
void RewardItemController::OnPointerUp(engine::ui::PointerEvent&) {
  if (holdTween) {
    holdTween->Kill();
    holdTween.reset();
  }
  if (pointerUpAction) pointerUpAction(this);
}

// ---- Stage rewards ----------------------------------------------------------------------------------------

void StageRewardItemController::InitRewardItem(bool isClaimed, PC::DungeonRewardType rewardType,
                                               const Ulmar::Korvex::RewardItem& rewardItem) {
  // C is the fallback for gear that is missing from the table or has no rarity there.
  PC::Rarity rarity = PC::Rarity::C;
  if (rewardItem.itemType == PC::ItemType::Gear) {
    // Gear without its own data takes the first rarity listed for it in the static table; gear
    // with data carries its own rarity.
    if (rewardItem.itemData.empty()) {
      const auto& gears = GameState::CurrentPool().StaticGears();
      auto found = gears.find(GearUtils::GetGearIdFromGearIdWithType(rewardItem.itemId));
      if (found != gears.end() && found->second && !found->second->rarity.empty()) rarity = found->second->rarity[0];
    } else {
      // Unreadable gear data costs only the rarity, which becomes C; the rest of the fill goes on.
      try {
        rarity = engine::FromJson<Ulmar::Korvex::PlayfabPlayer::Gear>(rewardItem.itemData).rarity;
      } catch (const std::exception&) {
        rarity = PC::Rarity::C;
      }
    }
  } else {
    rarity = GetRewardRarity(rewardItem.itemId, rewardItem.itemType);
  }
  // The qualified name runs the base fill directly. The marks follow it.
  RewardItemController::InitRewardItem(rewardItem.itemId, rewardItem.itemType, rarity);
  EnableCover(isClaimed);
  EnableClaimed(isClaimed);
  // Other reward types leave the drop-rate label as it was; SetRewardType serves them.
  if (rewardType == PC::DungeonRewardType::Repeatable) SetDropRate(rewardItem.probability);
  // Gear shows its count here, not the level that the base fill with a count would show.
  SetAmoung(rewardItem.amount);
}

// The cover without the claimed mark tells an unreached reward from a claimed one. Gear gets the
// fixed SSR look here, as its data is not read.
void StageRewardItemController::InitRewardItemNotAchieved(const Ulmar::Korvex::RewardItem& rewardItem) {
  RewardItemController::InitRewardItem(rewardItem.itemId, rewardItem.itemType,
                                       GetRewardRarity(rewardItem.itemId, rewardItem.itemType));
  EnableCover(true);
  EnableClaimed(false);
  SetAmoung(rewardItem.amount);
}

// Currency, exp and gear have a fixed rarity. Items and mythos are looked up, and an absent or
// null entry gives C.
PC::Rarity StageRewardItemController::GetRewardRarity(const std::string& id, PC::ItemType type) {
  const auto& pool = GameState::CurrentPool();
  switch (type) {
    case PC::ItemType::Currency:
    case PC::ItemType::Exp:
    case PC::ItemType::Gear:
      return PC::Rarity::SSR;
    case PC::ItemType::Item: {
      auto found = pool.StaticInventories().find(id);
      return found != pool.StaticInventories().end() && found->second ? found->second->rarity : PC::Rarity::C;
    }
    case PC::ItemType::Mythos: {
      auto found = pool.StaticMythoses().find(id);
      return found != pool.StaticMythoses().end() && found->second ? found->second->rarity : PC::Rarity::C;
    }
    default:
      return PC::Rarity::C;
  }
}

// Only OneTime changes the wording, but the label is shown for every type.
void StageRewardItemController::SetRewardType(PC::DungeonRewardType rewardType) {
  if (rewardType == PC::DungeonRewardType::OneTime && i2LocDropRate) i2LocDropRate->SetTerm("Menu/FirstClearDrop_Text");
  if (goDropRate) goDropRate->SetActive(true);
}

// No probability hides the label. A probability of 0 is still a value and shows it.
void StageRewardItemController::SetDropRate(std::optional<float> probability) {
  if (!goDropRate) return;
  if (!probability) {
    goDropRate->SetActive(false);
    return;
  }
  // The order must match the numbers of the drop-rate enum: 0 picks the fixed term, 4 the rare
  // one.
  static const char* const kTerms[] = {"Menu/DropRateFixed_Text", "Menu/DropRateHigh_Text", "Menu/DropRateMid_Text",
                                       "Menu/DropRateLow_Text", "Menu/DropRateRare_Text"};
  const int band = static_cast<int>(GameCommonEnumUtil::GetDropRateFromProbability(*probability));
  // A band outside the table keeps the previous term.
  if (band >= 0 && band < 5 && i2LocDropRate) i2LocDropRate->SetTerm(kTerms[band]);
  goDropRate->SetActive(true);
}

// ---- Rarity names -------------------------------------------------------------------------------------------

void RarityText::RairtyTextSetup(PC::Rarity rarity) {
  // The label is looked up on the component's own node once and then kept.
  if (!rairtyText) rairtyText = GetNode()->GetComponent<engine::ui::Label>();
  const auto value = static_cast<int64_t>(rarity);
  if (value < 2 || !rairtyText) return;
  // The null pointer only selects the description by its type and is not read.
  const std::string_view name = DescribeEnum(static_cast<PC::Rarity*>(nullptr)).NameOf(value);
  // A value without a name is written as its number.
  rairtyText->SetText(name.empty() ? std::to_string(value) : std::string(name));
}

DEFINE_DESCRIPTION(RewardItemController)
DEFINE_DESCRIPTION(StageRewardItemController)
DEFINE_DESCRIPTION(RarityText)
