// The item icon of every screen that shows items, rewards or costs: the icon in a rarity frame over coloured
// grounds, an amount or level, and the claimed, cover, plus and cross marks; an empty-slot look too. Screens
// fill it and keep it; it never reads the player state. `StageRewardItemController` adds the drop-rate label
// of stage reward lists.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "platform/async/Task.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "rules/presentation/SharedAssets.h"

namespace engine {
class LocalizedText;
class Node;
}  // namespace engine
namespace engine::ui {
class Image;
class Label;
class Panel;
}  // namespace engine::ui

class RewardItemController : public engine::Component,
                             public engine::ui::PointerDownHandler,
                             public engine::ui::PointerUpHandler {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  std::string itemId;
  PC::ItemType itemType = PC::ItemType::None;
  int32_t amount = 0;
  engine::Ref<engine::ui::Image> imgItem, imgItemBg, imgItemBg2, imgClaimed;
  engine::Ref<engine::ui::Label> txtAmount;
  engine::Ref<engine::ui::Image> imgRarity, imgDiv;
  engine::Ref<engine::Node> charIcon;
  engine::Ref<engine::ui::Image> imgCharIcon, imgPlus;
  engine::Ref<engine::Node> goCross;
  engine::Ref<engine::ui::Image> imgAmoungBg;
  engine::Ref<engine::Node> goCover;
  engine::Color cEmptyAmoungBg = engine::Color::Hex(0x000000, 0.25f);
  engine::Color cNormalAmoungBg = engine::Color::Hex(0x000000, 0.9f);
  // The frame sprites and the colours of each rarity tier, and the empty slot's.
  const RaritySharedAssets* raritySharedAssets = &RaritySharedAssets::Shared();
  float holdTime = 0;
  std::function<void(RewardItemController*)> pointerDownAction, pointerUpAction;
  bool enableItemBg = true;

  virtual void InitRewardItem(bool isClaimed, const std::string& id, PC::ItemType type, int32_t count,
                              PC::Rarity rarity);
  virtual void InitRewardItem(const std::string& id, PC::ItemType type, PC::Rarity rarity);
  virtual void InitEmptyRewardItem(bool enablePlus, bool enableCross, bool enableEmptyText);
  virtual void SetCharactIcon(const std::string& characterId);
  void SetAmoung(int32_t count);
  void SetLv(int32_t lv);
  void SetAmountByString(const std::string& text);
  void SetAmountTextColor(engine::Color color);
  void SetAmountEmpty(bool enable);
  void EnableCover(bool enable);
  void EnablePlus(bool enable);
  void EnableCross(bool enable);
  void EnableItemBg(bool enable);

  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;

  DESCRIBE(RewardItemController, engine::Component, imgItem, imgItemBg, imgItemBg2, imgClaimed, txtAmount, imgRarity,
           imgDiv, charIcon, imgCharIcon, imgPlus, goCross, imgAmoungBg, goCover, cEmptyAmoungBg, cNormalAmoungBg,
           holdTime, enableItemBg)

 protected:
  // The claimed mark, which the fills that name it show or hide.
  void EnableClaimed(bool enable);
  void ApplyRarity(PC::Rarity rarity);
  void LoadIcon();
  engine::Task<void> LoadIconOf(std::string id, PC::ItemType type);
  engine::Task<void> LoadCharactIconOf(std::string characterId, std::string id, PC::ItemType type);

 private:
  engine::TweenHandle holdTween;
};

class StageRewardItemController : public RewardItemController {
 public:
  engine::Ref<engine::Node> goDropRate;
  engine::Ref<engine::LocalizedText> i2LocDropRate;

  using RewardItemController::InitRewardItem;
  virtual void InitRewardItem(bool isClaimed, PC::DungeonRewardType rewardType,
                              const Ulmar::Korvex::RewardItem& rewardItem);
  virtual void InitRewardItemNotAchieved(const Ulmar::Korvex::RewardItem& rewardItem);
  virtual PC::Rarity GetRewardRarity(const std::string& id, PC::ItemType type);
  virtual void SetRewardType(PC::DungeonRewardType rewardType);
  virtual void SetDropRate(std::optional<float> probability);

  DESCRIBE(StageRewardItemController, RewardItemController, goDropRate, i2LocDropRate)
};

// A text that names a rarity ("SSR"); the lowest tiers leave it as it is.
class RarityText : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  engine::Ref<engine::ui::Label> rairtyText;

  void RairtyTextSetup(PC::Rarity rarity);

  DESCRIBE(RarityText, engine::Component, rairtyText)
};
