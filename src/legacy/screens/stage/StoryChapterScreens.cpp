/*
 * Runs the first generation's chapter screens: a sideways strip of chapters, chapter tiles with a
 * countdown, the panel with one chapter's stage map and rewards, and the popup that tells an
 * item's story. Chapter and clear state comes from StageManager::instance, which is tested for
 * null before use. A tile hands its press to StageSelect_View. StoryPanel needs Setup first, which
 * builds the map with its parts covered, then ShowAnimation, which uncovers them; from there
 * SelectNode fills the description and OnDeployClicked opens the mission popup for the selected
 * stage. Disabling the panel destroys the map, so Setup has to run again before the next showing.
 */
#include "legacy/screens/stage/StoryChapterScreens.h"

#include <algorithm>

#include <cstdio>

#include "app/legacy/OlderManagers.h"
#include "app/ui/GameBase.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/screens/common/FoldingWindow.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/PageSwitch.h"
#include "legacy/screens/items/ItemDesc_View.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/stage/StageCatalogue.h"
#include "legacy/screens/stage/StageSelect_View.h"
#include "platform/animation/Animator.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Layout.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/Common.h"
#include "rules/general/GameState.h"
#include "screens/dungeon/MissionDungeonInfo_PopupView_V2.h"
#include "screens/dungeon/map/DungeonRewardItem.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

std::string Tr(const std::string& term) {
  return engine::Localization::Main().Translate(term);
}

// Accepts a null parent, so callers can pass an unset container without a test of their own.
void DestroyChildren(engine::Node* parent) {
  if (!parent) return;
  for (const auto& child : parent->Children()) child->Destroy();
}

// Walks depth first and adds a node before its children, so the list follows the order of the
// tree. StoryPanel::Setup depends on that order when it falls back to the last stage on the map.
void CollectNodes(engine::Node* node, std::vector<engine::Ref<StoryNodeObj>>& into) {
  if (auto* found = node->GetComponent<StoryNodeObj>()) into.emplace_back(found);
  for (const auto& child : node->Children()) CollectNodes(child.get(), into);
}

// A rectangle mask's right inset, as the chapter panels hide and uncover their parts with it.
void SetRightInset(engine::ui::RectMask* mask, float inset) {
  if (mask) mask->padding.z = inset;
}
// Used as a right inset, the full width covers the whole part: a 500 wide panel with an inset of
// 500 shows nothing. Without a mask or a rectangle the result is 0, which leaves the part
// uncovered.
float OwnWidth(engine::ui::RectMask* mask) {
  return mask && mask->GetNode()->GetComponent<engine::ui::RectTransform>()
             ? mask->GetNode()->GetComponent<engine::ui::RectTransform>()->Size().x
             : 0;
}
// An inset that falls to 0 uncovers the part from its left edge to its right.
engine::TweenHandle InsetTo(engine::ui::RectMask* mask, float from, float to, float seconds) {
  return engine::Tweens::To(mask, from, to, seconds, [mask](float inset) { mask->padding.z = inset; });
}

}  // namespace

// ---- Chapter list ----------------------------------------------------------------------------------------------

ChapterItemData::ChapterItemData(std::shared_ptr<ChapterData> chapterData,
                                 std::function<void(std::shared_ptr<ChapterData>)> onSelect)
    : chapter(std::move(chapterData)), onSelectClick(std::move(onSelect)) {
  // The member is tested because the parameter has already been moved from. A null chapter leaves
  // the texts and the picture at their defaults.
  if (!chapter) return;
  // Picture and texts share one key built from the id: chapter "3" gives the picture
  // "Chapter/Chapter_3" and the terms "Chapter/Chapter_3_Title" and "Chapter/Chapter_3_Name".
  modeImg = "Chapter/Chapter_" + chapter->id;
  firstText = Tr("Chapter/Chapter_" + chapter->id + "_Title");
  secondText = Tr("Chapter/Chapter_" + chapter->id + "_Name");
  // The lock is read once, here. A chapter unlocked later keeps its cover until the items are
  // built again.
  isDisable = !chapter->IsUnlock();
}

// Runs again for a cell at each Refresh, so everything that depends on the selection has to be set
// both ways here, as the scale is.
void ChapterScrollViewCell::UpdateContent(const ChapterItemData& item, bool selected) {
  if (modeImg) modeImg->sprite = item.modeImg;
  if (newLabel) newLabel->SetActive(false);
  if (disabledCover) disabledCover->SetActive(item.isDisable);
  if (modeName) modeName->SetText(Tr("Legacy/StoryMode_Text"));
  if (firstText) firstText->SetText(item.firstText);
  if (secondText) secondText->SetText(item.secondText);
  GetNode()->localScale = selected ? engine::Vector3{1, 1, 1} : engine::Vector3{0.9f, 0.9f, 1};
}

