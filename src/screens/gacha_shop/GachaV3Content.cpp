/*
 * Fills a banner's tab, its pick-up cells and its content page from the static pool data and the
 * player's state. InitPanel drives the page: it looks up the schedule and the pool, sets the
 * pick-ups and counters, waits for the currency icon, then binds the buttons and starts the
 * countdown. The timer's ticks and OnEnable both lead to UpdateTimer, which writes the label and
 * closes the draws once the end is reached. Cells and pick-up buttons share the two static
 * openers, so a featured character or mythos opens the same way from either.
 */
#include "screens/gacha_shop/GachaV3Content.h"

#include <algorithm>
#include <limits>

#include "app/assets/AssetManager.h"
#include "app/services/Timing.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/scene_helpers/ExColor.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/ScreenArt.h"
#include "screens/character/CharacterPortfolio.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

constexpr const char* FreeGemStoreGroupId = "GemStore1";
constexpr const char* FreeGemStoreId = "S00021";
constexpr const char* GachaTicketStoreGroupId = "General1";
constexpr const char* GachaTicketStoreId = "S00027";
constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t SecondsPerHour = 3600;
// A mythos opened from a banner shows at its highest level and breakthrough.
constexpr int32_t PreviewMythosLevel = 99999;

void Click() {
  ViewServices::Main().Play(UiSound::Click);
}

// Binds a button to one action, after the click sound.
void Bind(engine::ui::Button* button, engine::Component* owner, std::function<void()> action) {
  // A template may leave a button out; its binding is then skipped.
  if (!button) return;
  // The closure outlives this call, so actions passed in should capture ids and callbacks by
  // value, as the callers below do.
  SetClick(*button, owner, [action = std::move(action)] {
    Click();
    action();
  });
}

}  // namespace

// ---- The tab -------------------------------------------------------------------------------------------------

void GachaV3ListItemController::SetLocTitle(const std::string& poolId) {
  // Written even when the term is empty, unlike a catalog entry's title.
  if (txtTitle) txtTitle->SetText(LocalizationUtils::GetLocaleByTerm("EventGachaTitle/" + poolId + "_Title_Text"));
}

// ---- A pick-up cell ------------------------------------------------------------------------------------------

std::pair<engine::Color, engine::Color> PickupInfoItemController::ColoursOf(std::optional<PC::ForceColor> force) const {
  // The colours are hex strings in described fields, so a cell's template can override them; they
  // are parsed on each call.
  auto pair = [](const std::string& frame, const std::string& flag) {
    return std::pair{ExColor::Color32ToColor(frame), ExColor::Color32ToColor(flag)};
  };
  // An empty force colour stands for a mythos, which has none of its own.
  if (!force) return pair(cFrameMythos, cFlagMythos);
  switch (*force) {
    case PC::ForceColor::Green:
      return pair(cFrameGreen, cFlagGreen);
    case PC::ForceColor::Blue:
      return pair(cFrameBlue, cFlagBlue);
    case PC::ForceColor::Purple:
      return pair(cFramePurple, cFlagPurple);
    case PC::ForceColor::Yellow:
      return pair(cFrameYellow, cFlagYellow);
    // Red has no case of its own: it lands here together with every value not listed above.
    default:
      return pair(cFrameRed, cFlagRed);
  }
}

void PickupInfoItemController::Paint(std::optional<PC::ForceColor> force) {
  const auto [frame, flag] = ColoursOf(force);
  for (const auto& image : imgFrames) {
    if (image) image->color = frame;
  }
  if (imgFlag) imgFlag->color = flag;
}

