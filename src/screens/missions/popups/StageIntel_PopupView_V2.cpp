/*
 * Fills the stage popup from static stage data and the player's completion record, then carries
 * out the buttons' actions. SetupAsync resolves the stage first and derives the flags (completed,
 * story-only, playback) that the setup steps and click handlers read later; those steps
 * dereference curSelectDungeon unchecked, so they rely on it having run. Waves and rewards become
 * cells built from templates. Play and story buttons share one handler, which runs its checks
 * before it branches into story or team formation. Work that waits on assets or the backend runs
 * in coroutines, and the story-end callbacks capture nothing because the popup closes itself once
 * the story view is opened.
 */
#include "screens/missions/popups/StageIntel_PopupView_V2.h"

#include <charconv>
#include <optional>
#include <set>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/result/BattleResult.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/ScreenArt.h"
#include "screens/items/RewardItemController.h"
#include "screens/missions/Mission_EnemyInfo_PopupView_V2.h"
#include "screens/missions/popups/Playback_PopupView_V2.h"
#include "screens/story/StroyViewData.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::StaticData::DungeonStaticData;

namespace {

// The least number of cells in the enemy row; SetupEnemy pads up to it with blank ones and still
// shows more when a stage has more distinct enemies.
constexpr int kEnemyCells = 6;

// Pads on the left with zeros to two characters: "3" gives "03", an empty text gives "00", and
// "120" is returned unchanged, so 2 - size() is computed only when it cannot wrap around.
std::string PadTwo(const std::string& text) {
  return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

// Prefers the localized component for a term, which then looks up the text itself, and leaves the
// label alone. Without that component the term is translated here and written to the label. Plain
// text, or an already translated one, goes in with isTerm false.
void SetText(engine::LocalizedText* localized, engine::ui::Label* label, const std::string& term, bool isTerm) {
  if (isTerm && localized) {
    localized->SetTerm(term);
    return;
  }
  const std::string text = isTerm ? LocalizationUtils::Direct(term) : term;
  // The term is cleared before the label is written, so the plain text is the last thing set.
  if (localized) localized->SetTerm("");
  if (label) label->SetText(text);
}

// The whole text as a decimal integer (spaces around it allowed), or nothing.
std::optional<int> ReadInteger(const std::string& text) {
  // Trims by position rather than copying. A text of blanks only stops here, so the dereference of
  // first below has a character to read.
  const size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  const size_t end = text.find_last_not_of(" \t\r\n") + 1;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over by
  // hand.
  if (*first == '+') ++first;
  int value = 0;
  const auto [stop, error] = std::from_chars(first, last, value);
  // Both checks are needed: error catches a text without digits or a value too large for int, and
  // stop catches trailing characters. " 12 " gives 12, while "3a" stops after the 3 and gives
  // nothing.
  if (error != std::errc() || stop != last) return std::nullopt;
  return value;
}

// The character an enemy is shown as: its override's character when it has one.
const std::string& ShownCharacter(const DungeonStaticData::Enemy& enemy) {
  // Returns a reference into the enemy record, valid as long as the stage data is. The override
  // counts only if the flag is set and its stats are present.
  return enemy.isOverride && enemy.overrideStats ? enemy.overrideStats->characterId : enemy.enemyId;
}

// Creates an instance of the template under the parent, switches it on and returns its T
// component. The result is null when the template or the parent is missing, or when the instance
// carries no T, so callers test it before use.
template <class T>
T* Make(const std::string& address, engine::Node* parent) {
  auto made = engine::Template::Find(address);
  if (!made || !parent) return nullptr;
  engine::Node* node = made->Instantiate(parent);
  node->SetActive(true);
  return node->GetComponent<T>();
}

}  // namespace

// ---- Cells ---------------------------------------------------------------------------------------------------

engine::Task<void> StageIntelEnemyItemController::InitItem(std::string id) {
  // An empty id makes a blank placeholder: the empty group shows, the picture and break bar groups
  // hide, and the method ends before any loading or click binding. The id is taken by value, so
  // the coroutine keeps its own copy while SetupEnemy, which does not await it, moves on.
  if (emptyGroup) emptyGroup->SetActive(id.empty());
  if (tenacityGroup) tenacityGroup->SetActive(!id.empty());
  if (unitImageGroup) unitImageGroup->SetActive(!id.empty());
  characterId = id;
  if (id.empty()) co_return;
  // The cell can go away while the picture loads. This reference is tested right after the wait,
  // before a member is touched.
  engine::Ref<StageIntelEnemyItemController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    const std::optional<engine::Sprite> sprite = co_await assets->GetCharacterListSprite(id, "0");
    if (!self) co_return;
    // When no picture is found, a default sprite replaces whatever the template or an earlier
    // character left there.
    if (imgChar) imgChar->SetSprite(sprite.value_or(engine::Sprite{}));
  }
  if (imgChar) imgChar->SetEnabled(true);
  if (btnItem) {
    // The handler reads characterId when the tap comes, so the popup opens for the id stored last
    // in this cell.
    btnItem->clicked.Add(this, [this] {
      ViewServices::Main().Play(UiSound::Click);
      (void)ViewController::ShowPopupView(
          ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
          Mission_EnemyInfo_PopupView_V2::Mission_EnemyInfo_PopupView_V2_Data{characterId});
    });
  }
  // The break bar: a cell per colour of the character's tenacity.
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  // An id without static data keeps its picture and click but gets no break bar setup.
  auto found = characters.find(id);
  if (characterTenacityControl && found != characters.end() && found->second) {
    characterTenacityControl->CharacterTenacityUISetup(
        found->second->tenacityColors,
        characterSharedAssets ? *characterSharedAssets : CharacterSharedAssets::Shared());
  }
}