// Rebuilds the strip from nothing: the old cells are destroyed and one is made from the template
// for each item. When the content or the template is missing, the items are still replaced but no
// cells stand for them.
void ChapterScrollView::UpdateData(std::vector<ChapterItemData> newItems) {
  items = std::move(newItems);
  engine::ui::RectTransform* content = scroller ? scroller->content.Get() : nullptr;
  for (auto& cell : cells) {
    if (cell) cell->GetNode()->Destroy();
  }
  cells.clear();
  auto made = engine::Template::Find(cellTemplate);
  if (!content || !made) return;
  // There is a gap before each cell and one after the last. With cells 300 wide and a spacing of
  // 20, three items give 3 * 320 + 20 = 980.
  content->SetWidth(static_cast<float>(items.size()) * (cellWidth + spacing) + spacing);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* cell = made->Instantiate(content->GetNode())->GetComponent<ChapterScrollViewCell>();
    if (!cell) continue;
    cell->index = static_cast<int>(i);
    if (auto* rect = cell->GetNode()->GetComponent<engine::ui::RectTransform>()) {
      // With the same numbers the cells lie at x 170, 490 and 810, the positions that ScrollTo
      // works out again as its centres. The two formulas must stay alike.
      rect->SetAnchoredPosition({spacing + cellWidth / 2 + static_cast<float>(i) * (cellWidth + spacing), 0});
    }
    if (cell->button) {
      const int index = static_cast<int>(i);
      // The press looks its item up by index at the time of the press, so the closure holds no
      // reference into the vector. The strip's own listener runs before the item's callback.
      cell->button->Setup([this, index] {
        if (context.OnCellClicked) context.OnCellClicked(index, cells[static_cast<size_t>(index)].Get());
        const ChapterItemData& item = items[static_cast<size_t>(index)];
        if (item.onSelectClick) item.onSelectClick(item.chapter);
      });
    }
    cells.emplace_back(cell);
  }
  Refresh();
}

// An index out of range, or the one already selected, changes nothing: no scroll starts and the
// listener is not told.
void ChapterScrollView::SelectCell(int index) {
  if (index < 0 || index >= ItemCount() || index == context.SelectedIndex) return;
  // The index is stored before Refresh, which compares each cell with it to choose the scale. The
  // listener comes last and so finds the new selection in place.
  context.SelectedIndex = index;
  Refresh();
  ScrollTo(index, kScrollSeconds);
  if (onSelectionChanged) onSelectionChanged(index);
}

void ChapterScrollView::Refresh() {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i]) cells[i]->UpdateContent(items[i], static_cast<int>(i) == context.SelectedIndex);
  }
}

// Moves the content, not the cells: the target is the x of the content at which the chosen cell
// stands in the middle of the strip. The count of started scrolls goes up even if there is no
// content to move.
void ChapterScrollView::ScrollTo(int index, float seconds) {
  ++scrollsStarted;
  engine::ui::RectTransform* content = scroller ? scroller->content.Get() : nullptr;
  if (!content) return;
  auto* area = scroller->GetNode()->GetComponent<engine::ui::RectTransform>();
  const float viewWidth = area ? area->Size().x : 0;
  const float contentWidth = content->Size().x;
  // For a strip 1000 wide and a row of 600, the row stands at 200 whatever the index. For a row of
  // 2000, a cell centred at 170 asks for 330 and is held at 0, one at 900 gets -400, and one at
  // 1830 asks for -1330 and is held at -1000. The clamp is reached only by a row wider than the
  // strip, so its lower bound is below its upper one.
  const float centre = spacing + cellWidth / 2 + static_cast<float>(index) * (cellWidth + spacing);
  // A row that fits the strip stands in its middle; a longer one brings the cell to the middle as far as its
  // ends allow, so that neither end leaves the strip bare.
  const float target = contentWidth <= viewWidth ? (viewWidth - contentWidth) / 2
                                                 : std::clamp(viewWidth / 2 - centre, viewWidth - contentWidth, 0.f);
  const engine::Vector2 from = content->AnchoredPosition();
  // Ends a scroll still under way, which would otherwise go on writing x against the new one. The
  // y is kept from the start of the scroll.
  engine::Tweens::Kill(content);
  engine::Tweens::To(content, from.x, target, seconds, [content, y = from.y](float x) {
    content->SetAnchoredPosition({x, y});
  })->SetEase(engine::Ease::OutCubic);
}

