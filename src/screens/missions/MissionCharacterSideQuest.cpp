/*
 * Fills a side-quest panel in two steps, first organizations and then the characters of the one
 * tapped. The panel controller turns the game data index into carousel items that each carry a
 * callback, and a tap on a cell hands its organization back to the controller. The controller then
 * replaces the character page with a new one, which creates an item per character id and works out
 * its page dots from the item width, spacing and panel width. Cells and items load their art in
 * coroutines that nobody waits for, so they check that they still exist after each wait. The
 * selected index lives in the carousel's shared context.
 */
#include "screens/missions/MissionCharacterSideQuest.h"

#include <algorithm>
#include <cmath>

#include "app/assets/AssetManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/GameState.h"
#include "screens/gacha_shop/GachaPanelScrollView.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using OrganizationItem = MissionCharacterSideQuestScrollView::MissionCharacterSideQuestScrollViewData;
using Context = MissionCharacterSideQuestScrollView::MissionCharacterSideQuestScrollViewContext;

// ---- Organization list --------------------------------------------------------------------------------------

void MissionCharacterSideQuestScrollView::Awake() {
  Carousel::Awake();
  Context<MissionCharacterSideQuestScrollViewContext>().OnCellClicked = [this](int index) { SelectCell(index); };
  // A selection that comes from the carousel itself takes the same path as SelectCell, so the
  // shared index follows both.
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
}

// Rejects an index outside the list, which covers an empty list, and the cell already selected.
// The index is stored before the scroll starts, so a selection event for the same index arriving
// during the scroll finds nothing to change in UpdateSelection.
void MissionCharacterSideQuestScrollView::SelectCell(int index) {
  if (index < 0 || index >= ItemCount() || index == Selected()) return;
  UpdateSelection(index);
  ScrollTo(index, 0.35f);
}

// Only records the index and redraws the cells; it neither scrolls nor checks the range. The
// equality test spares a redraw when the index is reported twice.
void MissionCharacterSideQuestScrollView::UpdateSelection(int index) {
  auto& context = Context<MissionCharacterSideQuestScrollViewContext>();
  if (index == context.SelectedIndex) return;
  context.SelectedIndex = index;
  RefreshCells();
}

// The default case serves Korvex and any organization without a case of its own, so the result is
// never null. The strings are literals and need no owner.
const char* MissionCharacterSideQuestScrollViewCell::OrganizationTerm(PC::Organization organization) {
  switch (organization) {
    case PC::Organization::Crows:
      return "OrganizationName/Crows_Name";
    case PC::Organization::FireChurch:
      return "OrganizationName/FireChurch_Name";
    case PC::Organization::Gate:
      return "OrganizationName/Gate_Name";
    default:
      return "OrganizationName/Korvex_TwoLine_Name";
  }
}

// Starts the fill without waiting for it. The item goes in by value, so the coroutine keeps its
// own organization and callback while it waits for art.
void MissionCharacterSideQuestScrollViewCell::UpdateContent(int) {
  (void)InitCellContent(Item<OrganizationItem>());
}

engine::Task<void> MissionCharacterSideQuestScrollViewCell::InitCellContent(OrganizationItem data) {
  // The cell can be destroyed while an image loads. This reference is tested after each wait,
  // before any member is touched again.
  engine::Ref<MissionCharacterSideQuestScrollViewCell> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    // A missing logo leaves the one shown.
    auto logo = co_await assets->GetCharacterOrganizationIcon(data.organization);
    if (!self) co_return;
    if (logo && imgOrganization) imgOrganization->SetSprite(*logo);
    auto ground = co_await assets->GetOrganizationBackground(data.organization);
    if (!self) co_return;
    // Unlike the logo, a background that fails to load is replaced by an empty sprite, so the one
    // from the cell's earlier content does not stay.
    if (imgInnerBackground) imgInnerBackground->SetSprite(ground.value_or(engine::Sprite{}));
  }
  // Name and click are set after both images have been waited for. Without an asset manager the
  // images are skipped, but these steps still run.
  if (i2LocOrganization) {
    i2LocOrganization->SetTerm(OrganizationTerm(data.organization));
    i2LocOrganization->Localize();
  }
  if (!btnCell) co_return;
  // The handler holds its own copy of the data because it outlives this coroutine. It reports the
  // organization, not the cell's index.
  SetClick(*btnCell, this, [data] {
    if (data.OnBtnCharacterSideQuestClick) data.OnBtnCharacterSideQuestClick(data.organization);
  });
}

