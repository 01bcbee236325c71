/*
 * Checks the lookups of the presentation assets: which sprite, colour, sound name or banner target
 * comes back for a given key, and what happens for a key with no match. Sprite fields are filled
 * with recognisable texts, so that comparing strings shows the field chosen. The assets are built
 * in the tests themselves, with no game data installed. Fallbacks differ by type: sprite lookups
 * give a default picture, a banner gives no value, and a force colour throws.
 */
#include <gtest/gtest.h>

#include "platform/reflect/Json.h"
#include "rules/presentation/SharedAssets.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Rarity = PC::Rarity;

namespace {

// Each field holds its own name, so a lookup shows which field it chose.
CharacterSharedAssets NamedCharacterAssets() {
  CharacterSharedAssets assets;
  const auto& type = CharacterSharedAssets::StaticType();
  // Goes through the type's description, so a newly described sprite field is filled without a
  // change here. The cast holds as long as the described fields are std::string; one of another
  // type would be overwritten as if it were a string.
  type.ForEachField([&](const engine::FieldInfo& field) {
    *static_cast<std::string*>(field.address(&assets)) = std::string(field.name);
  });
  return assets;
}

TEST(CharacterSharedAssets, Lookups) {
  const CharacterSharedAssets assets = NamedCharacterAssets();
  // The first flag picks the glow picture and wins when both are set; the second picks the _BT
  // picture when the first is off, as the UR line below shows.
  EXPECT_EQ(assets.GetCharacterRaritySprite(Rarity::R, true, true), "rarityR_Glow");
  EXPECT_EQ(assets.GetCharacterRaritySprite(Rarity::N, false, false), "rarityR");
  // Numbers outside the handled rarities fall back to the plain R picture, and the flags are then
  // ignored.
  EXPECT_EQ(assets.GetCharacterRaritySprite(static_cast<Rarity>(2), true, true), "rarityR");
  EXPECT_EQ(assets.GetCharacterRaritySprite(static_cast<Rarity>(-4), true, false), "rarityR");
  EXPECT_EQ(assets.GetCharacterRaritySprite(Rarity::UR, false, true), "rarityUR_BT");
  EXPECT_EQ(assets.GetCharacterRaritySprite(Rarity::UR5Star, true, false), "rarityUR_Glow");
  EXPECT_EQ(assets.GetCharacterRaritySprite(Rarity::EX, true, true), "rarityEX_Glow");
  // None and the Count marker are not colours to show, so both give the NA picture.
  EXPECT_EQ(assets.GetTenacitySprite(PC::ForceColor::None), "tenacityNA");
  EXPECT_EQ(assets.GetTenacitySprite(PC::ForceColor::Count), "tenacityNA");
  EXPECT_EQ(assets.GetTenacitySprite(PC::ForceColor::Green), "tenacityGreen");
  EXPECT_EQ(assets.GetCharacterClassSprite(PC::Duty::None), "classAttacker");
  EXPECT_EQ(assets.GetCharacterClassSprite(PC::Duty::Caster), "classNerf");
  EXPECT_EQ(assets.GetCharacterClassSprite(static_cast<PC::Duty>(77)), "classAttacker");
}

TEST(RaritySharedAssets, DefaultsAndLookups) {
  RaritySharedAssets assets;
  EXPECT_EQ(assets.cRarityOrangeBg, engine::Color::White());
  EXPECT_EQ(assets.cRarityOrangeBg2, engine::Color::White().WithAlpha(0.33f));
  EXPECT_EQ(assets.cRarityYellowBg, engine::Color::Hex(0xFF8200));
  EXPECT_EQ(assets.cRarityEmptyBg2, engine::Color::Hex(0x9F9F9F, 0.33f));
  EXPECT_EQ(assets.cRarityEmptyDiv, engine::Color::Hex(0x666666));
  assets.sRarityRainbow = "frames/rainbow";
  assets.sRarityViolet = "frames/violet";
  // For UR the three lookups do not agree on a colour: the background is orange, but the frame and
  // the divider are rainbow. UR5Star has the rainbow background.
  EXPECT_EQ(assets.GetRarityColor(Rarity::UR), assets.cRarityOrangeBg);
  EXPECT_EQ(assets.GetRaritySprite(Rarity::UR), "frames/rainbow");
  EXPECT_EQ(assets.GetRarityDivColor(Rarity::UR), assets.cRarityRainbowDiv);
  EXPECT_EQ(assets.GetRarityColor(Rarity::UR5Star), assets.cRarityRainbowBg);
  EXPECT_EQ(assets.GetRaritySprite(Rarity::SR), "frames/violet");
  EXPECT_EQ(assets.GetRarityDivColor(Rarity::N), assets.cRarityGreenDiv);
  // Values stored in the asset replace the defaults.
  engine::ReadJson(assets, R"({"cRarityBlueBg": [0, 0, 1, 1]})");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(assets.GetRarityColor(Rarity::R), (engine::Color{0, 0, 1, 1}));
}

TEST(PresentationData, SoundsAndBanners) {
  SFXData sounds;
  EXPECT_EQ(sounds.BreakThroughSuccessful, "BreakThroughSuccessful");
  EXPECT_EQ(sounds.Block, "Block");
  EXPECT_TRUE(sounds.SFXs.empty());

  LobbyBannerData banners;
  EXPECT_EQ(banners.GetRedirectString("Banner/A"), std::nullopt);
  // Banner/A is listed twice with different targets; the first entry in list order wins, so the
  // answer is Shop. The match is case-sensitive.
  banners.bannerList = {
      {"Banner/A", "Shop", "", 0, 0}, {"Banner/A", "Gacha", "", 0, 0}, {"Banner/B", "Mission", "", 0, 0}};
  EXPECT_EQ(banners.GetRedirectString("Banner/A"), "Shop");
  EXPECT_EQ(banners.GetRedirectString("banner/a"), std::nullopt);

  // A force colour the asset does not hold is the reader's failure, not an empty picture.
  ForceColorData colours;
  colours.forceColorDict.insert_or_assign(PC::ForceColor::Red, ForceImageAssets{"bars/red", "cards/red"});
  EXPECT_EQ(colours.BattleTeamColorImage(PC::ForceColor::Red), "bars/red");
  EXPECT_THROW(colours.BattleTeamColorImage(PC::ForceColor::Blue), std::out_of_range);

  // The text names an item and a quantity, yet the test expects both fields to keep their empty
  // values after construction.
  const RewardData reward(R"({"itemID": 5, "quantity": 3})");
  EXPECT_EQ(reward.itemID, 0);
  EXPECT_EQ(reward.quantityText, "");
}

}  // namespace
