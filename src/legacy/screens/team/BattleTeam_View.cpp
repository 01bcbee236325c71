/*
 * Lets the player fill the team places from a carousel of characters, swap the places and start a
 * battle or dungeon with them. Setup reads the mode and stage, prepares the carousel and places,
 * and then runs Fill, which waits for the profile, builds one entry per character and puts the
 * earlier team in place. A tap on a cell goes through SelectCell, which asks the view for a free
 * place and has it draw or remove the figure. Entries are shared pointers held by view, carousel
 * and places alike, so an order written once is seen everywhere, and identity is compared by
 * pointer. The start methods read the places, not the carousel.
 */
#include "legacy/screens/team/BattleTeam_View.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "app/saves/DeviceSaves.h"
#include "app/services/Timing.h"
#include "core/character/CharacterData.h"
#include "core/story/OlderDialogueRecords.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/model/ProfileCharacters.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/PageSwitch.h"
#include "legacy/screens/dispatch/DispatchSlots.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/input/EventSystem.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/Common.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/ScreenArt.h"
#include "screens/tutorial/TutorialStepData.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

constexpr float kFigureScale = 0.85f;
constexpr float kSelectSeconds = 0.35f;
// A cell whose group alpha is below this counts as dimmed: a tap brings it to the middle instead
// of choosing it.
constexpr float kShownAlpha = 0.95f;
constexpr const char* kTutorialStage = "Tutorial_02";
constexpr const char* kPlayerTeam = "1";
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// The stage-select view's dungeon mode.
constexpr int kDungeonMode = 1;

// Gives null when another kind of screen is current, so callers have to check the result.
BattleTeam_View* CurrentTeamView() {
  return dynamic_cast<BattleTeam_View*>(ViewController::GetCurrentView());
}

// The force colour's team bar picture of the older asset manager.
std::string ForceColourImage(const Data::CharacterData& character) {
  return GameAssetManager::instance
             ? GameAssetManager::instance->forceColorData().BattleTeamColorImage(character.ForceColor())
             : std::string();
}

std::string MissionIcon(int number) {
  return "CharMissionIcon/CharMissionIcon_" + std::to_string(number);
}

std::string FigureAddress(int number) {
  return "CharSpine_H" + std::to_string(number);
}

// Dereferences the character at once, so callers must pass one that is not null; Fill tests both
// profile characters and guests before calling.
BattleTeamRecord MakeEntry(const std::shared_ptr<Data::CharacterData>& character, std::string unitName) {
  return std::make_shared<BattleTeamItemData>(character, MissionIcon(character->characterNumID),
                                              ForceColourImage(*character), std::move(unitName));
}

// The team tutorial's image frame.
void OpenTeamImageFrame() {
  ImageFrameData frame;
  frame.imageFrameTitleKey = "Tutorial/Tut_ImageFrame_9";
  frame.imageFrameDescKey = "Tutorial/Tut_ImageFrame_9_desc";
  frame.imageFrameImageKey = "Tutorial/UItutorial_Team";
  // The frames travel as one element, itself a typed list, inside the list of any values. A reader
  // using any_cast has to ask for exactly that vector type.
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::ImageFrame_View,
                                                  std::vector<std::any>{std::vector<ImageFrameData>{frame}}));
}

// The story popup (view 15), then, on the tutorial stage, the image frame once the popup is dismissed; a popup
// that does not open counts as dismissed at once.
engine::Task<void> PlayStoryThenFrame(std::vector<std::any> lines, bool tutorial) {
  // The lines are a by-value parameter and therefore live in the coroutine's own frame, so they
  // stay valid while it is suspended, even after the caller has returned.
  engine::Ref<View> popup = co_await ViewController::ShowPopupView(ViewIdentifier::Dialogue_Panel, std::move(lines));
  if (!tutorial) co_return;
  if (!popup) {
    OpenTeamImageFrame();
    co_return;
  }
  // A handler already on the popup is kept and runs first; plain assignment would drop it.
  std::function<void()> previous = popup->afterDismissCallback;
  popup->afterDismissCallback = [previous] {
    if (previous) previous();
    OpenTeamImageFrame();
  };
}

void OpenStageSelectDungeon() {
  ViewController::Show(ViewIdentifier::StageSelect_View, kDungeonMode, true, true);
}

}  // namespace

// Turns a zero-based order into the ordinal on the label, so order 0 reads 1ST and order 3 reads
// 4TH, with the suffix in a smaller size. Anything outside 0 to 3, such as the -1 of an unplaced
// character, gives an empty text.
std::string GetOrderString(int order) {
  switch (order) {
    case 0:
      return "1<size=34>ST</size>";
    case 1:
      return "2<size=34>ND</size>";
    case 2:
      return "3<size=34>RD</size>";
    case 3:
      return "4<size=34>TH</size>";
    default:
      return {};
  }
}