// Uses the scroll position as the point in the animation and sets the speed to 0, so the pose
// changes only when the position does. The position is stored before the early returns because
// OnEnable plays it again, which restores the pose of a cell whose animator was inactive when it
// moved.
void MissionCharacterSideQuestScrollViewCell::UpdatePosition(float position) {
  currentPosition = position;
  if (!animator) animator = GetNode()->GetComponent<engine::Animator>();
  if (!animator) return;
  if (animator->IsActiveAndEnabled()) animator->Play("MissionCharacterSideQuestScrollViewScroll", -1, position);
  animator->speed = 0;
}

// ---- Character item -----------------------------------------------------------------------------------------

std::string MissionCharacterSideQuestSelectionItem::PaddedNumber(const std::string& id) {
  std::string number = CharacterUtils::GetNumericalPartOfCharacterId(id);
  // "42" lacks one digit and becomes "042", a number of four digits is left as it is, and an empty
  // one becomes "000".
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  return number;
}

// Call this once for each new item: every call adds another click listener. Locked items are
// filled at once, owned ones in stages as their images arrive.
engine::Task<void> MissionCharacterSideQuestSelectionItem::InitItem(std::string id,
                                                                    std::function<void(const std::string&)> onClick) {
  characterId = id;
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  auto found = characters.find(id);
  // Holding the shared pointer keeps the record alive across the waits below, where it is still
  // read.
  std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> record =
      found != characters.end() ? found->second : nullptr;
  const bool owned = GameState::CurrentPlayer().Characters().contains(id);
  engine::Ref<MissionCharacterSideQuestSelectionItem> self(this);
  AssetManager* assets = AssetManager::Instance();
  // An owned character without static data is also shown as locked, since the other branch reads
  // its class, colour and organization from the record. Only the matching card is switched on; the
  // other stays as the template has it.
  if (!owned || !record) {
    if (txtLockedCharacterId) txtLockedCharacterId->SetText(PaddedNumber(id));
    if (goLocked) goLocked->SetActive(true);
  } else {
    if (assets) {
      auto portrait = co_await assets->GetCharacterPortraitAsset(id, "0");
      if (!self) co_return;
      if (imgCharacter) imgCharacter->SetSprite(portrait.value_or(engine::Sprite{}));
    }
    if (txtUnlockedCharacterId) txtUnlockedCharacterId->SetText(PaddedNumber(id));
    if (assets) {
      auto logo = co_await assets->GetCharacterOrganizationIcon(record->organization);
      if (!self) co_return;
      if (imgUnlockedOrganization) imgUnlockedOrganization->SetSprite(logo.value_or(engine::Sprite{}));
    }
    if (imgClass) {
      // Healer and Caster share the support icon. A class without a case keeps the template's
      // sprite, and the colour switch below follows the same rule.
      switch (record->characterClass) {
        case PC::Duty::Attacker:
          imgClass->sprite = sAttacker;
          break;
        case PC::Duty::Tank:
          imgClass->sprite = sTank;
          break;
        case PC::Duty::Healer:
        case PC::Duty::Caster:
          imgClass->sprite = sSupport;
          break;
        case PC::Duty::Ranger:
          imgClass->sprite = sRanger;
          break;
        default:
          break;
      }
    }
    if (i2LocCharacterName) i2LocCharacterName->SetTerm("Character/" + id);
    if (imgColor) {
      switch (record->forceColor) {
        case PC::ForceColor::Red:
          imgColor->sprite = sRed;
          break;
        case PC::ForceColor::Blue:
          imgColor->sprite = sBlue;
          break;
        case PC::ForceColor::Green:
          imgColor->sprite = sGreen;
          break;
        case PC::ForceColor::Yellow:
          imgColor->sprite = sYellow;
          break;
        case PC::ForceColor::Purple:
          imgColor->sprite = sViolet;
          break;
        default:
          break;
      }
    }
    if (i2LocColor) {
      // The null pointer only selects the enum type for the lookup and is never read. The enum
      // value's name becomes part of the term, so the name Red gives "CharacterUI/Color_Red_Text";
      // renaming a value would therefore change the term.
      const std::string colour(
          DescribeEnum(static_cast<PC::ForceColor*>(nullptr)).NameOf(static_cast<int64_t>(record->forceColor)));
      i2LocColor->SetTerm("CharacterUI/Color_" + colour + "_Text");
    }
    // Switched on last, so the card does not appear before its images, texts and icons have been
    // set.
    if (goUnlocked) goUnlocked->SetActive(true);
  }
  // Owned and locked items both get the listener, an owned one only after its images have been
  // waited for. The id passed on is the member stored at the start.
  if (BtnItem) {
    BtnItem->clicked.Add(this, [this, onClick] {
      if (onClick) onClick(characterId);
    });
  }
}

