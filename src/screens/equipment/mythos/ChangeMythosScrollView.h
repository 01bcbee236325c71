// The grid of owned mythos of the mythos screen (the change page's list and the resonance page's copies): one
// recycled cell per item, showing the mythos's icon, rarity, level, resonance numeral and wearer, or an empty
// slot. The selection lives in the items and the shared context, never in the cells.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/async/Task.h"

#include "core/player/PlayerRecords.h"
#include "platform/render/Color.h"
#include "platform/tween/Curve.h"
#include "platform/ui/lists/RecycledList.h"
#include "rules/presentation/SharedAssets.h"
#include "views/scroll/CellScroll.h"

class ChangeMythosScrollViewCell;
class QvButton;
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

class ChangeMythosScrollViewItemData {
 public:
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos> m_Mythos;
  bool allowStack = false;
  std::function<void()> OnClick;
  std::function<void()> VariableChange;

  bool isSelected() const { return isSelected_; }
  void setIsSelected(bool value) {
    isSelected_ = value;
    if (VariableChange) VariableChange();
  }

 private:
  bool isSelected_ = false;
};

class ChangeMythosScrollViewItemDataContext {
 public:
  using CellCallback = std::function<void(int, ChangeMythosScrollViewCell*)>;
  int32_t SelectedIndex = -1;
  CellCallback OnCellClicked, OnCellLongPressed, OnUpdateContent, OnCellReleased;
};

class ChangeMythosScrollView : public engine::ui::RecycledList {
 public:
  using Items = std::vector<ChangeMythosScrollViewItemData>;
  bool isCastLongPress = false;

  // An empty item list that has room for `room` entries, as the owners make theirs.
  static Items ItemListWithRoom(size_t room) {
    Items items;
    items.reserve(room);
    return items;
  }

  void UpdateContents(Items& items);
  void OnCellClicked(ChangeMythosScrollViewItemDataContext::CellCallback callback);
  void OnCellLongPressed(ChangeMythosScrollViewItemDataContext::CellCallback callback);
  void OnUpdateContent(ChangeMythosScrollViewItemDataContext::CellCallback callback);
  void OnCellRelease(ChangeMythosScrollViewItemDataContext::CellCallback callback);
  void UpdateSelection(int32_t index);
  void ScrollTo(int32_t index, float duration, engine::Ease ease, Alignment alignment);
  void JumpTo(int32_t index, Alignment alignment);
  static float GetAlignment(Alignment alignment);
  ChangeMythosScrollViewItemData* GetCellData(int32_t index);
  ChangeMythosScrollViewItemDataContext& GetContext() { return Context<ChangeMythosScrollViewItemDataContext>(); }
  void SetSpacing(int32_t x, int32_t y);
  void SetNumOfColumn();
  Items* Data() const { return items_; }

  DESCRIBE(ChangeMythosScrollView, engine::ui::RecycledList, isCastLongPress)

 private:
  Items* items_ = nullptr;
};

class ChangeMythosScrollViewCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::ui::Image> itemImage, itemBgMeasurementMark, itemBgBoxes, rarityGlowImage, lineImage,
      characterIconImage, levelBg;
  engine::Ref<engine::Node> emptyTextObject, selectEdgeObject, characterIconImageParent, resonateObject;
  engine::Ref<QvButton> fullCellBtn;
  engine::Ref<engine::ui::Label> resonateLevel, levelText;
  engine::Curve m_AnimationCurve = engine::Curve::Polyline({{0, 1}, {0.5f, 0.92f}, {1, 1}});
  engine::Color cEmptyAmoungBg = engine::Color::Hex(0x000000, 0.25f);
  engine::Color cNormalAmoungBg = engine::Color::Hex(0x000000, 0.9f);
  const RaritySharedAssets* raritySharedAssets = &RaritySharedAssets::Shared();
  ChangeMythosScrollViewItemData* itemData = nullptr;
  static inline engine::Ref<ChangeMythosScrollViewCell> instance;

  void Initialize() override;
  void UpdateContent(int index) override;
  void SetSelectEdgeEnable(bool on);
  void SetEquippedIcon();

  DESCRIBE(ChangeMythosScrollViewCell, engine::ui::RecycledCell, itemImage, itemBgMeasurementMark, itemBgBoxes,
           rarityGlowImage, lineImage, characterIconImage, levelBg, emptyTextObject, selectEdgeObject,
           characterIconImageParent, resonateObject, fullCellBtn, resonateLevel, levelText, m_AnimationCurve,
           cEmptyAmoungBg, cNormalAmoungBg)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ChangeMythosScrollView* Grid() const;
  void Draw(ChangeMythosScrollViewItemData* item);
  // The icon and the wearer's head from the asset manager, set only while the cell still shows that mythos.
  engine::Task<void> LoadIcon(std::string instanceId, std::string mythosId);
  engine::Task<void> LoadHead(std::string instanceId, std::string characterId);
  bool StillShows(const std::string& instanceId) const;
  void SetEmpty();
  void OnClicked();
};

// The frame sprite and divider colour of a rarity, as the mythos cells and panels show them, and the two
// backgrounds when both are given.
void SetMythosRarityColor(const RaritySharedAssets& assets, Ulmar::Korvex::PlayfabConstants::Rarity rarity,
                          engine::ui::Image* glow, engine::ui::Image* line, engine::ui::Image* background = nullptr,
                          engine::ui::Image* background2 = nullptr);
// The same from the game's shared rarity assets.
inline void SetMythosRarityColor(Ulmar::Korvex::PlayfabConstants::Rarity rarity, engine::ui::Image* glow,
                                 engine::ui::Image* line, engine::ui::Image* background = nullptr,
                                 engine::ui::Image* background2 = nullptr) {
  SetMythosRarityColor(RaritySharedAssets::Shared(), rarity, glow, line, background, background2);
}