// ---- Positions ---------------------------------------------------------------------------------------------------

// The screen that set the position up; a screen opened over another main view (as a static view) is not the
// current main view, and its positions still answer taps.
BattleTeam_View* BattleTeamPreviewPosition::View() const {
  if (_view) return _view.Get();
  if (auto* parent = GetNode()->GetComponentInParent<BattleTeam_View>()) return parent;
  return CurrentTeamView();
}

void BattleTeamPreviewPosition::Awake() {
  // The rectangle is looked up once here. Where the icon has none, the reference stays empty and
  // SetState moves the icon by its local position instead.
  if (swapIcon)
    swapIconRT = engine::Ref<engine::ui::RectTransform>(swapIcon->GetComponent<engine::ui::RectTransform>());
  if (button) button->clicked.Add(this, [this] { ButtonOnClick(); });
}

// The first tap selects a place, which highlights the others; the second decides. With places 0 to
// 3, tapping 1 makes it Selecting and 0, 2 and 3 Highlight. Tapping 3 then swaps 1 and 3, while
// tapping 1 again cancels. Without a screen to report to, the state is left alone.
void BattleTeamPreviewPosition::ButtonOnClick() {
  BattleTeam_View* view = View();
  if (!view) return;
  switch (state_) {
    case State::Idle:
      // Set before the view is told, because SetCurPreviewPos changes only the other places.
      SetState(State::Selecting);
      view->SetCurPreviewPos(this);
      break;
    case State::Highlight:
      view->SwapPreviewPos(this);
      SetState(State::Idle);
      break;
    case State::Selecting:
      view->ResetAllPreviewPosState();
      break;
  }
}

// Changes this place alone: its stored state, token picture, swap mark and animation. Keeping the
// places consistent with each other is the view's part.
void BattleTeamPreviewPosition::SetState(State value) {
  state_ = value;
  const auto showSwap = [this](bool shown) {
    if (swapIcon) swapIcon->SetActive(shown);
  };
  switch (value) {
    case State::Idle:
      if (token) token->sprite = idleSprite;
      showSwap(false);
      break;
    case State::Selecting:
      if (token) token->sprite = selectingSprite;
      showSwap(false);
      if (animator) animator->Play("BattleTeamPositionPreviewChosen", -1, 0);
      break;
    case State::Highlight:
      if (token) token->sprite = highlightSprite;
      if (swapIcon) {
        // Places within the position, from its bottom edge, where the figure root and the swap mark are anchored.
        engine::Vector2 at{0, 80};
        if (engine::SkeletonGraphic* graphic = figure_.Get(); graphic && figureRoot) {
          auto* own = graphic->GetNode()->GetComponent<engine::ui::RectTransform>();
          auto* root = figureRoot->GetComponent<engine::ui::RectTransform>();
          const engine::Vector2 ownAt = own ? own->AnchoredPosition() : engine::Vector2{0, 0};
          const engine::Vector2 rootAt = root ? root->AnchoredPosition() : engine::Vector2{0, 0};
          const float half = own ? own->Size().y / 2 : 0;
          // The middle of the figure, scaled as the figure is drawn. With the figure at (0, 0),
          // its root at (0, 20) and a height of 200, the mark stands at y = (0 + 100 + 20) × 0.85
          // = 102. An empty place keeps the fixed point above.
          at = {(ownAt.x + rootAt.x) * kFigureScale, (ownAt.y + half + rootAt.y) * kFigureScale};
        }
        if (engine::ui::RectTransform* rect = swapIconRT.Get()) {
          rect->SetAnchoredPosition(at);
        } else {
          swapIcon->localPosition = {at.x, at.y, 0};
        }
      }
      showSwap(true);
      if (animator) animator->Play("BattleTeamPositionPreviewChosen", -1, 0);
      break;
  }
}

// ---- Carousel ----------------------------------------------------------------------------------------------------

void BattleTeamScrollView::Initialize() {
  // Setup calls this each time it runs; without the guard, a second call would attach the handlers
  // again and each move would be handled twice.
  if (initialized_) return;
  initialized_ = true;
  Context<BattleTeamScrollViewContext>().OnCellClicked = [this](int index, BattleTeamScrollViewCell* cell) {
    SelectCell(index, cell);
  };
  // Taken before listening starts, so the first move is compared with the real position and not
  // with a default.
  lastPosition_ = Position();
  positionChanged.Add(this, [this](float position) { UpdatePosition(position); });
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
  _view = engine::Ref<BattleTeam_View>(GetNode()->GetComponentInParent<BattleTeam_View>());
  if (!_view) _view = engine::Ref<BattleTeam_View>(CurrentTeamView());
}

