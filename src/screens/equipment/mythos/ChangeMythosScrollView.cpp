/*
 * Fills a recycled grid from a list that the caller owns and paints one cell per item.
 * UpdateContents keeps the address of the caller's vector, and each cell fetches its item by index
 * through GetCellData, so the vector must outlive its use and be handed over again after its
 * elements move. Clicks, long presses and releases go from a cell's button through callbacks in
 * the shared context to the grid's owner. Pictures load asynchronously; a cell may show another
 * mythos by the time one arrives, so each load checks the instance id before setting its sprite.
 */
#include "screens/equipment/mythos/ChangeMythosScrollView.h"

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/MythosStaticData.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

void ShowNode(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace

// Every image may be null. The two backgrounds are painted only as a pair, so passing one alone
// changes neither.
void SetMythosRarityColor(const RaritySharedAssets& assets, PC::Rarity rarity, engine::ui::Image* glow,
                          engine::ui::Image* line, engine::ui::Image* background, engine::ui::Image* background2) {
  const auto [frame, div, bg, bg2] = assets.LookOf(rarity);
  if (glow) {
    glow->sprite = *frame;
    glow->SetEnabled(true);
  }
  if (line) {
    line->color = div;
    line->SetEnabled(true);
  }
  if (background && background2) {
    background->color = bg;
    background2->color = bg2;
  }
}

// ---- The grid -----------------------------------------------------------------------------------------------------

void ChangeMythosScrollView::UpdateContents(Items& items) {
  // Edits to an item's fields show at the next refresh, but adding or removing items needs another
  // call here, since this is where the cell count is set.
  items_ = &items;
  SetItemCount(static_cast<int>(items.size()));
  RefreshCells();
}

// This setter and the three after it each replace the one callback the whole grid has for that
// event. Cells test it before calling, so an empty function turns the event off.
void ChangeMythosScrollView::OnCellClicked(ChangeMythosScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnCellClicked = std::move(callback);
}
void ChangeMythosScrollView::OnCellLongPressed(ChangeMythosScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnCellLongPressed = std::move(callback);
}
void ChangeMythosScrollView::OnUpdateContent(ChangeMythosScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnUpdateContent = std::move(callback);
}
void ChangeMythosScrollView::OnCellRelease(ChangeMythosScrollViewItemDataContext::CellCallback callback) {
  GetContext().OnCellReleased = std::move(callback);
}

// A repeated index returns before the refresh, so nothing is redrawn. Only the context's index
// changes here; Draw takes the select edge from the item's own flag, which the owner sets with
// setIsSelected.
void ChangeMythosScrollView::UpdateSelection(int32_t index) {
  auto& context = GetContext();
  if (context.SelectedIndex == index) return;
  context.SelectedIndex = index;
  RefreshCells();
}

// Upper, Middle and Lower become 0, 0.5 and 1, the form the base list takes; a value outside the
// three counts as Upper.
float ChangeMythosScrollView::GetAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Upper:
      return 0;
    case Alignment::Middle:
      return 0.5f;
    case Alignment::Lower:
      return 1;
  }
  return 0;
}

// The selection changes at once, not when the scroll ends.
void ChangeMythosScrollView::ScrollTo(int32_t index, float duration, engine::Ease ease, Alignment alignment) {
  UpdateSelection(index);
  RecycledList::ScrollTo(index, duration, ease, GetAlignment(alignment));
}

void ChangeMythosScrollView::JumpTo(int32_t index, Alignment alignment) {
  UpdateSelection(index);
  RecycledList::JumpTo(index, GetAlignment(alignment));
}

// Gives null before the first UpdateContents and for an index outside the list. The pointer leads
// into the owner's vector, so it dies when that vector reallocates or is cleared.
ChangeMythosScrollViewItemData* ChangeMythosScrollView::GetCellData(int32_t index) {
  if (!items_ || index < 0 || static_cast<size_t>(index) >= items_->size()) return nullptr;
  return &(*items_)[static_cast<size_t>(index)];
}

void ChangeMythosScrollView::SetNumOfColumn() {
  auto* rect = engine::ui::RectOf(GetNode());
  const float width = rect ? rect->Size().x : 0;
  // Columns: the width less the head and tail paddings (those along the scrolling) over a cell's width and the
  // spacing between rows.
  const float head = horizontalList ? padding.left : padding.top;
  const float tail = horizontalList ? padding.right : padding.bottom;
  const float cell = cellSize.x + spacing.y;
  // Without a known width or a positive cell size the earlier column count stays, which also keeps
  // the division below from dividing by zero.
  if (width <= 0 || cell <= 0) return;
  // The cast drops the fraction: a width of 1000 with paddings of 20 and 20 and a cell plus
  // spacing of 160 gives 960 / 160 = 6, while a width of 990 gives 5.9 and so 5. A grid narrower
  // than one cell still gets one column.
  perLine = std::max(1, static_cast<int>((width - head - tail) / cell));
  RefreshCells();
}

