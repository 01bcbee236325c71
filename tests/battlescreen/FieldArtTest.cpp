// The pictures the running game draws on the field: the figures, loaded by address through the content as the
// battle view asks for them and played by the names the kits give their casts, and the status icons.
#include <gtest/gtest.h>

#include <algorithm>

#include "../PackedContent.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/effects/CharacterCommonVFX.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/view/BattleUnitFigure.h"
#include "battle/screen/view/GamePlay_View.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/core/WorldSorting.h"

namespace {

class FieldArt : public ::testing::Test {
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
TEST(PortraitName, IsTheCharactersThreeDigitNumberInTheFiguresName) {
  for (const auto& [id, name] :
       std::vector<std::pair<std::string, std::string>>{{"Char_7", "char_007_SpinePortrait"},
                                                        {"Char_12", "char_012_SpinePortrait"},
                                                        {"char_036", "char_036_SpinePortrait"},
                                                        {"Char_158", "char_158_SpinePortrait"}}) {
    EXPECT_EQ(QvSpineUtils::ConvertCharacterIdToPortraitAnimationName(id), name) << id;
  }
}

TEST_F(FieldArt, AFigureByAddressComesWithThePicturesOfItsParts) {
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

TEST_F(FieldArt, TheKitsCastNamesPlayTheFiguresOwnMoves) {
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

// The battle view names its sorting layers back to front: the back layer, the backdrop's and the floor's, then
// Default and the battle's own layers in their order; the director's table holds their ids in that order.
TEST_F(FieldArt, TheBattleLayersDrawInTheirOrderAboveTheBackdropAndTheFloor) {
  auto& ui = engine::ui::UiSystem::Main();
  const std::vector<std::string> before = ui.SortingLayers();
  ui.SetSortingLayers({"Default", "Lobby"});  // a layer another page named stays
  GamePlay_View::RegisterSortingLayers();
  GamePlay_View::RegisterSortingLayers();  // a second battle changes nothing
  EXPECT_EQ(ui.SortingLayers(), (std::vector<std::string>{"Bg", "BattleGround", "BattleFloor", "Default", "BattleView",
                                                          "SkillView", "VFX", "UI", "Top", "Lobby"}));
  const BattleLayerId ids;
  ASSERT_EQ(ids.layers.size(), 7u);
  EXPECT_TRUE(std::is_sorted(ids.layers.begin(), ids.layers.end()));
  EXPECT_EQ(std::adjacent_find(ids.layers.begin(), ids.layers.end()), ids.layers.end());
  using Layer = BattleViewEnum::BattleLayerEnum;
  EXPECT_EQ(ids.layers[static_cast<size_t>(Layer::SkillView)], ids.SkillView);
  EXPECT_EQ(ids.SkillView, ui.SortingLayerIndex("SkillView"));
  EXPECT_EQ(ids.BackGround, ui.SortingLayerIndex("Bg"));
  EXPECT_LT(ids.BackGround, ui.SortingLayerIndex("BattleGround"));
  EXPECT_LT(ui.SortingLayerIndex("BattleFloor"), ids.Default);
  ui.SetSortingLayers(before);
}

// The unit's sorting layer is a layer name, taken by id from the battle's layers, and its figure draws in it and
// in its order; its own effects go with it, or onto the effects' layer when asked.
TEST_F(FieldArt, TheFigureDrawsInItsUnitsSortingLayerAndOrder) {
  auto& ui = engine::ui::UiSystem::Main();
  const std::vector<std::string> before = ui.SortingLayers();
  GamePlay_View::RegisterSortingLayers();
  engine::Node* root = engine::World::Main().NewScene("Field")->AddRoot("Unit");
  auto* unit = root->AddComponent<CharacterUnit>();
  auto* figure = root->AddComponent<BattleUnitFigure>();
  auto* skeleton = root->AddChild("Figure")->AddComponent<engine::SkeletonAnimation>();
  figure->skeleton = skeleton;
  auto* effects = root->AddChild("CommonVFX")->AddComponent<CharacterCommonVFX>();
  engine::Node* buff = effects->node().AddChild("Buff");
  auto* buffGroup = buff->AddComponent<engine::ui::SortingGroup>();
  effects->commonVFX = {nullptr, nullptr, engine::Ref<engine::Node>(buff)};
  unit->commonVFX = effects;
  const BattleLayerId ids;
  for (const int id : {ids.SkillView, ids.BattleView}) {
    unit->SetSortLayer(id, false);
    unit->SetSortOrder(1201, false);
    engine::World::Main().Step(1.0 / 30);
    EXPECT_EQ(unit->SortLayer(), ui.SortingLayerName(id));
    EXPECT_EQ(skeleton->sortingLayer, ui.SortingLayerName(id));
    EXPECT_EQ(skeleton->sortingOrder, 1201);
    // The id 4 leaves the effects where they are (it is BattleView's here).
    EXPECT_EQ(buffGroup->sortingLayer, id == 4 ? "SkillView" : ui.SortingLayerName(id));
  }
  EXPECT_EQ(unit->SortLayer(), "BattleView");
  unit->SetSortLayer(ids.Top, true);
  EXPECT_EQ(unit->SortLayer(), "Top");
  EXPECT_EQ(buffGroup->sortingLayer, "VFX");
  unit->ResetSortLayer(false);
  EXPECT_EQ(unit->SortLayer(), "BattleView");
  EXPECT_EQ(buffGroup->sortingLayer, "VFX");
  unit->SetSortLayer("VFX", false);
  engine::World::Main().Step(1.0 / 30);
  EXPECT_EQ(skeleton->sortingLayer, "VFX");
  ui.SetSortingLayers(before);
}

TEST_F(FieldArt, AStatusShowsItsOwnIconOrTheGeneralOneOfItsKind) {
  using StatusEnum = BattleViewEnum::StatusEnum;
  using StatusType = BattleViewEnum::StatusType;
  const std::string atlas = "art/atlases/StatusIconAtlas/UI_Battle_statusIcon_";
  struct Case {
    StatusEnum status;
    StatusType type;
    std::string overrideIcon;
    std::string address;
  };
  for (const Case& shown : {
           Case{StatusEnum::Poison, StatusType::Debuff, "", atlas + "Poison"},
           Case{StatusEnum::Poison, StatusType::Debuff, "Bleed", atlas + "Bleed"},
           Case{StatusEnum::Poison, StatusType::Debuff, "NoSuchIcon", atlas + "Debuff"},
           Case{StatusEnum::Poison, StatusType::Buff, "NoSuchIcon", atlas + "Buff"},
           Case{StatusEnum::Poison, StatusType::None, "NoSuchIcon", ""},
       }) {
    auto status = engine::New<QvStatusBase>();
    status->status = shown.status;
    status->statusType = shown.type;
    status->overrideIconName = shown.overrideIcon;
    EXPECT_EQ(StatusIconAddress(status.get()), shown.address) << shown.overrideIcon;
    if (!shown.address.empty()) EXPECT_TRUE(BattleArt::Load(shown.address)) << shown.address;
  }
  EXPECT_EQ(StatusIconAddress(nullptr), "");
}

}  // namespace
