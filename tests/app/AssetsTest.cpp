// The asset manager: addresses and caches of the typed getters, releases, the catalogue check, and the
// static-data download with the checks of its version and its archive's entries.
#include <atomic>
#include <mutex>
#include <regex>
#include <thread>

#include "AppHarness.h"
#include "app/assets/AssetManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/assets/AtlasRequests.h"
#include "platform/base/Format.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/render/Atlas.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/Files.h"
#include "platform/storage/ZipWriter.h"
#include "platform/ui/graphics/Image.h"
#include "server/HttpServer.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewInfo.h"

namespace apptest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// An asset manager on a node of its own, with the tasks it starts run to their end.
class AssetsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    engine::Scene* scene = engine::World::Main().NewScene("Assets");
    // The manager is a component on a live node, so it is enabled from here on and can run its
    // tasks as the host steps frames.
    assets = scene->AddRoot("AssetManager")->AddComponent<AssetManager>();
    static_cast<void>(engine::Addressables::Main().InitializeAsync());
  }
  void TearDown() override {
    // The test's own server, if it made one, goes before the base takes the host and services
    // down.
    if (cdn) cdn->Stop();
    AppTest::TearDown();
  }
  // Steps frames until the task is done, for at most 10 s of game time, and returns its result. A
  // task that failed throws from Result here, so tests that expect a failure use Until and call
  // Result themselves.
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(Until([&] { return task.IsDone(); }, 10));
    return task.Result();
  }
  // Serves `bytes` as the static-data archive of every version.
  void ServeArchive(std::string bytes) {
    cdn = std::make_unique<Ulmar::Korvex::Server::HttpServer>(Ulmar::Korvex::Server::HttpServer::Limits{});
    // The handler keeps its own copy of the bytes, since requests arrive after this function has
    // returned.
    cdn->Get(R"(/sd/(.+))", [bytes](const auto&, auto& response) { response.set_content(bytes, "application/zip"); });
    std::string why;
    const int port = cdn->Bind("127.0.0.1", 0, &why);
    ASSERT_GT(port, 0) << why;
    cdn->Start();
    // The version goes in the place of {0}: version "7" is asked for as /sd/7.zip, which the
    // pattern above matches like any other.
    AssetManager::KORVEX_AF_URL = "http://127.0.0.1:" + std::to_string(port) + "/sd/{0}.zip";
  }
  // An archive with one small table for each value of the enum, taken from its description, so a
  // new kind is included by itself. MailStatic becomes MailStatic.json holding {"MailStatic":
  // true}.
  static engine::ZipEntries AllTables() {
    engine::ZipEntries entries;
    for (const auto& kind : DescribeEnum(static_cast<PC::TitleDataType*>(nullptr)).entries) {
      entries.emplace_back(std::string(kind.name) + ".json", "{\"" + std::string(kind.name) + "\": true}");
    }
    return entries;
  }
  // Gives a braced list the vector type that the downloads take.
  std::vector<PC::TitleDataType> Kinds(std::initializer_list<PC::TitleDataType> kinds) { return kinds; }

  AssetManager* assets = nullptr;
  std::unique_ptr<Ulmar::Korvex::Server::HttpServer> cdn;
};

TEST_F(AssetsTest, AddressesComeFromTheTemplatesAndCharacterNumbers) {
  // The prefix may be there or not, and the number is filled up to three digits.
  for (const char* id : {"Char_45", "Char_045", "045", "45"}) EXPECT_EQ(AssetManager::CharacterNumber(id), "045") << id;
  // The common prefix and the file extension are cut off, and the folder is replaced by the
  // content's own.
  EXPECT_EQ(AssetManager::ContentAddress(AssetManager::ADDRESSABLE_PATH + "UIView/Landing_View.prefab"),
            "views/Landing_View");
  EXPECT_EQ(AssetManager::ContentAddress(AssetManager::ADDRESSABLE_PATH + "Scene/MainScene.scene"),
            "app/scenes/MainScene");
  // A character's skill templates stand with its kit; its other assets with its art.
  EXPECT_EQ(AssetManager::ContentAddress(AssetManager::ADDRESSABLE_PATH +
                                         "Characters/Character_004/Skill/char_004_BasicAttack.prefab"),
            "characters/char_004/char_004_BasicAttack");
  EXPECT_EQ(AssetManager::ContentAddress(AssetManager::ADDRESSABLE_PATH +
                                         "Characters/Character_004/SkillVFX/VFX_004_Slash.prefab"),
            "art/characters/Character_004/SkillVFX/VFX_004_Slash");
  struct Rarity {
    PC::Rarity rarity;
    bool glow, bt;
    const char* name;
  };
  // The suffixes come in a fixed order, "-bt" before "-glow". UR5Star shares the base name of UR,
  // while C and a number outside the named rarities both end up as "r".
  for (const Rarity& row :
       {Rarity{PC::Rarity::UR5Star, true, true, "ur-bt-glow"}, Rarity{PC::Rarity::C, false, false, "r"},
        Rarity{PC::Rarity::SR, true, false, "sr-glow"}, Rarity{PC::Rarity::UR, false, false, "ur"},
        Rarity{static_cast<PC::Rarity>(2), true, false, "r"}}) {
    EXPECT_EQ(AssetManager::RaritySpriteName(row.rarity, row.glow, row.bt), row.name);
  }
  // A character without a duty gets the attacker's icon, so there is a name in every case tried
  // here.
  EXPECT_EQ(AssetManager::ClassIconName(PC::Duty::None), "classAttacker");
  EXPECT_EQ(AssetManager::ClassIconName(PC::Duty::Caster), "classMage");
  const std::string address = AssetManager::AntiCacheAddress("http://cdn/Loc.csv");
  // The address itself is 18 characters long, so the query starts right behind it.
  EXPECT_EQ(address.find("?p="), 18u);
  // The three characters of "?p=" and fourteen more must reach the end exactly.
  EXPECT_EQ(address.rfind("?p=") + 3 + 14, address.size()) << address;
}