// Shows an achievement by its id: the text comes from a localization term and the star is one of
// two sprite names set on the cell.
void StageIntelAchievementItemController::InitItem(const std::string& achievementId, bool isAchieve) {
  if (txtAchievement) txtAchievement->SetTerm("ChapterStageAchievement/" + achievementId);
  if (imgStar) imgStar->sprite = isAchieve ? sAchieve : sNotAchieve;
}

void StageIntelAchievementItemController::InitItemWithText(const std::string& text, bool isAchieve) {
  // The term is emptied first and the text then goes straight to the label, for a line that has no
  // achievement id to translate.
  if (txtAchievement) txtAchievement->SetTerm("");
  if (lblAchievement) lblAchievement->SetText(text);
  if (imgStar) imgStar->sprite = isAchieve ? sAchieve : sNotAchieve;
}

// ---- The popup ----------------------------------------------------------------------------------------------

std::string StageIntel_PopupView_V2::StageNumber(const std::string& first, const std::string& stage) {
  return PadTwo(first) + "-" + PadTwo(stage) + " :";
}

engine::Task<void> StageIntel_PopupView_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for a foreign or empty ViewData instead of throwing,
  // so a wrong argument and an unknown stage id end in the same branch: log, close, stop.
  const auto* opened = std::any_cast<StageIntel_PopupView_V2_Data>(&obj);
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = opened ? stages.find(opened->dungeonId) : stages.end();
  if (!opened || found == stages.end()) {
    engine::Log::Error("StageIntel_PopupView_V2: Invalid data");
    BackButtonClick();
    co_return;
  }
  data = *opened;
  curSelectDungeon = found->second;
  const auto& completed = GameState::CurrentPlayer().DungeonCompleteds();
  auto record = completed.find(data.dungeonId);
  // Null means the stage was never completed. The pointer looks into the player's own record, and
  // its two readers below are plain functions that finish before this coroutine waits.
  const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* completion =
      record == completed.end() ? nullptr : record->second.get();
  const DungeonStaticData& stage = *curSelectDungeon;
  isCompleted = completion != nullptr;
  isBattleOnly = stage.dungeonStory.empty();
  // Story-only is judged by the first wave: no waves at all, or a first wave without enemies. The
  // flag later picks the visible button and the path in OnBtnDeployClick.
  isStoryOnly = stage.enemy.empty() || stage.enemy.front().enemies.empty();
  // Playback needs a cleared stage that has both a battle and a story. A cleared story-only stage
  // does not get the button, since its story button already replays it.
  enablePlayback = isCompleted && !isStoryOnly && !stage.dungeonStory.empty();
  SetupStageInfo();
  SetupAchievement(completion);
  SetupReward(completion);
  SetupEnemy();
  (void)SetupOther();
  // The base setup does not wait for SetupOther, so a slow cost icon does not hold the popup back.
  co_await View::SetupAsync(obj);
}