void BattleTeamScrollView::UpdateData(std::vector<BattleTeamRecord> items) {
  SetItems(std::move(items));
}

void BattleTeamScrollView::UpdateSelection(int index) {
  auto& context = Context<BattleTeamScrollViewContext>();
  // SelectCell calls this directly and then starts a scroll, so the same index may be reported
  // again through selectionChanged. The early return keeps the refresh and the callback to one run
  // per change.
  if (index == context.SelectedIndex) return;
  // Stored before the refresh and the callback, so code run by either already sees the new index.
  context.SelectedIndex = index;
  RefreshCells();
  if (onSelectionChanged) onSelectionChanged(index);
}

void BattleTeamScrollView::UpdatePosition(float position) {
  const float old = lastPosition_;
  lastPosition_ = position;
  // Plays one sound on reaching a whole position from either side. Going up from 1.8 to 2.1 the
  // floor changes from 1 to 2; going down from 2.1 to 1.9 the ceiling changes from 3 to 2. Moving
  // off position 2 is silent both ways, and a jump over several positions in one update still
  // sounds once.
  const bool crossed =
      position >= old ? std::floor(position) != std::floor(old) : std::ceil(position) != std::ceil(old);
  if (crossed) PlayInterfaceSound("Scroll");
}

std::vector<BattleTeamScrollViewCell*> BattleTeamScrollView::Cells() const {
  std::vector<BattleTeamScrollViewCell*> cells;
  for (engine::ui::RecycledCell* cell : VisibleCells()) {
    if (auto* typed = dynamic_cast<BattleTeamScrollViewCell*>(cell)) cells.push_back(typed);
  }
  return cells;
}

// Toggles the tapped character in or out of the team. The cell's label and entry, the view's
// figure and count, and the animator flag change together, so each early return comes before the
// first of these changes.
void BattleTeamScrollView::SelectCell(int index, BattleTeamScrollViewCell* cell) {
  if (!cell) return;
  // A dimmed cell is only brought to the middle.
  if (cell->_cellCanvasGroup && cell->_cellCanvasGroup->alpha < kShownAlpha) {
    if (index >= 0 && index < ItemCount() && index != Context<BattleTeamScrollViewContext>().SelectedIndex) {
      UpdateSelection(index);
      ScrollTo(index, kSelectSeconds, engine::Ease::OutCubic);
    }
    return;
  }
  engine::Animator* animator = cell->_animator.Get();
  if (!animator) return;
  // Layer 1 carries the choice look and layer 0 the place on the strip. Only the two resting
  // states accept a tap, so a second tap while the look is still changing is ignored and cannot
  // count the character twice.
  const std::string state = animator->CurrentState(1).name;
  if (state == "DisableIdle" || (state != "ReadyIdle" && state != "ChosenIdle")) return;
  // UpdateContent leaves the animator stopped at speed 0, so it has to run again for the change of
  // look to play.
  animator->speed = 1;
  const BattleTeamRecord entry = cell->battleTeamItemData();
  std::vector<BattleTeamScrollViewCell*> same;
  for (BattleTeamScrollViewCell* other : Cells()) {
    // Several visible cells can show the same entry; they are found by comparing the shared
    // pointers, not the characters.
    if (other != cell && other->battleTeamItemData() == entry) same.push_back(other);
  }
  BattleTeam_View* view = _view ? _view.Get() : CurrentTeamView();
  if (!view) return;
  int change = 0;
  if (animator->GetBool("select")) {
    // The entry still holds its old order at this point, and UpdateOrder needs it to find the
    // figure to remove.
    cell->UpdateOrder(-1, true);
    change = -1;
  } else {
    const int order = view->GetNextOrder();
    // With all places taken the tap ends here, before the count or the flag has changed.
    if (order == -1) return;
    cell->UpdateOrder(order, true);
    // The other cells update their labels only. Asking for the preview again would add a second
    // figure to the same place.
    for (BattleTeamScrollViewCell* other : same) other->UpdateOrder(order, false);
    change = 1;
  }
  view->UpdateCurCount(change);
  // The cell's state follows its "select" through its animator's transitions.
  animator->SetBool("select", !animator->GetBool("select"));
  for (BattleTeamScrollViewCell* other : same) {
    if (!other->_animator) continue;
    other->_animator->speed = 1;
    other->_animator->SetBool("select", !other->_animator->GetBool("select"));
  }
}

