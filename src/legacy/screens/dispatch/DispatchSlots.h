// The widgets of the first-generation dispatch panel's detail page: the team slots that show a chosen
// character, the item slots that show a chosen boosting item with what it does to the mission's time and
// great-success chance, and the two pickers that open over them (a grid of boosting items, a grid of
// characters). The panel decides what goes where; these show one value each and report taps. The cells reach
// the panel through the host view: the current main view when it is the stage select, and its dispatch panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/lists/RecycledList.h"

namespace Data {
class CharacterData;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui
class ButtonEx;
class NumberTextAnimation;

namespace legacy {

class DispatchPanel;
class ItemData;
class StageSelect_View;
class RewardItemIconObj;
class DispatchItemScrollCell;
class DispatchTeamCharacterScrollCell;

// The host view of the dispatch widgets: the current main view when it is the stage select; and its panel.
StageSelect_View* HostDispatchView();
DispatchPanel* DispatchPanelOf(StageSelect_View* view);
// The sprite addresses the dispatch widgets load: the portrait of a character number, the mark of a class.
std::string DispatchPortrait(int characterNumber);
std::string DutyMark(Ulmar::Korvex::PlayfabConstants::Duty duty);
// A share (0.15) as the percent the badges and read-outs show ("15", "12.5").
std::string PercentText(float share);

// An item-picker entry: a boosting item and how many of it are held and not yet placed in a slot.
struct DispatchItemData {
  DispatchItemData(Ulmar::Korvex::PlayfabConstants::ItemType itemType, std::shared_ptr<ItemData> itemData, int quantity)
      : itemType(itemType), itemData(std::move(itemData)), quantity(quantity) {}
  Ulmar::Korvex::PlayfabConstants::ItemType itemType;
  std::shared_ptr<ItemData> itemData;
  int quantity = 0;
};

// A character-picker entry.
struct DispatchTeamCharacterItemData {
  DispatchTeamCharacterItemData(std::shared_ptr<Data::CharacterData> charData, std::string unitImg,
                                std::string colorImg)
      : charData(std::move(charData)), unitImg(std::move(unitImg)), colorImg(std::move(colorImg)) {}
  std::shared_ptr<Data::CharacterData> charData;
  std::string unitImg;
  std::string colorImg;
  bool disable = false;
};

// The grids' records: a null entry is the picker's empty first entry.
using DispatchItemRecord = std::shared_ptr<DispatchItemData>;
using DispatchTeamCharacterRecord = std::shared_ptr<DispatchTeamCharacterItemData>;

struct DispatchItemContext {
  int SelectedIndex = -1;
  std::function<void(int, DispatchItemScrollCell*)> OnCellClicked;
};
struct DispatchTeamCharacterContext {
  int SelectedIndex = -1;
  std::function<void(int, DispatchTeamCharacterScrollCell*)> OnCellClicked;
};

// ---- Slots -------------------------------------------------------------------------------------------------------

class DispatchMissionTeamUnit : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _charImg;
  engine::Ref<engine::ui::Label> _charNameText;
  engine::Ref<NumberTextAnimation> _lvNumAnim;
  std::vector<engine::Ref<engine::ui::Graphic>> _charRarityImgList;
  engine::Ref<engine::ui::Image> _colorImg, _dutyImg;
  engine::Ref<engine::Node> _charContentTF, _timeObjectTF;
  engine::Ref<engine::ui::Label> _timeBoostingPlusMinusSign;
  engine::Ref<NumberTextAnimation> _timeBoostingPercent;
  engine::Ref<engine::Node> _greatSuccessObjectTF;
  engine::Ref<engine::ui::Label> _greatSuccessBoostingPlusMinusSign;
  engine::Ref<NumberTextAnimation> _greatSuccessBoostingPercent;
  engine::Ref<ButtonEx> _button;

  void PreSetUp(int index, std::function<void(int)> onClick);
  void SetUp(std::shared_ptr<Data::CharacterData> data);
  const std::shared_ptr<Data::CharacterData>& charData() const { return charData_; }
  int index() const { return _index; }

  DESCRIBE(DispatchMissionTeamUnit, engine::Component, _charImg, _charNameText, _lvNumAnim, _charRarityImgList,
           _colorImg, _dutyImg, _charContentTF, _timeObjectTF, _timeBoostingPlusMinusSign, _timeBoostingPercent,
           _greatSuccessObjectTF, _greatSuccessBoostingPlusMinusSign, _greatSuccessBoostingPercent, _button)

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Data::CharacterData> charData_;
  std::function<void(int)> _onClickAction;
  int _index = -1;
};

class DispatchMissionBoostingItem : public engine::Component {
 public:
  // The effect colours: green for what helps, red for what hinders.
  static inline const engine::Color positive{0.6f, 1.0f, 0.25f, 1.0f};
  static inline const engine::Color negative{0.9f, 0.2f, 0.2f, 1.0f};

  engine::Ref<RewardItemIconObj> _itemIconObj;
  engine::Ref<engine::Node> _boostingGroupTF, _plusSignObjTF, _timeObjectTF, _greatSuccessObjectTF;
  engine::Ref<engine::ui::Label> _timeBoostingPlusMinusSign, _greatSuccessBoostingPlusMinusSign;
  engine::Ref<NumberTextAnimation> _timeBoostingPercent, _greatSuccessBoostingPercent;
  engine::Ref<ButtonEx> _button;

  void PreSetUp(int index, std::function<void(int)> onClick);
  void SetUp(std::shared_ptr<ItemData> data);
  const std::shared_ptr<ItemData>& itemData() const { return itemData_; }