void Chapter_View::Setup(ViewData obj) {
  // The open data is copied here and read on the next line, both before it is moved into the base
  // class's Setup.
  setupObject = obj;
  // The pointer form of any_cast gives null for data of another type, or for none, and the
  // chapters held so far then stay.
  if (auto* list = std::any_cast<std::vector<std::shared_ptr<ChapterData>>>(&obj)) chapters = *list;
  if (backButton) backButton->Setup([this] { BackButtonClick(); });
  View::Setup(std::move(obj));
  if (!chapterScrollView) return;
  // The listener is set before the first cell is selected, so that it also hears of that
  // selection.
  chapterScrollView->onSelectionChanged = [this](int index) { OnSelectionChanged(index); };
  std::vector<ChapterItemData> items;
  for (const auto& chapter : chapters) {
    items.emplace_back(chapter, [this](std::shared_ptr<ChapterData> picked) { OnClick_ChapterCell(picked); });
  }
  chapterScrollView->UpdateData(std::move(items));
  chapterScrollView->SelectCell(0);
}

// The sound also answers a press on a locked chapter, which goes no further. The id is copied into
// the closure so that the page switch does not lean on the caller's reference.
void Chapter_View::OnClick_ChapterCell(const std::shared_ptr<ChapterData>& chapter) {
  PlayInterfaceSound("Confirm");
  if (!chapter || !chapter->IsUnlock()) return;
  const std::string id = chapter->id;
  AfterSwitchPage([id] { ViewController::Show(ViewIdentifier::StoryDialog_View_V2, id, true, true); });
}

void Chapter_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  LeaveBehindSwitchPage([] { ViewController::Show(ViewIdentifier::Mode_View, {}, true, true); });
}

// ---- Chapter tile ----------------------------------------------------------------------------------------------

std::string StoryChapterCell::ExpiryText(int64_t expireAt, int64_t remain) {
  // An expiry of -1 stands for a chapter without an end, and its text is empty. Other remaining
  // times are cut off at 0, so a late call never prints negative parts.
  if (expireAt == -1) return {};
  if (remain < 0) remain = 0;
  char text[64];
  // The days are not padded, the rest has two digits: 93784 seconds is 1 day with 7384 left over,
  // which gives 2 hours, 3 minutes and 4 seconds, so "1Day 02:03:04".
  std::snprintf(text, sizeof text, "%lldDay %02lld:%02lld:%02lld", static_cast<long long>(remain / 86400),
                static_cast<long long>(remain % 86400 / 3600), static_cast<long long>(remain % 3600 / 60),
                static_cast<long long>(remain % 60));
  return text;
}

// Finds the expiry first, from the chapter record for a story tile and from the map config for a
// dungeon tile. A tile whose source is missing, or whose time is over, hides itself and returns
// before its texts and button are set up.
void StoryChapterCell::Start() {
  std::shared_ptr<ChapterData> chapter;
  if (chapterType == StageType::Story) {
    chapter = StageManager::instance ? StageManager::instance->GetChapterByID(chapterID) : nullptr;
    if (!chapter) {
      // The flag is set along with switching the node off, and Update returns at once while it is
      // set.
      hidden_ = true;
      GetNode()->SetActive(false);
      return;
    }
    expire = chapter->expire;
  } else if (chapterType == StageType::Dungeon) {
    auto config = Map::LoadMapConfig(chapterID);
    if (!config) {
      hidden_ = true;
      GetNode()->SetActive(false);
      return;
    }
    expire = config->expireTs;
  }
  // With an expiry of -1 this difference is far below zero, so each test for an ended time must
  // also rule out -1.
  remainSeconds = expire - Common::timestamp();
  if (remainSeconds < 1 && expire != -1) {
    hidden_ = true;
    GetNode()->SetActive(false);
    return;
  }
  if (chapterNumText)
    chapterNumText->SetText(chapterType == StageType::Story ? Tr("Chapter/Chapter_" + chapterID + "_Title") : "");
  if (chapterNameText) chapterNameText->SetText(Tr("Chapter/Chapter_" + chapterID + "_Name"));
  // The chapter is set for story tiles only, so a dungeon tile has its progress group switched
  // off.
  if (chapter) {
    if (progressGroup) progressGroup->SetActive(true);
    if (progressText) {
      // The stored string is shown as it stands; the word "CLEARED" turns it green, any other
      // value is white.
      progressText->SetText(chapter->lastClearStage);
      progressText->color =
          chapter->lastClearStage == "CLEARED" ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
    }
  } else if (progressGroup) {
    progressGroup->SetActive(false);
  }
  if (expireDateText) expireDateText->SetText(ExpiryText(expire, remainSeconds));
  if (clickBtn) clickBtn->Setup([this] { OnClick(); });
}

// A dungeon tile is always open at this point, while a story chapter is looked up afresh so that
// an unlock since Start counts. The sound plays in either case, but the choice is passed on only
// while StageSelect_View is the current view.
void StoryChapterCell::OnClick() {
  PlayInterfaceSound("Confirm");
  bool open = chapterType == StageType::Dungeon;
  if (chapterType == StageType::Story) {
    auto chapter = StageManager::instance ? StageManager::instance->GetChapterByID(chapterID) : nullptr;
    open = chapter && chapter->IsUnlock();
  }
  if (!open) return;
  if (auto* view = dynamic_cast<StageSelect_View*>(ViewController::GetCurrentView()))
    view->OnStoryChapterSelect(chapterType, chapterID);
}