// Id and type are recorded before the lookup, so they are set even when the id is unknown. In that
// case the method returns early, and the cell keeps its template look and gets no click action.
// Types other than character and mythos are left the same way.
void PickupInfoItemController::InitItem(std::string id, PC::ItemType type) {
  itemId = id;
  itemType = type;
  const auto& pool = GameState::CurrentPool();
  const CharacterSharedAssets& shared = CharacterSharedAssets::Shared();
  auto setRarity = [this, &shared](PC::Rarity rarity) {
    if (imgRarity) imgRarity->sprite = shared.GetCharacterRaritySprite(rarity, true, true);
  };
  auto setClass = [this, &shared](PC::Duty duty) {
    if (imgClass) imgClass->sprite = shared.GetCharacterClassSprite(duty);
  };
  if (type == PC::ItemType::Character) {
    // Two checks, because the id can be absent or its entry can hold an empty pointer.
    const auto* found = pool.StaticCharacters().Find(id);
    if (!found || !*found) return;
    const Ulmar::Korvex::StaticData::CharacterStaticData& character = **found;
    if (txtItemName) txtItemName->SetText(LocalizationUtils::GetCharacterName(id));
    setRarity(character.rarity);
    setClass(character.characterClass);
    Paint(character.forceColor);
    Bind(btnItem.Get(), this, [id] { GachaV3ContentController::OpenCharacterPortfolio(id); });
  } else if (type == PC::ItemType::Mythos) {
    const auto* found = pool.StaticMythoses().Find(id);
    if (!found || !*found) return;
    if (txtItemName) txtItemName->SetText(LocalizationUtils::GetMythosName(id));
    setRarity((*found)->rarity);
    setClass(PC::Duty::Ranger);
    Paint(std::nullopt);
    Bind(btnItem.Get(), this, [id] { GachaV3ContentController::OpenMythosPreview(id); });
  }
}

// ---- The page ------------------------------------------------------------------------------------------------

void GachaV3ContentController::OnEnable() {
  // The page can be enabled before InitPanel has finished, when the schedule, the pool data and
  // the time formats may not be there yet. InitPanel does this refresh itself on its first run.
  if (!bound) return;
  UpdateCurrencyAmount();
  OnTimerElapsed();
}

// Both parameters are taken by value because the coroutine suspends at the icon load and uses them
// afterwards. A pool without a schedule or static data ends the setup early: bound stays false on
// a new page, no button is bound and no timer starts.
engine::Task<void> GachaV3ContentController::InitPanel(GachaV3ContentAsset asset,
                                                       std::function<void(int)> onDrawClick) {
  gachaV3ContentAsset = asset;
  const auto& pool = GameState::CurrentPool();
  const auto* schedule = pool.StaticGachaSchedules().Find(asset.poolId);
  const auto* staticData = pool.StaticGachas().Find(asset.poolId);
  if (!schedule || !staticData || !*staticData) co_return;
  gachaSchedule = *schedule;
  gachaStaticData = *staticData;
  if (txtGachaTitle) txtGachaTitle->SetText(LocalizationUtils::GetGachaTitle(asset.poolId));
  // These formats must be loaded before UpdatePickupGuarantText and UpdateTimer run below, as both
  // fill them in.
  sPickupGuarant = LocalizationUtils::GetGeneralGachaPickupGuarant();
  sTimeDaysShortHours = LocalizationUtils::GetTimeDaysHoursLocalize();
  sTimeHoursShortMins = LocalizationUtils::GetTimeHoursMinsShortLocalize();

  if (gachaStaticData->rule.applyDefaultTier0Rule) {
    const auto* history = GameState::CurrentPlayer().GachaHistories().Find(asset.poolId);
    // A player with no history for this pool passes null, which counts as no progress towards the
    // guarantee.
    UpdatePickupGuarantText(history && *history ? history->get() : nullptr);
  } else if (txtPickupGuarant) {
    txtPickupGuarant->GetNode()->SetActive(false);
  }

  for (const auto& config : tier0PickupConfigs) {
    if (config.pickupInfoItemController) config.pickupInfoItemController->InitItem(config.pickupId, config.itemType);
  }
  for (const auto& config : tier1PickupConfigs) {
    // Copied into the click closure, so the action doesn't depend on the config entry staying in
    // place.
    const std::string id = config.pickupId;
    if (config.itemType == PC::ItemType::Character) {
      Bind(config.btnPickup.Get(), this, [id] { OpenCharacterPortfolio(id); });
    } else if (config.itemType == PC::ItemType::Mythos) {
      Bind(config.btnPickup.Get(), this, [id] { OpenMythosPreview(id); });
    }
  }

  UpdateCurrencyAmount();
  // The pool's currency on the counter and both draw costs; the buttons act only once it is in place.
  std::optional<engine::Sprite> icon;
  // Without an asset manager or a loaded icon, the images keep the sprites of their template and
  // the setup still goes on.
  if (auto* assets = AssetManager::Instance()) icon = co_await assets->GetCurrencyIcon(gachaStaticData->currencyId);
  for (auto* image : {imgTicketIcon.Get(), imgSingleDrawCostIcon.Get(), imgTenDrawCostIcon.Get()}) {
    if (image && icon && *icon) image->SetSprite(*icon);
  }

  // The number is the draw count handed to the page's owner; this page neither checks the balance
  // nor performs the draw.
  Bind(btnSingleDraw.Get(), this, [onDrawClick] { onDrawClick(1); });
  Bind(btnTenDraw.Get(), this, [onDrawClick] { onDrawClick(10); });
  Bind(btnBuyPremiumCurrency.Get(), this, [] { GeneralUtils::RedirectToShop(FreeGemStoreGroupId, FreeGemStoreId); });
  Bind(btnBuyTicket.Get(), this, [] { GeneralUtils::RedirectToShop(GachaTicketStoreGroupId, GachaTicketStoreId); });
  Bind(btnShop.Get(), this, [] { GeneralUtils::RedirectToShop(GachaTicketStoreGroupId, GachaTicketStoreId); });
  Bind(btnDetails.Get(), this,
       [asset] { (void)ViewController::ShowPopupView(ViewIdentifier::GachaBannerDetails_PopupView, asset); });

  // One clock reading serves both calls, so label and timer agree. For a pool that has already
  // ended, UpdateTimer closes the draws and StartTimer then returns without starting anything.
  // This has to follow the formats and the schedule set above.
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  UpdateTimer(now);
  StartTimer(now, gachaSchedule->endDate);
  // Set last, after the only suspension point, so OnEnable doesn't refresh a half-built page.
  bound = true;
}

