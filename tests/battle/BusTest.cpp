#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace battle_test {
namespace {

struct Listener : engine::Object, IStartRound, IEndRound, IAttackEndBefore, ITakeCritDmg, IIgnoreSomeDef {
  explicit Listener(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
  void OnStartRound() override {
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
  for (auto kind : {BattleEventKind::StartRound, BattleEventKind::EndRound, BattleEventKind::AttackEndBefore}) {
    EXPECT_TRUE(bus->IsRegistered(static_cast<IStartRound*>(a), kind));
  }
  bus->OnStartRound();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));

  bus->UnregisterEvent(static_cast<IStartRound*>(a));
  EXPECT_FALSE(bus->IsRegistered(static_cast<IStartRound*>(a), BattleEventKind::EndRound));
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
  a->onEnd = [&] { bus->UnregisterEvent(static_cast<IStartRound*>(b)); };
  bus->OnEndRound();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));  // removed during the raise: still called in it
  log.clear();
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
  EXPECT_THROW(bus->OnAttackEndBefore(nullptr), std::runtime_error);
}

TEST_F(BusTest, AggregatedAndByReferenceRaisesHandTheValueOn) {
  EXPECT_FALSE(bus->OnAttackEndBefore(nullptr));  // no listener
  Listener* a = Make("A");
  Listener* b = Make("B");
  Listener* c = Make("C");
  b->answer = true;
  for (Listener* l : {a, b, c}) bus->RegisterEvent(static_cast<IStartRound*>(l));
  EXPECT_TRUE(bus->OnAttackEndBefore(nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));  // every listener is asked

  QvDamageData record;
  float scale = 1.5f;
  listeners.pop_back();
  bus->UnregisterEvent(static_cast<IStartRound*>(c));
  bus->OnTakeCritDmg(record, scale);
  EXPECT_FLOAT_EQ(scale, 2.0f);
  float defend = 1.5f;
  bus->OnIgnoreSomeDef(record, defend);
  EXPECT_FLOAT_EQ(defend, 6.0f);
}

}  // namespace
}  // namespace battle_test