TEST_F(AssetsTest, AViewLoadIsCachedUntilReleasedAndAMissingOneLeavesNoEntry) {
  // The mapping from view numbers to asset names has to exist first: ReleaseViewAsset below is
  // given a number, while the cache is keyed by name.
  ViewController::BuildPrefabMapping();
  auto first = Await(assets->GetViewAsset("Landing_View"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(assets->viewAssetDict.size(), 1u);
  // The second request gives the same object back, not a second copy.
  EXPECT_EQ(Await(assets->GetViewAsset("Landing_View")), first);
  // An answer from the cache takes no further reference, so the single release below is enough to
  // unload the view, however often it was asked for.
  EXPECT_EQ(assets->viewAssetDict.at("Landing_View").ReferenceCount(), 1);
  assets->ReleaseViewAsset(ViewIdentifier::Landing_View);
  EXPECT_TRUE(assets->viewAssetDict.empty());
  // Empty in the loader too, not just in the manager's own dictionary.
  EXPECT_EQ(engine::Addressables::Main().LoadedCount(), 0u);
  // After a release the view can be loaded afresh.
  EXPECT_NE(Await(assets->GetViewAsset("Landing_View")), nullptr);

  EXPECT_EQ(Await(assets->GetViewAsset("No_Such_View")), nullptr);
  // A failed load must not stay in the dictionary, where it would be taken for a loaded view.
  EXPECT_FALSE(assets->viewAssetDict.contains("No_Such_View"));
  assets->ReleaseAllSpriteAtlasAssets();  // an empty kind: nothing happens
}

// Every view number opens: its declared asset is a template of the content. The map holds exactly the table of
// view numbers and asset names, letters as written (one misspelt, two with the popup subfolder, some unlike
// their class), and ids without a declaration have no entry.
// An uncached load that raises (here the loader's error handler throws on a missing address) gives nothing
// and lets nothing escape to the getter's caller; a plain missing address gives nothing as well.
TEST_F(AssetsTest, AnUncachedLoadThatRaisesGivesNothing) {
  // The loader's usual handler is still in place here: the missing address gives null without
  // throwing.
  EXPECT_EQ(Await(assets->GetCharacterCommonPotentialSkill("NoSuchSkill")), nullptr);
  int raised = 0;
  // The handler itself throws, so the error leaves the loader as an exception, which the getter
  // has to catch.
  engine::Addressables::Main().SetExceptionHandler([&](const engine::AssetHandle&, const std::exception& error) {
    ++raised;
    throw std::runtime_error(std::string("refused: ") + error.what());
  });
  std::shared_ptr<const engine::Template> made;
  EXPECT_NO_THROW(made = Await(assets->GetCharacterCommonPotentialSkill("NoSuchSkill")));
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(raised, 1);
  // The loader is shared, and the handler above refers to a local of this test, so the manager's
  // own handler is put back.
  engine::Addressables::Main().SetExceptionHandler(&AssetManager::CustomExceptionHandler);
}

TEST_F(AssetsTest, EveryDeclaredViewHasItsTemplateAndTheMapHoldsTheTableOfAssetNames) {
  ViewController::BuildPrefabMapping();
  // Gathers the number and name of every view that fails to load, so one run reports them all.
  std::string missing;
  for (const ViewDeclaration& declaration : AllViewDeclarations()) {
    const std::string& asset = declaration.info.ViewAssetPath();
    if (!Await(assets->GetViewAsset(asset)))
      missing += " " + std::to_string(declaration.info.ViewID().id) + ":" + asset;
  }
  EXPECT_EQ(missing, "");
  using VI = ViewIdentifier;
  // Id 999999 leads to the first-generation lobby.
  const std::map<int32_t, std::string> table = {
      {VI::GamePlay_View, "GamePlay_View"},
      {VI::Landing_View, "Landing_View"},
      {VI::Background_View, "Background_View"},
      {VI::MainMenu_View, "MainMenu_View"},
      {VI::Lobby_View, "Lobby_View"},
      {VI::StageSelect_View, "StageSelect_View"},
      {VI::BattleTeam_View, "BattleTeam_View"},
      {VI::CharacterPage_View, "CharacterPage_View"},
      {VI::CharacterAddExp_View, "CharacterAddExp_View"},
      {VI::CharacterLevelUp_PopupView, "CharacterLevelUp_PopupView"},
      {VI::Mail_View, "Mail_View"},
      {VI::Reward_Popup, "Reward_Popup"},
      {VI::CharacterLimitBreak_View, "CharacterLimitBreak_View"},
      {VI::ItemQuantity_PopupView, "ItemQuantity_PopupView"},
      {VI::BattleResult_View, "BattleResult_View"},
      {VI::ImageFrame_View, "ImageFrame_View"},
      {VI::NameInput_Panel, "NameInput_Panel"},
      {VI::DailyReward_View, "DailyReward_View"},
      {VI::SevenDailyLogin_View, "SevenDailyLogin_View"},
      {VI::Inventory_View, "Inventory_View"},
      {VI::ItemDesc_View, "ItemDesc_View"},
      {VI::GearPage_View, "GearPage_View"},
      {VI::Chapter_View, "Chapter_View"},
      {VI::CharacterCardLevelUp_View, "CharacterCardLevelUp_View"},
      {VI::DispatchRewardSuccess_Popup, "DispatchRewardSuccess_Popup"},
      {VI::DispatchRewardGreatSuccess_Popup, "DispatchRewardGreatSuccess_Popup"},
      {VI::Shop_View, "Shop_View"},
      {VI::ItemDetail_View, "ItemDetail_PopupView"},
      {VI::GameSettingMenu_PopupView_V2, "Popup_V2/GameSettingMenu_PopupView_V2"},
      {VI::GearInfoMessageBox_V2, "GearInfoMessageBox_V2"},
      {VI::ItemInfo_MessageBox_V2, "Itemnfo_MessageBox_V2"},
      {VI::GeneralConfirmButton_Popup_View_V2, "GeneralConfirmButton_Popup_View_V2"},
      {VI::GeneralConfirmButton_Popup_View_V2_Orange, "GeneralConfirmButton_Popup_View_V2_Orange"},
      {VI::GeneralInput_Popup_View_V2, "GeneralInput_Popup_View_V2"},
      {VI::GeneralInput_Popup_View_V2_Orange, "GeneralInput_Popup_View_V2_Orange"},
      {VI::MissionDungeonInfo_PopupView_V2, "MissionDungeonInfo_PopupView_V2"},
      {VI::Lobby_View_V2, "Lobby_View_V2"},
      {VI::Mission_View_V2, "Mission_View_V2"},
      {VI::Mission_MainQuest_Stage_View_V2, "Mission_MainQuest_Stage_View_V2"},
      {VI::Gacha_View_V2, "Gacha_View_V2"},
      {VI::Inventory_View_V2, "Inventory_View_V2"},
      {VI::GearMythosUpgrade_View_V2, "GearMythosUpgrade_View_V2"},
      {VI::GearEquip_View_V2, "GearEquip_View_V2"},
      {VI::Mission_Maze_Stage_View_V2, "Mission_Maze_Stage_View_V2"},
      {VI::MythosDetail_View_V2, "MythosDetail_View_V2"},
      {VI::Shop_View_V2, "Shop_View_V2"},
      {VI::Shop_View_V3, "Shop_View_V3"},
      {VI::TeamDeployView_V2, "TeamDeployView_V2"},
      {VI::TD_CharacterSelectPanel, "Popup_V2/TD_CharacterSelectPanel"},
      {VI::Lobby_View_V3, "Lobby_View_V3"},
      {VI::Forger_View_V2, "Forger_View_V2"},
      {VI::GetRewardItemPopup_View_V2, "GetRewardItemPopup_View_V2"},
      {VI::BundleContent_PopupView_V2, "BundleContent_PopupView_V2"},
      {VI::General_PopupView_V2, "General_PopupView_V2"},
      {VI::BulkPurchase_PopupView_V2, "BulkPurchase_PopupView_V2"},
      {VI::GachaConfirm_PopupView_V2, "GachaConfirm_PopupView_V2"},
      {VI::RaidDungeon_PopupView_V2, "RaidDungeon_PopupView_V2"},
      {VI::RaidResult_PopupView_V2, "RaidResult_PopupView_V2"},
      {VI::FilterSorting_PopupView_V2, "FilterSorting_PopupView_V2"},
      {VI::Playback_PopupView_V2, "Playback_PopupView_V2"},
      {VI::ComingSoon_PopupView_V2, "ComingSoon_PopupView_V2"},
      {VI::GameSettingPopupView_V2, "GameSettingPopupView_V2"},
      {VI::Reward_PopupView_V2, "Reward_PopupView_V2"},
      {VI::MailBox_View_V2, "MailBox_View_V2"},
      {VI::Achievement_View_V2, "Achievement_View_V2"},
      {VI::DispatchMission_View_V2, "DispatchMission_View_V2"},
      {VI::NoticeAnnouncement_View_V2, "NoticeAnnouncement_View_V2"},
      {VI::LoginBonus_View_V2, "LoginBonus_View_V2"},
      {VI::Quest_View_V2, "Quest_View_V2"},
      {VI::EventCatalog_View_V2, "EventCatalog_View_V2"},
      {VI::QuestReward_PopupView_V2, "QuestReward_PopupView_V2"},
      {VI::AffinityDetailPopupView_V2, "AffinityDetailPopupView_V2"},
      {VI::BreakthroughAchieve_PopupView_V2, "BreakthroughAchieve_PopupView_V2"},
      {VI::UI_CharDetail_PopupView_V2, "UI_CharDetail_PopupView_V2"},
      {VI::ConfirmConsume_Popup_View, "ConfirmConsume_Popup_View"},
      {VI::GeneralShortMessage_PopupView, "GeneralShortMessage_PopupView"},
      {VI::SkillLevelUp_PopupView, "SkillLevelUp_PopupView"},
      {VI::MythosLevelingPopup_View, "MythosLevelingPopup_View"},
      {VI::MythosLVBreakPopup_View, "MythosLVBreakPopup_View"},
      {VI::AccountProfile_View_V2, "AccountProfile_View_V2"},
      {VI::CharacterPortfolioView_V2, "CharacterPortfolioView_V2"},
      {VI::CP_CharacterSelectPanel, "CP_CharacterSelectPanel_View"},
      {VI::SkillUpgradeConfirm_PopupView_V2, "SkillUpgradeConfirm_PopupView_V2"},
      {VI::ShowTutorialDeck_PopupView_V2, "ShowTutorialDeck_PopupView_V2"},
      {VI::StageIntel_PopupView_V2, "StageIntel_PopupView_V2"},
      {VI::Mission_EnemyInfo_PopupView_V2, "Mission_EnemyInfo_PopupView_V2"},
      {VI::BattleResult_View_V2, "BattleResult_View_V2"},
      {VI::GearUpgradePopup_View_V2, "GearUpgradePopup_View_V2"},
      {VI::MythosLevelUpSuccess_PopupView, "MythosLevelUpSuccess_PopupView"},
      {VI::MythosDetail_View_V3, "MythosDetail_View_V3"},
      {VI::MythosResonateSuccess_PopupView, "MythosResonateSuccess_PopupView"},
      {VI::MythosLVBreakSuccess_PopupView, "MythosLVBreakSuccess_PopupView"},
      {VI::GachaBannerDetails_PopupView, "GachaBannerDetails_PopupView"},
      {VI::DungeonRun_View_V2, "DungeonRun_View_V2"},
      {VI::Login_PopupView_V1, "Login_PopupView_V1"},
      {VI::StoryDialog_View_V2, "StoryDialog_View_V2"},
      {VI::EnterName_View, "EnterName_View"},
      {VI::BlurBg_PopupView_V2, "BlurBg_PopupView_V2"},
      {VI::Dungeon_View, "Dungeon_View"},
      {VI::Mode_View, "Lobby_View"},
  };
  // The mapping without the pages that have no number in the table, so that the two can be
  // compared as a whole.
  std::map<int32_t, std::string> declared;
  for (const auto& [id, asset] : ViewController::PrefabMapping()) {
    // The game's own pages without a number among the views, which open by name: the developer and test pages
    // (90000 to 99999), the older mythos warehouse (1021) and the dungeon map (2131).
    const bool ownPage = id >= 90000 && id < 100000;
    if (!ownPage && id != 1021 && id != 2131) declared.emplace(id, asset);
  }
  // Comparing complete maps catches an entry too many as well as one missing or renamed.
  EXPECT_EQ(declared, table);
  for (int undeclared : {VI::NULL_VIEW, VI::NONE, VI::Announcement_View, VI::Dialogue_Panel, VI::Team_View,
                         VI::CP_Transition_PopupView_V2, 7777}) {
    // An unknown number gives an empty optional, which differs from an entry with an empty name.
    EXPECT_FALSE(ViewController::GetPrefabMapViewName(undeclared).has_value()) << undeclared;
  }
}

TEST_F(AssetsTest, BannersAreKeptPerLanguageAndGearIconsDropTheTypeSuffixOfTheirId) {
  // A small content of its own: a banner in two languages and one gear icon in its atlas.
  const fs::path source = home / "source";
  // An 8 by 8 picture of one colour, enough to tell the packed images apart.
  const auto square = [](const char* colour) {
    return std::string(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" "
               "height=\"8\" fill=\"") +
           colour + "\"/></svg>";
  };
  engine::WriteFileAtomically(source / "languagepacks/Banner/en/Welcome.svg", square("#FF0000"));
  engine::WriteFileAtomically(source / "languagepacks/Banner/zh-HK/Welcome.svg", square("#00FF00"));
  engine::WriteFileAtomically(source / "art/atlases/GearSpriteAtlas/G00001_2.svg", square("#0000FF"));
  const auto packed = packer::Pack({source, home / "packed", false});
  ASSERT_TRUE(packed.problems.empty());
  // Takes the place of the real content for the rest of this test; SetUp mounts the real one again
  // for the next.
  ASSERT_TRUE(engine::Assets::Main().Mount(home / "packed"));

  auto english = Await(assets->GetBanner("Welcome", "en"));
  auto chinese = Await(assets->GetBanner("Welcome", "zh-HK"));
  ASSERT_TRUE(english && chinese);
  // Both banners have the same name, so the cache has to tell them apart by language as well.
  EXPECT_NE(english->texture, chinese->texture) << "the banner of the earlier language came back";
  // Asked for again after the other language, the first banner still comes back with its own
  // texture.
  EXPECT_EQ(Await(assets->GetBanner("Welcome", "en"))->texture, english->texture);

  // "<gear id>_<type>": the type comes from the id and is not appended a second time.
  EXPECT_TRUE(Await(assets->GetIconByItemType("G00001_2", PC::ItemType::Gear)).has_value());
  // Here the type is given apart from the id and is added to it. Only G00001_2 was packed, so
  // finding an icon shows that coins stands for the suffix 2.
  EXPECT_TRUE(Await(assets->GetGearIcon("G00001", PC::GearType::coins)).has_value());
  EXPECT_FALSE(Await(assets->GetIconByItemType("G00001", PC::ItemType::Gear)).has_value()) << "G00001_1 is absent";
  // The same id under another item type is not looked up among the gear icons.
  EXPECT_FALSE(Await(assets->GetIconByItemType("G00001_2", PC::ItemType::Bundle)).has_value());
}

// While it is enabled the manager is the engine's provider of atlases it has not loaded: it answers with the
// atlas of that name from the content, or with nothing, and stops answering when disabled.
TEST_F(AssetsTest, WhileEnabledTheManagerAnswersTheEnginesRequestsForAtlases) {
  // Nothing was registered by this test: enabling the manager in SetUp has made it the provider.
  ASSERT_TRUE(engine::AtlasRequests::HasProvider());
  auto request = [&](const std::string& name) {
    // Two levels of emptiness: no value means that no answer has come yet, and a null pointer
    // inside means the answer was that there is no such atlas.
    std::optional<std::shared_ptr<const engine::Atlas>> answer;
    EXPECT_TRUE(engine::AtlasRequests::Request(
        name, [&](std::shared_ptr<const engine::Atlas> atlas) { answer = std::move(atlas); }));
    // The answer may come some frames after the request, so frames are run until the callback was
    // called.
    EXPECT_TRUE(Until([&] { return answer.has_value(); }, 10));
    return answer.value_or(nullptr);
  };
  const auto currency = request("CurrencyAtlas");
  ASSERT_TRUE(currency);
  // Finding a known item shows that the atlas of the asked name came, and not just some atlas.
  EXPECT_TRUE(currency->Find("CUR00002"));
  EXPECT_EQ(request("NoSuchAtlas"), nullptr);

  assets->SetEnabled(false);
  EXPECT_FALSE(engine::AtlasRequests::HasProvider());
  assets->SetEnabled(true);
  EXPECT_TRUE(engine::AtlasRequests::HasProvider());
}

// A status asks for its icon by its icon name and type once; the answer is kept.
TEST_F(AssetsTest, AStatusLooksUpItsIconOnceByNameAndType) {
  // Sprites are equal when they show the same area of the same texture. If either is missing the
  // answer is false, so two failed lookups do not pass as the same icon.
  auto same = [](const std::optional<engine::Sprite>& a, const std::optional<engine::Sprite>& b) {
    return a && b && a->texture == b->texture && a->pixels == b->pixels;
  };
  auto burn = engine::New<QvStatusBase>();
  burn->status = BattleViewEnum::StatusEnum::Burn;
  burn->statusType = BattleViewEnum::StatusType::Debuff;
  const auto icon = Await(burn->SetupIcon());
  EXPECT_TRUE(same(icon, Await(assets->GetStatusIcon("Burn", 2))));
  // The status is changed after the first lookup; getting the icon of Burn again shows that the
  // kept answer is used.
  burn->status = BattleViewEnum::StatusEnum::Poison;
  EXPECT_TRUE(same(Await(burn->SetupIcon()), icon)) << "the icon is looked up once";
  auto unnamed = engine::New<QvStatusBase>();
  unnamed->overrideIconName = "NoSuchStatus";
  unnamed->statusType = BattleViewEnum::StatusType::Buff;
  // The override name has no icon, so the lookup falls back to the one of the status type.
  EXPECT_TRUE(same(Await(unnamed->SetupIcon()), Await(assets->GetStatusIcon("Buff", 0))));
}

// A portrait figure stands on a node named after its character at the parent's origin; a character without
// one leaves that node empty. Binding data anew starts the figure over and clears its stand-in pictures.
TEST_F(AssetsTest, APortraitFigureIsMadeUnderItsParentOrLeavesAnEmptyNode) {
  engine::Node* parent = engine::World::Main().NewScene("Portraits")->AddRoot("Portraits");
  engine::SkeletonGraphic* made = Await(QvSpineUtils::CreateCharacterPortraitSkeletonGraphic("Char_4", parent));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node().Name(), "Char_4");
  EXPECT_EQ(made->node().Parent(), parent);
  EXPECT_EQ(made->node().localPosition, engine::Vector3(0, 0, 0));
  EXPECT_EQ(made->node().localScale, engine::Vector3(1, 1, 1));
  ASSERT_NE(made->Data(), nullptr);
  // The character has no figure, so the result is null, yet the call has already made the node,
  // which stays under the parent.
  EXPECT_EQ(Await(QvSpineUtils::CreateCharacterPortraitSkeletonGraphic("Char_9999", parent)), nullptr);
  engine::Node* empty = parent->Find("Char_9999");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetComponent<engine::SkeletonGraphic>(), nullptr);

  auto* standIn = made->node().AddChild("StandIn")->AddComponent<engine::ui::Image>();
  const auto data = made->State().Data();
  ASSERT_TRUE(made->HasAnimation("idle"));
  // Plays some clip other than "idle", so that the return to "idle" below can be seen.
  for (const auto& clip : data->Animations()) {
    if (clip.name != "idle") {
      made->SetAnimation(clip.name, true);
      break;
    }
  }
  // Given the same data again, the call still resets the figure; it does not skip the work because
  // nothing changed.
  QvSpineUtils::SkeletonMaterialHandle(data, made);
  ASSERT_TRUE(made->Current());
  EXPECT_EQ(made->Current()->Name(), "idle");  // the figure's own start, not the move it played before
  EXPECT_EQ(standIn->color, (engine::Color{1, 1, 1, 0}));
  QvSpineUtils::SkeletonMaterialHandle(data, nullptr);  // no figure: nothing
}

