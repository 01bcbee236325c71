/*
 * Exercises the battle's event bus directly, by registering recording listeners and raising events
 * by hand instead of playing out a battle. Each listener appends its name to one shared log, so
 * the log's order is the call order and a missing name means a listener was not called. The
 * fixture keeps the listeners pinned while the tests pass interface pointers to the bus. The last
 * test fills the director's and teams' wait lists and has a probe record their sizes from inside
 * the raise.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace battle_test {
namespace {

// One object carries several event interfaces, so a single registration can be checked under kinds
// other than the one it was registered through. The log is borrowed and must outlive the listener.
struct Listener : engine::Object, IStartRound, IEndRound, IAttackEndBefore, ITakeCritDmg, IIgnoreSomeDef {
  explicit Listener(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
  void OnStartRound() override {
    // Logged before the throw, so a failing listener still shows up as called.
    log->push_back(name);
    if (throwOnStart) throw std::runtime_error("listener failed");
  }
  void OnEndRound() override {
    log->push_back(name);
    if (onEnd) onEnd();
  }
  bool OnAttackEndBefore(QvAttackSkill*) override {
    log->push_back(name);
    if (throwOnStart) throw std::runtime_error("listener failed");
    return answer;
  }
  // This adds while the next handler multiplies, both in place, so the final number shows how many
  // listeners worked on the same variable.
  void OnTakeCritDmg(QvDamageData&, float& scale) override { scale += 0.25f; }
  void OnIgnoreSomeDef(QvDamageData&, float& value) override { value *= 2; }
  std::string name;
  std::vector<std::string>* log;
  bool throwOnStart = false;
  bool answer = false;
  std::function<void()> onEnd;
};

class BusTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    bus = director->gameEvent.Get();
  }
  // The returned pointer is borrowed; the pin in listeners holds the object.
  Listener* Make(std::string name) {
    listeners.push_back(engine::New<Listener>(std::move(name), &log));
    return listeners.back().get();
  }
  GameEventSystem* bus = nullptr;
  std::vector<engine::Pin<Listener>> listeners;
  std::vector<std::string> log;
};

TEST_F(BusTest, ListenersAreFiledUnderEachInterfaceOnceAndCalledInRegistrationOrder) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  bus->RegisterEvent(static_cast<IStartRound*>(a));
  bus->RegisterEvent(static_cast<IStartRound*>(b));
  bus->RegisterEvent(static_cast<IStartRound*>(a));  // a second registration changes nothing
  // Registration went through IStartRound alone, yet the object must be found under its other
  // kinds too.
  for (auto kind : {BattleEventKind::StartRound, BattleEventKind::EndRound, BattleEventKind::AttackEndBefore}) {
    EXPECT_TRUE(bus->IsRegistered(static_cast<IStartRound*>(a), kind));
  }
  bus->OnStartRound();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));

  bus->UnregisterEvent(static_cast<IStartRound*>(a));
  EXPECT_FALSE(bus->IsRegistered(static_cast<IStartRound*>(a), BattleEventKind::EndRound));
  // Registering again after a removal puts A at the end, so the order becomes B, A.
  bus->RegisterEvent(static_cast<IStartRound*>(a));
  log.clear();
  bus->OnStartRound();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

TEST_F(BusTest, ARaiseWalksASnapshotAndSkipsDestroyedListeners) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  Listener* c = Make("C");
  for (Listener* l : {a, b, c}) bus->RegisterEvent(static_cast<IStartRound*>(l));
  // A is called first and removes B before B's turn, which tells a snapshot from a walk over the
  // live list.
  a->onEnd = [&] { bus->UnregisterEvent(static_cast<IStartRound*>(b)); };
  bus->OnEndRound();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));  // removed during the raise: still called in it
  log.clear();
  // C is destroyed while still registered, and B left during the first raise, so only A remains to
  // be logged.
  c->DestroyNow();
  bus->OnEndRound();
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(BusTest, AFailingListenerIsReportedExceptInTheAggregatedRaises) {
  Listener* a = Make("A");
  Listener* b = Make("B");
  a->throwOnStart = true;
  for (Listener* l : {a, b}) bus->RegisterEvent(static_cast<IStartRound*>(l));
  bus->OnStartRound();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  // The same flag makes A throw here as well, but this raise returns a combined answer and lets
  // the exception reach the caller.
  EXPECT_THROW(bus->OnAttackEndBefore(nullptr), std::runtime_error);
}

TEST_F(BusTest, AggregatedAndByReferenceRaisesHandTheValueOn) {
  EXPECT_FALSE(bus->OnAttackEndBefore(nullptr));  // no listener
  Listener* a = Make("A");
  Listener* b = Make("B");
  Listener* c = Make("C");
  // Only the middle listener answers true, so neither the first nor the last answer alone can
  // produce the expected result.
  b->answer = true;
  for (Listener* l : {a, b, c}) bus->RegisterEvent(static_cast<IStartRound*>(l));
  EXPECT_TRUE(bus->OnAttackEndBefore(nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));  // every listener is asked

  QvDamageData record;
  float scale = 1.5f;
  listeners.pop_back();
  bus->UnregisterEvent(static_cast<IStartRound*>(c));
  // A and B remain: 1.5 + 0.25 + 0.25 = 2.0 here, and 1.5 * 2 * 2 = 6.0 for the defence value
  // below.
  bus->OnTakeCritDmg(record, scale);
  EXPECT_FLOAT_EQ(scale, 2.0f);
  float defend = 1.5f;
  bus->OnIgnoreSomeDef(record, defend);
  EXPECT_FLOAT_EQ(defend, 6.0f);
}

// What a unit's death and a skill's end take from the wait lists before any listener hears them: a death every
// waiting cast of the dead unit, from the director's two lists and both sides' soul queues; an enemy's soul-skill
// end its own cast from the enemy side's queue and the director's soul list, and with nothing there, nothing,
// while its listeners are still called.
struct WaitListProbe : engine::Object, ICharacterDeath, ISkillEnd {
  // Sizes are taken during the call, so they show what the bus had already removed by then.
  void OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase*) override { seen.push_back(sizes()); }
  void OnSkillEnd(QvActiveSkill*, UnitList&) override { seen.push_back(sizes()); }
  std::function<std::vector<size_t>()> sizes;
  std::vector<std::vector<size_t>> seen;
};

TEST_F(BusTest, ADeathAndASoulSkillEndClearTheirCastsFromTheWaitListsFirst) {
  Character(1, 1000, 100, 0, 100,
            {{SkillType::BasicAttack},
             {SkillType::Rage, BattleViewEnum::SkillType::Rage},
             {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill}});
  Character(2, 1000, 100, 0, 90,
            {{SkillType::BasicAttack}, {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill}});
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}, {Enemy(2), 1}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  CharacterUnitBase* falling = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* ally = Unit(director->playerTeam.Get(), 1);
  CharacterUnitBase* enemy = Unit(director->enemyTeam.Get(), 0);
  auto cast = [](CharacterUnitBase* unit, SkillType slot) {
    return engine::New<CharacterActiveSkillEvent>(unit, unit->GetActiveSkill(slot), nullptr, false, false);
  };
  TeamController* mine = director->playerTeam.Get();
  TeamController* theirs = director->enemyTeam.Get();
  director->skillWaitingToExecuteList = {cast(falling, SkillType::Rage), cast(ally, SkillType::BasicAttack)};
  auto enemySoul = cast(enemy, SkillType::SoulSkill);
  // The enemy's cast is one shared event, placed both here and in its side's queue.
  director->soulSkillWaitingToExecuteList = {cast(falling, SkillType::SoulSkill), cast(ally, SkillType::SoulSkill),
                                             enemySoul};
  mine->soulSkillQueue = {cast(falling, SkillType::SoulSkill), cast(ally, SkillType::SoulSkill)};
  theirs->soulSkillQueue = {enemySoul};
  auto probe = engine::New<WaitListProbe>();
  // Order of the sizes: director's skill list, director's soul list, player queue, enemy queue.
  // They start at 2, 3, 2, 1.
  probe->sizes = [&] {
    return std::vector<size_t>{director->skillWaitingToExecuteList.size(),
                               director->soulSkillWaitingToExecuteList.size(), mine->soulSkillQueue.size(),
                               theirs->soulSkillQueue.size()};
  };
  // Registered through the death interface only; the skill-end checks below rely on it being filed
  // under both.
  bus->RegisterEvent(static_cast<ICharacterDeath*>(probe.get()));

  bus->OnCharacterDeath(falling, enemy);
  EXPECT_EQ(probe->seen.back(), (std::vector<size_t>{1, 2, 1, 1}));
  // The size alone would not tell whose cast was left.
  EXPECT_TRUE(mine->soulSkillQueue.front()->ownerRef().Is(ally));

  QvActiveSkill* soul = enemy->GetActiveSkill(SkillType::SoulSkill);
  bus->OnSkillEnd(soul, *soul->targetList);
  EXPECT_EQ(probe->seen.back(), (std::vector<size_t>{1, 1, 1, 0}));
  // Ally and enemy are both made from character 2, so the surviving cast shows that removal goes
  // by unit, not by character.
  EXPECT_TRUE(director->soulSkillWaitingToExecuteList.front()->ownerRef().Is(ally));
  bus->OnSkillEnd(soul, *soul->targetList);  // nothing of its own waits: nothing goes, the listeners still hear it
  // One death and two skill ends; without this count, the unchanged sizes below could be left over
  // from the previous call.
  EXPECT_EQ(probe->seen.size(), 3u);
  EXPECT_EQ(probe->seen.back(), (std::vector<size_t>{1, 1, 1, 0}));
}

}  // namespace
}  // namespace battle_test