void StageIntel_PopupView_V2::SetupStageInfo() {
  // The main quest passes localization terms to SetText, while the other two kinds pass finished
  // text, hence the differing last argument. A stage of another kind leaves the header as the
  // template has it.
  const DungeonStaticData& stage = *curSelectDungeon;
  switch (stage.dungeonType) {
    case PC::DungeonType::MainQuest: {
      // Chapter "1", episode "2" and stage "10" give "1_2_10", the shared tail of the title and
      // description terms.
      const std::string key = stage.chapter + "_" + stage.episode + "_" + stage.stage;
      SetText(txtChapter.Get(), lblChapter.Get(), "Chapter/Chapter_MainQuest_" + stage.chapter + "_Title", true);
      SetText(txtStageName.Get(), lblStageName.Get(), "ChapterStageTitle/ChapterStage_" + key, true);
      SetText(txtStageDesc.Get(), lblStageDesc.Get(), "ChapterStageDesc/ChapterStage_" + key, true);
      if (txtStage) txtStage->SetText(StageNumber(stage.episode, stage.stage));
      break;
    }
    case PC::DungeonType::MazeQuest: {
      // The group id counts from one and the enum value from zero, so "3" becomes value 2. A group
      // that is not a whole number falls back to chalice for the description; the stage number
      // below still uses the raw text.
      const std::optional<int> group = ReadInteger(stage.dungeonSupGroupId);
      const PC::GearType gearType = group ? static_cast<PC::GearType>(*group - 1) : PC::GearType::chalice;
      SetText(txtChapter.Get(), lblChapter.Get(),
              LocalizationUtils::GetGearMazeTypeName(stage.dungeonGroupId, stage.dungeonSupGroupId), false);
      SetText(txtStageName.Get(), lblStageName.Get(), LocalizationUtils::Direct("ExploreStageTitle/" + stage.dungeonId),
              false);
      SetText(txtStageDesc.Get(), lblStageDesc.Get(), LocalizationUtils::GetMazeGearTypeDesc(gearType), false);
      if (txtStage) txtStage->SetText(StageNumber(stage.dungeonSupGroupId, stage.stage));
      break;
    }
    case PC::DungeonType::ResourceQuest:
      SetText(txtChapter.Get(), lblChapter.Get(), LocalizationUtils::Direct("Quest/Quest_ResourceMiningQuest_Text"),
              false);
      SetText(txtStageName.Get(), lblStageName.Get(), LocalizationUtils::Direct("ExploreStageTitle/" + stage.dungeonId),
              false);
      SetText(txtStageDesc.Get(), lblStageDesc.Get(), LocalizationUtils::Direct("Quest/Quest_ResourceMiningQuest_Desc"),
              false);
      if (txtStage) {
        const std::string& group = stage.dungeonSupGroupId;
        // The number starts at the sixth character of the group id: "ABCDE7" yields "7" and shows
        // as "07". The length test keeps substr within range, and an id of five characters or
        // fewer shows as "00".
        txtStage->SetText(StageNumber(group.size() > 5 ? group.substr(5) : "", stage.stage));
      }
      break;
    default:
      break;
  }
}