// Takes the remaining time from the clock on each update instead of counting down, so uneven or
// missed frames add no error. The tile disappears at the moment its time runs out.
void StoryChapterCell::Update() {
  if (hidden_) return;
  remainSeconds = expire - Common::timestamp();
  if (remainSeconds <= 0 && expire != -1) {
    hidden_ = true;
    GetNode()->SetActive(false);
    return;
  }
  if (expireDateText) expireDateText->SetText(ExpiryText(expire, remainSeconds));
}

// ---- Stage node ------------------------------------------------------------------------------------------------

void StoryNodeObj::Start() {
  if (selectedImg) selectedImg->SetActive(false);
  if (stageNameTxt) stageNameTxt->SetText(Tr("Story/" + stageId + "_Id"));
  // The button goes through OnSelected, which reads the callback at the time of the press, so
  // SetData may run before or after Start, and again later.
  if (button) button->Setup([this] { OnSelected(); });
}

// Gives the node another stage. The label is written here as well, since Start writes it only
// once, from the id held at that time.
void StoryNodeObj::SetData(const std::string& id, int acheviementCount, bool isCleared, std::function<void()> click) {
  stageId = id;
  if (stageNameTxt) stageNameTxt->SetText(Tr("Story/" + stageId + "_Id"));
  SetData(acheviementCount, isCleared, std::move(click));
}

// Leaves the stage id alone. StoryPanel::Setup uses this form, as the nodes of a map template
// carry their own ids.
void StoryNodeObj::SetData(int acheviementCount, bool isCleared, std::function<void()> click) {
  static_cast<void>(acheviementCount);
  if (tickImg) tickImg->SetActive(isCleared);
  onClick = std::move(click);
}

void StoryNodeObj::OnSelected() {
  if (onClick) onClick();
}

void StoryNodeObj::ToggleSelectedImg(bool isOn) {
  if (selectedImg) selectedImg->SetActive(isOn);
}

// ---- Chapter map panel -----------------------------------------------------------------------------------------

void StoryPanel::Awake() {
  if (stageDescBlock) stageDescBlock->Setup([this] { OnStageDescBackClicked(); });
  if (deployBtn) deployBtn->Setup([this] { OnDeployClicked(); });
}

void StoryPanel::SetDescX(float x) {
  if (!stageDescPanel) return;
  stageDescPanel->SetAnchoredPosition({x, stageDescPanel->AnchoredPosition().y});
}

// Builds the map of one chapter and leaves it covered, with the description off to the side;
// nothing shows until ShowAnimation opens the masks. A chapter without a map template still gets
// its titles, progress and rewards.
void StoryPanel::Setup(const std::string& id, const StageData* stageData) {
  chapterID = id;
  // The old map goes before the new one is made, and the list and the focus are emptied with it
  // because they point at nodes inside it.
  if (chapterObj) chapterObj->Destroy();
  chapterObj = {};
  storyNodeList.clear();
  focusNode = {};
  engine::ui::RectTransform* content = storyContentScrollRect ? storyContentScrollRect->content.Get() : nullptr;
  if (auto made = engine::Template::Find(mapFolder + id); made && content) {
    chapterObj = engine::Ref<engine::Node>(made->Instantiate(content->GetNode()));
    CollectNodes(chapterObj.Get(), storyNodeList);
  }
  if (chapterTitleTxt) chapterTitleTxt->SetText(Tr("Chapter/Chapter_" + id + "_Title"));
  if (chapterNameTxt) chapterNameTxt->SetText(Tr("Chapter/Chapter_" + id + "_Name"));
  std::shared_ptr<ChapterData> chapter = StageManager::instance ? StageManager::instance->GetChapterByID(id) : nullptr;
  if (bgImg && chapter) bgImg->sprite = chapter->bgName;
  // With the description out of the way its block must let presses through, or the stages under it
  // could not be picked.
  SetDescBlockPresses(false);
  SetDescX(kDescOffX);
  // Without stage data no node is focused. With it, take the stages a, b, c: a return to b focuses
  // a, then b, and stays there, while a return to a stage not on this map moves on with each node
  // and ends at c.
  for (const auto& node : storyNodeList) {
    if (!node) continue;
    StoryNodeObj* raw = node.Get();
    const bool cleared = StageManager::instance && StageManager::instance->IsStageCleared(raw->stageId);
    raw->SetData(0, cleared, [this, raw] { SelectNode(raw); });
    // The stage to return to is focused; without one of its own on the map, the last node visited.
    if (stageData && (focusNode.IsNull() || focusNode->stageId != stageData->id())) focusNode = node;
  }
  if (progressTxt) {
    progressTxt->SetText(chapter ? std::to_string(chapter->GetClearedStageCount()) + "/" +
                                       std::to_string(chapter->rewardStageIDs.size())
                                 : "0/0");
  }
  BuildRewardList();
  // An inset as wide as the part hides it completely. ShowAnimation later opens each mask from the
  // inset it finds, so these values are where the reveal starts.
  for (engine::ui::RectMask* mask : {namePanel.Get(), progressPanel.Get()}) SetRightInset(mask, OwnWidth(mask));
  if (chapterObj) {
    if (auto* mask = chapterObj->GetComponent<engine::ui::RectMask>()) SetRightInset(mask, OwnWidth(mask));
  }
}