// The cell nearest the middle of the strip is drawn on top.
void BattleTeamScrollView::LateUpdate() {
  // The base class goes first, so the sorting below works with the positions of this frame.
  Carousel::LateUpdate();
  std::vector<BattleTeamScrollViewCell*> cells = Cells();
  auto timeOf = [](BattleTeamScrollViewCell* cell) { return cell->currentPosition; };
  // Sorts by distance from the middle, 0.5, and puts the larger position first on a tie. Positions
  // 0.25, 0.5 and 0.75 become 0.5, 0.75, 0.25; with three children they get sibling indexes 2, 1
  // and 0.
  std::stable_sort(cells.begin(), cells.end(), [&](BattleTeamScrollViewCell* a, BattleTeamScrollViewCell* b) {
    const float da = std::fabs(timeOf(a) - 0.5f), db = std::fabs(timeOf(b) - 0.5f);
    if (da != db) return da < db;
    return timeOf(a) > timeOf(b);
  });
  const int count = static_cast<int>(GetNode()->Children().size());
  for (size_t k = 0; k < cells.size(); ++k) {
    cells[k]->GetNode()->SetSiblingIndex(count - 1 - static_cast<int>(k));
    // A cell's animator runs while its look changes; its place on the strip is held all the same.
    cells[k]->UpdatePosition(cells[k]->currentPosition);
  }
}

void BattleTeamScrollView::OnDestroy() {
  // The handlers capture this object, so they are dropped before the base class tears the carousel
  // down.
  positionChanged.Clear();
  selectionChanged.Clear();
  Carousel::OnDestroy();
}

void BattleTeamScrollViewCell::Initialize() {
  _view = engine::Ref<BattleTeam_View>(GetNode()->GetComponentInParent<BattleTeam_View>());
  if (!_view) _view = engine::Ref<BattleTeam_View>(CurrentTeamView());
  if (_button)
    _button->clicked.Add(this, [this] {
      // The index is read at the moment of the click and not when the handler is attached, because
      // a recycled cell shows different items over time.
      auto& context = Context<BattleTeamScrollViewContext>();
      if (context.OnCellClicked) context.OnCellClicked(Index(), this);
    });
}

void BattleTeamScrollViewCell::OnEnable() {
  RecycledCell::OnEnable();
  // UpdatePosition only stores the value while the animator is inactive, so the stored place is
  // applied again once the cell is enabled.
  UpdatePosition(currentPosition);
}

void BattleTeamScrollViewCell::UpdateContent(int index) {
  auto* view = View();
  // An index outside the list leaves the cell as it was.
  if (!view || index < 0 || index >= view->ItemCount()) return;
  item_ = Item<BattleTeamRecord>();
  if (!item_ || !item_->charData) return;
  if (_unitImg) _unitImg->sprite = item_->unitImg;
  if (_unitColor) _unitColor->sprite = item_->colorImg;
  const auto showOrder = [this](bool shown) {
    if (_orderLabel) _orderLabel->GetNode()->SetActive(shown);
  };
  // Disabled outranks placed: an entry with order 2 that is also disabled takes the second branch
  // and shows no label.
  if (item_->order >= 0 && item_->order <= 3 && !item_->disable) {
    if (_animator) {
      // The flag is set along with the state because SelectCell reads the flag, not the look, to
      // decide between adding and removing.
      _animator->SetBool("select", true);
      _animator->Play("ChosenIdle", 1, 0);
    }
    showOrder(true);
    if (_orderLabel) _orderLabel->SetText(GetOrderString(item_->order));
  } else if (item_->disable) {
    if (_animator) _animator->Play("DisableIdle", 1, 0);
    showOrder(false);
  } else {
    if (_animator) {
      _animator->SetBool("select", false);
      _animator->Play("ReadyIdle", 1, 0);
    }
    showOrder(false);
  }
  // Holds the look just chosen; SelectCell sets the speed back to 1 when a tap has to animate.
  if (_animator) _animator->speed = 0;
  if (_name) _name->SetText(item_->charData->characterName());
  if (_unitImg) _unitImg->color = item_->disable ? kGrey : kWhite;
}

// Writes the order into the shared entry and, when asked, has the view follow. With updatePreview
// false only the label and the entry change, which suits duplicate cells and swaps, where the
// figure is already handled.
void BattleTeamScrollViewCell::UpdateOrder(int order, bool updatePreview) {
  if (!item_) return;
  BattleTeam_View* view = _view ? _view.Get() : CurrentTeamView();
  if (order >= 0 && order <= 3) {
    if (_orderLabel) {
      _orderLabel->GetNode()->SetActive(true);
      _orderLabel->SetText(GetOrderString(order));
    }
    if (updatePreview && view) view->UpdatePreview(order, item_);
  } else if (updatePreview && view) {
    // Must run before the assignment below. For an entry in place 2 and a new order of -1, this
    // clears place 2; after the assignment the old place would be lost.
    view->RemovePreview(item_->order);
  }
  item_->order = order;
}