void StageIntel_PopupView_V2::SetupAchievement(const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* record) {
  // Every line is hidden first, so lines beyond the stage's achievements stay hidden however many
  // the layout provides.
  for (auto& line : achievementItemControllers) {
    if (line) line->GetNode()->SetActive(false);
  }
  const auto& achievements = curSelectDungeon->achievement;
  for (auto& group : goAchievementGroups) {
    if (group) group->SetActive(!achievements.empty());
  }
  for (size_t i = 0; i < achievements.size() && i < achievementItemControllers.size(); ++i) {
    if (!achievementItemControllers[i]) continue;
    achievementItemControllers[i]->InitItem(achievements[i].achievementId,
                                            DungeonUtils::IsOneTimeRewarded(record, static_cast<int>(i) + 1));
    achievementItemControllers[i]->GetNode()->SetActive(true);
  }
}

void StageIntel_PopupView_V2::SetupReward(const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* record) {
  const DungeonStaticData& stage = *curSelectDungeon;
  // Without rewards the heading keeps its current text and no cells are made.
  if (stage.dungeonReward.empty()) return;
  // Makes a cell for each item of the groups of one type. With byStar false the record is not
  // consulted and the cell is shown as not yet received, which suits rewards that can be earned
  // again.
  const auto cells = [&](PC::DungeonRewardType type, bool byStar) {
    for (const auto& group : stage.dungeonReward) {
      if (group.type != type) continue;
      for (const auto& item : group.reward) {
        if (auto* cell = Make<StageRewardItemController>(rewardItemTemplate, rewardItemContainer.Get())) {
          cell->InitRewardItem(byStar && DungeonUtils::IsOneTimeRewarded(record, group.star), group.type, item);
        }
      }
    }
  };
  // The main quest lists its one-time rewards and marks those already received by star; the two
  // repeatable kinds list what each clear gives.
  switch (stage.dungeonType) {
    case PC::DungeonType::MainQuest:
      if (txtRewardType) txtRewardType->SetText(LocalizationUtils::Direct("Menu/FirstClearRewards_Text"));
      cells(PC::DungeonRewardType::OneTime, true);
      break;
    case PC::DungeonType::MazeQuest:
    case PC::DungeonType::ResourceQuest:
      if (txtRewardType) txtRewardType->SetText(LocalizationUtils::Direct("Menu/NormalClearRewards_Text"));
      cells(PC::DungeonRewardType::Repeatable, false);
      break;
    default:
      break;
  }
}

void StageIntel_PopupView_V2::SetupEnemy() {
  const DungeonStaticData& stage = *curSelectDungeon;
  if (stage.enemy.empty()) {
    if (goEnemyContainer) goEnemyContainer->SetActive(false);
    if (goEnemyEmptyHolder) goEnemyEmptyHolder->SetActive(true);
    return;
  }
  if (goEnemyContainer) goEnemyContainer->SetActive(true);
  if (goEnemyEmptyHolder) goEnemyEmptyHolder->SetActive(false);
  // Enemies are told apart by enemyId across all waves, before any override is applied. The first
  // entry with an id therefore decides which character is shown, and cells follow the order of
  // first appearance.
  std::set<std::string> shown;
  int made = 0;
  for (const auto& wave : stage.enemy) {
    for (const auto& enemy : wave.enemies) {
      if (!shown.insert(enemy.enemyId).second) continue;
      if (auto* cell = Make<StageIntelEnemyItemController>(enemyInfoItemTemplate, enemyInfoItemContainer.Get())) {
        (void)cell->InitItem(ShownCharacter(enemy));
        // Counts cells really created, so a failed creation does not use up a place.
        ++made;
      }
    }
  }
  // Four distinct enemies get two blank cells; six or more get none.
  for (; made < kEnemyCells; ++made) {
    if (auto* cell = Make<StageIntelEnemyItemController>(enemyInfoItemTemplate, enemyInfoItemContainer.Get())) {
      (void)cell->InitItem("");
    }
  }
}

