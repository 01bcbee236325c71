// The first generation's story campaign screens: the chapter list (view 26) with its carousel, the chapter
// tile and the chapter map panel with its stage nodes that the stage select shows, and the item story popup
// that the item description opens. They read the older stage manager's chapters and stage records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/Timing.h"
#include "legacy/screens/stage/StageType.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "views/framework/View.h"

class ButtonEx;
class GearCellUI;
namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class Label;
class RectMask;
class RectTransform;
class ScrollArea;
}  // namespace engine::ui

namespace legacy {

class ChapterData;
class RewardItemIconObj;
class StageData;

// ---- Chapter list (view 26) -----------------------------------------------------------------------------------

struct ChapterItemData {
  // The record carries the chapter together with the handler, so a tile needs nothing else to
  // report which chapter was tapped. The shared pointer keeps that chapter alive for as long as
  // the record exists.
  ChapterItemData(std::shared_ptr<ChapterData> chapter, std::function<void(std::shared_ptr<ChapterData>)> onSelect);
  std::shared_ptr<ChapterData> chapter;
  std::string modeImg;  // the picture's resource path
  bool isDisable = false;
  std::string firstText, secondText;
  // Receives the chapter pointer itself rather than an index, a signature that
  // Chapter_View::OnClick_ChapterCell fits.
  std::function<void(std::shared_ptr<ChapterData>)> onSelectClick;
};

// State that belongs to the strip as a whole and not to one cell. An index of -1 lies outside any
// item list, so it can stand for no choice yet.
struct ChapterScrollViewContext {
  int SelectedIndex = -1;
  // The word class inside the parameter list also declares the cell type in this namespace, which
  // is why the context can name it before its definition below.
  std::function<void(int, class ChapterScrollViewCell*)> OnCellClicked;
};

// One tile of the strip. Its texts, picture and covers are filled from a ChapterItemData through
// UpdateContent, which is handed the selected flag instead of working it out itself.
class ChapterScrollViewCell : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> modeImg;
  engine::Ref<engine::Node> newLabel, disabledCover;
  engine::Ref<engine::ui::Label> modeName, firstText, secondText;
  engine::Ref<ButtonEx> button;
  // Stays -1 until the cell is given a place, so a fresh cell matches no item.
  int index = -1;

  void UpdateContent(const ChapterItemData& item, bool selected);

  DESCRIBE(ChapterScrollViewCell, engine::Component, modeImg, newLabel, disabledCover, modeName, firstText, secondText,
           button)
};

// A horizontal strip of chapter cells that scrolls the chosen one to its centre.
class ChapterScrollView : public engine::Component {
 public:
  static constexpr float kScrollSeconds = 0.35f;

  engine::Ref<engine::ui::ScrollArea> scroller;
  std::string cellTemplate = "views/legacy/ChapterScrollViewCell";
  float cellWidth = 520, spacing = 40;
  std::function<void(int)> onSelectionChanged;
  ChapterScrollViewContext context;
  // The records are held by value and separately from the cells that show them; a cell refers to
  // its record by index, so the two lists have to be kept in step.
  std::vector<ChapterItemData> items;
  std::vector<engine::Ref<ChapterScrollViewCell>> cells;
  // How often a scroll was started (a selection that changed nothing starts none).
  int scrollsStarted = 0;

  // Takes the list by value, so a caller that no longer needs its own can move it in.
  void UpdateData(std::vector<ChapterItemData> newItems);
  void SelectCell(int index);
  // Counts records, not cells, and converts to int because indexes here are signed and use -1 for
  // none.
  int ItemCount() const { return static_cast<int>(items.size()); }

  DESCRIBE(ChapterScrollView, engine::Component, scroller, cellTemplate, cellWidth, spacing)

 private:
  void Refresh();
  void ScrollTo(int index, float seconds);
};

class Chapter_View : public View {
 public:
  // Shared with whoever else holds the chapters, so the list stays valid even if its source drops
  // them.
  std::vector<std::shared_ptr<ChapterData>> chapters;
  engine::Ref<ChapterScrollView> chapterScrollView;
  engine::Ref<ButtonEx> backButton;
  ViewData setupObject;