void BattleTeamScrollViewCell::UpdatePosition(float position) {
  // Stored even when the animator cannot run, so that OnEnable and LateUpdate have the latest
  // value to apply.
  currentPosition = position;
  if (_animator && _animator->IsActiveAndEnabled()) {
    _animator->Play("scroll", 0, position);
    const float speed = _animator->speed;
    // The strip position serves as the time within the scroll animation. Advancing by zero at
    // speed 0 applies that pose without letting time pass, and restoring the speed lets a change
    // of look on the other layer carry on.
    _animator->speed = 0;
    _animator->Advance(0);
    _animator->speed = speed;
  }
}

// ---- The view ----------------------------------------------------------------------------------------------------

void BattleTeam_View::Setup(ViewData obj) {
  // Elements are recognised by their exact type, so their order in the list is free. Data of
  // another shape, or a list lacking a mode or stage, leaves the corresponding field as it was.
  if (const auto* list = std::any_cast<std::vector<std::any>>(&obj)) {
    for (const std::any& element : *list) {
      if (const auto* value = std::any_cast<BattleTeamViewMode>(&element)) mode_ = *value;
      if (const auto* stage = std::any_cast<std::shared_ptr<StageData>>(&element)) stageData_ = *stage;
      if (const auto* stage = std::any_cast<StageData*>(&element); stage && *stage)
        stageData_ = std::shared_ptr<StageData>(*stage, [](StageData*) {});
    }
  }
  // Fill adds to this count, so it has to start from zero when the screen is set up again.
  curUnitCount_ = 0;
  UpdateCurCount(0);
  if (battleTeamScrollView) {
    // Comes before Fill, which hands the carousel its items, so cell clicks and position changes
    // are already connected when the items arrive.
    battleTeamScrollView->Initialize();
    battleTeamScrollView->OnSelectionChanged([this](int index) { OnSelectionChanged(index); });
  }
  for (size_t i = 0; i < previewPositions.size(); ++i) {
    const auto& position = previewPositions[i];
    if (!position) continue;
    // The positions are listed in their order, 0 to 3.
    position->order = static_cast<int>(i);
    // Gives each place a direct link to its screen, so its taps do not depend on which main view
    // is current.
    position->_view = engine::Ref<BattleTeam_View>(this);
    position->SetState(BattleTeamPreviewPosition::State::Idle);
  }
  if (blockingImg) blockingImg->SetActive(false);
  if (startBattleBtn) {
    startBattleBtn->Setup([this] {
      PlayInterfaceSound("Confirm");
      if (mode_ == BattleTeamViewMode::Dungeon) {
        StartDungeon();
      } else {
        StartBattle();
      }
    });
  }
  if (backButton) backButton->Setup([this] { BackButtonClick(); });
  UpdateCurCount(0);
  // The stage and mode were copied out above, so the data can be moved on only now.
  View::Setup(std::move(obj));
  // If the profile is not ready yet, Setup returns with an empty team and a disabled start button,
  // and the entries follow later.
  static_cast<void>(Fill());
}