engine::Task<void> StageIntel_PopupView_V2::SetupOther() {
  const DungeonStaticData& stage = *curSelectDungeon;
  if (!stage.enemy.empty()) {
    if (txtRecommLv) {
      txtRecommLv->SetText(std::to_string(stage.recommendedLv));
      txtRecommLv->GetNode()->SetActive(true);
    }
  } else if (goRecommLv) {
    goRecommLv->SetActive(false);
  }
  if (isStoryOnly) {
    if (btnStory) {
      // Both the story and the play button lead to OnBtnDeployClick, which picks the path from
      // isStoryOnly. The two differ here only in sound and visibility.
      SetClick(*btnStory, this, UiSound::Click, [this] { (void)OnBtnDeployClick(); });
      btnStory->GetNode()->SetActive(true);
    }
    if (btnPlay) btnPlay->GetNode()->SetActive(false);
  } else {
    if (btnPlay) {
      SetClick(*btnPlay, this, UiSound::ConfirmClick, [this] { (void)OnBtnDeployClick(); });
    }
    // A cost below one or a missing currency means a free entry. OnBtnDeployClick uses the same
    // condition, and the two must stay alike or the price shown and the price checked would
    // differ.
    if (stage.cost < 1 || stage.currencyId.empty()) {
      if (goPlayCost) goPlayCost->SetActive(false);
    } else {
      // The icon is awaited before the amount is set and the group switched on, so the price
      // appears complete. The play button is also switched on only after this wait.
      co_await SetCurrencyIcon(imgPlayCost.Get(), stage.currencyId);
      // The real cost beside its icon, never a number of the template.
      if (txtPlayCost) txtPlayCost->SetText(std::to_string(stage.cost));
      if (goPlayCost) goPlayCost->SetActive(true);
    }
    if (btnPlay) btnPlay->GetNode()->SetActive(true);
    if (btnStory) btnStory->GetNode()->SetActive(false);
  }
  if (btnStoryPlayback) {
    btnStoryPlayback->GetNode()->SetActive(enablePlayback);
    if (enablePlayback) {
      SetClick(*btnStoryPlayback, this, UiSound::Click, [this] { (void)OnBtnPlaybackClick(); });
    }
  }
  // Raiding takes both a stage that allows it and an earlier completion. The record is looked up
  // by id here, not through isCompleted, though both read the same collection.
  const bool raidable = stage.canRaid && GameState::CurrentPlayer().DungeonCompleteds().contains(stage.dungeonId);
  if (raidable) {
    if (btnRaid) {
      // The raid rule gets a plain pointer; ownership stays with curSelectDungeon.
      SetClick(*btnRaid, this, UiSound::ConfirmClick, [this] { DungeonUtils::RaidDungeon(curSelectDungeon.get()); });
    }
    if (stage.raidCost <= 0 || stage.raidCurrencyId.empty()) {
      if (goRaidCost) goRaidCost->SetActive(false);
    } else {
      co_await SetCurrencyIcon(imgRaidCost.Get(), stage.raidCurrencyId);
      if (txtRaidCost) txtRaidCost->SetText(std::to_string(stage.raidCost));
      if (goRaidCost) goRaidCost->SetActive(true);
    }
    if (btnRaid) btnRaid->GetNode()->SetActive(true);
  } else if (btnRaid) {
    btnRaid->GetNode()->SetActive(false);
  }
  if (btnBackgroundBack) {
    SetClick(*btnBackgroundBack, this, [this] { BackButtonClick(); });
  }
  co_return;
}

// A currency's icon from the asset manager, none included.
engine::Task<void> StageIntel_PopupView_V2::SetCurrencyIcon(engine::ui::Image* image, std::string currencyId) {
  // The image may be destroyed while the icon loads, so it is held by a reference that is tested
  // again after the wait. Taking currencyId by value keeps the id valid over that same wait.
  engine::Ref<engine::ui::Image> target(image);
  AssetManager* assets = AssetManager::Instance();
  if (!assets || !target) co_return;
  const std::optional<engine::Sprite> icon = co_await assets->GetIconByItemType(currencyId, PC::ItemType::Currency);
  if (target) target->SetSprite(icon.value_or(engine::Sprite{}));
}