// ---- Character page -----------------------------------------------------------------------------------------

float MissionCharacterSideQuestCharacterSelectionController::GetPanelWidth() const {
  // The interface root's width times the share of the screen's width that the safe area spans.
  auto* controller = ViewController::instance.Get();
  engine::Node* root = controller ? controller->GetUIRoot() : nullptr;
  auto* rect = root ? root->GetComponent<engine::ui::RectTransform>() : nullptr;
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  // Without a root rectangle or a screen width the result is 0, which SetupDots treats as a single
  // page.
  if (!rect || screen.x <= 0) return 0;
  const engine::Rect safe = engine::ui::UiSystem::Main().SafeArea();
  // With a root 1920 wide, a screen of 2400 and a safe area from 120 to 2280, the share is 0.95 -
  // 0.05 = 0.9 and the width 1728.
  return rect->Size().x * (safe.Right() / screen.x - safe.x / screen.x);
}

// Appends items and a scroll listener without clearing earlier ones, so it is meant for a fresh
// page; the controller creates a new page for each organization.
void MissionCharacterSideQuestCharacterSelectionController::InitPanel(
    PC::Organization organization, std::function<void(const std::string&)> onSelectionItemClick) {
  auto* index = QvGameDataManager::Instance();
  auto shape = engine::Template::Find(characterSelectuinItemTemplate);
  if (index && shape && characterSelectionContent) {
    auto found = index->organizationCharacterDict.find(organization);
    if (found != index->organizationCharacterDict.end()) {
      for (const auto& id : found->second) {
        engine::Node* made = shape->Instantiate(characterSelectionContent.Get());
        auto* item = made ? made->GetComponent<MissionCharacterSideQuestSelectionItem>() : nullptr;
        // An instance without the item component is left out of the list, so the dots count only
        // items that were really set up.
        if (!item) continue;
        (void)item->InitItem(id, onSelectionItemClick);
        items.emplace_back(item);
      }
    }
  }
  // Read before the dot mode below detaches the bar from the scroll area, because the bar's node
  // must still be hidden afterwards.
  engine::ui::Scrollbar* bar =
      characterSelectionScrollView ? characterSelectionScrollView->horizontalScrollbar.Get() : nullptr;
  if (!useDot) {
    if (dotHolder) dotHolder->SetActive(false);
    if (bar) bar->GetNode()->SetActive(true);
    return;
  }
  if (dotHolder) dotHolder->SetActive(true);
  if (characterSelectionScrollView) characterSelectionScrollView->SetHorizontalScrollbar(nullptr);
  if (bar) bar->GetNode()->SetActive(false);
  if (shape) {
    // The width comes from the template's prototype, so it is known even when no item was made or
    // laid out yet.
    if (auto* rect = shape->Prototype() ? shape->Prototype()->GetComponent<engine::ui::RectTransform>() : nullptr) {
      itemWidth = rect->size.x;
    }
  }
  spaceBetweenCell = layoutGroup ? layoutGroup->spacing : 0;
  // Item width and spacing must be set by now, since SetupDots reads both fields. The scroll
  // listener follows, when the dots it switches exist.
  SetupDots(static_cast<int>(items.size()), GetPanelWidth());
  if (characterSelectionScrollView) {
    characterSelectionScrollView->changed.Add(this, [this](engine::Vector2 at) { OnScrollViewValueChange(at); });
  }
}

