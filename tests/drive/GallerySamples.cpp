// The gallery's open data of views that the game opens from a call's reply or from a widget of the screen
// beneath. Each is made by the calls and records the game uses, from the veteran's player and our content.
#include "GallerySamples.h"

#include <map>
#include <memory>
#include <set>

#include "backend/screens/TestScreens.h"
#include "battle/screen/debug/DevScenes.h"
#include "battle/screen/debug/TestScenes.h"
#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/character/CharacterPageSkill.h"
#include "legacy/screens/events/LoginRewardViews.h"
#include "legacy/screens/items/ItemQuantityIcon.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/mode/Mode_View_Old.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/GameState.h"
#include "screens/character/CP_BreakThroughControl.h"
#include "screens/dungeon/map/DungeonMap_View.h"
#include "screens/equipment/mythos/MythosDetailPages.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"
#include "screens/missions/MainQuestStage.h"
#include "screens/missions/popups/Playback_PopupView_V2.h"
#include "screens/story/StroyViewData.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "screens/tutorial/TutorialStepData.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewIdentifier.h"
#include "views/framework/ViewInfo.h"
#include "views/framework/ViewSamples.h"

namespace drive {

namespace {

using Done = std::function<void(ViewData)>;
using PC = Ulmar::Korvex::PlayfabConstants;

// The veteran's first character, as the character screens hold it.
std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> FirstCharacter() {
  const auto& characters = GameState::CurrentPlayer().Characters();
  return characters.empty() ? nullptr : characters.begin()->second;
}

std::shared_ptr<Data::CharacterData> FirstCharacterModel() {
  auto character = FirstCharacter();
  if (!character) return nullptr;
  const auto* found = GameState::CurrentPool().StaticCharacters().Find(character->characterId);
  if (!found || !*found) return nullptr;
  return std::make_shared<Data::CharacterData>(*found, character);
}

// Runs a first-generation call once its client has signed the device account in, as its lobby does.
engine::Task<void> AfterFirstGenerationSignIn(std::function<void(legacy::AWSLambdaManager&)> call) {
  legacy::FirstGenerationServices::Place();
  if (!co_await legacy::FirstGenerationServices::Ready()) co_return;
  if (legacy::AWSLambdaManager::instance) call(*legacy::AWSLambdaManager::instance);
}

void FirstGeneration(std::function<void(legacy::AWSLambdaManager&)> call) {
  static_cast<void>(AfterFirstGenerationSignIn(std::move(call)));
}

// Opens the screen a popup is opened from, waits until it shows, and hands on what `pick` takes from it.
engine::Task<void> FromOpener(int32_t opener, ViewData openerData, bool openerPopup,
                              std::function<ViewData(View&)> pick, Done done) {
  engine::Ref<View> view =
      openerPopup ? co_await ViewController::ShowPopupView(opener, std::move(openerData))
                  : co_await ViewController::ShowStaticView(opener, std::move(openerData), false, true, true);
  for (int frame = 0; frame < 30; ++frame) co_await engine::NextFrame{};
  if (view) done(pick(*view));
}

// A popup of the mythos screen, opened as a player opens it: the screen opens on its sample relic and `press` taps
// the panel that opens the popup.
template <class Panel>
void FromMythosScreen(Done done, void (Panel::*press)()) {
  const auto screen = ViewSamples::Find(ViewIdentifier::MythosDetail_View_V3);
  static_cast<void>(FromOpener(
      ViewIdentifier::MythosDetail_View_V3, screen ? screen() : ViewData{}, false,
      [press](View& page) -> ViewData {
        if (auto* panel = page.GetNode()->GetComponentInChildren<Panel>(true)) (panel->*press)();
        return {};
      },
      std::move(done)));
}

// From the lobby to the first stage of the last chapter in battle, its opening story skipped, as a player taps it.
std::vector<std::string> IntoBattle() {
  return {"wait Lobby_View_V3",
          "sleep 3",
          "tap Content/Missions",
          "wait Mission_View_V2",
          "sleep 2",
          "tap Info/Enter",
          "wait Mission_MainQuest_Stage_View_V2",
          "sleep 2",
          "tap M3101",
          "wait StageIntel_PopupView_V2",
          "sleep 1",
          "tap Content/Play",
          "wait TeamDeploy_View_V2",
          "sleep 2",
          "tap Launch",
          "wait GamePlay_View",
          "wait StoryDialog_View_V2 30",
          "sleep 2",
          "tap Skip",
          "sleep 1",
          "tap Content/Buttons/Confirm",
          "sleep 1.5"};
}

// The first-generation mode screen has no view number in the game, and nothing there opens it. The gallery
// pictures it as it pictures the development scenes, under a number of its own far from the game's.
constexpr int32_t kOldModeScreen = 90190;
const bool kOldModeScreenDeclared =
    DeclareView(legacy::Mode_View_Old::StaticType(), ViewInfoAttribute(kOldModeScreen, "legacy/Mode_View_Old"));

// Sample modes for its carousel (the screen fills it with none), the second chosen.
ViewData FillOldModes(View& screen) {
  auto* modes = screen.GetNode()->GetComponentInChildren<legacy::ModeScrollView>();
  if (!modes) return {};
  modes->UpdateData({
      {"art/dialogue/Street_Night", false, "Story", "Chapter 1", "The night market, where the squad first met."},
      {"art/dialogue/Sewer_Gate", false, "Dungeon", "Sewer depths", "Eight floors and a new map every time."},
      {"art/dialogue/Harbor_Fog", false, "Dispatch", "Three teams out", "Send idle characters on missions."},
      {"art/dialogue/Spire_Hall", true, "Arena", "Opens at level 30", "Duel other commanders' squads."},
      {"art/dialogue/WatchHouse", true, "Raid", "Opens at level 40", "A boss fought by the whole guild."},
  });
  modes->SelectCell(1);
  return {};
}

const std::map<int32_t, GallerySample>& Samples() {
  static const std::map<int32_t, GallerySample> samples = {
      // The story after a first launch's first battle, as the battle opens it: its first line is spoken by one
      // of the two standing in the street.
      {ViewIdentifier::StoryDialog_View_V2,
       {[](Done done) { done(StroyViewData(StoryChapter::Tutor, "Tutor_0_1_after_0", {})); }, true, false, 4}},
      // A character's next breakthrough star, as the portfolio's breakthrough opens it.
      {ViewIdentifier::BreakthroughAchieve_PopupView_V2, {[](Done done) {
         BreakthroughAchieve_PopupView_V2_Data data;
         if (auto model = FirstCharacterModel()) {
           data.toStar = std::max(1, model->breakThoroughStar());
           data.fromStar = data.toStar - 1;
           data.fromRarity = data.toRarity = model->rarity();
         }
         data.onClose = [] {};
         done(data);
       }}},
      // The first-generation level-up: the levels and cap a "CharacterAddExp" reply gives.
      {ViewIdentifier::CharacterLevelUp_PopupView, {[](Done done) {
         auto model = FirstCharacterModel();
         const int level = model ? model->GetLevel() : 2;
         done(std::vector<int>{std::max(1, level - 3), level, CharacterUtils::MaxLevel});
       }}},
      {ViewIdentifier::CharacterLimitBreak_View, {[](Done done) { done(FirstCharacterModel()); }}},
      // The quantity picker of an experience item, held down in the add-experience popup.
      {ViewIdentifier::ItemQuantity_PopupView, {[](Done done) {
         legacy::FirstGenerationServices::Place();
         static_cast<void>(FromOpener(
             ViewIdentifier::CharacterAddExp_View, ViewData(FirstCharacter()), true,
             [](View& opener) -> ViewData {
               for (auto* icon : opener.GetNode()->GetComponentsInChildren<legacy::ItemQuantityIcon>(false)) {
                 if (icon->AmountMax() > 0) {
                   icon->SetQuantity(icon->AmountMax() / 2);
                   return engine::Ref<legacy::ItemQuantityIcon>(icon);
                 }
               }
               return {};
             },
             std::move(done)));
       }}},
      // The team screen's first tutorial picture.
      {ViewIdentifier::ImageFrame_View, {[](Done done) {
         ImageFrameData frame;
         frame.imageFrameTitleKey = "Tutorial/Tut_ImageFrame_9";
         frame.imageFrameDescKey = "Tutorial/Tut_ImageFrame_9_desc";
         frame.imageFrameImageKey = "Tutorial/UItutorial_Team";
         done(std::vector<std::any>{std::vector<ImageFrameData>{frame}});
       }}},
      // The first-generation lobby's mail, announcements and seven-day log-in, from their calls.
      {ViewIdentifier::Mail_View, {[](Done done) {
         FirstGeneration([done](legacy::AWSLambdaManager& client) {
           client.GetMails([done](bool success, const legacy::JsonNode& reply) {
             if (success) done(legacy::ReadRecords<legacy::MailData>(legacy::Member(reply.value, "publicMails")));
           });
         });
       }}},
      {ViewIdentifier::SevenDailyLogin_View, {[](Done done) {
         FirstGeneration([done](legacy::AWSLambdaManager& client) {
           client.GetBonusLoginData([done](bool success, const legacy::JsonNode& reply) {
             if (success) done(legacy::ReadSevenDayLoginData(reply));
           });
         });
       }}},
      // The rewards of the first mail, as claiming it shows them.
      {ViewIdentifier::Reward_Popup, {[](Done done) {
         FirstGeneration([done](legacy::AWSLambdaManager& client) {
           client.GetMails([done](bool success, const legacy::JsonNode& reply) {
             if (!success) return;
             std::vector<RewardData> rewards;
             for (const auto& mail :
                  legacy::ReadRecords<legacy::MailData>(legacy::Member(reply.value, "publicMails"))) {
               rewards.insert(rewards.end(), mail.rewards.begin(), mail.rewards.end());
             }
             done(rewards);
           });
         });
       }}},
      // A chapter's stages, entered from the missions' chapter list.
      {ViewIdentifier::Mission_MainQuest_Stage_View_V2,
       {[](Done done) { done(Mission_MainQuest_Stage_View_V2::Mission_MainQuest_Stage_View_V2_Data{"", "1", "", ""}); },
        false}},
      // The stories of chapter 1's boss stage (before the battle, at its second wave and after it), from its
      // stage intel.
      {ViewIdentifier::Playback_PopupView_V2, {[](Done done) {
         const auto* stage = GameState::CurrentPool().StaticDungeons().Find("M1108");
         done(Playback_PopupView_V2::Playback_PopupView_V2_Data{stage ? *stage : nullptr});
       }}},
      // The affinities of the first character that has any, from its portfolio.
      {ViewIdentifier::AffinityDetailPopupView_V2, {[](Done done) {
         for (const auto& [id, character] : GameState::CurrentPlayer().Characters()) {
           const auto* found = GameState::CurrentPool().StaticCharacters().Find(id);
           if (!found || !*found) continue;
           auto model = std::make_shared<Data::CharacterData>(*found, character);
           if (model->affiliations().empty()) continue;
           done(model);
           return;
         }
         done(FirstCharacterModel());
       }}},
      // The team screen's quick select, as its button opens it.
      {ViewIdentifier::TD_CharacterSelectPanel,
       {[](Done done) {
          static_cast<void>(FromOpener(
              ViewIdentifier::TeamDeployView_V2, {}, false,
              [](View&) -> ViewData {
                if (TD_CharTeamDeployManager::instance) TD_CharTeamDeployManager::instance->EnableMultiSelectPlanel();
                return {};
              },
              std::move(done)));
        },
        true, true}},
      // The first-generation daily rewards: the seven days of the log-in bonus call, the claimed ones with
      // their dates and the next one today's.
      {ViewIdentifier::DailyReward_View, {[](Done done) {
         FirstGeneration([done](legacy::AWSLambdaManager& client) {
           client.GetBonusLoginData([done](bool success, const legacy::JsonNode& reply) {
             if (!success) return;
             const std::vector<std::any> week = legacy::ReadSevenDayLoginData(reply);
             const auto& rewardsList = std::any_cast<const std::map<int, std::vector<RewardData>>&>(week.at(0));
             const auto& counted = std::any_cast<const std::vector<std::string>&>(week.at(2));
             std::vector<legacy::DailyRewardData> days;
             for (const auto& [day, rewards] : rewardsList) {
               legacy::DailyRewardData entry;
               entry.rewardSetId = entry.day = day;
               entry.rewards = rewards;
               const size_t index = static_cast<size_t>(day - 1);
               if (index < counted.size()) {
                 entry.date = counted[index];
               } else if (index == counted.size()) {
                 entry.date = "Today";
                 entry.isToday = true;
               }
               days.push_back(std::move(entry));
             }
             done(std::vector<std::any>{days, true});
           });
         });
       }}},
      // The description of an experience item, tapped among the rewards it came with.
      {ViewIdentifier::ItemDesc_View, {[](Done done) {
         FirstGeneration([done](legacy::AWSLambdaManager&) {
           std::vector<RewardData> rewards;
           for (const auto& [id, item] : legacy::GameDataManager::instance().itemDataDict) {
             if (!item || item->type() != PC::ItemType::UpgradeItem) continue;
             RewardData reward;
             reward.itemID = id;
             reward.itemType = item->type();
             reward.quantity = 5;
             rewards.push_back(reward);
             break;
           }
           static_cast<void>(FromOpener(
               ViewIdentifier::Reward_Popup, rewards, true,
               [](View& opener) -> ViewData {
                 // The kinds that have a description, opened as the reward preview binds its icons.
                 for (auto* icon : opener.GetNode()->GetComponentsInChildren<legacy::RewardItemIconObj>(false)) {
                   if (icon->itemType == PC::ItemType::UpgradeItem || icon->itemType == PC::ItemType::Material ||
                       icon->itemType == PC::ItemType::DispatchMissionBoostingItem)
                     return std::vector<std::any>{engine::Ref<legacy::RewardItemIconObj>(icon), true, true};
                 }
                 return {};
               },
               done));
         });
       }}},
      // A card skill's next level, opened by its id over the skill tab of the first-generation character page with
      // the tab's row of that level.
      {ViewIdentifier::CharacterCardLevelUp_View,
       {[](Done done) {
          legacy::FirstGenerationServices::Place();
          static_cast<void>(FromOpener(
              ViewIdentifier::CharacterPage_View, {}, false,
              [](View& page) -> ViewData {
                auto character = FirstCharacter();
                for (auto* skill : page.GetNode()->GetComponentsInChildren<legacy::CharacterPageSkill>(true)) {
                  if (character) skill->UpdateCharacter(character->characterId, true);
                  for (auto* row :
                       skill->GetNode()->GetComponentsInChildren<legacy::CharacterPageCardSkillLvUpButton>(true)) {
                    if (!row->cardData || row->unlocked()) continue;
                    static_cast<void>(ViewController::ShowPopupView(
                        ViewIdentifier::CharacterCardLevelUp_View,
                        std::vector<std::any>{skill->charData,
                                              engine::Ref<legacy::CharacterPageCardSkillLvUpButton>(row)}));
                    return {};
                  }
                }
                return {};
              },
              std::move(done)));
        },
        true, true}},
      // The level-up popup, as the mythos screen's level-up tab opens it for the relic the screen shows.
      {ViewIdentifier::MythosLevelingPopup_View,
       {[](Done done) { FromMythosScreen(std::move(done), &MD_EquippedLevelUpDetailsPanel::OnClickUpgrade); }, true,
        true}},
      // The level-limit breakthrough, as the mythos screen's limit panel opens it for the relic the screen shows.
      {ViewIdentifier::MythosLVBreakPopup_View,
       {[](Done done) {
          FromMythosScreen(std::move(done), &MD_EquippedLevelBreakThroughPanel::OnClickLevelBreakThrough);
        },
        true, true}},
      {ViewIdentifier::CharacterAddExp_View, {[](Done done) {
         legacy::FirstGenerationServices::Place();
         done(ViewData(FirstCharacter()));
       }}},
      // The battle screen of a stage, and its details sheet over the frozen battle.
      {ViewIdentifier::GamePlay_View, {{}, false, true, 0, IntoBattle()}},
      {ViewIdentifier::UI_CharDetail_PopupView_V2,
       {{}, true, true, 0, {"tap Hud/Buttons/Details", "sleep 1.2"}, ViewIdentifier::GamePlay_View}},
      // The status paging row with more statuses than places, as its add buttons fill it.
      {DevSceneIds::StatusPaging,
       {[](Done done) {
          static_cast<void>(FromOpener(
              DevSceneIds::StatusPaging, {}, false,
              [](View& scene) -> ViewData {
                if (auto* row = scene.GetNode()->GetComponentInChildren<statusChanageTest>()) {
                  for (const int kind : {5, 5, 5, 2, 2, 19, 19}) {
                    row->SetAddStatus(kind);
                    row->AddNewStatus();
                  }
                }
                return {};
              },
              std::move(done)));
        },
        false, true}},
      {kOldModeScreen,
       {[](Done done) {
          static_cast<void>(kOldModeScreenDeclared);
          static_cast<void>(FromOpener(kOldModeScreen, {}, false, FillOldModes, std::move(done)));
        },
        false, true}},
      // The battle tools, laid over the same battle.
      {DevSceneIds::BattleTools, {{}, true, true, 0, {"open 90106", "sleep 1"}, ViewIdentifier::GamePlay_View}},
  };
  return samples;
}

}  // namespace

bool OpensWithoutData(int32_t id) {
  // Each reads nothing from its open data, or opens with its own defaults when given none, as the game opens it
  // (the lobbies, the recruitment's first banner, the notices' own page, the stage select's story mode, the
  // mission hub and the team page as the lobby's buttons open them).
  static const std::set<int32_t> views = {
      ViewIdentifier::Background_View,
      ViewIdentifier::MainMenu_View,
      ViewIdentifier::NameInput_Panel,
      ViewIdentifier::GameSettingMenu_PopupView_V2,
      ViewIdentifier::Lobby_View_V2,
      ViewIdentifier::Mission_View_V2,
      ViewIdentifier::TeamDeployView_V2,
      ViewIdentifier::Gacha_View_V2,
      ViewIdentifier::MythosDetail_View_V2,
      ViewIdentifier::Lobby_View_V3,
      ViewIdentifier::ComingSoon_PopupView_V2,
      ViewIdentifier::Achievement_View_V2,
      ViewIdentifier::NoticeAnnouncement_View_V2,
      ViewIdentifier::Quest_View_V2,
      ViewIdentifier::CP_CharacterSelectPanel,
      ViewIdentifier::BlurBg_PopupView_V2,
      ViewIdentifier::Dungeon_View,
      ViewIdentifier::Mode_View,
      MythosDetailViewV3Controller::kViewId,
      DungeonMap_View::kViewId,
      DevSceneIds::DragLine,
      DevSceneIds::FigureKeys,
      DevSceneIds::CellScroll,
      DevSceneIds::EffectsBrowser,
      BackendTestIds::Purchases,
      BackendTestIds::LogIn,
  };
  return views.contains(id);
}

const GallerySample* FindGallerySample(int32_t id) {
  const auto& samples = Samples();
  auto found = samples.find(id);
  return found == samples.end() ? nullptr : &found->second;
}

}  // namespace drive
