/*
 * Groups the player's quest records by achievement type and pairs each type with one running
 * total. The records are shared pointers taken from the player data, so an amount added here shows
 * up there too. QuestAchievementSetup subscribes to the end of game initialisation, and that event
 * fills both maps. A later progress call raises the local amounts first and then sends the new
 * total to the backend.
 */
#include "screens/quests/QuestAchievementManager.h"

#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/scene_helpers/ExSceneObject.h"
#include "platform/scene/Node.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"

namespace {

QuestAchievementManager* storedManager = nullptr;

// Every kind, in declaration order (2003 once: GachaSR and GachaSSR are one number).
const std::vector<Ulmar::Korvex::PlayfabConstants::AchievementType>& AllTypes() {
  using T = Ulmar::Korvex::PlayfabConstants::AchievementType;
  static const std::vector<T> types = {T::LoginAccumulate,
                                       T::LoginContinuous,
                                       T::Gacha,
                                       T::GachaR,
                                       T::GachaSR,
                                       T::GachaUR,
                                       T::GachaEnd,
                                       T::FinishAnyDungeon,
                                       T::FinishGearMaze,
                                       T::FinishDispatchMission,
                                       T::FinishDailyMission,
                                       T::GearGain,
                                       T::GearForge,
                                       T::GearUpgrade,
                                       T::ConsumeCurrencyGold,
                                       T::ConsumeCurrencyResin,
                                       T::ConsumeCurrencyPremiumCurrency,
                                       T::EnterArena,
                                       T::WinArena,
                                       T::MythosUpgrade,
                                       T::PlayerLv,
                                       T::TouchLobbyCharacter,
                                       T::Other};
  return types;
}

}  // namespace

QuestAchievementManager* QuestAchievementManager::instance() {
  // The stored pointer can outlast the component it points to, so it is checked with IsDestroyed
  // before reuse. A destroyed manager is replaced through InitManager.
  if (storedManager && !storedManager->IsDestroyed()) return storedManager;
  storedManager = ExSceneObject::InitManager<QuestAchievementManager>();
  return storedManager;
}

void QuestAchievementManager::OnDestroy() {
  // By the time an old manager is destroyed a newer one may be stored; the comparison keeps the
  // old one from clearing it.
  if (storedManager == this) storedManager = nullptr;
}

const std::shared_ptr<QuestAchievementManager::Quests>& QuestAchievementManager::questAchievement() {
  // Fetched on first use and then kept. While the player has no quest data the member stays null
  // and the next call asks again, so callers must check the result.
  if (!_questAchievement) _questAchievement = GameState::CurrentPlayer().QuestAchievement();
  return _questAchievement;
}

QuestAchievementManager* QuestAchievementManager::QuestAchievementSetup() {
  if (auto* game = MainGameManager::Instance()) {
    // Without a game manager nothing is subscribed, and the maps stay empty until
    // QuestAchievementDataSetup is called some other way.
    game->OnGameInitializeCompleted.Add(this, [this] { QuestAchievementDataSetup(); });
  }
  return this;
}

void QuestAchievementManager::QuestAchievementDataSetup() {
  for (const auto type : AllTypes()) {
    // Indexing creates the entry, so a type without tasks still gets an empty list.
    auto& records = refreshQuest[type];
    if (records.capacity() < 64) records.reserve(64);
    AddRefreshQuestData(type);
    AccumulatedQuestHandle(type);
  }
}

void QuestAchievementManager::AddRefreshQuestData(PC::AchievementType type) {
  const auto& quests = questAchievement();
  if (!quests) return;
  auto& records = refreshQuest[type];
  // Appends to what the type already holds, unlike AccumulatedQuestHandle, which leaves an
  // existing total alone.
  for (const auto* list : {&quests->dailyQuestRecords, &quests->weeklyQuestRecords, &quests->monthlyQuestRecords}) {
    for (const auto& record : *list) {
      if (record && record->achievementType == type) records.push_back(record);
    }
  }
}

void QuestAchievementManager::AccumulatedQuestHandle(PC::AchievementType type) {
  if (accumulatedQuest.contains(type)) return;
  const auto& quests = questAchievement();
  std::shared_ptr<Quests::AccumulatedRecord> total;
  if (quests) {
    for (const auto& running : quests->accumulatedRecords) {
      if (running && running->achievementType == type) {
        total = running;
        break;
      }
    }
  }
  // The first matching record of the player is shared, not copied. A type the player has no total
  // for gets a new record that lives only in this map.
  accumulatedQuest[type] = total ? total : std::make_shared<Quests::AccumulatedRecord>(type);
}

// Adds the amount to each record of the type and to its total, then reports the total, not the
// step: with a total of 7 and an amount of 3, the backend is sent 10. The local additions stay
// even if there is no backend or the report fails.
engine::Task<void> QuestAchievementManager::RenewQuestAchievementData(PC::AchievementType type, int32_t amount) {
  for (auto& record : refreshQuest[type]) {
    if (record) record->currentAmount += amount;
  }
  auto& total = accumulatedQuest[type];
  if (!total) total = std::make_shared<Quests::AccumulatedRecord>(type);
  total->accumulatedAmount += amount;
  engine::OrderedMap<PC::AchievementType, int64_t> tasks;
  tasks.insert_or_assign(type, total->accumulatedAmount);
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend) co_return;
  // The reply can arrive after this component is gone, so the error callback holds a Ref and tests
  // it.
  engine::Ref<QuestAchievementManager> self(this);
  co_await backend->UpdateQuestAchievementProgress(tasks, [self, type](const auto&) {
    if (self) self->RenewQuestAchievementDataError(type);
  });
}

void QuestAchievementManager::RenewQuestAchievementDataError(PC::AchievementType type) {
  DebugUtils::Log("Quest progress report failed for " + std::to_string(static_cast<int32_t>(type)), "Quest");
}

void QuestAchievementManager::TestButton() {
  (void)RenewQuestAchievementData(PC::AchievementType::Gacha, 1);
}

DEFINE_DESCRIPTION(QuestAchievementManager)