  DESCRIBE(DispatchMissionBoostingItem, engine::Component, _itemIconObj, _boostingGroupTF, _plusSignObjTF,
           _timeObjectTF, _greatSuccessObjectTF, _timeBoostingPlusMinusSign, _greatSuccessBoostingPlusMinusSign,
           _timeBoostingPercent, _greatSuccessBoostingPercent, _button)

 protected:
  void Awake() override;

 private:
  void ShowBadge(engine::Node* object, engine::ui::Label* sign, NumberTextAnimation* number, float value,
                 bool timeBadge);
  std::shared_ptr<ItemData> itemData_;
  std::function<void(int)> _onClickAction;
  int _index = -1;
};

// ---- Pickers -----------------------------------------------------------------------------------------------------

// The grids' eight operations, shared by the item grid and the character grid.
template <class GridContext, class Cell, class Record>
class DispatchGridView : public engine::ui::RecycledList {
 public:
  // Hands the cell template over to the cells the grid makes (a node of the grid to copy is kept inactive).
  void SetupCellTemplate();
  // Cells per row: as many whole cell widths as the grid is wide; then the grid's own set-up.
  void Initialize();
  void UpdateSpacing(int value);
  void UpdateSelection(int index);
  void OnCellClicked(std::function<void(int, Cell*)> callback) { GridState().OnCellClicked = std::move(callback); }
  void ScrollTo(int index, float duration, engine::Ease easing);
  void JumpTo(int index);
  void RefreshGridView() { RefreshCells(); }
  void UpdateContents(std::vector<Record> records) { SetItems(std::move(records)); }
  std::vector<Cell*> Cells() const;
  GridContext& GridState() { return Context<GridContext>(); }

 protected:
  void Awake() override { Initialize(); }
};

class DispatchItemGridView : public DispatchGridView<DispatchItemContext, DispatchItemScrollCell, DispatchItemRecord> {
 public:
  DESCRIBE(DispatchItemGridView, engine::ui::RecycledList)
};

class DispatchTeamCharacterGridView
    : public DispatchGridView<DispatchTeamCharacterContext, DispatchTeamCharacterScrollCell,
                              DispatchTeamCharacterRecord> {
 public:
  DESCRIBE(DispatchTeamCharacterGridView, engine::ui::RecycledList)
};

class DispatchItemScrollCellPointer : public engine::Component,
                                      public engine::ui::PointerDownHandler,
                                      public engine::ui::PointerUpHandler {
 public:
  engine::Ref<engine::Node> _selectedImg;
  bool ignorePointerDown = false;
  bool ignorePointerUp = false;
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;
  DESCRIBE(DispatchItemScrollCellPointer, engine::Component, _selectedImg)
};

class DispatchItemScrollCell : public engine::ui::RecycledCell {
 public:
  // The effect colours, as on the item slots.
  static inline const engine::Color positive{0.6f, 1.0f, 0.25f, 1.0f};
  static inline const engine::Color negative{0.9f, 0.2f, 0.2f, 1.0f};

  engine::Ref<engine::ui::CanvasGroup> _cellCanvasGroup;
  engine::Ref<RewardItemIconObj> _iconObj;
  engine::Ref<engine::Node> _boostingGroupTF, _timeObjectTF, _greatSuccessObjectTF, _noneObjTF, _selectedImg;
  engine::Ref<engine::ui::Label> _timeBoostingPlusMinusSign, _timeBoostingPercent, _greatSuccessBoostingPlusMinusSign,
      _greatSuccessBoostingPercent;
  engine::Ref<DispatchItemScrollCellPointer> _pointer;
  engine::Ref<ButtonEx> _button;
  DispatchItemRecord dispatchItemData;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  DESCRIBE(DispatchItemScrollCell, engine::ui::RecycledCell, _cellCanvasGroup, _iconObj, _boostingGroupTF,
           _timeObjectTF, _greatSuccessObjectTF, _noneObjTF, _selectedImg, _timeBoostingPlusMinusSign,
           _timeBoostingPercent, _greatSuccessBoostingPlusMinusSign, _greatSuccessBoostingPercent, _pointer, _button)

 private:
  engine::Ref<StageSelect_View> _view;
};

class DispatchTeamCharacterScrollCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::ui::CanvasGroup> _cellCanvasGroup;
  engine::Ref<engine::ui::Image> _charImg, _colorImg, _dutyImage;
  engine::Ref<engine::ui::Label> _charNameText, _charLvText;
  engine::Ref<engine::Node> _timeObjectTF;
  engine::Ref<engine::ui::Label> _timeBoostingPlusMinusSign, _timeBoostingPercent;
  engine::Ref<engine::Node> _greatSuccessObjectTF;
  engine::Ref<engine::ui::Label> _greatSuccessPlusMinusSign, _greatSuccessBoostingPercent;
  engine::Ref<engine::Node> _normalObjTF, _deployedObjTF, _dispatchingObjTF, _disableObjTF, _emptyObjTF;
  engine::Ref<ButtonEx> _button;
  DispatchTeamCharacterRecord teamCharacterItemData;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  DESCRIBE(DispatchTeamCharacterScrollCell, engine::ui::RecycledCell, _cellCanvasGroup, _charImg, _colorImg, _dutyImage,
           _charNameText, _charLvText, _timeObjectTF, _timeBoostingPlusMinusSign, _timeBoostingPercent,
           _greatSuccessObjectTF, _greatSuccessPlusMinusSign, _greatSuccessBoostingPercent, _normalObjTF,
           _deployedObjTF, _dispatchingObjTF, _disableObjTF, _emptyObjTF, _button)

 private:
  engine::Ref<StageSelect_View> _view;
};

}  // namespace legacy