void ChangeMythosScrollView::SetSpacing(int32_t x, int32_t y) {
  spacing = {static_cast<float>(x), static_cast<float>(y)};
  // The y spacing enters the column count, so it has to be stored first. SetNumOfColumn can return
  // before its own refresh, so the refresh after it is what shows the new spacing in that case.
  SetNumOfColumn();
  RefreshCells();
}

// ---- One cell -----------------------------------------------------------------------------------------------------

ChangeMythosScrollView* ChangeMythosScrollViewCell::Grid() const {
  return dynamic_cast<ChangeMythosScrollView*>(View());
}

void ChangeMythosScrollViewCell::Awake() {
  instance = this;
}

// The items belong to the page that filled the grid and may already be gone: a cell never reaches back into the
// item it showed before; the item's callback holds only a handle to the cell.
void ChangeMythosScrollViewCell::OnDestroy() {
  itemData = nullptr;
}

// May run many times on one cell, as the change page calls it on each content update. The
// long-press and release events are cleared before listeners are added, or each run would add
// another call per press.
void ChangeMythosScrollViewCell::Initialize() {
  if (!fullCellBtn) return;
  SetClick(*fullCellBtn, this, [this] { OnClicked(); });
  fullCellBtn->OnLongPressingEvent.Clear();
  fullCellBtn->OnReleaseEvent.Clear();
  // The grid and the item are looked up when the event fires, not when the listener is added,
  // because the cell is reused for other indexes in between.
  fullCellBtn->OnLongPressingEvent.Add(this, [this] {
    auto* grid = Grid();
    if (grid && itemData && grid->GetContext().OnCellLongPressed) grid->GetContext().OnCellLongPressed(Index(), this);
  });
  fullCellBtn->OnReleaseEvent.Add(this, [this] {
    auto* grid = Grid();
    if (grid && itemData && grid->GetContext().OnCellReleased) grid->GetContext().OnCellReleased(Index(), this);
  });
}

void ChangeMythosScrollViewCell::OnClicked() {
  if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClick();
  engine::Ref<engine::Node> node(GetNode());
  // With the default curve the cell shrinks to 0.92 of its size halfway through the 0.15 seconds
  // and returns to full size. Sound and pulse come before the checks below, so they also play when
  // the click goes no further.
  engine::Tweens::To(this, 0.0f, 1.0f, 0.15f, [this, node](float t) {
    if (node) node->localScale = engine::Vector3(1, 1, 1) * m_AnimationCurve.Evaluate(t);
  });
  // A press already marked as a long press is not reported as a click too. An empty slot has an
  // item without a mythos and passes this test, so the receiver must check m_Mythos itself.
  if ((fullCellBtn && fullCellBtn->longPresscasted) || !itemData) return;
  auto* grid = Grid();
  if (grid && grid->GetContext().OnCellClicked) grid->GetContext().OnCellClicked(Index(), this);
}

// Compares the instance, not the kind of mythos, so two copies of one mythos count as different.
bool ChangeMythosScrollViewCell::StillShows(const std::string& instanceId) const {
  return itemData && itemData->m_Mythos && itemData->m_Mythos->instanceId == instanceId;
}

// The ids are taken by value because the coroutine outlives the caller's strings, such as the
// local mythosId in Draw.
engine::Task<void> ChangeMythosScrollViewCell::LoadIcon(std::string instanceId, std::string mythosId) {
  auto* assets = AssetManager::Instance();
  if (!assets) co_return;
  engine::Ref<ChangeMythosScrollViewCell> self(this);
  auto sprite = co_await assets->GetMythosIcon(mythosId);
  // The handle is tested first, since the cell may have been destroyed during the wait and
  // StillShows reads its members.
  if (!self || !StillShows(instanceId)) co_return;
  if (sprite && *sprite && itemImage) itemImage->SetSprite(*sprite);
}

engine::Task<void> ChangeMythosScrollViewCell::LoadHead(std::string instanceId, std::string characterId) {
  auto* assets = AssetManager::Instance();
  if (!assets) co_return;
  engine::Ref<ChangeMythosScrollViewCell> self(this);
  auto sprite = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  if (!self || !StillShows(instanceId)) co_return;
  if (sprite && *sprite && characterIconImage) characterIconImage->SetSprite(*sprite);
}

void ChangeMythosScrollViewCell::SetSelectEdgeEnable(bool on) {
  ShowNode(selectEdgeObject.Get(), on);
}

