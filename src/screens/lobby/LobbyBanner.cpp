/*
 * Loads the scheduled banners with their pictures, then fills a carousel with those that are due.
 * Loading does not look at the time window; SetUpData does, and it also gives each banner its
 * click action. A cell keeps a copy of its banner and passes a click through that action to
 * OnBannerClicked, which opens the target page.
 */
#include "screens/lobby/LobbyBanner.h"

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/Common.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

// With a window of 100 to 200, both 100 and 200 show and 201 does not. With 0 to 200, everything
// up to 200 shows.
bool IsBannerInWindow(const Ulmar::Korvex::StaticData::OpsScheduleStaticData::BannerSchedule& schedule, int64_t now) {
  return (schedule.startDate == 0 || now >= schedule.startDate) && (schedule.endDate == 0 || schedule.endDate >= now);
}

void LobbyBannerScrollViewV4::SetUpData(const std::vector<LobbyBannerData_V2>& bannerList,
                                        std::function<void(int)> onUpdatePosition) {
  // Read once, so that all banners are judged at the same moment.
  const int64_t now = Common::GetCurrentTimestamp();
  std::vector<LobbyBannerData_V2> shown;
  for (const auto& banner : bannerList) {
    if (!IsBannerInWindow(banner.bannerSchedule, now)) continue;
    // The list is const, so the click action is set on a copy and the caller's banners stay
    // unchanged.
    LobbyBannerData_V2 entry = banner;
    entry.onClick = [](const LobbyBannerData_V2& clicked) { OnBannerClicked(&clicked); };
    shown.push_back(std::move(entry));
  }
  // Clearing first keeps a repeated setup from reporting twice. The new listener is in place
  // before the items change.
  selectionChanged.Clear();
  selectionChanged.Add(this, [onUpdatePosition](int index) {
    if (onUpdatePosition) onUpdatePosition(index);
  });
  // Positions now count the kept banners: if the first of three is not due, the second one is at
  // index 0.
  SetItems(std::move(shown));
}

// A null banner is ignored without a sound. The three redirect values are passed on as the
// schedule gives them.
void LobbyBannerScrollViewV4::OnBannerClicked(const LobbyBannerData_V2* banner) {
  if (!banner) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySFX("Click");
  const auto& schedule = banner->bannerSchedule;
  GeneralUtils::RedirectPage(schedule.redirectTarget, schedule.redirectValue, schedule.redirectData);
}

void LobbyBannerScrollViewV4::OnDestroy() {
  selectionChanged.Clear();
  Carousel::OnDestroy();
}

void LobbyBannerCellV4::Refresh(const LobbyBannerData_V2& banner) {
  // The copy is what the click reads later, so a recycled cell acts on the banner it shows at that
  // moment.
  bannerData = banner;
  if (imgBanner) imgBanner->SetSprite(banner.bannerSprite);
  if (!btnBanner) return;
  SetClick(*btnBanner, this, [this] {
    if (bannerData.onClick) bannerData.onClick(bannerData);
  });
}

DEFINE_DESCRIPTION(LobbyBannerScrollViewV4)
DEFINE_DESCRIPTION(LobbyBannerCellV4)

engine::Task<std::vector<LobbyBannerData_V2>> LoadScheduledBanners() {
  // Read once before the waits, so all pictures are asked for in one language.
  const std::string language = LocalizationUtils::GetI2CurrenctLanguageCode();
  std::vector<LobbyBannerData_V2> banners;
  AssetManager* assets = AssetManager::Instance();
  // A copy: the pool may be reloaded while a picture loads.
  std::vector<Ulmar::Korvex::StaticData::OpsScheduleStaticData::BannerSchedule> schedules;
  for (const auto& [id, schedule] : GameState::CurrentPool().StaticBannerSchedules()) schedules.push_back(schedule);
  for (const auto& schedule : schedules) {
    std::optional<engine::Sprite> picture;
    // The pictures load one after another, which keeps the table order.
    if (assets) picture = co_await assets->GetBanner(schedule.bannerAsset, language);
    // Without an asset manager no banner gets a picture and the result is empty.
    if (!picture) continue;
    // The click action stays empty here; SetUpData sets it.
    banners.push_back(LobbyBannerData_V2{*picture, schedule, {}});
  }
  co_return banners;
}