// A status without its own icon shows the icon of its kind, and nothing when it has no kind; an override icon
// is named "store/item", any other form gives nothing, and a store without an atlas leaves no cache entry.
TEST_F(AssetsTest, StatusIconsFallBackToTheirKindAndOverrideIconsNeedAStoreAndAnItem) {
  auto same = [](const std::optional<engine::Sprite>& a, const std::optional<engine::Sprite>& b) {
    return a && b && a->texture == b->texture && a->pixels == b->pixels;
  };
  const auto debuff = Await(assets->GetStatusIcon("Debuff", 0));
  ASSERT_TRUE(debuff.has_value());
  EXPECT_TRUE(Await(assets->GetStatusIcon("Burn", 2)).has_value());
  // Burn has a picture of its own. Without this check a lookup that always fell back to the kind
  // would pass.
  EXPECT_FALSE(same(Await(assets->GetStatusIcon("Burn", 2)), debuff));
  struct Fallback {
    int32_t kind;
    const char* icon;
  };
  // The kind is a plain number here: 1 for buff, 2 for debuff, 3 for neutral. The icon must equal
  // the one found by asking for that name directly.
  for (const Fallback& row : {Fallback{1, "Buff"}, Fallback{2, "Debuff"}, Fallback{3, "Neutral"}}) {
    EXPECT_TRUE(same(Await(assets->GetStatusIcon("NoSuchStatus", row.kind)), Await(assets->GetStatusIcon(row.icon, 0))))
        << row.icon;
  }
  // 0 and 100 are not among the kinds with an icon, so the fallback has nothing to offer and the
  // result is empty.
  EXPECT_FALSE(Await(assets->GetStatusIcon("NoSuchStatus", 0)).has_value());
  EXPECT_FALSE(Await(assets->GetStatusIcon("NoSuchStatus", 100)).has_value());

  // In turn: no separator, one separator too many, and a correct form whose store has no atlas.
  for (const char* id : {"NoStore", "a/b/c", "NoSuchStore/Item1"}) {
    EXPECT_FALSE(Await(assets->GetShopItemOverrideIcon(id)).has_value()) << id;
  }
  // A kept failure would be found on the next request in place of a new attempt, so the address
  // must not be in the dictionary.
  EXPECT_FALSE(assets->assetDict_V2.contains(engine::Format(assets->shopOverrideItemIconAtlasPath, "NoSuchStore")));
}