// The entries once the first-generation profile is read (at once when it already is).
engine::Task<void> BattleTeam_View::Fill() {
  co_await FirstGenerationServices::Ready();
  entries_.clear();
  PlayerProfile* profile = FirstGenerationServices::Profile();
  if (profile) {
    int index = 0;
    for (const auto& [id, character] : profile->characterDict()) {
      if (character) entries_.push_back(MakeEntry(character, std::to_string(index)));
      // Advances for empty slots too, so the name follows the place in the dictionary: if the
      // second of three characters is missing, the names are 0 and 2.
      ++index;
    }
  }
  // Finds the player's own entry by character number and gives null when the player does not have
  // that character, so a saved team may name one that is then left out.
  const auto entryOf = [this](int number) -> BattleTeamRecord {
    for (const auto& entry : entries_) {
      if (entry->charData->characterNumID == number) return entry;
    }
    return nullptr;
  };
  if (mode_ == BattleTeamViewMode::Battle && stageData_ && !stageData_->teamsDict.empty()) {
    // Only the first team listed by the stage is used. Its members are either guests that the
    // stage brings along or numbers that refer to the player's own characters.
    for (const auto& [position, teamChar] : stageData_->teamsDict.begin()->second) {
      if (const auto* guest = stageData_->characterDict.Find(teamChar.characterId); guest && *guest) {
        BattleTeamRecord entry = MakeEntry(*guest, "");
        UpdatePreview(position, entry);
        // A guest's place cannot be tapped, so the player can neither pick it up nor choose it as
        // the target of a swap.
        if (BattleTeamPreviewPosition* held = PositionOf(position); held && held->button)
          held->button->interactable = false;
        // Guests never enter entries_, so the common loop at the end does not count them and it is
        // done here.
        UpdateCurCount(1);
        // The player's own copy of a guest leaves the carousel, so the same character cannot be
        // placed twice.
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [&](const BattleTeamRecord& own) {
                                        return own->charData->characterNumID == (*guest)->characterNumID;
                                      }),
                       entries_.end());
      } else if (BattleTeamRecord own = entryOf(teamChar.characterId)) {
        own->order = position;
      }
    }
  } else if (mode_ == BattleTeamViewMode::Battle) {
    if (profile) {
      if (const auto* team = profile->teamsDict.Find(kPlayerTeam)) {
        for (const auto& [position, teamChar] : *team) {
          if (BattleTeamRecord own = entryOf(teamChar.characterId)) own->order = position;
        }
      }
    }
  } else if (profile) {
    for (const auto& [position, teamChar] : profile->dungeonTeamDict) {
      if (BattleTeamRecord own = entryOf(teamChar.characterId)) own->order = position;
    }
  }
  // Draws and counts the player's own characters that were given an order above. A saved team in
  // places 0 and 2 gives a count of 2, and the next tap fills place 1.
  for (const auto& entry : entries_) {
    if (entry->order >= 0 && entry->order <= 3) {
      UpdatePreview(entry->order, entry);
      UpdateCurCount(1);
    }
  }
  // Handed over after the orders are set, so the cells show the right labels from their first
  // drawing.
  if (battleTeamScrollView) battleTeamScrollView->UpdateData(entries_);
  if (mode_ == BattleTeamViewMode::Battle) PlayTeamSetStory();
}

// The stage's team-set story plays in the dialogue popup (view 15), which opens nothing here, so the screen goes
// on as if it had been dismissed; on the tutorial stage the team tutorial's image frame follows.
void BattleTeam_View::PlayTeamSetStory() {
  // No stage, no story path, an unreadable file or text that does not parse each end the method
  // quietly, and the team screen carries on without a story.
  if (!stageData_ || stageData_->teamSetStory.empty()) return;
  const auto text = engine::Assets::Main().Read(stageData_->teamSetStory);
  if (!text) return;
  DialogueDataScripableObj story;
  try {
    engine::ReadJson(story, *text);
  } catch (const std::exception&) {
    return;
  }
  const bool tutorial = stageData_->id() == kTutorialStage;
  // On the tutorial stage the strip cannot be dragged; this is set before the popup is requested.
  if (tutorial && battleTeamScrollView) battleTeamScrollView->draggable = false;
  static_cast<void>(
      PlayStoryThenFrame(std::vector<std::any>{story.dialogueData, false, story.storySummaryText}, tutorial));
}

void BattleTeam_View::Show(Action onComplete) {
  View::Show(std::move(onComplete));
  if (LoadingLayer::instance) LoadingLayer::instance->SetProgressEnd({}, 0.2f, false);
}

void BattleTeam_View::Dismiss(Action onComplete, int32_t nextViewID) {
  View::Dismiss(std::move(onComplete), nextViewID);
}

void BattleTeam_View::BackButtonClick() {
  // On the tutorial stage in battle mode the button does nothing, not even a sound, so the player
  // cannot leave this way.
  if (mode_ == BattleTeamViewMode::Battle && stageData_ && stageData_->id() == kTutorialStage) return;
  PlayInterfaceSound("Back");
  const BattleTeamViewMode mode = mode_;
  // Captures a copy of the mode and not the screen itself, so the step does not depend on the
  // screen still existing when it runs.
  LeaveBehindSwitchPage([mode] {
    if (mode == BattleTeamViewMode::Dungeon) {
      OpenStageSelectDungeon();
      return;
    }
    // Returns to the previous screen with the data it was opened with; when there is none, the
    // lobby is shown.
    const ViewIdentifier last = ViewController::GetLastViewId();
    if (last.id != ViewIdentifier::NULL_VIEW) {
      ViewController::Show(last, ViewController::GetLastViewObj(), true, true);
    } else {
      ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true);
    }
  });
}

// Takes a change, not a total: 1 for a placed character, -1 for a removed one and 0 to redraw. At
// zero the number turns red and the start button is disabled.
void BattleTeam_View::UpdateCurCount(int val) {
  curUnitCount_ += val;
  if (curUnitCountText) {
    curUnitCountText->SetText(std::to_string(curUnitCount_));
    curUnitCountText->color = curUnitCount_ != 0 ? kWhite : kRed;
  }
  if (startBattleBtn) startBattleBtn->interactable = curUnitCount_ > 0;
}

