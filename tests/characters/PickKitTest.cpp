// A shipped kit whose soul skill the player aims: character 012's Named Bullet. Played by hand it opens a
// pick on the living enemies and falls on the one tapped, not on the default target; on auto and on an
// enemy it casts at the default target without a pick.
#include "KitBattle.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "platform/input/Physics.h"

namespace kit_test {
namespace {

class PickKitTest : public KitBattle {
 protected:
  // Character 012 with its soul skill on one side, two plain fighters on the other; nothing takes a turn.
  void Build(bool kitOnEnemySide, bool automatic) {
    MakeKitBattle();
    director->autoMode = automatic;
    KitCharacter(12, 10000, 100, 0, 100, {SkillType::SoulSkill});
    Character(90, 20000, 1, 0, 10);
    auto kit = Side({{Enemy(12), 0}});
    auto plain = Side({{Enemy(90), 0}, {Enemy(90), 2}});
    Place(director->playerTeam.Get(), kitOnEnemySide ? plain : kit);
    Place(director->enemyTeam.Get(), kitOnEnemySide ? kit : plain);
    for (const auto& unit : director->GetAllCharacters(true)) unit->node().AddComponent<engine::BoxCollider>();
    TeamController* kitSide = kitOnEnemySide ? director->enemyTeam.Get() : director->playerTeam.Get();
    TeamController* other = kitOnEnemySide ? director->playerTeam.Get() : director->enemyTeam.Get();
    shooter = Unit(kitSide, 0);
    front = Unit(other, 0);
    back = Unit(other, 2);
    ASSERT_TRUE(shooter && front && back);
    ASSERT_EQ(shooter->GetActiveSkill(SkillType::SoulSkill)->selectTargetType, SelectTargetType::selectCharacterUnit);
  }

  // Casts the soul skill and pumps the queue for a while (or until a pick opens, when one is awaited).
  void Cast(bool awaitPick) {
    shooter->AddSoulValue(shooter->GetActiveSkill(SkillType::SoulSkill)->cost);
    ASSERT_TRUE(shooter->TryCastSoulSkill());
    for (int i = 0; i < 240; ++i) {
      if (awaitPick && front->GetComponent<CharacterPointerHandle>()->HasClickAction()) return;
      director->charEventManager->CheckStatus(false);
      Step();
    }
  }

  void RunQueue() {
    for (int i = 0; i < 240; ++i) {
      director->charEventManager->CheckStatus(false);
      Step();
    }
  }

  static void Tap(CharacterUnitBase* unit) {
    PointerObjectEventData press;
    auto* handle = unit->GetComponent<CharacterPointerHandle>();
    handle->OnPointerDownObject(press);
    handle->OnPointerUpObject(press);
  }

  CharacterUnitBase* shooter = nullptr;
  CharacterUnitBase* front = nullptr;
  CharacterUnitBase* back = nullptr;
};

TEST_F(PickKitTest, ByHandThePlayerNamesTheTargetAndTheBulletTakesItsShare) {
  Build(false, false);
  Cast(true);
  ASSERT_TRUE(director->isSoulSkillTargetingTime) << "no pick opened";
  ASSERT_TRUE(front->GetComponent<CharacterPointerHandle>()->HasClickAction());
  EXPECT_TRUE(back->GetComponent<CharacterPointerHandle>()->HasClickAction());
  const float backHp = back->hp();
  Tap(back);  // the battle shows no launch button: the tap confirms
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  RunQueue();
  ASSERT_FALSE(director->battleRecord.empty());
  for (const auto& hit : director->battleRecord) EXPECT_EQ(hit->target.Get(), back) << "the bullet went elsewhere";
  EXPECT_FLOAT_EQ(director->battleRecord.front()->originDamage, 0.4f * backHp);
  EXPECT_EQ(front->hp(), front->GetHpMax());
  EXPECT_EQ(shooter->SoulValue(), 0);
}

TEST_F(PickKitTest, OnAutoAndOnTheEnemySideItFiresAtTheDefaultTargetWithoutAPick) {
  for (const bool enemySide : {false, true}) {
    SCOPED_TRACE(enemySide ? "enemy caster" : "auto mode");
    Build(enemySide, !enemySide);
    bool picked = false;
    shooter->AddSoulValue(shooter->GetActiveSkill(SkillType::SoulSkill)->cost);
    ASSERT_TRUE(shooter->TryCastSoulSkill());
    for (int i = 0; i < 240; ++i) {
      picked = picked || front->GetComponent<CharacterPointerHandle>()->HasClickAction();
      director->charEventManager->CheckStatus(false);
      Step();
    }
    EXPECT_FALSE(picked) << "a pick waited for a tap";
    EXPECT_FALSE(director->isSoulSkillTargetingTime);
    ASSERT_EQ(director->battleRecord.size(), 1u);
    EXPECT_EQ(director->battleRecord.front()->target.Get(), front);
    EXPECT_EQ(shooter->SoulValue(), 0);
    engine::World::Main().Clear();
    BattleAssets::Reset();
  }
}

}  // namespace
}  // namespace kit_test