// Tells whether each enemy's shown character exists in the static data. It stops at the first
// missing one and logs its id. A stage without enemies passes, which lets story-only stages
// through the check in OnBtnDeployClick.
bool StageIntel_PopupView_V2::IsDungeonWithVaildEnemy(const DungeonStaticData& dungeon) {
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  for (const auto& wave : dungeon.enemy) {
    for (const auto& enemy : wave.enemies) {
      if (characters.contains(ShownCharacter(enemy))) continue;
      engine::Log::Info(ShownCharacter(enemy));
      return false;
    }
  }
  return true;
}

const DungeonStaticData::DungeonStory* StageIntel_PopupView_V2::StoryToPlay(const DungeonStaticData& dungeon) {
  // The type is the outer loop, so a story before the battle wins even when the list holds the one
  // after it first. The returned pointer looks into the given stage and must not outlive it; null
  // means neither type is present.
  for (auto type : {PC::StoryType::BeforeBattle, PC::StoryType::AfterBattle}) {
    for (const auto& story : dungeon.dungeonStory) {
      if (story.storyType == type) return &story;
    }
  }
  return nullptr;
}

engine::Task<void> StageIntel_PopupView_V2::OnBtnDeployClick() {
  const DungeonStaticData& stage = *curSelectDungeon;
  // A locked stage (never completed, conditions unmet) is not played from here, whichever list led to it.
  if (!isCompleted && !DungeonUtils::CheckIsStageUnlocked(stage.dungeonId)) co_return;
  // An enemy whose character has no static data stops the stage before any cost or backend step,
  // with the coming-soon popup instead.
  if (!IsDungeonWithVaildEnemy(stage)) {
    co_await ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
    co_return;
  }
  if (isStoryOnly) {
    // A first play enters and finishes the stage at the backend; a later one only shows the story
    // again.
    if (isCompleted) {
      co_await StoryReplay();
    } else {
      co_await FirstStoryPlay();
    }
    co_return;
  }
  const bool free = stage.cost < 1 || stage.currencyId.empty();
  // The affordability rule takes a list of currencies, so the single id is wrapped in an array.
  const std::string currency[] = {stage.currencyId};
  if (!free && !CurrencyUtils::CheckPriceAffordableV2(currency, stage.cost)) {
    GeneralUtils::ShowCurrencyNotEnoughShortMessagePopup(stage.currencyId);
    co_return;
  }
  (void)EnterTeamDeployView();
  // Team formation was started without being awaited, so this popup closes without waiting for it
  // to finish opening.
  Close();
}

engine::Task<void> StageIntel_PopupView_V2::EnterTeamDeployView() {
  if (!curSelectDungeon) {
    engine::Log::Error("Dungeon Data do not exist");
    co_return;
  }
  // The shared pointer is handed over, so the stage data stays alive for the next view after this
  // popup has closed.
  co_await ViewController::ShowStaticView(ViewIdentifier::TeamDeployView_V2, curSelectDungeon, false, true, true);
}

engine::Task<void> StageIntel_PopupView_V2::FirstStoryPlay() {
  const DungeonStaticData& stage = *curSelectDungeon;
  const auto* story = StoryToPlay(stage);
  if (!story) {
    Close();
    co_return;
  }
  // The id and the chapter are worked out before the wait, so the story data built afterwards does
  // not depend on the story pointer.
  const std::string storyId = story->storyId;
  const StoryChapter chapter = DungeonUtils::GetMainStoryDialogEnum(stage.chapter);
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading) loading->ShowLitteLoading();
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = client ? co_await client->EnterDungeon(stage.dungeonId, nullptr) : nullptr;
  // Dismissed before the reply is tested, so the loading sign goes away on failure too.
  if (loading) loading->Dismiss();
  // Null stands for both a missing client and a refused entry. The story does not start then,
  // because FinishStoryStage would have no matching entry to finish.
  if (!reply) {
    Close();
    co_return;
  }
  StroyViewData story_data(chapter, storyId, {});
  // Captures nothing on purpose: this popup closes a few lines below, well before the story ends.
  // That is also why FinishStoryStage is static.
  story_data.onStoryEnd = [] { (void)FinishStoryStage(); };
  co_await ViewController::ShowStaticView(ViewIdentifier::StoryDialog_View_V2, story_data, false, true, true);
  Close();
}