BattleTeamPreviewPosition* BattleTeam_View::PositionOf(int order) const {
  for (const auto& position : previewPositions) {
    if (position && position->order == order) return position.Get();
  }
  return nullptr;
}

// Puts an entry and its figure into a place. The place should be empty beforehand, since this adds
// a figure and does not remove an earlier one.
void BattleTeam_View::UpdatePreview(int order, const BattleTeamRecord& unitData) {
  BattleTeamPreviewPosition* position = PositionOf(order);
  if (!position || !unitData) return;
  // Stored before the picture is loaded, so the place counts as taken even when the skeleton
  // cannot be loaded; GetNextOrder looks at the entry, not the figure.
  position->unitData_ = unitData;
  const std::string address = FigureAddress(unitData->charData->characterNumID);
  if (!position->figureRoot || address.empty()) return;
  auto skeleton = engine::LoadSkeletonAsset(address);
  if (!skeleton) return;
  engine::Node* node = position->figureRoot->AddChild("Figure");
  auto* rect = node->AddComponent<engine::ui::RectTransform>();
  // The figure's rectangle is its body, from the feet: the swap mark stands on the middle of it.
  if (const auto body = skeleton->CharacterSize(); body && body->Size().x > 0 && body->Size().y > 0) {
    rect->SetSizeDelta(body->Size());
    // Puts the pivot on the skeleton's origin. A body starting at (-50, -10) with size (100, 200)
    // gets the pivot (0.5, 0.05). The size test above also keeps these divisions from dividing by
    // zero.
    rect->SetPivot({-body->min.x / body->Size().x, -body->min.y / body->Size().y});
  }
  auto* graphic = node->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonData(skeleton);
  graphic->ClearTracks();
  graphic->SetToSetupPose();
  if (graphic->HasAnimation("idle")) graphic->SetAnimation("idle", true);
  node->localScale = {kFigureScale, kFigureScale, kFigureScale};
  // The figure takes no pointer hits, so a tap on it can reach the button of its place.
  graphic->raycastTarget = false;
  position->figure_ = engine::Ref<engine::SkeletonGraphic>(graphic);
}

void BattleTeam_View::RemovePreview(int order) {
  BattleTeamPreviewPosition* position = PositionOf(order);
  if (!position) return;
  if (position->figure_) position->figure_->GetNode()->Destroy();
  position->figure_ = nullptr;
  // Clearing the entry is what frees the place: GetNextOrder offers any place without one.
  position->unitData_ = nullptr;
}

// Gives the lowest free place, or -1 when all are taken: with 0 and 2 occupied it returns 1. The
// list index can serve as the order because Setup numbers the places by index.
int BattleTeam_View::GetNextOrder() const {
  for (size_t i = 0; i < previewPositions.size(); ++i) {
    if (previewPositions[i] && !previewPositions[i]->unitData_) return static_cast<int>(i);
  }
  return -1;
}

void BattleTeam_View::SetCurPreviewPos(BattleTeamPreviewPosition* pos) {
  curSelectingPos_ = engine::Ref<BattleTeamPreviewPosition>(pos);
  for (const auto& position : previewPositions) {
    if (position && position.Get() != pos) position->SetState(BattleTeamPreviewPosition::State::Highlight);
  }
  // The blocker is shown only while a place is selected, and Update watches it for the cancelling
  // tap.
  if (blockingImg) blockingImg->SetActive(true);
}

void BattleTeam_View::ResetAllPreviewPosState() {
  if (blockingImg) blockingImg->SetActive(false);
  curSelectingPos_ = nullptr;
  for (const auto& position : previewPositions) {
    if (position) position->SetState(BattleTeamPreviewPosition::State::Idle);
  }
}

