/*
 * Runs a stage select of stacked panels: a mode button brings the chapter map, the dungeon panel
 * or the dispatch panel to the front, and choosing a story chapter opens the story panel. A change
 * blocks input, animates the new panel in and hides the others only in the closing callback, which
 * also releases input, so each block needs its release. A dungeon chosen from the chapter map is
 * recorded, and the page leaves for the team screen; the dungeon panel later opens on the recorded
 * one. That panel builds the map and enters battles from the server's reply, and a separate
 * dungeon page shows the same map progress and rewards.
 */
#include "legacy/screens/stage/StageSelect_View.h"

#include <cmath>
#include <map>
#include <optional>

#include "legacy/screens/dispatch/DispatchPanel.h"

#include "app/legacy/OlderManagers.h"
#include "app/saves/DeviceSaves.h"
#include "app/services/Timing.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/PageSwitch.h"
#include "legacy/screens/stage/StageCatalogue.h"
#include "legacy/screens/stage/StoryChapterScreens.h"
#include "legacy/screens/team/BattleTeam_View.h"
#include "platform/animation/Animator.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Layout.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/Common.h"
#include "rules/general/DebugUtils.h"
#include "screens/dungeon/map/DungeonRewardItem.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

// Where the description stands once it has slid in.
constexpr float kDescriptionX = 226;

// The dispatch panel of the panel node, when the node holds one.
DispatchPanel* DispatchOf(engine::Node* node) {
  return node ? node->GetComponent<DispatchPanel>() : nullptr;
}

std::string Tr(const std::string& term) {
  return engine::Localization::Main().Translate(term);
}

engine::ui::RectTransform* RectOf(engine::Component* component) {
  return component ? component->GetNode()->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Goes depth first, a node before its children, so the cells come in tree order; OpenChapterMap
// staggers their appearance by that order. The node must not be null.
void CollectCells(engine::Node* node, std::vector<StoryChapterCell*>& into) {
  if (auto* cell = node->GetComponent<StoryChapterCell>()) into.push_back(cell);
  for (const auto& child : node->Children()) CollectCells(child.get(), into);
}

// A node with the right name but no image does not end the search; its children and the rest of
// the tree are still tried.
engine::ui::Image* FindImageNamed(engine::Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->Name() == name) {
    if (auto* image = root->GetComponent<engine::ui::Image>()) return image;
  }
  for (const auto& child : root->Children()) {
    if (auto* found = FindImageNamed(child.get(), name)) return found;
  }
  return nullptr;
}

// The fill of an image from 0 to what it was, then `then`; without the image, `then` at once.
void Fill(engine::Object* owner, engine::ui::Image* image, float seconds, std::function<void()> then) {
  if (!image) {
    if (then) then();
    return;
  }
  // The amount is read before it is zeroed, since it is where the tween has to end.
  const float full = image->fillAmount;
  image->fillAmount = 0;
  engine::Tweens::To(image, 0.f, full, seconds, [image](float amount) {
    image->fillAmount = amount;
  })->OnComplete([then = std::move(then)] {
    if (then) then();
  });
  static_cast<void>(owner);
}

void PreferredHeightTo(engine::Node* node, float height, float seconds) {
  auto* layout = node ? node->GetComponent<engine::ui::LayoutElement>() : nullptr;
  if (!layout) return;
  // A negative preferred height means none is set; the tween then starts at its target and the
  // node takes the height without a visible change.
  const float from = layout->preferredHeight < 0 ? height : layout->preferredHeight;
  engine::Tweens::To(layout, from, height, seconds, [layout](float h) {
    layout->preferredHeight = h;
    // Marking the layout at each step lets the new height be taken up while the tween runs, not
    // only at its end.
    if (auto* rect = layout->GetNode()->GetComponent<engine::ui::RectTransform>()) rect->MarkLayoutDirty();
  });
}

}  // namespace

// ---- Mode buttons ----------------------------------------------------------------------------------------------

void ModeBtnObj::Start() {
  // The cast gives null when another view is current; OnClick then looks for the stage select
  // among the node's parents.
  _view = engine::Ref<StageSelect_View>(dynamic_cast<StageSelect_View*>(ViewController::GetCurrentView()));
  // The height when selected is measured from the mode image, so it is only known after this and
  // not before Start.
  if (auto* rect = RectOf(modeImg.Get())) onHeight = rect->Size().y;
  // A button that starts out selected refuses clicks until another mode is chosen.
  canClick = !isSelecting;
  if (offBtn) offBtn->Setup([this] { OnClick(); });
}

// SetSelectState clears canClick, and the view sets it again on the other buttons only, so the
// selected mode cannot be opened twice in a row by clicking. The button changes its own look first
// and the view then switches the panels.
void ModeBtnObj::OnClick() {
  if (!canClick) return;
  if (!isSelecting) {
    isSelecting = true;
    SetSelectState();
  }
  StageSelect_View* view = _view.Get();
  if (!view) {
    // Without the view it started under, the stage select above it in the tree.
    for (engine::Node* up = GetNode()->Parent(); up && !view; up = up->Parent())
      view = up->GetComponent<StageSelect_View>();
  }
  if (view) view->OnModeBtnClicked(this);
}

// An unchanged value returns early, so callers may repeat it without restarting the tweens or
// clearing canClick again.
void ModeBtnObj::SetIsSelecting(bool value) {
  if (value == isSelecting) return;
  isSelecting = value;
  SetSelectState();
}