// The hot-patch texts go into the first language source: a term it has keeps its text, a new one is added, and
// the address carries its anti-cache query twice. A failed download raises "DownloadError" and changes nothing.
TEST_F(AssetsTest, HotPatchTextsAddOnlyNewTermsAndAFailedDownloadChangesNothing) {
  // A server of this test alone; it hides the fixture's member of the same name, so this test has
  // to stop it itself.
  Ulmar::Korvex::Server::HttpServer cdn(Ulmar::Korvex::Server::HttpServer::Limits{});
  // The handler runs on the server's threads while the test changes these values between
  // downloads, hence the atomics, and the mutex for the text.
  std::atomic<int> status = 200;
  std::atomic<bool> malformed = false;
  std::mutex seen;
  std::string query;
  cdn.Get("/loc/HotPatchLoc.csv", [&](const auto& request, auto& response) {
    {
      std::lock_guard lock(seen);
      query = request.get_param_value("p");
    }
    response.status = status;
    if (malformed) {
      // The quote before Menu/Open is never closed, so the text cannot be split into cells.
      response.set_content("Key,Type,Desc,English [en]\n\"Menu/Open,Text,,Never closed\n", "text/csv");
      return;
    }
    response.set_content("Key,Type,Desc,English [en]\nMenu/Kept,Text,,Replaced\nHotPatchLoc/New,Text,,Patched\n",
                         "text/csv");
  });
  std::string why;
  const int port = cdn.Bind("127.0.0.1", 0, &why);
  ASSERT_GT(port, 0) << why;
  cdn.Start();
  auto& localization = engine::Localization::Main();
  // Holds one of the two served terms. Its text "Built in" must survive the served "Replaced".
  auto first = std::make_shared<engine::LanguageSource>("first");
  first->SetTranslation("Menu/Kept", "en", "Built in");
  // A copy of the list, so the loop can remove sources while it walks. With all of them gone, the
  // source added next is the first one, which is where the texts go.
  const auto earlier = localization.Sources();
  for (const auto& source : earlier) localization.RemoveSource(source.get());
  localization.AddSource(first);
  // The address is static and outlives the test, so it is put back at the end.
  const std::string saved = AssetManager::KORVEX_HOTPATCHLOC_URL;
  AssetManager::KORVEX_HOTPATCHLOC_URL = "http://127.0.0.1:" + std::to_string(port) + "/loc/HotPatchLoc.csv";

  status = 500;
  auto failed = assets->DownloadHotPatchLoc();
  // Waits without Await, because the failure is to be caught from Result below.
  ASSERT_TRUE(Until([&] { return failed.IsDone(); }, 10));
  try {
    failed.Result();
    ADD_FAILURE() << "a failed download passed";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "DownloadError");
  }
  // The failed download has left the source as it was; the new term arrives only with the good
  // one.
  EXPECT_FALSE(first->HasTerm("HotPatchLoc/New"));

  status = 200;
  auto task = assets->DownloadHotPatchLoc();
  ASSERT_TRUE(Until([&] { return task.IsDone(); }, 10));
  task.Result();
  EXPECT_EQ(first->Find("Menu/Kept", "en").value_or(""), "Built in");
  EXPECT_EQ(first->Find("HotPatchLoc/New", "en").value_or(""), "Patched");
  // Base address, "?p=", the tick count, "?p=", fourteen digits: both "?" go as they are, so the services read
  // one parameter p holding the tick count, "?p=" and the digits.
  {
    std::lock_guard lock(seen);
    // The digits before the first "?p=" are the tick count; the pattern escapes the question mark
    // because it must stand there as written.
    EXPECT_TRUE(std::regex_match(query, std::regex(R"(\d+\?p=\d{14})"))) << query;
  }

  // A text that is no CSV raises the import's own error, not the download's.
  malformed = true;
  auto broken = assets->DownloadHotPatchLoc();
  ASSERT_TRUE(Until([&] { return broken.IsDone(); }, 10));
  try {
    broken.Result();
    ADD_FAILURE() << "a malformed text passed";
  } catch (const std::invalid_argument&) {
  } catch (const std::exception& error) {
    // Any other kind of error lands here, the "DownloadError" of a failed transfer included, and
    // fails the test with its text.
    ADD_FAILURE() << error.what();
  }

  AssetManager::KORVEX_HOTPATCHLOC_URL = saved;
  // The order of the sources counts, so the test's own goes first and the earlier ones return in
  // the order they had.
  localization.RemoveSource(first.get());
  for (const auto& source : earlier) localization.AddSource(source);
  // The handler refers to locals declared after the server, which are destroyed before it.
  // Stopping here makes sure no request reaches them then.
  cdn.Stop();
}