// Exchanges whatever the two places hold. Either may be empty, in which case the swap simply moves
// a character, and the number of placed characters stays the same.
void BattleTeam_View::SwapPreviewPos(BattleTeamPreviewPosition* other) {
  BattleTeamPreviewPosition* selecting = curSelectingPos_.Get();
  if (!other || !selecting || other == selecting) {
    ResetAllPreviewPosState();
    return;
  }
  std::swap(other->figure_, selecting->figure_);
  std::swap(other->unitData_, selecting->unitData_);
  for (BattleTeamPreviewPosition* position : {other, selecting}) {
    if (position->figure_ && position->figureRoot) {
      position->figure_->GetNode()->SetParent(position->figureRoot.Get());
      // The figure belongs to the place's root, so after changing parents it is set back to the
      // new root's origin.
      position->figure_->GetNode()->localPosition = {0, 0, 0};
    }
  }
  // Labels and entry orders follow the figures.
  if (battleTeamScrollView) {
    for (BattleTeamPreviewPosition* position : {other, selecting}) {
      if (!position->unitData_) continue;
      bool shown = false;
      for (BattleTeamScrollViewCell* cell : battleTeamScrollView->Cells()) {
        if (cell->battleTeamItemData() == position->unitData_) {
          // The figure has already moved, so only the label and the entry's order are updated.
          // After swapping places 0 and 2, the entry that had order 0 now has 2 and the other has
          // 0.
          cell->UpdateOrder(position->order, false);
          shown = true;
        }
      }
      // Reached when no visible cell shows the entry, as with one scrolled out of view or a guest;
      // the order is then written straight into the entry.
      if (!shown) position->unitData_->order = position->order;
    }
  }
  ResetAllPreviewPosState();
}

// The placed characters become the profile's team "1", in position order (a choice: the Part leaves the team
// empty and opens no battle; no battle opens here either).
void BattleTeam_View::StartBattle() {
  // A stage that brings its own team leaves the saved team as it is, so guests are never written
  // into the player's profile.
  if (curUnitCount_ < 1 || (stageData_ && !stageData_->teamsDict.empty())) return;
  PlayerProfile* profile = FirstGenerationServices::Profile();
  if (!profile) return;
  auto& team = profile->teamsDict[kPlayerTeam];
  // Emptied first, so characters taken off the team do not linger from an earlier save.
  team.clear();
  for (size_t i = 0; i < previewPositions.size(); ++i) {
    const auto& position = previewPositions[i];
    // Empty places are skipped but the others keep their index: characters in places 0 and 2 are
    // saved under 0 and 2, and Fill puts them back there.
    if (position && position->unitData_)
      team.emplace_back(static_cast<int>(i),
                        PlayerProfile::TeamChar(position->unitData_->charData->characterNumID, {}));
  }
  // Kept with the account, so that the team is there again after a relaunch.
  if (AWSLambdaManager* client = AWSLambdaManager::instance.Get()) {
    const engine::Json teams = {{kPlayerTeam, TeamJson(team)}};
    client->SaveTeam(JsonNode{teams}, [](bool, const JsonNode&) {});
  }
}

void BattleTeam_View::StartDungeon() {
  if (curUnitCount_ < 1) return;
  PlayerProfile* profile = FirstGenerationServices::Profile();
  if (!profile) return;
  profile->dungeonTeamDict.clear();
  // The characters taken into the dungeon are its roster: the stage select's dungeon mode opens the dungeon's
  // panel only while the roster holds someone (or a map is under way), and nothing else fills it, so without it
  // Start would lead back to the dungeon list and the team screen again, for good.
  profile->dungeonCharDict.clear();
  for (size_t i = 0; i < previewPositions.size(); ++i) {
    const auto& position = previewPositions[i];
    if (!position || !position->unitData_) continue;
    const auto& character = position->unitData_->charData;
    // The team is keyed by place and the roster by character number as text: character 7 in place
    // 2 gives team entry 2 and roster key 7.
    profile->dungeonTeamDict.emplace_back(static_cast<int>(i), PlayerProfile::TeamChar(character->characterNumID, {}));
    profile->dungeonCharDict.insert_or_assign(std::to_string(character->characterNumID), character);
  }
  OpenStageSelectDungeon();
}

// A tap on the blocker selects it: that cancels a swap.
void BattleTeam_View::Update() {
  // Checks for a selected place first, so a blocker that is still the selected object has no
  // effect once the swap is over.
  if (curSelectingPos_ && blockingImg && engine::ui::EventSystem::Main().Selected() == blockingImg.Get())
    ResetAllPreviewPosState();
}

void BattleTeam_View::OnSelectionChanged(int index) {
  static_cast<void>(index);
}

// Opened on its own, the team screen places the first-generation client, whose profile holds the characters.
VIEW_SAMPLE(BattleTeam_View, ViewIdentifier::BattleTeam_View, [] {
  // The profile provider is placed before the view is set up, since Fill waits on it. The empty
  // data names neither mode nor stage, so Setup keeps the initial values of both.
  FirstGenerationServices::Place();
  return ViewData();
})

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::BattleTeamPreviewPosition)
DEFINE_DESCRIPTION(legacy::BattleTeamScrollView)
DEFINE_DESCRIPTION(legacy::BattleTeamScrollViewCell)
DEFINE_DESCRIPTION(legacy::BattleTeam_View)
