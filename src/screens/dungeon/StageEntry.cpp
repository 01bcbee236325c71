/*
 * Decides whether the player can pay for a stage, then opens either team formation or a popup
 * naming the currency that is short; nothing is deducted here.
 */
#include "screens/dungeon/StageEntry.h"

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/base/Format.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace StageEntry {

engine::Task<void> DeployOrSayShort(std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> stage,
                                    bool directTexts) {
  // A stage with no currency or with a cost below 1 is free, and the player's holdings are not
  // looked at.
  bool affordable = stage->currencyId.empty() || stage->cost < 1;
  if (!affordable) {
    const auto* held = GameState::CurrentPlayer().Currencies().Find(stage->currencyId);
    // Holding exactly the cost is enough: at a cost of 20, 20 passes and 19 does not. A missing
    // currency record counts as too little.
    affordable = held && *held && (*held)->amount >= stage->cost;
  }
  if (affordable) {
    co_await ViewController::ShowStaticView(ViewIdentifier::TeamDeployView_V2, stage, false, true, true);
    co_return;
  }
  General_PopupView_V2::General_PopupView_V2_Data message;
  message.title = "";
  auto text = [directTexts](const std::string& term) {
    return directTexts ? LocalizationUtils::Direct(term) : LocalizationUtils::GetLocaleByTerm(term);
  };
  message.message =
      engine::Format(text("DungeonRun/NotEnough_Text"), text(engine::Format("Currency/{0}", stage->currencyId)));
  co_await ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, std::move(message));
}

}  // namespace StageEntry