// Grows or shrinks the button and its mask together. Unselected, the button keeps offHeight while
// the mask closes to 0. The width is read once and held through the tween.
void ModeBtnObj::SetSelectState() {
  canClick = false;
  engine::ui::RectTransform* own = GetNode()->GetComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform* mask = RectOf(maskImg.Get());
  const float width = own ? own->Size().x : 0;
  const float ownTo = isSelecting ? onHeight : offHeight;
  const float maskTo = isSelecting ? onHeight : 0;
  if (own) {
    // A tween still running is stopped first, so a quick change of mode goes on from the height
    // reached and two tweens do not pull at the same size.
    engine::Tweens::Kill(own);
    engine::Tweens::To(own, own->Size().y, ownTo, kSeconds, [own, width](float h) { own->SetSizeDelta({width, h}); });
  }
  if (mask) {
    engine::Tweens::Kill(mask);
    engine::Tweens::To(mask, mask->Size().y, maskTo, kSeconds, [mask, width](float h) {
      mask->SetWidth(width);
      mask->SetHeight(h);
    });
  }
}

// ---- The stage select ------------------------------------------------------------------------------------------

void StageSelect_View::OnAwake() {
  AnimationView::OnAwake();
  // Finds the node's canvas or adds one; a null node gives an empty reference, which BringToFront
  // and FrontMode allow for.
  auto canvasOf = [](engine::Node* node) {
    if (!node) return engine::Ref<engine::ui::Canvas>();
    auto* canvas = node->GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = node->AddComponent<engine::ui::Canvas>();
    // The order is kept on the canvas but drawn by place among the panels: a canvas sorted on its own would
    // draw over the popups too.
    canvas->overrideSorting = false;
    return engine::Ref<engine::ui::Canvas>(canvas);
  };
  chapterSelectScrollCanvas = canvasOf(chapterSelectScroll.Get());
  storyPanelCanvas = canvasOf(PanelNode(storyPanel.Get()));
  dungeonPanelCanvas = canvasOf(PanelNode(dungeonPanel.Get()));
  dispatchPanelCanvas = canvasOf(dispatchPanel.Get());
}

engine::Node* StageSelect_View::PanelNode(engine::Component* panel) const {
  return panel ? panel->GetNode() : nullptr;
}

// Accepts a mode, a number, or a list whose first entry is either of these and whose second may be
// the stage to open. Anything else, empty data included, leaves mode 0 and no stage.
void StageSelect_View::Setup(ViewData obj) {
  // The manager has to be filled before a panel opens, because OpenChapterMap looks up its
  // template there.
  StageCatalogue::Ensure();
  selectBtn = 0;
  stageData.reset();
  if (auto* mode = std::any_cast<StageType>(&obj)) {
    selectBtn = static_cast<int>(*mode);
  } else if (auto* number = std::any_cast<int>(&obj)) {
    selectBtn = *number;
  } else if (auto* list = std::any_cast<std::vector<std::any>>(&obj); list && !list->empty()) {
    if (auto* first = std::any_cast<StageType>(&list->front()))
      selectBtn = static_cast<int>(*first);
    else if (auto* firstNumber = std::any_cast<int>(&list->front()))
      selectBtn = *firstNumber;
    if (list->size() > 1) {
      if (auto* stage = std::any_cast<std::shared_ptr<StageData>>(&(*list)[1])) stageData = *stage;
    }
  }
  if (modeColumnRect) {
    // The open width is kept before the column is closed; PlayShowAnimation widens it back to this
    // value.
    modeWidth = modeColumnRect->Size().x;
    modeColumnRect->SetWidth(0);
  }
  if (backButton) backButton->Setup([this] { BackButtonClick(); });
  if (homeButton) homeButton->Setup([this] { HomeButtonOnClick(); });
  // The data is handed on last: the pointers read above point into it and would not hold after the
  // move.
  AnimationView::Setup(std::move(obj));
}

void StageSelect_View::Show(Action onComplete) {
  AnimationView::Show(std::move(onComplete));
  if (LoadingLayer::instance) LoadingLayer::instance->SetProgressEnd({}, 0.2f, false);
}

void StageSelect_View::PlayShowAnimation() {
  AnimationView::PlayShowAnimation();
  if (engine::ui::RectTransform* column = modeColumnRect.Get()) {
    engine::Tweens::To(column, 0.f, modeWidth, kColumnSeconds, [column](float w) { column->SetWidth(w); });
  }
  // With a stage given, its story chapter opens directly and no mode button is selected.
  if (stageData && !stageData->chapterID().empty()) {
    OnStoryChapterSelect(StageType::Story, stageData->chapterID());
    return;
  }
  if (selectBtn >= 0 && selectBtn < static_cast<int>(modeBtnList.size()) && modeBtnList[selectBtn]) {
    // OnModeBtnClicked changes the state of the other buttons but not of the one passed, so that
    // one is selected separately. The view is called directly because the button's own OnClick
    // would refuse while canClick is false.
    OnModeBtnClicked(modeBtnList[selectBtn].Get());
    modeBtnList[selectBtn]->SetIsSelecting(true);
  }
}

