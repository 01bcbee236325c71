// The second-generation lobby's banner carousel: a snapping strip of the scheduled banners that moves on by
// itself every few seconds while nobody drags it, wraps from the last banner to the first, and reports the
// centred banner to the page dots. A touch on a banner leads only to a recruitment pool; other targets do
// nothing here.
#pragma once

#include <functional>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/object/Event.h"
#include "platform/ui/lists/Carousel.h"
#include "rules/presentation/SharedAssets.h"  // LobbyBannerData_V2

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

// One cell's record: the banner and what a touch on it does.
struct LobbyBannerCellData {
  LobbyBannerData_V2 bannerData_V2;
  std::function<void(const LobbyBannerData_V2&)> onClick;
};

// Shared by the carousel and its cells.
struct LobbyBannerScrollViewContext {
  int SelectedIndex = -1;
  std::function<void(int)> OnCellClicked;  // not used
};

class LobbyBannerScrollView : public engine::ui::Carousel {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;  // gates touches until the banners are in
  std::vector<LobbyBannerData_V2> bannerData_V2;
  float nextBannerTimer = 5;  // seconds between automatic advances
  float _nextBannerTime = 0;  // seconds since the last advance
  std::function<void(int)> onSelectionChanged;
  engine::Event<int> OnUpdatePosition;  // the page-dot hook, with the centred banner
  bool _isDrag = false;

  // Over two frames: the hook joins and an empty strip shows; then the banners inside their window, with the
  // carousel open to touches.
  engine::Routine SetUpData(std::vector<LobbyBannerData_V2> bannerList, std::function<void(int)> onUpdatePosition);
  void UpdateData(std::vector<LobbyBannerCellData> list);
  void UpdateSelection(int index);
  void SelectCell(int index);
  void SelectNextCell();
  void SelectPrevCell();
  void OnSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
  int SelectedBanner() const { return context().SelectedIndex; }
  static void OnBannerClicked(const LobbyBannerData_V2* banner);

  DESCRIBE(LobbyBannerScrollView, engine::ui::Carousel, canvasGroup, nextBannerTimer)

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  LobbyBannerScrollViewContext& context() const {
    return const_cast<LobbyBannerScrollView*>(this)->Context<LobbyBannerScrollViewContext>();
  }
  int WrapIndex(int index) const;
};

// A banner of the older carousel: its picture, posed by where it stands in the strip.
class LobbyBannerScrollViewCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> bannerSprite;
  engine::Ref<engine::ui::Button> button;
  LobbyBannerCellData _bannerCellData;

  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void OnClicked();

  DESCRIBE(LobbyBannerScrollViewCell, engine::ui::RecycledCell, animator, bannerSprite, button)

 protected:
  void Awake() override;
};