// Can be called again: the old dots are destroyed and the page returns to 1. Twelve items 300 wide
// with a spacing of 20 take 12 * 320 = 3840; in a width of 1728 that is 2.22, so 3 pages, with 5
// whole items to a page and an interval of 1/3.
void MissionCharacterSideQuestCharacterSelectionController::SetupDots(int count, float width) {
  for (auto& dot : dots) {
    if (dot) dot->Destroy();
  }
  dots.clear();
  currentPage = 1;
  screenWidth = width;
  characterSelectionContentWith = (itemWidth + spaceBetweenCell) * static_cast<float>(count);
  // The lower bound of 1 covers an empty list, whose content width is 0, and keeps the interval's
  // division below from having a zero divisor.
  numOfPage =
      screenWidth > 0 ? std::max(1, static_cast<int>(std::ceil(characterSelectionContentWith / screenWidth))) : 1;
  itemPerPage = itemWidth + spaceBetweenCell > 0 ? static_cast<int>(screenWidth / (itemWidth + spaceBetweenCell)) : 0;
  interval = 1.0f / static_cast<float>(numOfPage);
  auto shape = engine::Template::Find(dotTemplate);
  // The page figures above are valid even when no dots can be made.
  if (!shape || !dotHolder) return;
  for (int page = 1; page <= numOfPage; ++page) {
    engine::Node* made = shape->Instantiate(dotHolder.Get());
    auto* dot = made ? made->GetComponent<GachaDotController>() : nullptr;
    if (!dot) continue;
    dot->SetDotEdge(page == 1);
    dots.emplace_back(dot);
  }
}

// With 3 pages and an interval of 1/3, position 0.5 gives 1.5, rounded up to page 2. Scrolling
// past an end stays in range: 1.2 gives 4 and is cut to 3, while a negative position gives page 1.
int MissionCharacterSideQuestCharacterSelectionController::PageAt(float position, float interval, int pages) {
  if (interval <= 0) return 1;
  const int page = static_cast<int>(std::ceil(position / interval));
  if (page > pages) return pages;
  return page <= 0 ? 1 : page;
}

void MissionCharacterSideQuestCharacterSelectionController::OnScrollViewValueChange(engine::Vector2) {
  if (!characterSelectionScrollView) return;
  // The dots can be fewer than the pages, for instance none when their template was not found, so
  // the index is checked against the list itself.
  auto edge = [this](int page, bool lit) {
    if (page >= 1 && page <= static_cast<int>(dots.size()) && dots[size_t(page - 1)]) {
      dots[size_t(page - 1)]->SetDotEdge(lit);
    }
  };
  // The old dot goes dark before the new one is lit, so a scroll within one page leaves its dot
  // lit.
  edge(currentPage, false);
  currentPage = PageAt(characterSelectionScrollView->HorizontalNormalizedPosition(), interval, numOfPage);
  edge(currentPage, true);
}

// ---- Panel --------------------------------------------------------------------------------------------------