void StageSelect_View::PlayDismissAnimation() {
  AnimationView::PlayDismissAnimation();
  if (engine::ui::RectTransform* column = modeColumnRect.Get()) {
    engine::Tweens::To(column, column->Size().x, 0.f, kColumnSeconds, [column](float w) { column->SetWidth(w); });
  }
  // The panels vanish at once while the mode column is still closing.
  for (engine::Node* node :
       {chapterSelectScroll.Get(), PanelNode(storyPanel.Get()), PanelNode(dungeonPanel.Get()), dispatchPanel.Get()}) {
    Hide(node);
  }
}

void StageSelect_View::Hide(engine::Node* node) {
  if (node) node->SetActive(false);
}

// The sorting order serves as a mark that FrontMode reads, 1 for the front panel and 0 for the
// rest; what is drawn on top comes from being the last sibling. A null canvas clears every mark.
void StageSelect_View::BringToFront(engine::ui::Canvas* front) {
  for (engine::ui::Canvas* canvas :
       {chapterSelectScrollCanvas.Get(), storyPanelCanvas.Get(), dungeonPanelCanvas.Get(), dispatchPanelCanvas.Get()}) {
    if (canvas) canvas->sortingOrder = canvas == front ? 1 : 0;
  }
  if (front) front->GetNode()->SetAsLastSibling();
}

// Starts one change of panel. Each call needs its UnblockInput, also on the paths that give up
// early.
void StageSelect_View::BlockInput() {
  ++changesRunning;
  Common::BlockInput();
}

void StageSelect_View::UnblockInput() {
  if (changesRunning > 0) --changesRunning;
  Common::UnblockInput();
}

void StageSelect_View::HideDungeonMapView() {
  Map::DungeonMapManager* maps = dungeonPanel ? dungeonPanel->dungeonMapManager.Get() : nullptr;
  if (maps && maps->mapView) maps->mapView->HideMap();
}

// The reference is cleared along with the node, so OnStoryChapterSelect and OpenChapterMap can
// test it to learn whether a map stands.
void StageSelect_View::DestroyChapterMap() {
  if (chapterMapObj) chapterMapObj->Destroy();
  chapterMapObj = {};
}

// The page's own currency bar and the one inside the dispatch panel follow the same flag.
void StageSelect_View::SetCurrencyBar(bool shown) {
  if (dispatchCurrencyBar) dispatchCurrencyBar->SetActive(shown);
  if (DispatchPanel* panel = DispatchOf(dispatchPanel.Get())) shown ? panel->ShowCurrency() : panel->HideCurrency();
}

// The mark alone is not enough, since a hidden panel keeps its order; it must be active too. The
// story panel and the chapter scroll both answer Story, and nothing in front gives no mode.
std::optional<StageType> StageSelect_View::FrontMode() const {
  auto front = [](const engine::Ref<engine::ui::Canvas>& canvas) {
    return canvas && canvas->GetNode()->ActiveSelf() && canvas->sortingOrder == 1;
  };
  if (front(storyPanelCanvas) || front(chapterSelectScrollCanvas)) return StageType::Story;
  if (front(dungeonPanelCanvas)) return StageType::Dungeon;
  if (front(dispatchPanelCanvas)) return StageType::Dispatch;
  return std::nullopt;
}

// The button's place in modeBtnList is the mode, so the list must be in StageType's order. A
// button that is not in the list opens nothing, though all the listed ones are then deselected.
void StageSelect_View::OnModeBtnClicked(ModeBtnObj* btn) {
  int mode = -1;
  for (size_t i = 0; i < modeBtnList.size(); ++i) {
    ModeBtnObj* each = modeBtnList[i].Get();
    if (!each) continue;
    if (each == btn) {
      mode = static_cast<int>(i);
      PreferredHeightTo(each->GetNode(), kSelectedHeight, ModeBtnObj::kSeconds);
    } else {
      // This has to come before canClick is set: a change of state runs SetSelectState, which
      // clears canClick and would leave the button dead.
      each->SetIsSelecting(false);
      each->canClick = true;
      PreferredHeightTo(each->GetNode(), kOtherHeight, ModeBtnObj::kSeconds);
    }
  }
  if (mode < 0 || mode > 2) return;
  switch (static_cast<StageType>(mode)) {
    case StageType::Story:
      OpenChapterMap(StageType::Story, 0.15f);
      return;
    case StageType::Dungeon: {
      // Once set up, the panel is only shown again: its map, selection and rewards are kept, and
      // no map data is asked for.
      if (dungeonPanel && dungeonPanel->isSetup) {
        BlockInput();
        BringToFront(dungeonPanelCanvas.Get());
        dungeonPanel->GetNode()->SetActive(true);
        SetCurrencyBar(false);
        // The callback may run after the page is gone; the reference then tests false, where a
        // bare `this` would dangle.
        engine::Ref<StageSelect_View> self(this);
        dungeonPanel->ShowAnim([self] {
          if (!self) return;
          self->Hide(self->chapterSelectScroll.Get());
          self->Hide(self->PanelNode(self->storyPanel.Get()));
          self->Hide(self->dispatchPanel.Get());
          self->UnblockInput();
        });
        return;
      }
      Map::DungeonMapManager* maps = dungeonPanel ? dungeonPanel->dungeonMapManager.Get() : nullptr;
      if (!maps) return;
      engine::Ref<StageSelect_View> self(this);
      maps->GetMapDataFromGS([self](const std::string& mapJson, const std::string& dungeonName) {
        if (!self) return;
        // A map already held means a dungeon is under way, so it is opened again by the name that
        // came with it.
        if (!mapJson.empty()) {
          self->OpenDungeonPanel(dungeonName);
          return;
        }
        PlayerProfile* profile = FirstGenerationServices::Profile();
        // With neither a map nor a dungeon roster, the player first picks a dungeon on the chapter
        // map, which leads on to the team screen.
        if (!profile || profile->dungeonCharDict.empty()) {
          self->OpenChapterMap(StageType::Dungeon, 0.3f);
          return;
        }
        Map::DungeonMapManager* manager = self->dungeonPanel->dungeonMapManager.Get();
        std::string pending = manager ? manager->goToStage : std::string();
        // The recorded dungeon is used up here, so a later visit does not open it again by
        // accident.
        if (manager) manager->goToStage.clear();
        // The page that recorded it may have been left for the team screen since.
        if (pending.empty()) pending = pendingDungeon;
        // Cleared even when the manager's own record was the one used, since both were written by
        // the same choice.
        pendingDungeon.clear();
        self->OpenDungeonPanel(pending);
      });
      return;
    }
    case StageType::Dispatch: {
      PlayerProfile* profile = FirstGenerationServices::Profile();
      // Without dispatch data the time is 0, so the check below passes and the missions are
      // fetched; otherwise they are fetched only once the stored refresh time is reached.
      const int64_t next =
          profile && profile->playerDispatchMissionData ? profile->playerDispatchMissionData->nextRefreshTimestamp : 0;
      if (Common::GetCurrentTimestamp() >= next && AWSLambdaManager::instance) {
        engine::Ref<StageSelect_View> self(this);
        AWSLambdaManager::instance->GetDispatchMissionData([self](bool success, const JsonNode& reply) {
          // A failed reply opens nothing and leaves the held mission data as it was.
          if (!success || !self) return;
          if (PlayerProfile* held = FirstGenerationServices::Profile()) {
            held->playerDispatchMissionData = std::make_shared<PlayerProfile::PlayerDispatchMissionData>(
                JsonNode{Member(reply.value, "playerDispatchMissionData")});
          }
          self->OpenDispatch();
        });
        return;
      }
      OpenDispatch();
      return;
    }
  }
}