// Makes one item for each reward of the chapter, in one of three states: claimed, ready to claim
// with a press callback, or not yet reached with none.
void StoryPanel::BuildRewardList() {
  DestroyChildren(rewardListContainer.Get());
  std::shared_ptr<ChapterData> chapter =
      StageManager::instance ? StageManager::instance->GetChapterByID(chapterID) : nullptr;
  auto made = engine::Template::Find(chapterRewardItemTemplate);
  if (!chapter || !made || !rewardListContainer) return;
  const int cleared = chapter->GetClearedStageCount();
  // The manager needs no test here, because a chapter could only have been found through it.
  const auto& claims = StageManager::instance->chapterClaimRewardRecord;
  auto record = claims.find(chapterID);
  for (const ChapterReward& reward : chapter->rewards) {
    auto* item = made->Instantiate(rewardListContainer.Get())->GetComponent<DungeonRewardItem>();
    if (!item) continue;
    const bool claimed = record != claims.end() &&
                         std::find(record->second.begin(), record->second.end(), reward.id) != record->second.end();
    // The reward's count is the number of cleared stages it asks for. With 5 cleared, a reward for
    // 3 can be claimed and one for 6 cannot.
    if (!claimed && reward.valueCount <= cleared) {
      // The claim's callback may run after the list has been rebuilt, so it holds a checked
      // reference to the item, and its own copies of the ids and the rewards instead of references
      // into the panel.
      engine::Ref<DungeonRewardItem> kept(item);
      const std::string id = chapterID, rewardId = reward.id;
      item->Setup(reward.rewardData, reward.valueCount, [kept, id, rewardId, rewards = reward.rewardData] {
        PlayInterfaceSound("Click");
        if (!StageManager::instance) return;
        StageManager::instance->ClaimChapterReward(id, rewardId, [kept, rewards] {
          if (!kept) return;
          // Set up again without a callback, so that a claimed item cannot send a second claim.
          kept->Setup(rewards, 0, nullptr);
          kept->SetIsClaimed(true);
        });
      });
    } else {
      item->Setup(reward.rewardData, reward.valueCount, nullptr);
    }
    item->SetIsClaimed(claimed);
  }
}

// Reveals in two steps: first the background opens, then the name, the progress and the map open
// together. Skipping sets every inset to 0 at once and calls back at once, and does not select the
// focused stage.
void StoryPanel::ShowAnimation(std::function<void()> finishCallback, bool skipAnimation) {
  engine::ui::RectMask* map = chapterObj ? chapterObj->GetComponent<engine::ui::RectMask>() : nullptr;
  if (skipAnimation) {
    for (engine::ui::RectMask* mask : {bgMask.Get(), namePanel.Get(), progressPanel.Get(), map}) {
      if (mask) mask->padding = {0, 0, 0, 0};
    }
    if (finishCallback) finishCallback();
    return;
  }
  if (focusNode && storyContentScrollRect && storyContentScrollRect->content) {
    engine::ui::RectTransform* content = storyContentScrollRect->content.Get();
    // Positions are only right after a layout pass, and the map may have been made just before, so
    // the pass is forced before the focused stage's place is read.
    engine::ui::UiSystem::Main().RebuildNow(content);
    engine::Node* parent = focusNode->GetNode()->Parent();
    if (auto* rect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr) {
      // The place is read from the node's parent. A parent at x 1200 moves the content to -1200,
      // while its y stays.
      const engine::Vector2 at = rect->AnchoredPosition();
      content->SetAnchoredPosition({-at.x, content->AnchoredPosition().y});
    }
  }
  engine::ui::RectMask* background = bgMask.Get();
  // The inset found on the mask is kept as the end of the opening, before the start value
  // overwrites it.
  const float backgroundInset = background ? background->padding.z : 0;
  if (background) background->padding.z = 2560;
  engine::Ref<StoryPanel> self(this);
  engine::Ref<engine::ui::RectMask> mapMask(map);
  // Runs when the background has opened, or straight away if there is none. By then the panel or
  // its map may be gone, hence the checked references in place of plain pointers.
  auto reveal = [self, mapMask, finishCallback = std::move(finishCallback)] {
    if (!self) return;
    for (engine::ui::RectMask* mask : {self->namePanel.Get(), self->progressPanel.Get(), mapMask.Get()}) {
      if (mask) InsetTo(mask, mask->padding.z, 0, 0.3f);
    }
    // The delay equals the length of the three openings, so the callback comes when they end. The
    // focused stage is selected after the callback, and SelectNode then shows its description
    // without a slide.
    engine::Tweens::DelayedCall(self.Get(), 0.3f, [self, finishCallback] {
      if (finishCallback) finishCallback();
      if (self && self->focusNode) self->SelectNode(self->focusNode.Get());
    });
  };
  if (background) {
    InsetTo(background, 2560, backgroundInset, kBackgroundSeconds)->OnComplete(reveal);
  } else {
    reveal();
  }
}

