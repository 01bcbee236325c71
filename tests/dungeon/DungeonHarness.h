// The maze, resource, raid and dungeon-run screens over the shipped world (its tables and texts) and the real
// local services: a fresh guest, the mission hub, and helpers that play stages to a win at the backend as a
// battle would end. Pictures are drawn at the two window shapes a player is likely to have.
#pragma once

#include "../screens/ScreensHarness.h"

#include <string>
#include <vector>

#include "app/AppScreens.h"
#include "backend/BackendScreens.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/RulesClient.h"
#include "screens/dungeon/DifficultyFilter.h"
#include "screens/items/RewardItemController.h"
#include "screens/missions/MissionMaze.h"
#include "screens/missions/Mission_View_V2.h"
#include "views/widgets/Toggles.h"

namespace screenstest {

using Hub = Mission_View_V2;

// What the two kinds of fixture share, over a ScreensTest base.
template <class Base>
class DungeonFixture : public Base {
 protected:
  void SetUp() override {
    this->shippedWorld = true;
    Base::SetUp();
    // The rules' flows open the game's screens, as in the running game.
    AppScreens::Install();
  }
  void TearDown() override {
    RulesClient::Install(nullptr);
    Ulmar::Korvex::BackendScreens::Install(nullptr);
    Base::TearDown();
  }
  Hub* OpenHub() {
    auto* hub = this->template OpenStatic<Hub>(ViewIdentifier::Mission_View_V2);
    this->StepSeconds(0.5);
    return hub;
  }
  // A stage played to a win with every star at the backend.
  void Win(const std::string& dungeonId) {
    auto entered = this->Await(this->client->EnterDungeon(dungeonId, nullptr));
    ASSERT_TRUE(entered) << dungeonId;
    Ulmar::Korvex::FinishDungeonResult result;
    result.normalOneTimeRewarded = result.achievement1Achieved = result.achievement2Achieved =
        result.achievement3Achieved = true;
    ASSERT_TRUE(this->Await(this->client->FinishDungeon(dungeonId, entered->dungeonInstanceId, result))) << dungeonId;
  }
  // The first chapter, which opens the mazes and the supply runs.
  void ClearChapterOne() {
    for (int stage = 1; stage <= 8; ++stage) Win("M110" + std::to_string(stage));
  }
  // The player's resin, set in the client's copy only.
  void SetHeld(const std::string& currencyId, int64_t amount) {
    auto record = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>();
    record->currencyId = currencyId;
    record->amount = amount;
    this->Player().Currencies().insert_or_assign(currencyId, record);
  }
  // Gear in the client's copy up to a count.
  void FillGear(int count) {
    auto& gears = this->Player().Gears();
    for (int i = static_cast<int>(gears.size()); i < count; ++i) {
      auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
      gear->instanceId = "filler-" + std::to_string(i);
      gear->gearId = "G0001";
      gears.insert_or_assign(gear->instanceId, gear);
    }
  }
};

using DungeonTest = DungeonFixture<ScreensTest>;

// Drawn, at 1280x720 or 1024x768.
class DungeonPicture : public DungeonFixture<ScreensPicture>, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    DungeonFixture<ScreensPicture>::SetUp();
  }
  void Shot(const std::string& name) {
    Save("dungeon-" + name + "-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
  }
};

}  // namespace screenstest