// Replaces the chapter map with the one of the given mode and lets its cells appear one after
// another, `stagger` seconds apart: at 0.15 the third cell comes after 0.3 seconds.
void StageSelect_View::OpenChapterMap(StageType mode, float stagger) {
  BlockInput();
  BringToFront(chapterSelectScrollCanvas.Get());
  if (chapterSelectScroll) chapterSelectScroll->SetActive(true);
  HideDungeonMapView();
  // The old map goes before the new one is made, so the container never holds two.
  DestroyChapterMap();
  std::string path;
  if (StageManager* manager = StageManager::instance.Get()) {
    for (const auto& [key, entry] : manager->chapterMaps) {
      if (key == static_cast<int32_t>(mode)) {
        path = entry.id;
        break;
      }
    }
  }
  auto made = path.empty() ? nullptr : engine::Template::Find(path);
  if (made && chapterMapContainer)
    chapterMapObj = engine::Ref<engine::Node>(made->Instantiate(chapterMapContainer.Get()));
  SetCurrencyBar(false);
  if (!chapterMapObj) {
    // No chapter map for this mode: the area stays empty and usable.
    Hide(PanelNode(storyPanel.Get()));
    Hide(PanelNode(dungeonPanel.Get()));
    Hide(dispatchPanel.Get());
    UnblockInput();
    return;
  }
  engine::Ref<StageSelect_View> self(this);
  // The other panels stay behind the new map until its background has filled, so no gap shows
  // between them. A map without a "BG" image goes on at once.
  Fill(this, FindImageNamed(chapterMapObj.Get(), "BG"), kFillSeconds, [self, stagger] {
    if (!self) return;
    self->Hide(self->PanelNode(self->storyPanel.Get()));
    self->Hide(self->PanelNode(self->dungeonPanel.Get()));
    self->Hide(self->dispatchPanel.Get());
    std::vector<StoryChapterCell*> cells;
    // Looked up again because the map may have been replaced or destroyed while the background
    // filled.
    if (self->chapterMapObj) CollectCells(self->chapterMapObj.Get(), cells);
    for (size_t i = 0; i < cells.size(); ++i) {
      // Each cell is held by reference, as the map can be destroyed before the cell's delay has
      // run out.
      engine::Ref<StoryChapterCell> cell(cells[i]);
      engine::Tweens::DelayedCall(self.Get(), static_cast<float>(i) * stagger, [cell] {
        if (!cell) return;
        // The direction is set before the cell becomes active, so it opens forwards;
        // OnStoryChapterSelect uses -1 to fold it.
        if (auto* animator = cell->GetNode()->GetComponent<engine::Animator>()) animator->SetFloat("direction", 1);
        cell->GetNode()->SetActive(true);
      });
    }
    // Input comes back once the delays are scheduled, not after the last cell: with five cells at
    // 0.15 the last appears at 0.6 seconds while clicks already count.
    self->UnblockInput();
  });
}

// For the first opening, or for one with a newly recorded dungeon; Setup ignores the name if the
// panel is already set up.
void StageSelect_View::OpenDungeonPanel(const std::string& dungeon) {
  if (!dungeonPanel) return;
  BlockInput();
  BringToFront(dungeonPanelCanvas.Get());
  dungeonPanel->GetNode()->SetActive(true);
  // Setup has to run before ShowAnim, which opens the description to the width measured there.
  dungeonPanel->Setup(dungeon);
  SetCurrencyBar(false);
  engine::Ref<StageSelect_View> self(this);
  dungeonPanel->ShowAnim([self] {
    if (!self) return;
    self->Hide(self->chapterSelectScroll.Get());
    self->Hide(self->PanelNode(self->storyPanel.Get()));
    self->Hide(self->dispatchPanel.Get());
    self->UnblockInput();
  });
}