TEST_F(AssetsTest, DownloadsOfABlankLabelCallNothing) {
  // One counter for progress, completion and error, since none of the three may be called.
  int calls = 0;
  auto* host = engine::World::Main().NewScene("Runner")->AddRoot("Runner")->AddComponent<AssetManager>();
  // The download is a routine that needs a component to run it. A label of spaces counts as blank,
  // so it ends without a callback.
  host->StartRoutine(
      assets->DownloadAssets("   ", [&](float) { ++calls; }, [&] { ++calls; }, [&](std::string) { ++calls; }));
  Frames(3);
  EXPECT_EQ(calls, 0);
}

TEST_F(AssetsTest, ACatalogueUpdateThatFailsAfterAGoodCheckIsAFailedCheck) {
  // The catalogue comes from the local services, so there is an update to find.
  engine::Addressables::Main().SetRemote(services->Origin() + "cdn/ab/1/");
  // The cache folder cannot be made: the published catalogue cannot be adopted.
  engine::WriteFileAtomically(home / "blocked", "a file");
  engine::Addressables::Main().SetCacheFolder(home / "blocked" / "cache");
  // The first value tells whether the check succeeded, the second whether a new catalogue was
  // taken. The failed update clears both, although the check itself had found one.
  EXPECT_EQ(Await(assets->CheckForCatalogUpdates()), (std::pair<bool, bool>{false, false}));
  engine::Addressables::Main().SetCacheFolder(home / "cache");
  // With a usable folder the update missed before is found again, so the failure was not
  // remembered as done. The next check succeeds and finds nothing new.
  EXPECT_EQ(Await(assets->CheckForCatalogUpdates()), (std::pair<bool, bool>{true, true}));
  EXPECT_EQ(Await(assets->CheckForCatalogUpdates()), (std::pair<bool, bool>{true, false}));
  EXPECT_GT(Await(assets->GetDownloadSize("predownload")), 0);
  // An unknown label has nothing to download, so the size is 0 and no error is raised.
  EXPECT_EQ(Await(assets->GetDownloadSize("no-such-label")), 0);
}