bool StoryPanel::StageDescBlockTakesPresses() const {
  return stageDescBlock && stageDescBlock->interactable;
}

void StoryPanel::SetDescBlockPresses(bool takes) {
  if (!stageDescBlock) return;
  stageDescBlock->interactable = takes;
  // Not taking presses, it lets them through to the stages beneath.
  if (auto* graphic = stageDescBlock->GetNode()->GetComponent<engine::ui::Image>()) graphic->raycastTarget = takes;
}

// Serves both a press and the automatic selection after the reveal. A set focus marks the
// automatic one: no click sound, and the description is put in place at once.
void StoryPanel::SelectNode(StoryNodeObj* node) {
  if (!node) return;
  const bool focused = !focusNode.IsNull() && focusNode;
  if (!focused) PlayInterfaceSound("Click");
  // The stage already selected is left as it is, so its texts are not rebuilt and the panel does
  // not slide in again.
  if (node->stageId == selectedStageId) return;
  for (const auto& other : storyNodeList) {
    if (other) other->ToggleSelectedImg(other->stageId == node->stageId);
  }
  selectedStageId = node->stageId;
  if (stageIdTxt) stageIdTxt->SetText(Tr("Story/" + selectedStageId + "_Id"));
  if (stageTitleTxt) stageTitleTxt->SetText(Tr("Story/" + selectedStageId + "_title"));
  if (stageDescTxt) stageDescTxt->SetText(Tr("Story/" + selectedStageId + "_desc"));
  DestroyChildren(stageRewardListParent.Get());
  engine::Ref<StoryPanel> self(this);
  auto takePresses = [self] {
    if (self) self->SetDescBlockPresses(true);
  };
  // A slide still running, such as the one out after a close, would keep moving the panel away
  // from its new place.
  if (stageDescPanel) engine::Tweens::Kill(stageDescPanel.Get());
  if (focused || !stageDescPanel) {
    SetDescX(0);
    takePresses();
  } else {
    // The slide starts from where the panel is now, so a half closed panel comes back without a
    // jump. The block takes presses only once the slide has ended, so a press during it does not
    // close the description.
    engine::ui::RectTransform* panel = stageDescPanel.Get();
    engine::Tweens::To(panel, panel->AnchoredPosition().x, 0.f, kSlideSeconds, [panel](float x) {
      panel->SetAnchoredPosition({x, panel->AnchoredPosition().y});
    })->OnComplete(takePresses);
  }
  // The focus counts once; from here on a selection is treated as a press, with sound and slide.
  focusNode = {};
}

// Lets presses through before the slide out begins, so another stage can be picked while the panel
// is still moving.
void StoryPanel::OnStageDescBackClicked() {
  SetDescBlockPresses(false);
  if (stageDescPanel) {
    engine::ui::RectTransform* panel = stageDescPanel.Get();
    engine::Tweens::Kill(panel);
    engine::Tweens::To(panel, panel->AnchoredPosition().x, kDescOffX, kSlideSeconds,
                       [panel](float x) { panel->SetAnchoredPosition({x, panel->AnchoredPosition().y}); });
  }
  for (const auto& node : storyNodeList) {
    if (node) node->ToggleSelectedImg(false);
  }
  // Clearing the id lets the same stage be picked again, since SelectNode ignores the one already
  // selected, and it makes OnDeployClicked do nothing.
  selectedStageId.clear();
}

// Opens the mission popup and starts no battle itself. With no stage selected, or with one the
// static data lacks, it returns before the sound.
void StoryPanel::OnDeployClicked() {
  if (selectedStageId.empty()) return;
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(selectedStageId);
  if (found == stages.end() || !found->second) return;
  PlayInterfaceSound("Confirm");
  const bool completed = StageManager::instance && StageManager::instance->IsStageCleared(selectedStageId);
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::MissionDungeonInfo_PopupView_V2,
                                                  MissionDungeonInfoData(found->second, completed)));
}

