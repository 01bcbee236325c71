// The lobby's banner carousel: the operator's scheduled pictures, each leading to the page it advertises.
// The carousel recycles its cells, moves on by itself and reports the centred banner for the page dots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/static_data/OpsScheduleStaticData.h"
#include "platform/async/Task.h"
#include "platform/ui/lists/Carousel.h"
#include "rules/presentation/SharedAssets.h"  // LobbyBannerData_V2

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// Whether a banner shows at `now` (Unix seconds): 0 leaves a side of its window open; both ends count.
// Every banner of the schedule table, in table order, with its picture in the current language loaded through the
// asset manager; a banner without a picture is left out. Both lobbies fill their carousels from it.
engine::Task<std::vector<LobbyBannerData_V2>> LoadScheduledBanners();

bool IsBannerInWindow(const Ulmar::Korvex::StaticData::OpsScheduleStaticData::BannerSchedule& schedule, int64_t now);

class LobbyBannerScrollViewV4 : public engine::ui::Carousel {
 public:
  // Keeps the banners inside their window, routes their touches and reports the centred one.
  void SetUpData(const std::vector<LobbyBannerData_V2>& bannerList, std::function<void(int)> onUpdatePosition);
  int ShownCount() const { return ItemCount(); }
  static void OnBannerClicked(const LobbyBannerData_V2* banner);

  DESCRIBE(LobbyBannerScrollViewV4, engine::ui::Carousel)

 protected:
  void OnDestroy() override;
};

// A banner's picture (its headline is drawn in the picture of the player's language).
class LobbyBannerCellV4 : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::ui::Image> imgBanner;
  engine::Ref<engine::ui::Button> btnBanner;
  LobbyBannerData_V2 bannerData;

  void Refresh(const LobbyBannerData_V2& banner);
  void UpdateContent(int) override { Refresh(Item<LobbyBannerData_V2>()); }

  DESCRIBE(LobbyBannerCellV4, engine::ui::RecycledCell, imgBanner, btnBanner)
};