// Repaints the cell from the item it already holds, without asking the grid for it again, and then
// reports the update as UpdateContent does.
void ChangeMythosScrollViewCell::SetEquippedIcon() {
  auto* grid = Grid();
  if (!grid) return;
  SetSelectEdgeEnable(grid->GetContext().SelectedIndex == Index());
  Draw(itemData);
  if (grid->GetContext().OnUpdateContent) grid->GetContext().OnUpdateContent(Index(), this);
}

// An index without data leaves itemData null and draws an empty slot. The owner's callback runs
// after the drawing, for empty slots as well.
void ChangeMythosScrollViewCell::UpdateContent(int index) {
  auto* grid = Grid();
  itemData = grid ? grid->GetCellData(index) : nullptr;
  Draw(itemData);
  if (grid && grid->GetContext().OnUpdateContent) grid->GetContext().OnUpdateContent(index, this);
}

void ChangeMythosScrollViewCell::Draw(ChangeMythosScrollViewItemData* item) {
  if (!item || !item->m_Mythos) {
    SetEmpty();
    return;
  }
  auto& mythos = *item->m_Mythos;
  SetSelectEdgeEnable(item->isSelected());
  engine::Ref<ChangeMythosScrollViewCell> self(this);
  // An item has one such callback, so the cell drawn last for it gets the notice. It reads the
  // cell's current item rather than the captured one, so a cell reused for another item shows that
  // item's state.
  item->VariableChange = [self] {
    if (self && self->itemData) self->SetSelectEdgeEnable(self->itemData->isSelected());
  };
  ShowNode(emptyTextObject.Get(), false);
  // The player's record of the instance names the picture.
  std::string mythosId = mythos.mythosId;
  if (const auto* held = GameState::CurrentPlayer().Mythoses().Find(mythos.instanceId); held && *held) {
    mythosId = (*held)->mythosId;
  }
  // The load is not awaited: the rest of the cell is painted now and the picture follows when it
  // is ready.
  static_cast<void>(LoadIcon(mythos.instanceId, mythosId));
  const auto record = mythos.mythosStaticData();
  // A mythos without a static record is painted as rarity C.
  SetMythosRarityColor(*raritySharedAssets, record ? record->rarity : PC::Rarity::C, rarityGlowImage.Get(),
                       lineImage.Get(), itemBgMeasurementMark.Get(), itemBgBoxes.Get());
  if (mythos.equipmentBy.empty()) {
    ShowNode(characterIconImageParent.Get(), false);
  } else {
    ShowNode(characterIconImageParent.Get(), true);
    static_cast<void>(LoadHead(mythos.instanceId, mythos.equipmentBy));
  }
  ShowNode(resonateObject.Get(), true);
  if (resonateLevel) {
    const auto& numerals = GeneralUtils::m_RomanNumeralst;
    // The stored level counts from 0 and the shown one from 1, so level 0 looks up the numeral for
    // 1. A number missing from the table is written in digits.
    auto numeral = numerals.find(mythos.breakthroughLv + 1);
    resonateLevel->SetText(numeral == numerals.end() ? std::to_string(mythos.breakthroughLv + 1) : numeral->second);
  }
  // These parts are switched on again because the reused cell may have been an empty slot before,
  // where SetEmpty switched them off.
  if (itemImage) itemImage->SetEnabled(true);
  if (rarityGlowImage) rarityGlowImage->SetEnabled(true);
  if (levelText) {
    levelText->SetEnabled(true);
    levelText->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), mythos.level()));
  }
  if (levelBg) levelBg->color = cNormalAmoungBg;
}

// Undoes what Draw painted for an earlier mythos: rarity colours go back to white, with the boxes
// at half alpha, and the level background takes its fainter colour.
void ChangeMythosScrollViewCell::SetEmpty() {
  ShowNode(emptyTextObject.Get(), true);
  ShowNode(characterIconImageParent.Get(), false);
  if (itemImage) itemImage->SetEnabled(false);
  if (levelText) levelText->SetEnabled(false);
  if (rarityGlowImage) rarityGlowImage->SetEnabled(false);
  ShowNode(resonateObject.Get(), false);
  SetSelectEdgeEnable(false);
  if (itemBgMeasurementMark) itemBgMeasurementMark->color = engine::Color{1, 1, 1, 1};
  if (levelBg) levelBg->color = cEmptyAmoungBg;
  if (itemBgBoxes) itemBgBoxes->color = engine::Color{1, 1, 1, 0.5f};
  if (lineImage) lineImage->color = engine::Color{1, 1, 1, 1};
}

DEFINE_DESCRIPTION(ChangeMythosScrollView)
DEFINE_DESCRIPTION(ChangeMythosScrollViewCell)