void StageSelect_View::OpenDispatch() {
  BlockInput();
  BringToFront(dispatchPanelCanvas.Get());
  if (dispatchPanel) dispatchPanel->SetActive(true);
  if (DispatchPanel* panel = DispatchOf(dispatchPanel.Get())) {
    // The panel is given the mode column's node before SetUp runs.
    if (modeColumnRect) panel->_modeColumnTF = engine::Ref<engine::Node>(modeColumnRect->GetNode());
    panel->SetUp();
    panel->ShowCurrency();
    panel->RefreshOverview();
  }
  SetCurrencyBar(true);
  HideDungeonMapView();
  DestroyChapterMap();
  engine::Ref<StageSelect_View> self(this);
  // As with the chapter map, the other panels are hidden only after the background has filled, and
  // at once when there is no "BG" image.
  Fill(this, FindImageNamed(dispatchPanel.Get(), "BG"), kFillSeconds, [self] {
    if (!self) return;
    self->Hide(self->chapterSelectScroll.Get());
    self->Hide(self->PanelNode(self->storyPanel.Get()));
    self->Hide(self->PanelNode(self->dungeonPanel.Get()));
    self->UnblockInput();
  });
}

// Folds the chapter cells away, waits kFoldSeconds with input blocked, then either opens the story
// panel or records the dungeon and leaves for the team screen.
void StageSelect_View::OnStoryChapterSelect(StageType stageType, const std::string& chapterID) {
  if (chapterMapObj) {
    std::vector<StoryChapterCell*> cells;
    CollectCells(chapterMapObj.Get(), cells);
    for (StoryChapterCell* cell : cells) {
      if (auto* animator = cell->GetNode()->GetComponent<engine::Animator>()) {
        animator->SetFloat("direction", -1);
        // Starts the state from its end, so that the negative direction runs it backwards and the
        // cells fold.
        animator->Play("Show", -1, 1);
      }
    }
  }
  BlockInput();
  engine::Ref<StageSelect_View> self(this);
  CoroutineReceiver::Register(
      [self, stageType, chapterID] {
        if (!self) return;
        if (stageType != StageType::Story) {
          // The choice is recorded twice: on this page's map manager, and in pendingDungeon, which
          // still holds it after the page has been left.
          if (self->dungeonPanel && self->dungeonPanel->dungeonMapManager)
            self->dungeonPanel->dungeonMapManager->goToStage = chapterID;
          pendingDungeon = chapterID;
          // Released before the page is left, because no panel animation follows on this path that
          // would do it.
          self->UnblockInput();
          // The dungeon is entered with a team: the team screen chooses it, keeps it as the dungeon's roster and
          // comes back to the dungeon mode, where the panel opens on the recorded dungeon.
          if (stageType == StageType::Dungeon) {
            LeaveBehindSwitchPage([] {
              ViewController::Show(ViewIdentifier::BattleTeam_View,
                                   std::vector<std::any>{BattleTeam_View::BattleTeamViewMode::Dungeon}, true, true);
            });
          }
          return;
        }
        if (!self->storyPanel) {
          self->UnblockInput();
          return;
        }
        self->BringToFront(self->storyPanelCanvas.Get());
        self->HideDungeonMapView();
        self->storyPanel->GetNode()->SetActive(true);
        // The stage pointer is null unless the page was opened with a stage.
        self->storyPanel->Setup(chapterID, self->stageData.get());
        self->storyPanel->ShowAnimation([self] {
          if (!self) return;
          self->Hide(self->PanelNode(self->dungeonPanel.Get()));
          self->Hide(self->chapterSelectScroll.Get());
          self->Hide(self->dispatchPanel.Get());
          self->UnblockInput();
        });
      },
      kFoldSeconds);
}

// Steps back one level at a time: from the story panel to the chapter map, from a dispatch detail
// to its overview, and otherwise to the lobby.
void StageSelect_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  if (storyPanel && storyPanel->GetNode()->ActiveSelf()) {
    if (!modeBtnList.empty() && modeBtnList[0]) {
      // The view is called directly, since the story button is usually selected already and would
      // refuse a click.
      OnModeBtnClicked(modeBtnList[0].Get());
      modeBtnList[0]->SetIsSelecting(true);
    }
    return;
  }
  // The dispatch panel's detail page steps back inside the panel.
  if (DispatchPanel* panel = DispatchOf(dispatchPanel.Get());
      panel && dispatchPanel->ActiveSelf() && panel->overrideBack()) {
    panel->BackButtonClick();
    return;
  }
  ViewServices::Main().SetBackBlocked(true);
  ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true);
}

// ---- Dungeon panel ---------------------------------------------------------------------------------------------

Map::DungeonMapManager* Dungeon_Panel::Maps() const {
  return dungeonMapManager.Get();
}