// Puts the panel back into its covered state without a map, even when it is switched off in the
// middle of a reveal or a slide.
void StoryPanel::OnDisable() {
  if (chapterObj) chapterObj->Destroy();
  chapterObj = {};
  storyNodeList.clear();
  // ShowAnimation takes the inset it finds here as the end of the background's opening, so one
  // left half open would stay so at the next showing.
  if (bgMask) bgMask->padding = {0, 0, 0, 0};
  SetDescBlockPresses(false);
  if (stageDescPanel) engine::Tweens::Kill(stageDescPanel.Get());
  SetDescX(kDescOffX);
  selectedStageId.clear();
  for (engine::ui::RectMask* mask : {namePanel.Get(), progressPanel.Get()}) SetRightInset(mask, OwnWidth(mask));
}

// ---- Item story popup ------------------------------------------------------------------------------------------

ItemStoryDialog* ItemStoryDialog::CreateDialog(RewardItemIconObj* itemIconObj) {
  engine::Node* node = InstantiateOnPopupLayer(kTemplate);
  auto* dialog = node ? node->GetComponent<ItemStoryDialog>() : nullptr;
  if (!dialog) return nullptr;
  dialog->Setup(itemIconObj);
  dialog->Show();
  return dialog;
}

void ItemStoryDialog::Awake() {
  if (_closeBtn) _closeBtn->Setup([this] { Dismiss(); });
  if (_blockerBtn) _blockerBtn->Setup([this] { Dismiss(); });
  BackButtonManager::AddListenerToInstance(this);
  // Remembers that the back button listener is in place, so that it is removed once: by Dismiss,
  // or by OnDestroy if the dialog goes without being dismissed.
  registered_ = true;
}

void ItemStoryDialog::OnDestroy() {
  if (_sequence) _sequence->Kill();
  if (registered_) BackButtonManager::RemoveListenerToInstance(this);
  registered_ = false;
}

void ItemStoryDialog::Setup(RewardItemIconObj* itemIconObj) {
  // Emptied first, because only the branch for items other than gear fills it. Gear therefore ends
  // with no stages, and the layout that lists them is hidden.
  obtainStages.clear();
  if (!itemIconObj) return;
  if (itemIconObj->itemType == PC::ItemType::Gear) {
    if (_itemIcon) _itemIcon->GetNode()->SetActive(false);
    std::shared_ptr<GearCellUI::Gear> gear = itemIconObj->gearIcon ? itemIconObj->gearIcon->gearData : nullptr;
    if (_gear) {
      _gear->GetNode()->SetActive(true);
      if (gear) static_cast<void>(_gear->GearDataSetUp(gear));
    }
    if (_nameText) _nameText->SetText(gear ? Tr("Gear/" + gear->TypeID()) : std::string());
  } else {
    if (_gear) _gear->GetNode()->SetActive(false);
    if (_itemIcon) {
      _itemIcon->GetNode()->SetActive(true);
      _itemIcon->Setup(itemIconObj->itemType, itemIconObj->itemId, false, -1, false, false, true, true);
    }
    if (_nameText) _nameText->SetText(std::to_string(itemIconObj->itemId));
    if (const ItemData* item = GameDataManager::instance().GetItemData(itemIconObj->itemId))
      obtainStages = item->obtainableStageIds();
  }
  if (_storyText) _storyText->SetText("This is the description of " + std::to_string(itemIconObj->itemId) + "!");
  if (_storyScrollRect && _storyScrollRect->content) {
    engine::ui::RectTransform* content = _storyScrollRect->content.Get();
    // Brings the scrolled text back to its start and leaves x alone.
    content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
  }
  if (_obtainStagesLayoutObj) _obtainStagesLayoutObj->SetActive(!obtainStages.empty());
}

// Switches the body and both closing buttons together: Show turns them on at its end, Dismiss
// turns them off at its start.
void ItemStoryDialog::SetTouchable(bool touchable) {
  if (_canvasGroup) _canvasGroup->blocksPointer = touchable;
  if (_closeBtn) _closeBtn->interactable = touchable;
  if (_blockerBtn) _blockerBtn->interactable = touchable;
}

namespace {
engine::TweenHandle Width(engine::ui::RectTransform* rect, float from, float to, float seconds) {
  return engine::Tweens::To(rect, from, to, seconds, [rect](float w) { rect->SetWidth(w); });
}
engine::TweenHandle Height(engine::ui::RectTransform* rect, float from, float to, float seconds) {
  return engine::Tweens::To(rect, from, to, seconds, [rect](float h) { rect->SetHeight(h); });
}
engine::TweenHandle Alpha(engine::ui::CanvasGroup* group, float from, float to, float seconds) {
  return engine::Tweens::To(group, from, to, seconds, [group](float a) { group->alpha = a; });
}
}  // namespace

// The body's height, to which the ground opens and from which it folds.
float ItemStoryDialog::BodyHeight() const {
  // Without a body the height falls back to 600, so the ground still has a size to open to.
  engine::ui::RectTransform* body = _canvasGroup ? engine::ui::RectOf(_canvasGroup->GetNode()) : nullptr;
  return body ? body->Size().y : 600;
}