engine::Task<void> StageIntel_PopupView_V2::FinishStoryStage() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) co_return;
  // With no popup to ask, the stage and its instance id come from the dungeon the player is
  // recorded as being in. Without one there is nothing to finish.
  const auto entered = client->Player().curDungeon;
  if (!entered) co_return;
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading) loading->ShowLitteLoading();
  Ulmar::Korvex::FinishDungeonResult result;
  result.dungeonResult = PC::DungeonResult::win;
  // A story has no battle to measure, so the first-clear reward and all three achievements are
  // reported as gained.
  result.normalOneTimeRewarded = result.achievement1Achieved = result.achievement2Achieved =
      result.achievement3Achieved = true;
  result.snapshot = "";
  auto reply = co_await client->FinishDungeon(entered->dungeonId, entered->dungeonInstanceId, result);
  if (loading) loading->Dismiss();
  if (!reply) co_return;
  const auto closeStory = [] {
    // The story view lies under the result popup, so closing the result has to remove both.
    ViewController::CloseStaticView(ViewIdentifier::StoryDialog_View_V2, {}, true, true, true);
    ViewController::ClosePopupView(ViewIdentifier::BattleResult_View_V2);
  };
  BattleResult shown(reply, result, closeStory);
  // Set before the result is handed to the popup; a finished story is not offered for a restart.
  shown.hideRestart = true;
  co_await ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, shown);
}

engine::Task<void> StageIntel_PopupView_V2::StoryReplay() {
  // Needs no entry or finish at the backend, as the stage is already completed. The story's end
  // therefore only closes the story view and shows no result.
  const auto* story = StoryToPlay(*curSelectDungeon);
  if (!story) {
    Close();
    co_return;
  }
  StroyViewData story_data(DungeonUtils::GetMainStoryDialogEnum(curSelectDungeon->chapter), story->storyId, {});
  story_data.onStoryEnd = [] {
    ViewController::CloseStaticView(ViewIdentifier::StoryDialog_View_V2, {}, true, true, true);
  };
  co_await ViewController::ShowStaticView(ViewIdentifier::StoryDialog_View_V2, story_data, false, true, true);
  Close();
}

// Opens over this popup, which stays open underneath. The button is bound only when enablePlayback
// is set.
engine::Task<void> StageIntel_PopupView_V2::OnBtnPlaybackClick() {
  co_await ViewController::ShowPopupView(ViewIdentifier::Playback_PopupView_V2,
                                         Playback_PopupView_V2::Playback_PopupView_V2_Data{curSelectDungeon});
}

void StageIntel_PopupView_V2::BackButtonClick() {
  Close();
}

void StageIntel_PopupView_V2::Close() {
  ViewController::ClosePopupView(this);
}

// The first story stage the player has cleared, else the first story stage.
VIEW_SAMPLE(StageIntel_PopupView_V2, ViewIdentifier::StageIntel_PopupView_V2, [] {
  std::string first;
  for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
    if (!stage || stage->dungeonType != PC::DungeonType::MainQuest) continue;
    if (GameState::CurrentPlayer().DungeonCompleteds().contains(stage->dungeonId))
      return ViewData(StageIntel_PopupView_V2::StageIntel_PopupView_V2_Data{stage->dungeonId});
    if (first.empty()) first = stage->dungeonId;
  }
  // Without any main quest stage the sample is an empty ViewData, which SetupAsync logs and
  // closes.
  if (first.empty()) return ViewData();
  return ViewData(StageIntel_PopupView_V2::StageIntel_PopupView_V2_Data{first});
})

DEFINE_DESCRIPTION(StageIntelEnemyItemController)
DEFINE_DESCRIPTION(StageIntelAchievementItemController)
DEFINE_DESCRIPTION(StageIntel_PopupView_V2)