engine::Task<void> MissionCharacterSideQuestController::InitPanel(engine::Ref<Mission_View_V2> hub) {
  mission_View_V2 = hub;
  _missionPanelAnimationDelegate = std::make_unique<DefaultMissionPanelDelegate>(GetNode());
  // The flag keeps a repeated call from adding a second back listener; OnDisable clears it when it
  // removes the listener.
  if (hub && hub->backBtn && !listening_) {
    backListener_ = hub->backBtn->clicked.Add(this, [this] { OnBtnBackClick(); });
    listening_ = true;
  }
  std::vector<OrganizationItem> list;
  if (auto* index = QvGameDataManager::Instance()) {
    for (const auto& [organization, characters] : index->organizationCharacterDict) {
      list.push_back({organization, [this](PC::Organization chosen) { OnBtnCharacterSideQuestClick(chosen); }});
    }
  }
  if (sideQuestScrollView) {
    // The items must be in place before the selection, because SelectCell compares the index with
    // the item count. With no organizations, selecting 0 does nothing.
    sideQuestScrollView->UpdateData(std::move(list));
    sideQuestScrollView->SelectCell(0);
    sideQuestScrollView->GetNode()->SetActive(true);
  }
  currentPage = Page::Organization;
  // Preparing the panel leaves it hidden. Nothing here waits; the co_return only makes the body a
  // coroutine, as the interface's return type asks.
  GetNode()->SetActive(false);
  co_return;
}

// The delegate is created in InitPanel; before that, showing and hiding finish without doing
// anything.
engine::Task<void> MissionCharacterSideQuestController::ShowPanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->ShowPanel();
}

engine::Task<void> MissionCharacterSideQuestController::HidePanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->HidePanel();
}

void MissionCharacterSideQuestController::OnBtnCharacterSideQuestClick(PC::Organization organization) {
  // The previous organization's page is destroyed and its reference cleared first, so two pages
  // never share the holder and a failed creation leaves no stale controller.
  if (characterSelectionController) characterSelectionController->GetNode()->Destroy();
  characterSelectionController = nullptr;
  auto shape = engine::Template::Find(characterSelectionPrefabs);
  engine::Node* page = shape && pageHolder ? shape->Instantiate(pageHolder.Get()) : nullptr;
  if (page) characterSelectionController = page->GetComponent<MissionCharacterSideQuestCharacterSelectionController>();
  if (characterSelectionController) {
    characterSelectionController->InitPanel(organization,
                                            [this](const std::string& id) { OnBtnCharacterSelectionItemClick(id); });
  }
  // The page has been created and its items started before the list is hidden and the holder
  // shown.
  if (mission_View_V2) mission_View_V2->HideBottomBar();
  if (sideQuestScrollView) sideQuestScrollView->GetNode()->SetActive(false);
  if (pageHolder) pageHolder->SetActive(true);
  currentPage = Page::CharacterSelection;
}

void MissionCharacterSideQuestController::OnDisable() {
  // Removal needs the hub and its button as well as the listener id kept by InitPanel. Disabling
  // twice removes the listener once.
  if (!listening_ || !mission_View_V2 || !mission_View_V2->backBtn) return;
  mission_View_V2->backBtn->clicked.Remove(backListener_);
  listening_ = false;
}

// Each class with a DESCRIBE list in the header needs its definition here; a new component must be
// added in both places.
DEFINE_DESCRIPTION(MissionCharacterSideQuestScrollView)
DEFINE_DESCRIPTION(MissionCharacterSideQuestScrollViewCell)
DEFINE_DESCRIPTION(MissionCharacterSideQuestSelectionItem)
DEFINE_DESCRIPTION(MissionCharacterSideQuestCharacterSelectionController)
DEFINE_DESCRIPTION(MissionCharacterSideQuestDeployController)
DEFINE_DESCRIPTION(MissionCharacterSideQuestController)