  // The open data: the list of chapters to show; anything else shows none.
  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override { View::Show(std::move(onComplete)); }
  // Default arguments follow the static type of the call: one made through a View pointer uses the
  // defaults that View declares, so a change to these alone would not reach such calls.
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override {
    View::Dismiss(std::move(onComplete), nextViewID);
  }
  void BackButtonClick() override;
  void OnClick_ChapterCell(const std::shared_ptr<ChapterData>& chapter);
  // Centring another chapter has no effect on the screen by itself; the cast only marks the index
  // as deliberately unused. Opening a chapter goes through OnClick_ChapterCell.
  void OnSelectionChanged(int index) { static_cast<void>(index); }

  DESCRIBE(Chapter_View, View, chapterScrollView, backButton)
  VIEW_INFO(Chapter_View, ViewIdentifier::Chapter_View, "Chapter_View")
};

// ---- Chapter tile and chapter map of the stage select ----------------------------------------------------------

class StoryChapterCell : public engine::Component {
 public:
  StageType chapterType = StageType::Story;
  std::string chapterID;
  engine::Ref<engine::ui::Image> chapterImg;
  engine::Ref<engine::Node> progressGroup;
  engine::Ref<engine::ui::Label> progressText, chapterNumText, chapterNameText, expireDateText;
  engine::Ref<ButtonEx> clickBtn;
  // Part of the described fields, while remainSeconds below is not: the remaining time is working
  // state and has to be supplied at run time.
  int64_t expire = -1;
  // Counted in seconds: a text of 3Day 05:00:00 stands for 3 × 86400 + 5 × 3600 = 277200 of them.
  int64_t remainSeconds = 0;

  // "3Day 05:00:00"; empty for no expiry.
  static std::string ExpiryText(int64_t expire, int64_t remainSeconds);
  void OnClick();

  DESCRIBE(StoryChapterCell, engine::Component, chapterType, chapterID, chapterImg, progressGroup, progressText,
           chapterNumText, chapterNameText, expireDateText, clickBtn, expire)
  OPERATIONS(StoryChapterCell, OnClick)

 protected:
  void Start() override;
  void Update() override;

 private:
  bool hidden_ = false;
};

// One stage on the chapter map. It knows its stage only by id and reports a tap through onClick,
// so it needs no link to the panel that holds it.
class StoryNodeObj : public engine::Component {
 public:
  std::string stageId;
  engine::Ref<engine::Node> selectedImg, tickImg;
  engine::Ref<engine::ui::Label> stageNameTxt;
  engine::Ref<ButtonEx> button;
  std::function<void()> onClick;

  void SetData(const std::string& id, int acheviementCount, bool isCleared, std::function<void()> click);
  // Takes no id, so it suits a node whose stageId is already filled in; the overload above is for
  // giving the id along with the rest.
  void SetData(int acheviementCount, bool isCleared, std::function<void()> click);
  void OnSelected();
  void ToggleSelectedImg(bool isOn);

  DESCRIBE(StoryNodeObj, engine::Component, stageId, selectedImg, tickImg, stageNameTxt, button)
  OPERATIONS(StoryNodeObj, OnSelected)

 protected:
  void Start() override;
};

// The chapter map together with the sliding description of the chosen stage. The map shows the
// nodes, SelectNode makes one of them the current stage, and OnDeployClicked acts on that choice.
class StoryPanel : public engine::Component {
 public:
  static constexpr float kDescOffX = 1000;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kBackgroundSeconds = 0.4f;

  engine::Ref<engine::ui::RectMask> bgMask;
  engine::Ref<engine::ui::Image> bgImg;
  engine::Ref<engine::ui::RectMask> progressPanel, namePanel;
  engine::Ref<engine::ui::ScrollArea> storyContentScrollRect;
  engine::Ref<engine::ui::Label> chapterTitleTxt, chapterNameTxt, stageIdTxt, stageTitleTxt, stageDescTxt;
  engine::Ref<engine::Node> stageRewardListParent;
  std::string stageRewardItemTemplate = "views/legacy/RewardItemIconObj";
  engine::Ref<ButtonEx> stageDescBlock;
  engine::Ref<engine::ui::RectTransform> stageDescPanel;
  engine::Ref<ButtonEx> deployBtn;
  std::string chapterRewardItemTemplate = "views/dungeon/map/DungeonRewardItem";
  engine::Ref<engine::Node> rewardListContainer;
  engine::Ref<engine::ui::Label> progressTxt;
  std::string mapFolder = "views/legacy/story/";