TEST_F(AssetsTest, StaticDataVersionsThatAreNoPlainNameTouchNothing) {
  const auto data = engine::Paths::PersistentData() / "SD";
  // Lies in the folder above the versions. A download clears files from its version's folder, so
  // taking "." as a version would remove this one.
  engine::WriteFileAtomically(data / "keep.json", "{}");
  // The version becomes a folder name. Refused are the empty one, those that mean this folder or
  // its parent, and those with a separator of either kind.
  for (const std::string version : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    auto task = assets->DownloadStaticData(Kinds({PC::TitleDataType::CharacterStatic}), version);
    ASSERT_TRUE(Until([&] { return task.IsDone(); }, 5));
    try {
      task.Result();
      ADD_FAILURE() << "the version \"" << version << "\" was taken";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), "DownloadError") << version;
    }
  }
  EXPECT_TRUE(fs::exists(data / "keep.json"));
}

TEST_F(AssetsTest, AnArchiveEntryOutsideTheVersionFolderFailsTheDownloadAndIsNeverWritten) {
  engine::ZipEntries entries = AllTables();
  // Seen from the folder of version 7 this path leads one level up, into SD.
  entries.emplace_back("../escaped.json", "{}");
  ServeArchive(engine::ZipBytes(entries));
  auto task = assets->DownloadStaticData(Kinds({PC::TitleDataType::CharacterStatic}), "7");
  ASSERT_TRUE(Until([&] { return task.IsDone(); }, 10));
  // One bad entry fails the whole download.
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_FALSE(fs::exists(engine::Paths::PersistentData() / "SD" / "escaped.json"));
  // The good entries of the same archive are not there either, so no half of a version is left to
  // be read.
  EXPECT_FALSE(fs::exists(engine::Paths::PersistentData() / "SD" / "7" / "CharacterStatic.json"));
}

