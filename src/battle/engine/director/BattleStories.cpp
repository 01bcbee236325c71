// The stage stories played before the battle, before a wave and after a won battle, the story choices the
// player makes, which go into the outcome, and the set-up error popup and the battle restart.
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/screen/view/GamePlay_View.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Log.h"
#include "rules/general/GameState.h"
#include "rules/progress/StoryChapter.h"
#include "screens/story/StroyViewData.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"
#include "views/popups/GeneralPopups.h"

namespace {
// The chapter script a story id belongs to: "Tutor" for the tutorial's stories, else "Chapter" and the id's
// second underscore-separated part.
std::string ChapterNameOf(const std::string& storyId) {
  if (storyId.rfind("Tutor", 0) == 0) return "Tutor";
  const auto first = storyId.find('_');
  if (first == std::string::npos) return "Chapter";
  const auto second = storyId.find('_', first + 1);
  return "Chapter" + storyId.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::optional<StoryChapter> ParseChapter(const std::string& name) {
  const auto& info = DescribeEnum(static_cast<StoryChapter*>(nullptr));
  // The chapter's name as written; a number is no chapter name.
  for (const auto& entry : info.entries) {
    if (entry.name == name) return static_cast<StoryChapter>(entry.value);
  }
  return std::nullopt;
}

Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* CompletedRecord(const BattleManager& director) {
  if (!director.CurrentDungeonStaticData) return nullptr;
  try {
    auto& player = GameState::CurrentPlayer();
    auto* found = player.DungeonCompleteds().Find(director.CurrentDungeonStaticData->dungeonId);
    return found ? found->get() : nullptr;
  } catch (const std::logic_error&) {
    return nullptr;
  }
}
}  // namespace

BattleManager::StoryPlayer& BattleManager::Stories() {
  static StoryPlayer player;
  return player;
}

// The story plays in the story popup; `callback` runs when the player closes it. A skipped story, a story
// whose chapter names no chapter script, a popup that cannot open and a battle without views (the battle
// runner) all go straight on, so the battle never waits for a story that cannot play.
engine::Task<> BattleManager::DungeonStoryInit(DungeonStaticData::DungeonStory storyData,
                                               std::function<void()> callback) {
  if (!forcePlayStory && isCompletedDungeon) {
    callback();
    co_return;
  }
  const std::string chapterName = ChapterNameOf(storyData.storyId);
  const std::optional<StoryChapter> chapter = ParseChapter(chapterName);
  if (!chapter) {
    engine::Log::Error("<color=red>Error</color> no story chapter " + chapterName + " for " + storyData.storyId,
                       Path());
    callback();
    co_return;
  }
  // The player's stored choices of this stage become the battle's list, and the choices made from now on go
  // to both.
  if (auto* record = CompletedRecord(*this); record && !record->chosenStoryLine.empty()) {
    chosenStoryLines = record->chosenStoryLine;
    _choicesInRecord = true;
  }
  engine::Ref<BattleManager> self(this);
  auto choice = [self](const std::string& dialogId) {
    if (BattleManager* director = self.Get()) director->OnStorySelectionSelected(dialogId);
  };
  if (const StoryPlayer& player = Stories()) {
    if (!player(chapterName, storyData.storyId, choice, callback)) {
      engine::Log::Error("<color=red>Error</color> no story " + storyData.storyId, Path());
      callback();
    }
    co_return;
  }
  if (!ViewController::instance) {
    callback();
    co_return;
  }
  engine::Ref<View> popup = co_await ViewController::ShowPopupView(ViewIdentifier::StoryDialog_View_V2,
                                                                   StroyViewData(*chapter, storyData.storyId, choice));
  if (View* shown = popup.Get()) {
    shown->SetAfterDissmissCallback(callback);
  } else {
    engine::Log::Error("<color=red>Error</color> the story " + storyData.storyId + " could not be shown", Path());
    callback();
  }
}

void BattleManager::OnStorySelectionSelected(const std::string& dialogId) {
  if (std::find(chosenStoryLines.begin(), chosenStoryLines.end(), dialogId) != chosenStoryLines.end()) return;
  const auto last = dialogId.rfind('_');
  const std::string part = last == std::string::npos ? dialogId : dialogId.substr(last + 1);
  chosenStoryLines.push_back(part);
  if (!_choicesInRecord) return;
  if (auto* record = CompletedRecord(*this)) record->chosenStoryLine.push_back(part);
}

void BattleManager::ShowFatalErrorPopup() {
  General_PopupView_V2::General_PopupView_V2_Data popup;
  popup.title = "Error";
  popup.message = "Error occured during game setup, Returning to main menu";
  popup.onConfirm = [] {
    auto back = [] {
      ViewController::ClosePopupView();
      ViewController::CloseStaticView(
          ViewIdentifier::GamePlay_View,
          [] {
            if (LoadingLayer* shown = LoadingLayer::instance.Get()) shown->Dismiss();
          },
          true, true, true);
    };
    if (LoadingLayer* loading = LoadingLayer::instance.Get()) {
      loading->ShowFullLoading(back);
    } else {
      back();
    }
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, popup);
}

void BattleManager::ResumeBattle() {
  ViewController* controller = ViewController::instance.Get();
  if (!controller) return;
  auto team = playerTeamData ? playerTeamData->team : nullptr;
  controller->RestartBattle(BattleGamePlayViewData(CurrentDungeonStaticData, std::move(team), forcePlayStory));
}

void BattleStoryHandle::BattleStorySetup(const Ulmar::Korvex::StaticData::DungeonStaticData& dungeonStaticData) {
  dialogueDict.clear();
  for (const auto& story : dungeonStaticData.dungeonStory) {
    if (dialogueDict.contains(story.storyType)) {
      throw std::invalid_argument("the stage " + dungeonStaticData.dungeonId + " has two stories of one type");
    }
    dialogueDict.insert_or_assign(story.storyType, story.storyId);
  }
}
