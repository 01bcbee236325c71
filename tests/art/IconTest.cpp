// The shipped pictures agree with the shipped tables: every item, currency and gear piece has its icon in its
// atlas, every character of the roster has a figure, and packed pictures load through the sprite source.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "FigureSupport.h"
#include "platform/assets/Addressables.h"
#include "platform/storage/Files.h"

namespace {

using nlohmann::json;

json Table(const std::string& kind) {
  const auto text = engine::ReadFile(engine::Assets::Main().Folder() / "tables" / (kind + ".json"));
  return text ? json::parse(*text) : json::array();
}

bool HasIcon(const std::string& atlas, const std::string& name) {
  return engine::Assets::Main().Has("art/atlases/" + atlas + "/" + name);
}

class IconTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { arttest::MountContent(); }
};

TEST_F(IconTest, EveryItemCurrencyAndGearPieceHasItsIcon) {
  const json items = Table("InventoryStatic");
  ASSERT_FALSE(items.empty());
  for (const json& item : items) {
    const std::string id = item.value("itemId", "");
    if (id.rfind("I9", 0) == 0) continue;  // character pieces show the character's own shard picture
    EXPECT_TRUE(HasIcon("ItemSpriteAtlas", id)) << id;
  }
  for (const char* currency :
       {"CUR00001", "CUR00002", "CUR00003", "CUR00004", "CUR00005", "CUR00006", "CUR80001", "CUR81001"}) {
    EXPECT_TRUE(HasIcon("CurrencyAtlas", currency)) << currency;
  }
  const json gear = Table("GearStatic");
  ASSERT_FALSE(gear.empty());
  for (const json& piece : gear) {
    for (int type = 0; type < 4; ++type) {
      const std::string name = piece.value("gearId", "") + "_" + std::to_string(type);
      EXPECT_TRUE(HasIcon("GearSpriteAtlas", name)) << name;
    }
  }
  for (const char* name :
       {"UI_Battle_statusIcon_Buff", "UI_Battle_statusIcon_Debuff", "UI_Battle_statusIcon_Neutral"}) {
    EXPECT_TRUE(HasIcon("StatusIconAtlas", name)) << name;
  }
  for (const char* name : {"r", "sr", "ssr", "ur", "ur-bt", "ex", "ssr-glow", "classTank", "classHeal", "classRanger",
                           "classMage", "classAttacker", "classMageText", "dna"}) {
    EXPECT_TRUE(HasIcon("CharacterGeneralAtlas", name)) << name;
  }
}

TEST_F(IconTest, EveryCharacterOfTheRosterHasAFigure) {
  const json characters = Table("CharacterStatic");
  ASSERT_FALSE(characters.empty());
  std::set<std::string> figures;
  for (const std::string& number : arttest::FigureNumbers()) figures.insert(number);
  for (const json& character : characters) {
    std::string number = character.value("characterId", "");
    number.erase(0, number.find('_') + 1);
    while (number.size() < 3) number.insert(number.begin(), '0');
    EXPECT_TRUE(figures.contains(number)) << character.value("characterId", "");
  }
}

// A packed picture is served like a drawn one: at its natural size, from its atlas's page.
TEST_F(IconTest, PackedPicturesLoadThroughTheSpriteSource) {
  const engine::Sprite stun =
      engine::Assets::Main().LoadSprite("art/atlases/StatusIconAtlas/UI_Battle_statusIcon_Stun");
  ASSERT_TRUE(stun);
  EXPECT_EQ(stun.size, glm::vec2(48, 48));
  EXPECT_EQ(stun.pixels.width, 96);
  const engine::Sprite coin = engine::Assets::Main().LoadSprite("art/kit/coin");
  ASSERT_TRUE(coin);
  EXPECT_GT(coin.size.x, 0);
  EXPECT_EQ(engine::Assets::Main().Find("art/kit/coin")->kind, "sprite");
  EXPECT_EQ(coin.texture, engine::Assets::Main().LoadSprite("art/kit/crystal").texture) << "one page for the folder";
  // The typed getters load through the addressable layer, which hands a packed picture over as a sprite.
  engine::AssetHandle handle = engine::Addressables::Main().LoadAsset("art/atlases/CurrencyAtlas/CUR00002");
  ASSERT_TRUE(handle.ResultAs<engine::Sprite>());
  EXPECT_TRUE(*handle.ResultAs<engine::Sprite>());
  engine::Addressables::Main().Release(handle);
}

}  // namespace

namespace {

// Backgrounds: the lobby's default, one per background index of the roster, and the same pictures under
// the addresses the battle screen writes.
TEST_F(IconTest, BackgroundsForTheLobbyAndEveryCharacter) {
  EXPECT_EQ(engine::Assets::Main().LoadSprite("art/backgrounds/BG_022").size, glm::vec2(1920, 1080));
  std::set<int> indexes;
  for (const json& character : Table("CharacterStatic"))
    indexes.insert(std::max(1, character.value("backgroundIndex", 1)));
  for (int index : indexes) {
    char name[64];
    std::snprintf(name, sizeof(name), "art/character-backgrounds/CharBG_%03d", index);
    EXPECT_TRUE(engine::Assets::Main().Has(name)) << name;
    const std::string bare = "Sprites/CharacterBG/CharacterBG_" + std::to_string(index);
    ASSERT_TRUE(engine::Assets::Main().Has(bare)) << bare;
    EXPECT_EQ(engine::Assets::Main().Find(bare)->entry, engine::Assets::Main().Find(name)->entry);
  }
  EXPECT_TRUE(engine::Assets::Main().Has("Characters/Character_001/@SDSpine/char_001/char_001_SkeletonData"));
  EXPECT_TRUE(engine::Assets::Main().Has("Characters/Character_001/Sprites/0/CharHUD_001"));
  EXPECT_TRUE(engine::Assets::Main().Has("art/battle/BattleBG_1"));
  EXPECT_TRUE(engine::Assets::Main().Has("art/portraits/CharPortrait_001"));
  // Every mythos has its icon, card, plate and cut-in.
  const json mythos = Table("MythosStatic");
  ASSERT_FALSE(mythos.empty());
  for (const json& relic : mythos) {
    for (const char* kind : {"Icon_512", "ImagePortrait", "ImageLandscape", "cut"}) {
      const std::string address = std::string("art/mythos/") + kind + "/" + relic.value("mythosId", "");
      EXPECT_TRUE(engine::Assets::Main().Has(address)) << address;
    }
  }
}

}  // namespace