// A table saved with a byte-order mark is read in the encoding the mark names, without the mark.
TEST_F(AssetsTest, AStaticTableIsReadInTheEncodingItsByteOrderMarkNames) {
  using namespace std::string_literals;
  engine::ZipEntries entries;
  // A mark for little-endian UTF-16, then "{}" with two bytes to a character. The s suffix keeps
  // the zero bytes; as plain C strings the text would end at the first one.
  entries.emplace_back("CharacterStatic.json", "\xFF\xFE"s + "{\0}\0"s);
  // The three bytes of the UTF-8 mark, then "[]".
  entries.emplace_back("MailStatic.json", "\xEF\xBB\xBF[]");
  ServeArchive(engine::ZipBytes(entries));
  // The archive holds only the two tables asked for; the other kinds may be absent.
  auto texts = Await(
      assets->DownloadStaticData(Kinds({PC::TitleDataType::CharacterStatic, PC::TitleDataType::MailStatic}), "9"));
  EXPECT_EQ(texts.at(PC::TitleDataType::CharacterStatic), "{}");
  EXPECT_EQ(texts.at(PC::TitleDataType::MailStatic), "[]");
}

TEST_F(AssetsTest, TheStaticDataOfAVersionIsFetchedAgainEveryTimeAndEveryAskedTableMustBeThere) {
  ServeArchive(engine::ZipBytes(AllTables()));
  const auto folder = engine::Paths::PersistentData() / "SD" / "8";
  // A file one folder deeper, and below it one directly in the version's folder. Only the second
  // is cleared by the download.
  engine::WriteFileAtomically(folder / "old" / "kept.json", "{}");
  engine::WriteFileAtomically(folder / "stale.json", "{}");
  auto texts = Await(assets->DownloadStaticData(
      Kinds({PC::TitleDataType::CharacterStatic, PC::TitleDataType::CharacterStatic, PC::TitleDataType::MailStatic}),
      "8"));
  // CharacterStatic was asked for twice, but the result is a map by kind, so it counts once.
  EXPECT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts.at(PC::TitleDataType::MailStatic), "{\"MailStatic\": true}");
  EXPECT_FALSE(fs::exists(folder / "stale.json"));
  EXPECT_TRUE(fs::exists(folder / "old" / "kept.json"));
  // The archive is kept beside its tables, under the name of the version.
  EXPECT_TRUE(fs::exists(folder / "8.zip"));
  // Asking for no table is no error and gives an empty map.
  EXPECT_TRUE(Await(assets->DownloadStaticData({}, "8")).empty());

  engine::ZipEntries lacking = AllTables();
  // Takes out the table of the enum's last kind, so the archive is well formed but one table
  // short.
  lacking.pop_back();
  // The old server is stopped before ServeArchive puts a new one in its place and points the
  // address at it.
  cdn->Stop();
  ServeArchive(engine::ZipBytes(lacking));
  auto task = assets->DownloadStaticData(Kinds({PC::TitleDataType::MailStatic}), "8");
  ASSERT_TRUE(Until([&] { return task.IsDone(); }, 10));
  try {
    task.Result();
    ADD_FAILURE() << "a missing table was not noticed";
  } catch (const std::exception& error) {
    // The transfer itself went well, so the error is not "DownloadError". The texts read from
    // version 8 earlier do not stand in for the missing one.
    EXPECT_STREQ(error.what(), "Saved Static Json not found");
  }
}

}  // namespace
}  // namespace apptest
