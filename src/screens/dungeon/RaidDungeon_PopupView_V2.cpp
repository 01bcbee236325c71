/*
 * Lets the player pick how many times to raid a stage and shows the cost and the remaining
 * currency. Opening the view stores the stage, the text patterns and the highest affordable count,
 * then wires the buttons. The count buttons change numOfRaid and call UpdateCostInfo, which
 * redraws the texts and decides whether confirming is possible. Confirming passes the stage and
 * count to the caller's callback and closes the popup.
 */
#include "screens/dungeon/RaidDungeon_PopupView_V2.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
// Returns the translated pattern, not finished text: its placeholders are filled in later by
// UpdateCostInfo.
std::string TextOfTerm(const engine::LocalizedText* label) {
  if (!label || label->term.empty()) return "";
  return LocalizationUtils::GetLocaleByTerm(label->term);
}

// The first completed raidable stage of the player, else the first raidable stage.
ViewData SampleRaid() {
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  const auto& completed = GameState::CurrentPlayer().DungeonCompleteds();
  std::shared_ptr<const Ulmar::Korvex::StaticData::DungeonStaticData> chosen;
  for (const auto& [id, stage] : stages) {
    if (!stage->canRaid) continue;
    if (!chosen) chosen = stage;
    if (completed.contains(id)) {
      chosen = stage;
      break;
    }
  }
  return RaidDungeon_PopupView_V2::RaidDungeon_PopupView_V2_Data{chosen, {}};
}
VIEW_SAMPLE(RaidDungeon_PopupView_V2, ViewIdentifier::RaidDungeon_PopupView_V2, SampleRaid)
}  // namespace

int RaidDungeon_PopupView_V2::RaidLimit(int64_t held, int32_t raidCost) {
  // A cost of zero or less would break the division below, so only the general cap applies.
  if (raidCost < 1) return PC::maxNumOfRaid;
  // Division rounds down: 95 held at a cost of 20 gives 4 before the cap. The minimum is taken in
  // 64 bits, so a huge balance is capped before it is narrowed to int.
  return static_cast<int>(std::min<int64_t>(held / raidCost, PC::maxNumOfRaid));
}

int64_t RaidDungeon_PopupView_V2::HeldAmount() const {
  if (!dungeonStaticData) return 0;
  const auto* held = GameState::CurrentPlayer().Currencies().Find(dungeonStaticData->raidCurrencyId);
  // A missing currency entry and an empty one both count as zero.
  return held && *held ? (*held)->amount : 0;
}

engine::Task<void> RaidDungeon_PopupView_V2::SetupAsync(ViewData obj) {
  const auto* openData = std::any_cast<RaidDungeon_PopupView_V2_Data>(&obj);
  if (!openData || !openData->dungeonStaticData) {
    engine::Log::Info("Missing Data for RaidDungeon_PopupView_V2_Data Setup.");
    co_return;
  }
  co_await InitRaidDungeonView(*openData);
}

engine::Task<void> RaidDungeon_PopupView_V2::InitRaidDungeonView(RaidDungeon_PopupView_V2_Data openData) {
  // The button handlers run long after this call, so they use this stored copy, not the parameter.
  data = openData;
  dungeonStaticData = openData.dungeonStaticData;
  sLocalizedCostInfo = TextOfTerm(i2LocCostInfo.Get());
  sLocalizedResin = TextOfTerm(i2LocResin.Get());
  // The held amount is 64 bits wide; a missing record (possible at a raid cost of 0) counts as nothing.
  maxNumOfRaidRestrictByResin = RaidLimit(HeldAmount(), dungeonStaticData->raidCost);
  numOfRaid = PC::minNumOfRaid;
  if (txtNumToRaid) txtNumToRaid->SetText(std::to_string(numOfRaid));
  if (imgResin) {
    if (AssetManager* assets = AssetManager::Instance()) {
      const std::optional<engine::Sprite> icon = co_await assets->GetCurrencyIcon(dungeonStaticData->raidCurrencyId);
      // The image is tested again because it may have gone during the wait. A missing icon sets an
      // empty sprite.
      if (imgResin) imgResin->SetSprite(icon.value_or(engine::Sprite{}));
    }
  }
  UpdateCostInfo();
  if (btnMin) {
    btnMin->clicked.Add(this, [this] {
      numOfRaid = PC::minNumOfRaid;
      UpdateCostInfo();
    });
  }
  if (btnSub) {
    btnSub->clicked.Add(this, [this] {
      if (numOfRaid < 1) return;
      if (numOfRaid > PC::minNumOfRaid) --numOfRaid;
      UpdateCostInfo();
    });
  }
  if (btnAdd) {
    btnAdd->clicked.Add(this, [this] {
      // Tests the next count, not the present one: with a limit of 4, going from 3 to 4 passes and
      // going from 4 to 5 is refused.
      if (numOfRaid + 1 > maxNumOfRaidRestrictByResin) return;
      if (numOfRaid < PC::maxNumOfRaid) ++numOfRaid;
      UpdateCostInfo();
    });
  }
  if (btnMax) {
    btnMax->clicked.Add(this, [this] {
      // The limit can be 0, for example with 15 held at a cost of 20. Confirming is then disabled,
      // and the minus and plus buttons return early at that count.
      numOfRaid = maxNumOfRaidRestrictByResin;
      UpdateCostInfo();
    });
  }
  if (btnConfirm) {
    btnConfirm->clicked.Add(this, [this] {
      // The callback runs before the popup closes, while the stage and count it is given are still
      // held by this view.
      if (data.onBtnConfirmClick) data.onBtnConfirmClick(*dungeonStaticData, numOfRaid, [] {});
      ViewController::ClosePopupView(ViewIdentifier::RaidDungeon_PopupView_V2);
    });
  }
  if (backBtn) {
    backBtn->clicked.Add(this, [] { ViewController::ClosePopupView(ViewIdentifier::RaidDungeon_PopupView_V2); });
  }
  co_return;
}

void RaidDungeon_PopupView_V2::UpdateCostInfo() {
  if (!dungeonStaticData) return;
  const int64_t held = HeldAmount();
  // One factor is widened first so that the product is computed in 64 bits.
  const int64_t total = int64_t(numOfRaid) * dungeonStaticData->raidCost;
  const bool resin = dungeonStaticData->raidCurrencyId == PC::CurrencyId_Resin;
  if (txtResin) {
    // The first number is what would remain: 100 held and three raids at 20 leave 40. The second
    // is the soft cap for resin, and the present balance for other currencies.
    txtResin->SetText(engine::Format(sLocalizedResin, held - total, resin ? int64_t(PC::resinSoftCap) : held));
  }
  if (txtCostInfo) {
    txtCostInfo->SetText(engine::Format(
        sLocalizedCostInfo, total, LocalizationUtils::GetCurrencyName(dungeonStaticData->raidCurrencyId), numOfRaid));
  }
  if (txtNumToRaid) txtNumToRaid->SetText(std::to_string(numOfRaid));
  // Re-evaluated on each redraw, so confirming is possible only for a count from 1 up to the limit
  // found on opening.
  if (btnConfirm) btnConfirm->interactable = numOfRaid >= 1 && numOfRaid <= maxNumOfRaidRestrictByResin;
}

DEFINE_DESCRIPTION(RaidDungeon_PopupView_V2)