  // From here to focusNode the fields are run-time state and are left out of DESCRIBE, unlike the
  // references, templates and folder above them.
  std::vector<engine::Ref<StoryNodeObj>> storyNodeList;
  // The choice is remembered by id and not by record, so it stays meaningful when the nodes are
  // rebuilt.
  std::string selectedStageId;
  std::string chapterID;
  engine::Ref<engine::Node> chapterObj;
  engine::Ref<StoryNodeObj> focusNode;

  // The stage comes as a plain pointer and no field here holds one, so the panel takes no
  // ownership of it.
  void Setup(const std::string& id, const StageData* stageData);
  // The callback is an ordinary parameter next to the skip flag, so a caller can pass the same
  // follow-up whether or not the slide is played.
  void ShowAnimation(std::function<void()> finishCallback, bool skipAnimation = false);
  void SelectNode(StoryNodeObj* node);
  void OnStageDescBackClicked();
  // The chosen stage entered through the current stage road: its stage information, team and battle.
  void OnDeployClicked();

  DESCRIBE(StoryPanel, engine::Component, bgMask, bgImg, progressPanel, namePanel, storyContentScrollRect,
           chapterTitleTxt, chapterNameTxt, stageIdTxt, stageTitleTxt, stageDescTxt, stageRewardListParent,
           stageRewardItemTemplate, stageDescBlock, stageDescPanel, deployBtn, chapterRewardItemTemplate,
           rewardListContainer, progressTxt, mapFolder)
  OPERATIONS(StoryPanel, OnStageDescBackClicked, OnDeployClicked)

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void BuildRewardList();
  void SetDescX(float x);
  // A query that leaves the panel unchanged; SetDescBlockPresses is its writing counterpart.
  bool StageDescBlockTakesPresses() const;
  void SetDescBlockPresses(bool takes);
};

// ---- Item story popup ------------------------------------------------------------------------------------------

class ItemStoryDialog : public engine::Component, public IBackButtonFunction {
 public:
  static constexpr const char* kTemplate = "views/legacy/ItemStoryDialog";

  engine::Ref<ButtonEx> _closeBtn, _blockerBtn;
  engine::Ref<engine::ui::Image> _blocker;
  engine::Ref<engine::ui::RectTransform> _bg;
  engine::Ref<engine::ui::Label> _nameText;
  engine::Ref<engine::ui::RectTransform> _nameLine;
  engine::Ref<RewardItemIconObj> _itemIcon;
  engine::Ref<GearCellUI> _gear;
  engine::Ref<engine::ui::Label> _storyText;
  engine::Ref<engine::ui::ScrollArea> _storyScrollRect;
  engine::Ref<engine::Node> _obtainStagesLayoutObj;
  // The parent a list of stage nodes would go under; the popup lists none.
  engine::Ref<engine::ui::RectTransform> _storyNodeObjParentTF;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup, _closeGroup;
  // Handle of the popup's running tween sequence. It is working state and so is absent from
  // DESCRIBE.
  engine::SequenceHandle _sequence;
  std::vector<std::string> obtainStages;

  // Returns a plain pointer, so the caller gets access to the popup but no ownership of it.
  static ItemStoryDialog* CreateDialog(RewardItemIconObj* itemIconObj);
  void Setup(RewardItemIconObj* itemIconObj);
  void Show();
  void Dismiss();
  // The back button takes the same path as any other closing, so clean-up needs to live in Dismiss
  // alone.
  void OnBackButtonClick() override { Dismiss(); }

  DESCRIBE(ItemStoryDialog, engine::Component, _closeBtn, _blockerBtn, _blocker, _bg, _nameText, _nameLine, _itemIcon,
           _gear, _storyText, _storyScrollRect, _obtainStagesLayoutObj, _storyNodeObjParentTF, _canvasGroup,
           _closeGroup)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float BodyHeight() const;
  void SetTouchable(bool touchable);
  bool registered_ = false;
};

}  // namespace legacy