// Runs once for the life of the panel; a later call with another id changes nothing. The order
// matters: rewards are handed over before the map is made, the map before its config is read, and
// the description's width before it is closed.
void Dungeon_Panel::Setup(const std::string& id) {
  if (isSetup) return;
  isSetup = true;
  dungeonID = id;
  Map::DungeonMapManager* maps = Maps();
  if (maps) {
    // The map made next carries the floors' rewards.
    maps->tempRewardDataDict = std::make_shared<Map::DungeonMapManager::RewardsByStage>();
    // If a floor is listed twice, the later rewards replace the earlier ones.
    for (const auto& floor : stageRewards) maps->tempRewardDataDict->insert_or_assign(floor.stage, floor.rewards);
    engine::Ref<Dungeon_Panel> self(this);
    // The three callbacks answer a node being selected, a node being entered, and the map's
    // starting node being given.
    maps->InitMapComponent(
        id, mapParent.Get(),
        [self](Map::MapNode* node, bool reachable) {
          if (self) self->SelectNodeCallback(node, reachable);
        },
        [self](Map::MapNode* node) {
          if (self) self->EnterNodeCallback(node);
        },
        [self](Map::MapNode* created) {
          if (!self) return;
          if (Map::DungeonMapManager* made = self->Maps(); made && made->mapManager)
            made->clearedStage = ClearedFloors(made->mapManager->CurrentMap.get());
          self->selectingNode = engine::Ref<Map::MapNode>(created);
          if (created && created->GetMapNode()) self->SetupDesc(*created->GetMapNode());
        });
  }
  const std::shared_ptr<Map::MapConfig> config =
      maps && maps->mapManager ? maps->mapManager->config : std::shared_ptr<Map::MapConfig>();
  if (bgImg && config) bgImg->sprite = config->bgName;
  if (descPanel) {
    // Parked far to the left; SetupDesc slides it in to kDescriptionX.
    descPanel->SetAnchoredPosition({-1000, descPanel->AnchoredPosition().y});
    // Read before the size is zeroed, as ShowAnim opens the panel back to this width.
    panelWidth = descPanel->Size().x;
    descPanel->SetSizeDelta({0, 0});
  }
  // The map stays hidden until ShowAnim has uncovered the background.
  if (maps && maps->mapView) maps->mapView->HideMap();
  if (deployBtn) deployBtn->Setup([this] { Deploy(); });
  if (progressTxt) {
    // With two floors cleared out of eight layers this reads "2/8"; without a manager it reads
    // "0/0".
    progressTxt->SetText(std::to_string(maps ? maps->clearedStage : 0) + "/" +
                         std::to_string(config ? config->layers.size() : 0));
  }
  SetupRewardListUI();
}

// Rebuilds the floor rewards, then stretches the list to fill the view to the right of the
// progress panel and closes it behind its mask until ShowAnim opens it.
void Dungeon_Panel::SetupRewardListUI() {
  if (stageProgressRewardContainer) {
    for (const auto& child : stageProgressRewardContainer->Children()) child->Destroy();
  }
  Map::DungeonMapManager* maps = Maps();
  auto made = engine::Template::Find(dungeonRewardTemplate);
  const auto* map = maps && maps->mapManager ? maps->mapManager->CurrentMap.get() : nullptr;
  if (made && stageProgressRewardContainer && map && map->rewardDataDict) {
    for (const auto& [stage, rewards] : *map->rewardDataDict) {
      auto* item = made->Instantiate(stageProgressRewardContainer.Get())->GetComponent<DungeonRewardItem>();
      if (!item) continue;
      item->Setup(rewards, stage, nullptr);
      // With three floors cleared, the rewards of floors 1 to 3 show as claimed and floor 4 does
      // not.
      item->SetIsClaimed(maps->clearedStage >= stage);
    }
  }
  if (!progressPanelRect || !rewardScrollRect) return;
  engine::ui::RectTransform* viewRect = RectOf(ViewController::GetCurrentView());
  const float viewWidth = viewRect ? viewRect->Size().x : 0;
  // In a view 1920 wide, with the panel at x 100 and 400 wide, the list gets 1420 and the panel
  // grows to 1820. Run again it would get 0, as the panel already fills the space, so this belongs
  // to the one-time Setup.
  const float listWidth = viewWidth - progressPanelRect->AnchoredPosition().x - progressPanelRect->Size().x;
  if (auto* list = rewardScrollRect->GetNode()->GetComponent<engine::ui::ScrollArea>())
    list->SetHorizontalNormalizedPosition(0);
  rewardScrollRect->SetWidth(listWidth);
  progressPanelRect->SetWidth(progressPanelRect->Size().x + listWidth);
  if (auto* mask = progressPanelRect->GetNode()->GetComponent<engine::ui::RectMask>())
    mask->padding = {0, 0, progressPanelRect->Size().x, 0};
}

// Takes the highest unlocked point on the path, not the number of points. Rows count from 0, so an
// unlocked point at y 2 means three floors; without a map or an unlocked point the result is 0.
int Dungeon_Panel::ClearedFloors(const Map::Map* map) {
  int cleared = 0;
  if (!map) return cleared;
  for (const auto& point : map->path) {
    const auto* held = map->GetNode(point);
    if (held && held->isUnlocked) cleared = std::max(cleared, point.y + 1);
  }
  return cleared;
}

