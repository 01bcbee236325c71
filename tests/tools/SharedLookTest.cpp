// The shared pictures and sounds as the content fills them: every screen reads one instance, every field names
// a picture or clip that the content holds, and the pictures are the ones the asset manager picks from its
// atlases, so a badge, frame, class or tenacity icon looks the same wherever it is shown.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "PackedContent.h"
#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "rules/character/CharacterUtils.h"
#include "rules/presentation/SharedAssets.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

class SharedLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  }
};

// Every text field of a described asset, by name.
template <class Asset>
std::map<std::string, std::string> Fields(const Asset& asset) {
  std::map<std::string, std::string> fields;
  Asset::StaticType().ForEachField([&](const engine::FieldInfo& field) {
    if (field.type == &engine::reflect::OpsOf<std::string>()) {
      fields[std::string(field.name)] = *static_cast<const std::string*>(field.address(const_cast<Asset*>(&asset)));
    }
  });
  return fields;
}

TEST_F(SharedLook, EveryPictureOfTheSharedAssetsIsInTheContent) {
  const auto& characters = CharacterSharedAssets::Shared();
  const auto& rarities = RaritySharedAssets::Shared();
  EXPECT_EQ(&characters, &CharacterSharedAssets::Shared());
  for (const auto& [name, address] : Fields(characters)) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(address.empty());
    EXPECT_TRUE(engine::Assets::Main().Has(address)) << address;
  }
  for (const auto& [name, address] : Fields(rarities)) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(address.empty());
    EXPECT_TRUE(engine::Assets::Main().Has(address)) << address;
  }
  // A colour the first-generation screens show without its team bar fails them: every character colour has one.
  for (PC::ForceColor colour : {PC::ForceColor::Red, PC::ForceColor::Blue, PC::ForceColor::Green,
                                PC::ForceColor::Yellow, PC::ForceColor::Purple}) {
    const std::string bar = ForceColorData::Shared().BattleTeamColorImage(colour);
    EXPECT_TRUE(engine::Assets::Main().Has(bar)) << bar;
  }
  // The content names pictures only: the colours stay the asset's defaults.
  const RaritySharedAssets defaults;
  EXPECT_EQ(rarities.cRarityYellowBg, defaults.cRarityYellowBg);
  EXPECT_EQ(rarities.cRarityEmptyBg2, defaults.cRarityEmptyBg2);
}

TEST_F(SharedLook, BadgesClassesAndTenacityAreTheAtlasPictures) {
  const auto& shared = CharacterSharedAssets::Shared();
  const std::string characterAtlas = "art/atlases/CharacterGeneralAtlas/";
  for (PC::Rarity rarity : {PC::Rarity::C, PC::Rarity::N, PC::Rarity::R, PC::Rarity::SR, PC::Rarity::SSR,
                            PC::Rarity::UR, PC::Rarity::EX, PC::Rarity::UR5Star}) {
    for (bool glow : {false, true}) {
      for (bool bt : {false, true}) {
        SCOPED_TRACE(static_cast<int>(rarity) * 4 + glow * 2 + bt);
        EXPECT_EQ(shared.GetCharacterRaritySprite(rarity, glow, bt),
                  characterAtlas + AssetManager::RaritySpriteName(rarity, glow, bt));
      }
    }
  }
  for (PC::Duty duty :
       {PC::Duty::None, PC::Duty::Attacker, PC::Duty::Tank, PC::Duty::Healer, PC::Duty::Ranger, PC::Duty::Caster}) {
    EXPECT_EQ(shared.GetCharacterClassSprite(duty), characterAtlas + AssetManager::ClassIconName(duty));
  }
  for (PC::ForceColor colour : {PC::ForceColor::Red, PC::ForceColor::Blue, PC::ForceColor::Green,
                                PC::ForceColor::Yellow, PC::ForceColor::Purple}) {
    EXPECT_EQ(shared.GetTenacitySprite(colour),
              "art/atlases/Tenacity/" + CharacterUtils::GetTenacitySpriteName(colour, 0));
  }
}

TEST_F(SharedLook, FramesFollowTheirTiers) {
  const auto& rarities = RaritySharedAssets::Shared();
  // Five tiers and the rainbow of the highest: six different frames.
  const std::set<std::string> frames{rarities.sRarityOrange, rarities.sRarityYellow, rarities.sRarityViolet,
                                     rarities.sRarityBlue,   rarities.sRarityGreen,  rarities.sRarityRainbow};
  EXPECT_EQ(frames.size(), 6u);
  EXPECT_EQ(rarities.GetRaritySprite(PC::Rarity::SSR), rarities.sRarityYellow);
  EXPECT_EQ(*rarities.LookOf(PC::Rarity::SSR).frame, rarities.GetRaritySprite(PC::Rarity::SSR));
  EXPECT_EQ(*rarities.LookOf(PC::Rarity::R).frame, rarities.GetRaritySprite(PC::Rarity::R));
}

// The names that screens play by hand are the standard clips, and every standard name has a clip.
TEST_F(SharedLook, StandardSoundsAreOneSetOfClips) {
  auto made = engine::Template::Find("app/managers/SoundManager");
  ASSERT_TRUE(made);
  engine::Node* node = made->Instantiate(nullptr);
  ASSERT_NE(node, nullptr);
  auto* manager = node->GetComponent<SoundManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->defualtSfxData);
  std::map<std::string, std::string> clips;
  for (const SFXItem& item : manager->defualtSfxData->SFXs) {
    EXPECT_TRUE(clips.emplace(item.SFXName, item.SFXFile).second) << item.SFXName << " twice";
    EXPECT_TRUE(engine::Assets::Main().Has(item.SFXFile)) << item.SFXFile;
  }
  for (const auto& [field, name] : Fields(*manager->defualtSfxData)) EXPECT_TRUE(clips.contains(name)) << name;
  const std::pair<const char*, const char*> same[] = {{"Click", "DefaultClick"},
                                                      {"Confirm", "ConfirmClick"},
                                                      {"Back", "BackClick"},
                                                      {"Cancel", "BackClick"},
                                                      {"GetReward", "Claim"}};
  for (const auto& [byHand, standard] : same) {
    SCOPED_TRACE(byHand);
    ASSERT_TRUE(clips.contains(byHand));
    EXPECT_EQ(clips[byHand], clips[standard]);
  }
  for (const char* name : {"Scroll", "Toggle", "ChangeLang"}) EXPECT_TRUE(clips.contains(name)) << name;
  node->DestroyNow();
}

}  // namespace
