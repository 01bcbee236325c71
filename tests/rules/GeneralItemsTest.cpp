/*
 * Checks the item helpers of GeneralUtils and the lookup tables of GameCommonEnumUtil. The fixture
 * tests work on the player and static data of RulesWorld, fill holdings with Hold, then query them
 * by id and type. Calls that end in the user interface go to an InstalledClient, which appends a
 * short text to `opened` that the test compares. The redirect test also swaps the shared browser
 * and the settings home, and has to put them back itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include "RulesFixture.h"
#include "RulesTestSupport.h"
#include "platform/services/Browser.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SettingsStore.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GeneralUtils.h"

using rules_test::InstalledClient;
using rules_test::PC;
namespace Records = rules_test::Records;
using Ulmar::Korvex::RewardItem;

namespace {

// Gives these tests a suite of their own. GoogleTest refuses TEST and TEST_F in one suite, so the
// tests further down that need no world use other suite names.
class GeneralItemsTest : public rules_test::RulesWorld {};

TEST_F(GeneralItemsTest, HoldingsAndNames) {
  Hold("CUR00001", PC::ItemType::Currency, 50);
  Hold("I100001", PC::ItemType::Item, 3);
  // The comparison includes the exact amount and keeps fractions: holding 50 satisfies 50 but not
  // 50.5.
  EXPECT_TRUE(GeneralUtils::HasEnoughItem("CUR00001", PC::ItemType::Currency, 50));
  EXPECT_FALSE(GeneralUtils::HasEnoughItem("CUR00001", PC::ItemType::Currency, 50.5f));
  EXPECT_TRUE(GeneralUtils::HasEnoughItem("I100001", PC::ItemType::Item, 3));
  // Requiring 0 is not automatically satisfied. The id has to be held under the type asked for, so
  // both an unheld item and a held item asked for as Exp fail.
  EXPECT_FALSE(GeneralUtils::HasEnoughItem("I100001", PC::ItemType::Exp, 0));
  EXPECT_FALSE(GeneralUtils::HasEnoughItem("I100002", PC::ItemType::Item, 0));
  EXPECT_EQ(GeneralUtils::GetPlayerOwnItemAmount("CUR00001", PC::ItemType::Currency), 50);
  // The type selects where to look: I100001 is held three times as an Item, yet as Gear it counts
  // 0.
  EXPECT_EQ(GeneralUtils::GetPlayerOwnItemAmount("I100001", PC::ItemType::Gear), 0);

  InstalledClient client;
  // The names are the client's: an item's never takes a hot-patched text, a currency's and a character's do.
  EXPECT_EQ(GeneralUtils::GetItemName("I1", PC::ItemType::Item), "direct:I1");
  EXPECT_EQ(GeneralUtils::GetItemName("CUR1", PC::ItemType::Currency), "patched:CUR1");
  EXPECT_EQ(GeneralUtils::GetItemName("Char_1", PC::ItemType::Character), "patched:Char_1");
  // Gear has no name by this route and yields an empty string, not an error.
  EXPECT_EQ(GeneralUtils::GetItemName("G1", PC::ItemType::Gear), "");
}

TEST_F(GeneralItemsTest, Rarities) {
  using R = PC::Rarity;
  EXPECT_EQ(GeneralUtils::GetRarity("I900001", PC::ItemType::Item), R::SR);  // the piece of an SR character
  EXPECT_EQ(GeneralUtils::GetRarity("I500001", PC::ItemType::Item), R::SSR);
  EXPECT_EQ(GeneralUtils::GetRarity("Char_2", PC::ItemType::Character), R::SSR);
  EXPECT_EQ(GeneralUtils::GetRarity("CUR00001", PC::ItemType::Currency), R::SSR);
  EXPECT_EQ(GeneralUtils::GetRarity("G0101", PC::ItemType::Gear), R::SR);
  // The suffix after the underscore must not take part in the lookup, because StackGears produces
  // ids of this form for display.
  EXPECT_EQ(GeneralUtils::GetRarity("G0101_2", PC::ItemType::Gear), R::SR);  // a reward line's id with its type
  EXPECT_EQ(GeneralUtils::GetRarity("M001", PC::ItemType::Mythos), R::SR);
  EXPECT_EQ(GeneralUtils::GetRarity("B1", PC::ItemType::Box), R::R);
  EXPECT_EQ(GeneralUtils::GetRewardRarity("CUR00001", PC::ItemType::Currency), R::SSR);
  EXPECT_EQ(GeneralUtils::GetRewardRarity("I100001", PC::ItemType::Item), R::R);
  // A failed lookup surfaces as an exception, not as a default rarity, so callers cannot count on
  // a fallback.
  EXPECT_THROW(GeneralUtils::GetRarity("I900099", PC::ItemType::Item), std::out_of_range);
}

TEST(GeneralUtils, StackingForDisplay) {
  std::vector<RewardItem> items = {
      {"A", PC::ItemType::Item, 1, {}, ""}, {"B", PC::ItemType::Item, 2, {}, ""}, {"A", PC::ItemType::Item, 3, {}, ""}};
  // Lines merge by item id in order of first appearance: A 1, B 2, A 3 becomes A 4, B 2.
  const auto stacked = GeneralUtils::StackRewardItems(items);
  ASSERT_EQ(stacked.size(), 2u);
  EXPECT_EQ(stacked[0].itemId, "A");
  EXPECT_EQ(stacked[0].amount, 4);
  EXPECT_EQ(stacked[1].amount, 2);
  EXPECT_EQ(items[0].amount, 4);  // the first line itself took the amounts

  // Two separate objects with equal content, each B with amount 2. The pointer version merges into
  // the first object and returns that same pointer, so the caller's list shows the sum 4 too.
  std::vector<std::shared_ptr<RewardItem>> shared = {std::make_shared<RewardItem>(items[1]),
                                                     std::make_shared<RewardItem>(items[1])};
  const auto sharedStack = GeneralUtils::StackRewardItems(shared);
  ASSERT_EQ(sharedStack.size(), 1u);
  EXPECT_EQ(sharedStack[0], shared[0]);
  EXPECT_EQ(shared[0]->amount, 4);

  std::vector<Ulmar::Korvex::GachaResponseResult> draws(3);
  draws[0].itemId = draws[2].itemId = "Char_1";
  draws[1].itemId = "I1";
  // With 1 per draw the merged amount equals the number of draws: Char_1 was drawn twice, I1 once.
  for (auto& draw : draws) draw.amount = 1;
  const auto drawn = GeneralUtils::StackGachaResults(draws);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].amount, 2);

  std::vector<std::shared_ptr<Records::Gear>> gears;
  // Three types of one gear id form a single line. The line's id takes the type number of the
  // first gear, coins, which is 2, so changing the order here changes the expected id.
  for (auto type : {PC::GearType::coins, PC::GearType::sword, PC::GearType::wand}) {
    gears.push_back(std::make_shared<Records::Gear>());
    gears.back()->gearId = "G0101";
    gears.back()->gearType = type;
  }
  const auto lines = GeneralUtils::StackGears(gears);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].itemId, "G0101_2");
  EXPECT_EQ(lines[0].itemType, PC::ItemType::Gear);
  EXPECT_EQ(lines[0].amount, 3);

  // The clone goes through JSON and shares nothing with its source: writing 99 to it leaves the 4
  // from the stacking above.
  auto copy = GeneralUtils::DeepCloneViaJson(std::make_shared<RewardItem>(items[0]));
  copy->amount = 99;
  EXPECT_EQ(items[0].amount, 4);
}

TEST_F(GeneralItemsTest, PageRedirects) {
  // The fallback addresses are settings: keep them in a home of the test's own.
  const auto home = std::filesystem::temp_directory_path() / ("korvex-rules-" + std::to_string(getpid()));
  // The home has to be switched before the first settings access below, or the test would write to
  // the user's own settings. The process id in the name keeps parallel runs apart.
  ASSERT_TRUE(engine::Paths::UseHome(home));
  InstalledClient client;
  auto browser = std::make_unique<engine::RecordingBrowser>();
  // Ownership moves to Browser::Replace on the next line, so this plain pointer is the only way to
  // read the record later. It must not be used once the previous browser is back.
  engine::RecordingBrowser* opened = browser.get();
  auto previous = engine::Browser::Replace(std::move(browser));
  engine::SettingsStore::Shared().Delete(GeneralUtils::DiscordInviteSettingKey);
  engine::SettingsStore::Shared().SetText(GeneralUtils::FeedbackFormSettingKey, "https://feedback.example/form");
  // An empty `screen` means that the client opened nothing, as when an address goes to the browser
  // instead.
  struct Case {
    const char* target;
    const char* value;
    const char* screen;
  };
  // Shop splits its value at the bar and passes on exactly two parts; one or three parts open the
  // shop without a target. Target names are case-sensitive, so "gacha" ends at coming-soon like an
  // unknown name.
  const Case cases[] = {
      {"", "x", "coming-soon;"},
      {"Gacha", "P1", "gacha:P1;"},
      {"Gacha", "", "coming-soon;"},
      {"Mission_MainMission", "MQ0101", "mission:MQ0101;"},
      {"Mission_DungeonRun", "RUN1", "dungeon-run:RUN1;"},
      {"Mission_DungeonRun", "", "coming-soon;"},
      {"Shop", "S00001", "shop:-|-;"},
      {"Shop", "G1|S00001", "shop:G1|S00001;"},
      {"Shop", "G1|S1|x", "shop:-|-;"},
      {"EventCatalog", "EC1", "event-catalog:EC1;"},
      {"EventCatalog", "EC9", "coming-soon;"},
      {"LoginBonus", "x", "coming-soon;"},
      {"None", "x", "coming-soon;"},
      {"gacha", "P1", "coming-soon;"},
      // Without its setting the chat-server invitation has nowhere to go.
      {"Discord", "http://discord.example/x", "coming-soon;"},
      {"Discord", "https://discord.example/x", ""},
      {"CustomerFeedbackForm", "", ""},
  };
  for (const Case& c : cases) {
    client->opened.clear();
    GeneralUtils::RedirectPage(c.target, c.value);
    EXPECT_EQ(client->opened, c.screen) << c.target << " " << c.value;
  }
  // The browser's list is not cleared between cases, so it covers the whole table: the http
  // address never reached it, and the feedback address came from the setting because that case has
  // an empty value.
  EXPECT_EQ(opened->Opened(), (std::vector<std::string>{"https://discord.example/x", "https://feedback.example/form"}));
  engine::SettingsStore::Shared().Delete(GeneralUtils::FeedbackFormSettingKey);
  engine::Browser::Replace(std::move(previous));
  std::filesystem::remove_all(home);

  client->opened.clear();
  GeneralUtils::ShowResourceNotEnoughShortMessagePopup();
  GeneralUtils::ShowAtLeaseOneItemShortMessagePopup();
  EXPECT_EQ(client->opened, "message:[Menu/ResourceNotEnough_Text];message:[Menu/AtLeaseOneItem_Text];");

  // The currency's name is the client's currency name (hot-patched first), not a term looked up here.
  struct Patterns : rules_test::RecordingClient {
    // Replaces one term only. The pattern's {0} is then filled with the currency name, which shows
    // in the result as "patched:CUR00001".
    std::string GetLocaleByTerm(std::string_view term) override {
      return term == "Menu/CurrencyNotEnough_Text" ? "Not enough {0}" : RecordingClient::GetLocaleByTerm(term);
    }
  };
  InstalledClient<Patterns> patterns;
  GeneralUtils::ShowCurrencyNotEnoughShortMessagePopup("CUR00001");
  EXPECT_EQ(patterns->opened, "message:Not enough patched:CUR00001;");
}

TEST(GameCommonEnumUtil, PresentationTables) {
  // Percentages and fractions share the bands: 100 and 1 are both FixedDrop, 50 and 0.5 both
  // MidDropRate. The value 0.5 still belongs to the middle band, 0.51 is already high.
  const std::pair<float, DropRate> bands[] = {{100, DropRate::FixedDrop},      {1, DropRate::FixedDrop},
                                              {0.5f, DropRate::MidDropRate},   {50, DropRate::MidDropRate},
                                              {0.51f, DropRate::HighDropRate}, {0.25f, DropRate::LowDropRate},
                                              {0.05f, DropRate::Rare},         {0, DropRate::Rare}};
  for (auto [probability, band] : bands) {
    EXPECT_EQ(GameCommonEnumUtil::GetDropRateFromProbability(probability), band) << probability;
  }
  using R = PC::Rarity;
  EXPECT_EQ(GameCommonEnumUtil::GetRarityGlowSpriteName(R::SSR), "itemGlowOrangeYellow");
  EXPECT_EQ(GameCommonEnumUtil::GetRarityGlowSpriteName(R::UR5Star), "itemGlowGreen");
  EXPECT_EQ(GameCommonEnumUtil::GetRarityColor(2), GameCommonEnumUtil::GetRarityColor(R::R));
  EXPECT_EQ(GameCommonEnumUtil::GetRarityColor(R::EX), engine::Color::Hex(0xFF503B));
  // A number outside the enum falls back to white, as does the Count value of the force colours
  // below.
  EXPECT_EQ(GameCommonEnumUtil::GetRarityColor(42), engine::Color::White());
  EXPECT_EQ(GameCommonEnumUtil::GetFroceColor(PC::ForceColor::Purple), engine::Color::Hex(0x9E3CB7));
  EXPECT_EQ(GameCommonEnumUtil::GetFroceColor(PC::ForceColor::Count), engine::Color::White());
  EXPECT_EQ(GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(PC::DispatchMissionType::Protection), PC::Duty::Tank);
  EXPECT_EQ(GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(static_cast<PC::DispatchMissionType>(9)),
            PC::Duty::None);
  EXPECT_TRUE(GameCommonEnumUtil::IsSingleTraget(BattleViewEnum::TargetSelection::RandomSingle));
  EXPECT_FALSE(GameCommonEnumUtil::IsSingleTraget(BattleViewEnum::TargetSelection::All));
}

}  // namespace
