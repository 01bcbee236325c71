// The stage stories played before the battle, before a wave and after a won battle, and the story
// choices the player makes, which go into the outcome.
#include "battle/engine/director/BattleManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Log.h"
#include "rules/general/GameState.h"

namespace {
std::string ChapterOf(const std::string& storyId) {
  if (storyId.rfind("Tutor", 0) == 0) return "Tutor";
  const auto first = storyId.find('_');
  if (first == std::string::npos) return "Chapter";
  const auto second = storyId.find('_', first + 1);
  return "Chapter" + storyId.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* CompletedRecord(const BattleManager& director) {
  if (!director.CurrentDungeonStaticData) return nullptr;
  try {
    auto& player = GameState::CurrentPlayer();
    auto* found = player.dungeonCompleteds.Find(director.CurrentDungeonStaticData->dungeonId);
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

// A skipped story, a story whose chapter the story player does not know, and a battle without a story
// player all go straight on: `callback` always runs, so the battle never waits for a story that cannot play.
void BattleManager::DungeonStoryInit(const DungeonStaticData::DungeonStory& storyData, std::function<void()> callback) {
  if (!forcePlayStory && isCompletedDungeon) {
    callback();
    return;
  }
  const std::string chapter = ChapterOf(storyData.storyId);
  if (auto* record = CompletedRecord(*this); record && !record->chosenStoryLine.empty()) {
    chosenStoryLines = record->chosenStoryLine;
  }
  const StoryPlayer& player = Stories();
  if (!player) {
    callback();
    return;
  }
  engine::Ref<BattleManager> self(this);
  auto choice = [self](const std::string& dialogId) {
    if (BattleManager* director = self.Get()) director->OnStorySelectionSelected(dialogId);
  };
  if (!player(chapter, storyData.storyId, choice, callback)) {
    engine::Log::Error("<color=red>Error</color> no story chapter " + chapter + " for " + storyData.storyId, Path());
    callback();
  }
}

void BattleManager::OnStorySelectionSelected(const std::string& dialogId) {
  if (std::find(chosenStoryLines.begin(), chosenStoryLines.end(), dialogId) != chosenStoryLines.end()) return;
  const auto last = dialogId.rfind('_');
  const std::string part = last == std::string::npos ? dialogId : dialogId.substr(last + 1);
  chosenStoryLines.push_back(part);
  if (auto* record = CompletedRecord(*this)) record->chosenStoryLine.push_back(part);
}