void Dungeon_Panel::SetupDesc(const Map::Node& node) {
  Map::DungeonMapManager* maps = Maps();
  const int cleared = maps ? maps->clearedStage : 0;
  if (dungeonName) dungeonName->SetText(Tr("Chapter/Chapter_" + dungeonID + "_Name"));
  // Names the floor to be played next: with two cleared, the term for floor 3.
  if (floorName) floorName->SetText(Tr("Menu/StageSelect_Floor" + std::to_string(cleared + 1) + "_text"));
  if (eventName) {
    eventName->SetText(Tr("Menu/StageSelect_Event_text") + " " +
                       Tr("Menu/StageSelect_EventType" + std::to_string(static_cast<int>(node.nodeType)) + "_text"));
  }
  for (engine::Node* parent : {enemyListContainer.Get(), stageRewardContainer.Get()}) {
    if (!parent) continue;
    for (const auto& child : parent->Children()) child->Destroy();
  }
  if (engine::ui::RectTransform* panel = descPanel.Get()) {
    // Selecting nodes quickly would otherwise leave several slides running on the same panel.
    engine::Tweens::Kill(panel);
    engine::Tweens::To(panel, panel->AnchoredPosition().x, kDescriptionX, 0.3f,
                       [panel](float x) { panel->SetAnchoredPosition({x, panel->AnchoredPosition().y}); });
  }
}

// Plays in two steps: the background is uncovered first, then the reward strip, the description
// and the map open together. Without a background mask the second step starts at once.
void Dungeon_Panel::ShowAnim(std::function<void()> finishCallback) {
  engine::Ref<Dungeon_Panel> self(this);
  auto rest = [self, finishCallback = std::move(finishCallback)] {
    if (!self) return;
    if (self->progressPanelRect) {
      if (auto* mask = self->progressPanelRect->GetNode()->GetComponent<engine::ui::RectMask>()) {
        engine::Tweens::To(mask, mask->padding.z, 0.f, 0.3f, [mask](float inset) { mask->padding = {0, 0, inset, 0}; });
      }
    }
    if (engine::ui::RectTransform* panel = self->descPanel.Get()) {
      const float width = self->panelWidth;
      engine::Tweens::To(panel, panel->Size().x, width, 0.3f, [panel](float w) { panel->SetSizeDelta({w, 0}); });
    }
    if (Map::DungeonMapManager* maps = self->Maps(); maps && maps->mapView) maps->mapView->ShowMapAnim();
    // Called when the second step starts, so the caller hides the other panels and frees input
    // while the strip and description are still opening.
    if (finishCallback) finishCallback();
  };
  engine::ui::RectMask* mask = bgMask.Get();
  if (!mask) {
    rest();
    return;
  }
  // The mask's present inset is where the wipe ends, so it must be read before it is overwritten.
  // Only the right inset moves, which uncovers the picture from left to right.
  const engine::Vector4 to = mask->padding;
  mask->padding = {0, 0, 2560, 0};
  engine::Tweens::To(mask, 2560.f, to.z, 0.4f, [mask, to](float inset) {
    mask->padding = {to.x, to.y, inset, to.w};
  })->OnComplete(rest);
}

void Dungeon_Panel::SelectNodeCallback(Map::MapNode* node, bool canAccess) {
  if (!canAccess) {
    DebugUtils::Log("That node is out of reach");
    return;
  }
  if (selectingNode) selectingNode->UnSelectAnim();
  // Only a battle node becomes the selection and changes the description; EnterNodeCallback later
  // reads the stage from that selection.
  if (!node || !node->GetMapNode() || !IsBattleNode(static_cast<int>(node->GetMapNode()->nodeType))) return;
  selectingNode = engine::Ref<Map::MapNode>(node);
  node->ShowSelectAnim();
  SetupDesc(*node->GetMapNode());
}

// Sends the player's marker to the selected node. The battle itself is asked for in
// EnterNodeCallback, once the map reports that a node was entered.
void Dungeon_Panel::Deploy() {
  PlayInterfaceSound("Confirm");
  // Disabled first, so a second press cannot send the marker again while it is moving.
  if (deployBtn) deployBtn->interactable = false;
  Map::DungeonMapManager* maps = Maps();
  if (!maps) return;
  if (maps->mapView) maps->mapView->ToogleCollider(false);
  if (maps->mapPlayerTracker && selectingNode) maps->mapPlayerTracker->SendPlayerToNode(selectingNode.Get());
}

// Gives the node's level to each wave team whose own level reads as 0. With node level 12, waves
// at 0 and 20 become 12 and 20. The reply is changed in place, and parts of another shape are
// passed over.
void Dungeon_Panel::FillWaveLevels(engine::Json& reply, int nodeLevel) {
  if (!reply.is_object() || !reply.contains("battle")) return;
  engine::Json& battle = reply["battle"];
  if (!battle.is_object() || !battle.contains("waves") || !battle["waves"].is_array()) return;
  for (engine::Json& wave : battle["waves"]) {
    if (!wave.is_object() || !wave.contains("team") || !wave["team"].is_object()) continue;
    engine::Json& team = wave["team"];
    if (Number(Member(team, "level")) == 0) team["level"] = nodeLevel;
  }
}

