// The figures the running game draws on the field: loaded by address through the content, as the battle
// view asks for them, and played by the names the kits give their casts.
#include <gtest/gtest.h>

#include "../PackedContent.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/view/BattleUnitFigure.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"

namespace {

class BattleFigures : public ::testing::Test {
 protected:
  // Mounting the content installs the loader the game uses.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  }
  static void TearDownTestSuite() { engine::Assets::Main().Unmount(); }
  void TearDown() override { engine::World::Main().Clear(); }

  static std::shared_ptr<const engine::SkeletonData> Figure(const std::string& characterId) {
    const auto& loader = engine::SkeletonAnimation::GetDataLoader();
    return loader ? loader(BattleArt::Figure()(characterId)) : nullptr;
  }
};

// Without its atlas a figure has no pictures for its parts, and nothing of it is drawn.
TEST_F(BattleFigures, AFigureByAddressComesWithThePicturesOfItsParts) {
  for (const char* id : {"Char_4", "Char_41", "Char_999"}) {
    const auto data = Figure(id);
    ASSERT_TRUE(data) << id;
    int pictured = 0;
    for (const auto& part : data->Parts()) {
      if (part.kind != "sprite") continue;
      EXPECT_TRUE(data->FindSprite(part.sprite)) << id << " " << part.name;
      ++pictured;
    }
    EXPECT_GT(pictured, 3) << id;
  }
}

TEST_F(BattleFigures, TheKitsCastNamesPlayTheFiguresOwnMoves) {
  engine::Node* root = engine::World::Main().NewScene("Field")->AddRoot("Unit");
  auto* figure = root->AddComponent<BattleUnitFigure>();
  auto* skeleton = root->AddChild("Figure")->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonData(Figure("Char_4"));
  figure->skeleton = skeleton;

  struct Case {
    const char* asked;
    const char* played;
  };
  for (const Case& move :
       {Case{"attack", "skill1"}, Case{"rage", "skill3"}, Case{"soul", "skill4"}, Case{"skill2", "skill2"},
        Case{"idle", "idle"}, Case{"attackB", "attackB"}, Case{"dance", "dance"}}) {
    EXPECT_EQ(figure->FigureAnimation(move.asked), move.played) << move.asked;
  }
  // A cast's keys come from the move it plays: one damage key, and an end.
  EXPECT_TRUE(figure->HasAnimation("attack"));
  EXPECT_EQ(figure->CountEvents("soul", "event_Damage"), 1);
  EXPECT_FLOAT_EQ(figure->Duration("rage"), skeleton->Data()->Duration("skill3"));
  EXPECT_FALSE(figure->HasAnimation("dance"));
  figure->SetAnimation("attack", false);
  EXPECT_EQ(figure->Playing(), "skill1");
  EXPECT_THROW(figure->SetAnimation("dance", false), std::exception);
}

}  // namespace