// Does nothing until InitPanel has stored the pool data, since the ticket counter needs that
// pool's currency id.
void GachaV3ContentController::UpdateCurrencyAmount() {
  if (!gachaStaticData) return;
  if (txtNumPremiumCurrency) {
    txtNumPremiumCurrency->SetText(std::to_string(CurrencyUtils::GetPlayerTotalNumberOfCrystal()));
  }
  if (txtNumTicket)
    txtNumTicket->SetText(std::to_string(CurrencyUtils::GetCurrencyAmount(gachaStaticData->currencyId)));
}

void GachaV3ContentController::UpdatePickupGuarantText(const Ulmar::Korvex::PlayfabPlayer::GachaHistory* history) {
  if (!gachaStaticData || !txtPickupGuarant) return;
  // With a guarantee amount of 90 and a tier0Promise of 25 the label shows 65; with no history it
  // shows the full 90.
  const int32_t remaining = gachaStaticData->rule.tier0GuaranteeAmount - (history ? history->tier0Promise : 0);
  txtPickupGuarant->SetText(engine::Format(sPickupGuarant, remaining));
}

void GachaV3ContentController::StartTimer(int64_t curr, int64_t targetTime) {
  // No timer is made for a span of zero or less; InitPanel has already closed the draws through
  // UpdateTimer by then.
  if (curr >= targetTime) return;
  // A schedule open for decades would overflow the timer's whole seconds and end it at once; it runs to the
  // longest span the timer holds, and the label reads the clock on every tick anyway.
  const int64_t seconds = std::min<int64_t>(targetTime - curr, std::numeric_limits<int32_t>::max());
  // After the clamp the cast cannot overflow: the longest span is 2147483647 seconds, about 68
  // years. The first callback refreshes the label, the second closes the draws.
  qvTimer = QvTimer::StartTimer(
      GetNode(), static_cast<int32_t>(seconds), [this] { OnTimerElapsed(); }, [this] { OnTimesUp(); });
}

