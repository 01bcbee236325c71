/*
 * Runs a banner strip that moves on by itself, wraps at both ends and reports the selected banner.
 * Input is off until SetUpData has filled the strip. `draggable` is the lock of a running step:
 * SelectNextCell and SelectPrevCell take it, and the end of the scroll gives it back. The timer,
 * the two step methods and the strip's own selection signal all meet in UpdateSelection, which
 * ignores an index that is already selected.
 */
#include "screens/lobby/LobbyBannerScrollView.h"

#include "app/sound/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/async/Routine.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/Common.h"
#include "screens/gacha_shop/Gacha_View_V2.h"
#include "screens/lobby/LobbyBanner.h"  // IsBannerInWindow
#include "views/framework/ViewController.h"

namespace {
constexpr float kSelectSeconds = 0.35f;
}  // namespace

void LobbyBannerScrollView::Awake() {
  Carousel::Awake();
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
  // Gives back the lock that a step took; without it neither the timer nor the step methods would
  // move the strip again.
  scrollCompleted.Add(this, [this] { draggable = true; });
  // The timer restarts both when a drag begins and when it ends, so the player gets a full wait
  // after letting go.
  dragBegan.Add(this, [this] {
    _nextBannerTime = 0;
    _isDrag = true;
  });
  dragEnded.Add(this, [this] {
    _nextBannerTime = 0;
    _isDrag = false;
  });
}

// An unfilled strip must not take touches; SetUpData opens it.
void LobbyBannerScrollView::Start() {
  if (!canvasGroup) return;
  canvasGroup->interactable = false;
  canvasGroup->blocksPointer = false;
}

// Empties the strip, waits a frame, then fills it. The list is taken by value because the routine
// goes on after the caller has returned.
engine::Routine LobbyBannerScrollView::SetUpData(std::vector<LobbyBannerData_V2> bannerList,
                                                 std::function<void(int)> onUpdatePosition) {
  if (onUpdatePosition) OnUpdatePosition.Add(this, std::move(onUpdatePosition));
  UpdateData({});
  co_await engine::NextFrame{};
  const int64_t now = Common::GetCurrentTimestamp();
  std::vector<LobbyBannerCellData> shown;
  for (const auto& banner : bannerList) {
    if (!IsBannerInWindow(banner.bannerSchedule, now)) continue;
    // The action goes with the banner's data, so a cell needs no knowledge of where a click leads.
    shown.push_back({banner, [](const LobbyBannerData_V2& clicked) { OnBannerClicked(&clicked); }});
  }
  UpdateData(std::move(shown));
  _nextBannerTime = 0;
  // Opened last, once the items are in place.
  if (canvasGroup) {
    canvasGroup->interactable = true;
    canvasGroup->blocksPointer = true;
  }
}

void LobbyBannerScrollView::UpdateData(std::vector<LobbyBannerCellData> list) {
  SetItems(std::move(list));
}

// With three banners, 3 gives 0 and -1 gives 2. It is no modulo: any index past the end gives the
// first banner.
int LobbyBannerScrollView::WrapIndex(int index) const {
  const int count = ItemCount();
  if (index < 0) return count - 1;
  if (index >= count) return 0;
  return index;
}

void LobbyBannerScrollView::UpdateSelection(int index) {
  LobbyBannerScrollViewContext& shared = context();
  if (index == shared.SelectedIndex) return;
  // Stored before the refresh, so that cells drawn again see the new selection. The listeners get
  // the wrapped index.
  shared.SelectedIndex = index;
  RefreshCells();
  const int wrapped = WrapIndex(index);
  if (onSelectionChanged) onSelectionChanged(wrapped);
  OnUpdatePosition.Raise(wrapped);
}

// From the last of three banners, the next index 3 wraps to 0. The selection changes before the
// scroll starts, so a later report of index 0 is ignored.
void LobbyBannerScrollView::SelectCell(int index) {
  if (index == context().SelectedIndex) return;
  const int wrapped = WrapIndex(index);
  UpdateSelection(wrapped);
  ScrollTo(wrapped, kSelectSeconds, engine::Ease::OutCubic);
}

// Does nothing while another step is still scrolling.
void LobbyBannerScrollView::SelectNextCell() {
  if (!draggable) return;
  draggable = false;
  SelectCell(context().SelectedIndex + 1);
  // Nothing to scroll to (one banner, or none): the strip stays where it is and open to the hand.
  if (!Scrolling()) draggable = true;
}

void LobbyBannerScrollView::SelectPrevCell() {
  if (!draggable) return;
  draggable = false;
  // From the first banner this asks for -1, which wraps to the last one.
  SelectCell(context().SelectedIndex - 1);
  if (!Scrolling()) draggable = true;
}

// Moves on by itself, unless a scroll runs or the player holds the strip.
void LobbyBannerScrollView::Update() {
  // The timer stands still during a step or a drag; it does not count on in the background.
  if (!draggable || _isDrag) return;
  _nextBannerTime += static_cast<float>(engine::World::Main().DeltaTime());
  if (_nextBannerTime > nextBannerTimer) {
    SelectNextCell();
    // Reset even when the step did not scroll, so a single banner is tried once per interval and
    // not on every update.
    _nextBannerTime = 0;
  }
}

// Each banner that is not null clicks audibly, but only a "Gacha" target with a value opens a
// page. The value tells that view what to show.
void LobbyBannerScrollView::OnBannerClicked(const LobbyBannerData_V2* banner) {
  if (!banner) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySFX("Click");
  const auto& schedule = banner->bannerSchedule;
  if (schedule.redirectTarget.empty() || schedule.redirectValue.empty()) return;
  if (schedule.redirectTarget != "Gacha") return;
  static_cast<void>(ViewController::ShowStaticView(
      ViewIdentifier::Gacha_View_V2, Gacha_View_V2::Gacha_View_V2_Data{schedule.redirectValue}, false, true, true));
}

void LobbyBannerScrollViewCell::Awake() {
  if (button) button->clicked.Add(this, [this] { OnClicked(); });
}

void LobbyBannerScrollViewCell::UpdateContent(int index) {
  // The cell keeps its own copy, which OnClicked reads, so a reused cell answers for the banner it
  // was last given.
  _bannerCellData = View()->Item<LobbyBannerCellData>(index);
  if (bannerSprite) bannerSprite->SetSprite(_bannerCellData.bannerData_V2.bannerSprite);
}

// The cell's look follows the scroll: the "scroll" state held at the cell's place across the strip.
void LobbyBannerScrollViewCell::UpdatePosition(float position) {
  if (!animator) return;
  // An inactive animator is not asked to play; its speed is still set to 0 below.
  if (animator->IsActiveAndEnabled()) animator->Play("scroll", 0, position);
  // Speed 0 holds the pose, so the look changes only when the position does.
  animator->speed = 0;
}

void LobbyBannerScrollViewCell::OnClicked() {
  if (_bannerCellData.onClick) _bannerCellData.onClick(_bannerCellData.bannerData_V2);
}

DEFINE_DESCRIPTION(LobbyBannerScrollView)
DEFINE_DESCRIPTION(LobbyBannerScrollViewCell)
