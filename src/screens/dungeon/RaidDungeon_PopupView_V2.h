// The raid popup: how many times to sweep a completed stage in one go, between one and ten and never more
// than the held raid currency pays for, with the total cost and what is left afterwards. Confirm hands the
// count to the raid rule, which runs the backend's raid; the popup itself changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/static_data/DungeonStaticData.h"
#include "views/framework/View.h"

namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

class RaidDungeon_PopupView_V2 : public View {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  struct RaidDungeon_PopupView_V2_Data {
    std::shared_ptr<const DungeonStaticData> dungeonStaticData;
    std::function<void(const DungeonStaticData&, int, std::function<void()>)> onBtnConfirmClick;
  };

  engine::Ref<engine::ui::Label> txtNumToRaid;
  engine::Ref<engine::ui::Button> btnMin, btnSub, btnAdd, btnMax;
  engine::Ref<engine::ui::Label> txtCostInfo;
  engine::Ref<engine::LocalizedText> i2LocCostInfo;
  engine::Ref<engine::ui::Button> btnConfirm;
  engine::Ref<engine::ui::Image> imgResin;
  engine::Ref<engine::ui::Label> txtResin;
  engine::Ref<engine::LocalizedText> i2LocResin;
  int numOfRaid = 1;
  std::shared_ptr<const DungeonStaticData> dungeonStaticData;
  int maxNumOfRaidRestrictByResin = 0;
  std::string sLocalizedCostInfo, sLocalizedResin;
  RaidDungeon_PopupView_V2_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  engine::Task<void> InitRaidDungeonView(RaidDungeon_PopupView_V2_Data openData);
  void UpdateCostInfo();
  // What the player holds of the stage's raid currency; a missing record holds nothing.
  int64_t HeldAmount() const;
  // The most raids the held amount pays for, at most ten.
  static int RaidLimit(int64_t held, int32_t raidCost);

  DESCRIBE(RaidDungeon_PopupView_V2, View, txtNumToRaid, btnMin, btnSub, btnAdd, btnMax, txtCostInfo, i2LocCostInfo,
           btnConfirm, imgResin, txtResin, i2LocResin)
  VIEW_INFO(RaidDungeon_PopupView_V2, ViewIdentifier::RaidDungeon_PopupView_V2, "RaidDungeon_PopupView_V2")
};