// The start second counts as open and the end second as ended. The time is passed in, so the
// result depends only on curr and the stored schedule and formats.
void GachaV3ContentController::UpdateTimer(int64_t curr) {
  if (!gachaSchedule) return;
  std::string text;
  if (curr >= gachaSchedule->endDate) {
    text = "Event Ended";
    // A page hidden past the end still closes its draws (its timer paused while hidden).
    OnTimesUp();
  } else if (curr < gachaSchedule->startDate) {
    text = "Event Coming Soon";
  } else {
    // Always positive here, as the ended case is handled first.
    const int64_t left = gachaSchedule->endDate - curr;
    if (left >= SecondsPerDay) {
      // Two units are shown and the rest is dropped: 200000 seconds give 2 days, and the remaining
      // 27200 give 7 hours. Exactly 86400 gives 1 day and 0 hours.
      text = engine::Format(sTimeDaysShortHours, left / SecondsPerDay, (left % SecondsPerDay) / SecondsPerHour);
    } else {
      // For example, 5000 seconds give 1 hour and 23 minutes. The last 59 seconds show as 0 and 0
      // while the draws are still open.
      text = engine::Format(sTimeHoursShortMins, left / SecondsPerHour, (left % SecondsPerHour) / 60);
    }
  }
  if (txtTimer) txtTimer->SetText(text);
}

void GachaV3ContentController::OnTimerElapsed() {
  UpdateTimer(GeneralUtils::GetCurrentUnixTimestamp());
}

// Reached from the timer's end and from every UpdateTimer past the end date, so it must stay
// harmless when repeated. The shop, details and pick-up buttons keep working, and nothing in this
// class switches the draws on again.
void GachaV3ContentController::OnTimesUp() {
  if (btnSingleDraw) btnSingleDraw->SetInteractable(false);
  if (btnTenDraw) btnTenDraw->SetInteractable(false);
}

void GachaV3ContentController::OpenCharacterPortfolio(const std::string& characterId) {
  // The game's own model of an owned character, so that the portfolio shows and changes what the game holds.
  std::shared_ptr<Data::CharacterData> model;
  if (auto* data = QvGameDataManager::Instance()) {
    if (const auto* found = data->GameCharacterData().Find(characterId)) model = *found;
  }
  // A character the game data doesn't hold gets a model built for this view from its static data,
  // plus the player's record if there is one. The new model isn't added to the game data. An id
  // without static data opens nothing.
  if (!model) {
    const auto* found = GameState::CurrentPool().StaticCharacters().Find(characterId);
    if (!found || !*found) return;
    std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> owned;
    if (const auto* record = GameState::CurrentPlayer().Characters().Find(characterId)) owned = *record;
    model = std::make_shared<Data::CharacterData>(*found, owned);
  }
  (void)ViewController::ShowStaticView(ViewIdentifier::CharacterPortfolioView_V2, PortfolioViewData{model, {}});
}

// Ownership plays no part here, so an owned mythos opens at the same preview values as any other.
void GachaV3ContentController::OpenMythosPreview(const std::string& mythosId) {
  (void)ViewController::ShowStaticView(ViewIdentifier::MythosDetail_View_V3,
                                       MythosDetailView_V3::GachaMythosDetailPanelData{
                                           mythosId, PreviewMythosLevel, PreviewMythosLevel, PreviewMythosLevel, [] {
                                             // The detail view gets its own way to close, under
                                             // the same identifier it was opened with.
                                             ViewController::CloseStaticView(ViewIdentifier::MythosDetail_View_V3);
                                           }});
}

// One line for each type that the header describes; the member lists themselves stand there.
DEFINE_DESCRIPTION(GachaV3ContentAsset)
DEFINE_DESCRIPTION(GachaV3ListItemController)
DEFINE_DESCRIPTION(PickupInfoItemController)
DEFINE_DESCRIPTION(GachaV3ContentController::PickupItemConfig)
DEFINE_DESCRIPTION(GachaV3ContentController::PickupButtonConfig)
DEFINE_DESCRIPTION(GachaV3ContentController)