// Asks the server for the stage of the selected node and opens the battle with its reply. The
// entered node only has to be a battle node; the stage id and level come from the selection.
void Dungeon_Panel::EnterNodeCallback(Map::MapNode* node) {
  if (!node || !node->GetMapNode() || !IsBattleNode(static_cast<int>(node->GetMapNode()->nodeType))) return;
  if (!selectingNode || !selectingNode->GetMapNode()) return;
  if (!AWSLambdaManager::instance) return;
  // Copied before the request, as the selection may have changed by the time the reply comes.
  const int level = selectingNode->GetMapNode()->level;
  engine::Ref<Dungeon_Panel> self(this);
  AWSLambdaManager::instance->EnterDungeonStage(
      selectingNode->GetMapNode()->stageID, [self, level](bool success, const JsonNode& reply) {
        if (!success || !self) return;
        // The reply is const, so the levels are filled into a copy, which is also kept as
        // lastBattleReply.
        engine::Json battle = reply.value;
        FillWaveLevels(battle, level);
        self->lastBattleReply = battle;
        // Holds the battle by value, because the loading layer may call it after this callback has
        // returned.
        auto open = [battle] { ViewController::Show(ViewIdentifier::GamePlay_View, battle, true, true); };
        if (LoadingLayer::instance)
          LoadingLayer::instance->ShowFullLoading(open);
        else
          open();
      });
}

void Dungeon_Panel::OnDisable() {
  // ShowAnim takes its end value from this padding; a wipe cut off half way would otherwise leave
  // its inset as the next target.
  if (bgMask) bgMask->padding = {0, 0, 0, 0};
  if (progressPanelRect) {
    // The strip and the description are closed again, so the next ShowAnim has something to open.
    if (auto* mask = progressPanelRect->GetNode()->GetComponent<engine::ui::RectMask>())
      mask->padding = {0, 0, progressPanelRect->Size().x, 0};
  }
  if (descPanel) descPanel->SetSizeDelta({0, 0});
  if (Map::DungeonMapManager* maps = Maps(); maps && maps->mapView) maps->mapView->HideMap();
}

// ---- Dungeon screen --------------------------------------------------------------------------------------------

Map::DungeonMapManager* Dungeon_View::Maps() const {
  return dungeonMapManager.Get();
}

// Reads the map already held by the manager and builds none itself. The battle button shows only
// when a path has been started and its current stop is not yet unlocked.
void Dungeon_View::Setup(ViewData obj) {
  View::Setup(std::move(obj));
  Map::DungeonMapManager* maps = Maps();
  const auto* map = maps && maps->mapManager ? maps->mapManager->CurrentMap.get() : nullptr;
  const Map::Node* current = map && maps->mapView ? maps->mapView->GetCurrentNode() : nullptr;
  if (!map || map->path.empty() || (current && current->isUnlocked)) {
    HideBattleBtn();
  } else {
    ShowBattleBtn();
  }
  if (progressTxt) {
    const auto& config = maps && maps->mapManager ? maps->mapManager->config : nullptr;
    progressTxt->SetText(std::to_string(maps ? maps->clearedStage : 0) + "/" +
                         std::to_string(config ? config->layers.size() : 0));
  }
  if (backButton) backButton->Setup([this] { BackButtonClick(); });
  SetupRewardListUI();
}

void Dungeon_View::Show(Action onComplete) {
  View::Show(std::move(onComplete));
  if (LoadingLayer::instance) LoadingLayer::instance->SetProgressEnd([] {}, 0.2f, false);
}

void Dungeon_View::ShowBattleBtn() {
  if (startBattleBtn) {
    startBattleBtn->Setup([this] {
      PlayInterfaceSound("Confirm");
      // The current stop is read; what a start from here should do is not settled.
      Map::DungeonMapManager* maps = Maps();
      if (maps && maps->mapView) static_cast<void>(maps->mapView->GetCurrentNode());
    });
  }
  if (startBattleGrp) startBattleGrp->SetActive(true);
}

void Dungeon_View::HideBattleBtn() {
  if (startBattleGrp) startBattleGrp->SetActive(false);
}

void Dungeon_View::SetupRewardListUI() {
  if (!rewardListContainer) return;
  // The old items go before the checks below, so a missing map or template leaves an empty list
  // instead of stale rewards.
  for (const auto& child : rewardListContainer->Children()) child->Destroy();
  Map::DungeonMapManager* maps = Maps();
  auto made = engine::Template::Find(dungeonRewardTemplate);
  const auto* map = maps && maps->mapManager ? maps->mapManager->CurrentMap.get() : nullptr;
  if (!made || !map || !map->rewardDataDict) return;
  for (const auto& [stage, rewards] : *map->rewardDataDict) {
    auto* item = made->Instantiate(rewardListContainer.Get())->GetComponent<DungeonRewardItem>();
    if (!item) continue;
    item->Setup(rewards, stage, nullptr);
    item->SetIsClaimed(maps->clearedStage >= stage);
  }
}

// Shares the panel's rule for what counts as a battle node; entering another kind leaves the
// button as it is.
void Dungeon_View::EnterNodeCallback(Map::MapNode* node) {
  if (node && node->GetMapNode() && Dungeon_Panel::IsBattleNode(static_cast<int>(node->GetMapNode()->nodeType)))
    ShowBattleBtn();
}

void Dungeon_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  LeaveBehindSwitchPage([] { ViewController::Show(ViewIdentifier::Mode_View, {}, true, true); });
}

// The services are placed before the view is made, since its dispatch and dungeon modes read the
// profile from them. Empty data makes Setup choose mode 0.
VIEW_SAMPLE(StageSelect_View, ViewIdentifier::StageSelect_View, [] {
  FirstGenerationServices::Place();
  return ViewData();
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ModeBtnObj)
DEFINE_DESCRIPTION(legacy::Dungeon_Panel)
DEFINE_DESCRIPTION(legacy::StageSelect_View)
DEFINE_DESCRIPTION(legacy::Dungeon_View)