void ItemStoryDialog::Show() {
  if (_blockerBtn) _blockerBtn->interactable = false;
  // The layout is brought up to date before the height is read, as it may not yet reflect the
  // contents given in Setup.
  if (_canvasGroup) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(_canvasGroup->GetNode()));
  const float bodyHeight = BodyHeight();
  if (_blocker) {
    engine::ui::Image* blocker = _blocker.Get();
    engine::Tweens::To(blocker, blocker->color.a, 0.8f, 0.5f, [blocker](float a) { blocker->color.a = a; });
  }
  // The parts open one after another: height and width of the ground, the name line, the body,
  // then three short blinks of the close group. With all parts present this takes 5 * 0.15 = 0.75
  // seconds, while the blocker darkens beside it in 0.5. A missing part is left out and its time
  // with it.
  if (_sequence) _sequence->Kill();
  _sequence = engine::Tweens::NewSequence(this);
  if (_bg) _sequence->Append(Height(_bg.Get(), 30, bodyHeight, 0.15f))->Append(Width(_bg.Get(), 30, 1600, 0.15f));
  if (_nameLine) _sequence->Append(Width(_nameLine.Get(), 0, 920, 0.15f));
  if (_canvasGroup) _sequence->Append(Alpha(_canvasGroup.Get(), 0, 1, 0.15f));
  if (_closeGroup) {
    _sequence->Append(Alpha(_closeGroup.Get(), 0, 1, 0.05f))
        ->Append(Alpha(_closeGroup.Get(), 1, 0, 0.05f))
        ->Append(Alpha(_closeGroup.Get(), 0, 1, 0.05f));
  }
  _sequence->AppendCallback([this] { SetTouchable(true); });
}

// Plays Show's steps backwards and destroys the dialog at the end. Touch goes off first, so a
// second press on either button cannot start it again.
void ItemStoryDialog::Dismiss() {
  SetTouchable(false);
  PlayInterfaceSound("Back");
  if (registered_) BackButtonManager::RemoveListenerToInstance(this);
  registered_ = false;
  const float bodyHeight = BodyHeight();
  if (_blocker) {
    engine::ui::Image* blocker = _blocker.Get();
    engine::Tweens::To(blocker, blocker->color.a, 0.f, 0.5f, [blocker](float a) { blocker->color.a = a; });
  }
  // Show's sequence may still be running, and its last step would turn touch back on during the
  // closing.
  if (_sequence) _sequence->Kill();
  _sequence = engine::Tweens::NewSequence(this);
  if (_closeGroup) {
    _sequence->Append(Alpha(_closeGroup.Get(), 1, 0, 0.05f))
        ->Append(Alpha(_closeGroup.Get(), 0, 1, 0.05f))
        ->Append(Alpha(_closeGroup.Get(), 1, 0, 0.05f));
  }
  if (_canvasGroup) _sequence->Append(Alpha(_canvasGroup.Get(), 1, 0, 0.15f));
  if (_nameLine) _sequence->Append(Width(_nameLine.Get(), 920, 0, 0.15f));
  if (_bg) _sequence->Append(Width(_bg.Get(), 1600, 30, 0.15f))->Append(Height(_bg.Get(), bodyHeight, 30, 0.15f));
  // The node lives until the last step has run, as the steps draw on its parts. OnDestroy then
  // finds the listener already removed.
  _sequence->AppendCallback([this] { GetNode()->Destroy(); });
}

// The item description's detail button opens the item's story.
static const bool kItemStoryBound = [] {
  // Set while the program's static objects are initialised; the constant exists only to make this
  // assignment run. The item description calls through the hook and so needs no knowledge of the
  // dialog.
  ItemDesc_View::openItemStory = [](RewardItemIconObj* icon) { ItemStoryDialog::CreateDialog(icon); };
  return true;
}();

// The sample is the story catalogue's chapters, as the mode screen hands them over.
VIEW_SAMPLE(Chapter_View, ViewIdentifier::Chapter_View, [] {
  StageManager* manager = StageCatalogue::Ensure();
  // Without a manager the view opens with empty data, which Chapter_View::Setup takes as no list.
  return manager ? ViewData(manager->GetStoryChapters()) : ViewData();
})

}  // namespace legacy

// These stand outside the namespace and therefore name each class in full.
DEFINE_DESCRIPTION(legacy::ChapterScrollViewCell)
DEFINE_DESCRIPTION(legacy::ChapterScrollView)
DEFINE_DESCRIPTION(legacy::Chapter_View)
DEFINE_DESCRIPTION(legacy::StoryChapterCell)
DEFINE_DESCRIPTION(legacy::StoryNodeObj)
DEFINE_DESCRIPTION(legacy::StoryPanel)
DEFINE_DESCRIPTION(legacy::ItemStoryDialog)
