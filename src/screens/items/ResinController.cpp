/*
 * Shows a currency balance and keeps it in step with the player's records. Each way of setting it
 * up writes the labels, remembers the currency and the amount shown, and registers once for the
 * game's refresh event. From then on the balance is read again on that event and, for a counter
 * configured with a currency of its own, whenever a frame finds it changed. The remembered id and
 * amount are what those later checks compare against.
 */
#include "screens/items/ResinController.h"

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "views/widgets/SetClick.h"

namespace {
// The record stays owned by the player's currency map; null means the player has no entry for this
// id.
Ulmar::Korvex::PlayfabPlayer::Currency* Held(const std::string& currencyId) {
  auto& currencies = GameState::CurrentPlayer().Currencies();
  auto found = currencies.find(currencyId);
  return found == currencies.end() ? nullptr : found->second.get();
}
}  // namespace

void ResinController::Show(int32_t amount, int32_t max) {
  if (txtResin) txtResin->SetText(std::to_string(amount));
  if (txtMaxResin) txtMaxResin->SetText("/" + std::to_string(max));
}

void ResinController::RegisterForRefresh() {
  // The flag is set only after the listener is added, so a setup that runs before the game manager
  // exists leaves the next one free to try again.
  if (registered_) return;
  MainGameManager* game = MainGameManager::Instance();
  if (!game) return;
  game->OnRefreshableItemsUpdate.Add(this, [this] { UpdateRefreshableItems(); });
  registered_ = true;
}

void ResinController::InitController() {
  const auto* resin = Held(kResinId);
  // A player without a resin record is shown a full counter, 160/160.
  const int32_t amount = resin ? static_cast<int32_t>(resin->amount) : kResinMax;
  Show(amount, kResinMax);
  if (btnAddResin) btnAddResin->clicked.Add(this, [] {});
  curCurrencyId = kResinId;
  curAmount = amount;
  RegisterForRefresh();
}

void ResinController::InitController(int32_t resin, int32_t maxResin, std::function<void()> onBtnAddResinClick) {
  // The numbers are the caller's and are not checked against the player's record here; a later
  // refresh replaces the amount with the held one.
  Show(resin, maxResin);
  if (btnAddResin) {
    btnAddResin->clicked.Add(this, [onBtnAddResinClick] {
      if (onBtnAddResinClick) onBtnAddResinClick();
    });
  }
  curAmount = resin;
  curCurrencyId = kResinId;
  RegisterForRefresh();
}

engine::Task<void> ResinController::InitController(std::string currencyId, int32_t max,
                                                   std::function<void(const std::string&)> onBtnAddResinClick) {
  auto* held = Held(currencyId);
  // A currency the player has never held gets a fresh record in the player state, so later lookups
  // by this counter find it. The map shares ownership, which keeps the raw pointer valid after
  // this block.
  if (!held) {
    auto record = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>();
    record->currencyId = currencyId;
    GameState::CurrentPlayer().Currencies().insert_or_assign(currencyId, record);
    held = record.get();
  }
  const int32_t amount = static_cast<int32_t>(held->amount);
  if (txtResin) txtResin->SetText(std::to_string(amount));
  if (txtMaxResin) {
    // A maximum of -1 hides the label; any other value is written as "/160" is for resin.
    txtMaxResin->GetNode()->SetActive(max != -1);
    if (max != -1) txtMaxResin->SetText("/" + std::to_string(max));
  }
  // Showing the same currency again renews the numbers alone; the icon and the button's handler
  // stay from the first time.
  if (curCurrencyId.empty() || curCurrencyId != currencyId) {
    engine::Ref<ResinController> self(this);
    std::optional<engine::Sprite> icon;
    if (AssetManager* assets = AssetManager::Instance()) icon = co_await assets->GetCurrencyIcon(currencyId);
    // The counter may have been destroyed during the icon load, so no member is touched before
    // this test.
    if (!self) co_return;
    if (imgIcon) imgIcon->SetSprite(icon.value_or(engine::Sprite{}));
    if (btnAddResin) {
      SetClick(*btnAddResin, this, [this, onBtnAddResinClick] {
        if (onBtnAddResinClick) onBtnAddResinClick(curCurrencyId);
      });
    }
  }
  // Set after the load, so on a first setup Update finds a different id and stays out until the
  // icon is in place.
  curCurrencyId = currencyId;
  curAmount = amount;
  RegisterForRefresh();
}

void ResinController::OnEnable() {
  if (!shownCurrencyId.empty()) (void)InitController(shownCurrencyId, shownMax, {});
}

// A counter configured for a page's top bar follows the amount while it shows: the page's screens do not tell
// it when they spend (a forge, a feed, a raid or a purchase in a popup over the page), and a counter that kept
// the amount from its opening would show a balance that is no longer true.
void ResinController::Update() {
  if (shownCurrencyId.empty() || curCurrencyId != shownCurrencyId) return;
  const auto* held = Held(curCurrencyId);
  // Comparing first avoids rewriting the label on every frame.
  if (held && static_cast<int32_t>(held->amount) != curAmount) UpdateAmount(-1);
}

void ResinController::UpdateAmount(int32_t amount) {
  // -1 asks for the held amount; other values are shown as given, without changing the player's
  // record. If there is no record, the last amount stays on screen.
  if (amount == -1) {
    const auto* held = Held(curCurrencyId);
    if (!held) return;
    amount = static_cast<int32_t>(held->amount);
  }
  if (txtResin) txtResin->SetText(std::to_string(amount));
  curAmount = amount;
}

void ResinController::UpdateRefreshableItems() {
  if (Held(curCurrencyId)) UpdateAmount(-1);
}

void ResinController::PlayFlashIn() {
  if (animator) animator->SetTrigger("FlashIn");
}

DEFINE_DESCRIPTION(ResinController)
