// The battle's effect objects: where an effect's parts draw relative to its units, how long it stays on,
// how a skill effect is set up when it is made, and the effects that travel along a line or an arc.
#include <gtest/gtest.h>

#include <map>

#include "BattleFixture.h"
#include "battle/engine/director/NonNetworkBattleData.h"
#include "battle/engine/effects/SelfDestruct.h"
#include "battle/engine/effects/TravellingEffects.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/field/CastingArea.h"
#include "battle/skills/QvSkillTargetHandle.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/base/Format.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/WorldSorting.h"
#include "screens/gacha_shop/DrawMachine.h"

namespace battle_test {
namespace {

class EffectsTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 250, 10, 0, 90);
    SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 1}, {Enemy(2), 3}})});
    Place(director->enemyTeam.Get(), director->battleWaves.front()->team);
  }
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }

  // An effect with one front emitter, one front emitter on the effects' own layer and one behind group.
  struct Effect {
    engine::Node* node;
    VFXControl* control;
    engine::ParticleEmitter* front;
    engine::ParticleEmitter* ownLayer;
    engine::ui::SortingGroup* behind;
  };
  Effect MakeEffect(engine::Node* parent) {
    Effect made{};
    made.node = parent->AddChild("Effect");
    made.node->SetActive(false);
    made.control = made.node->AddComponent<VFXControl>();
    made.front = made.node->AddChild("Front")->AddComponent<engine::ParticleEmitter>();
    made.ownLayer = made.node->AddChild("Glow")->AddComponent<engine::ParticleEmitter>();
    made.ownLayer->sortingLayer = VFXControl::kOwnLayer;
    made.ownLayer->sortingOrder = 3;
    made.behind = made.node->AddChild("Shadow")->AddComponent<engine::ui::SortingGroup>();
    made.control->frontMeshRenderers = {engine::Ref<engine::ParticleEmitter>(made.front),
                                        engine::Ref<engine::ParticleEmitter>(made.ownLayer)};
    made.control->behindSortingLayers = {engine::Ref<engine::ui::SortingGroup>(made.behind)};
    return made;
  }
};

TEST_F(EffectsTest, TheOffsetsComeFromTheTemplateAndTheGivenLayerSparesThePartsOnTheEffectsOwnLayer) {
  Effect effect = MakeEffect(&director->node());
  effect.control->frontLayer = BattleViewEnum::VFXFrontLayer::Skill_VFX_hit;
  effect.control->additionalFrontVal = 2;
  effect.control->backLayer = BattleViewEnum::VFXBackLayer::Other;
  effect.control->customBehindVal = 7;
  effect.node->SetActive(true);
  EXPECT_EQ(effect.control->layerValue, 12);
  EXPECT_EQ(effect.control->behindlayerValue, 7);

  effect.control->SetVFXLayer("BattleView", 1000);
  EXPECT_EQ(effect.front->sortingLayer, "BattleView");
  EXPECT_EQ(effect.front->sortingOrder, 1012);
  EXPECT_EQ(effect.behind->sortingLayer, "BattleView");
  EXPECT_EQ(effect.behind->sortingOrder, 993);
  EXPECT_EQ(effect.ownLayer->sortingLayer, VFXControl::kOwnLayer);  // kept, order and all
  EXPECT_EQ(effect.ownLayer->sortingOrder, 3);
}

// A skill effect on two targets: the front parts over the frontmost target, the behind parts under the
// hindmost; a caster effect takes the caster's order; a part on the effects' own layer keeps its layer but
// takes its order; an override names the layer of its side of parts.
TEST_F(EffectsTest, ASkillEffectIsOrderedByItsTargetsOrByItsCaster) {
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* near = Unit(director->enemyTeam.Get(), 1);
  CharacterUnitBase* far = Unit(director->enemyTeam.Get(), 3);
  ASSERT_TRUE(caster && near && far);
  caster->SetSortOrder(1200, false);
  near->SetSortOrder(1101, false);
  far->SetSortOrder(1001, false);
  QvActiveSkill* skill = caster->GetActiveSkill(SkillType::BasicAttack);
  ASSERT_NE(skill, nullptr);
  *skill->targetList = {engine::Ref<CharacterUnitBase>(far), engine::Ref<CharacterUnitBase>(near)};
  auto* content = skill->node().AddComponent<QvSkillVfxContent>();
  content->posType = BattleViewEnum::VfxPos::Target;

  Effect effect = MakeEffect(&director->node());
  effect.node->SetActive(true);
  effect.control->SetVFXLayer(skill, content);
  const std::string casterLayer = UnitLayerName(caster);
  EXPECT_EQ(effect.front->sortingLayer, casterLayer);
  EXPECT_EQ(effect.front->sortingOrder, 1101 + 1);
  EXPECT_EQ(effect.behind->sortingOrder, 1001 - 1);
  EXPECT_EQ(effect.ownLayer->sortingLayer, VFXControl::kOwnLayer);
  EXPECT_EQ(effect.ownLayer->sortingOrder, 1101 + 1);

  content->posType = BattleViewEnum::VfxPos::Caster;
  effect.control->isOverrideBackLayer = true;
  effect.control->backSortingGroup = "Bg";
  effect.control->SetVFXLayer(skill, content);
  EXPECT_EQ(effect.front->sortingOrder, 1201);
  EXPECT_EQ(effect.behind->sortingOrder, 1199);
  EXPECT_EQ(effect.behind->sortingLayer, "Bg");
}

TEST_F(EffectsTest, AnEffectSwitchesItselfOffAfterItsLifetimeAndASecondSwitchOnStartsAWholeNewOne) {
  Effect lasting = MakeEffect(&director->node());
  lasting.control->selfdestruct_in = 0;
  lasting.node->SetActive(true);
  Run(10);
  EXPECT_TRUE(lasting.node->ActiveSelf());  // no lifetime: its user switches it off

  Effect brief = MakeEffect(&director->node());
  brief.control->selfdestruct_in = 1;
  brief.node->SetActive(true);
  Run(0.6f);
  brief.node->SetActive(false);
  brief.node->SetActive(true);
  Run(0.7f);
  EXPECT_TRUE(brief.node->ActiveSelf());  // 1.3 s after the first switch-on, 0.7 s after the second
  Run(0.5f);
  EXPECT_FALSE(brief.node->ActiveSelf());
}

// The plain timer: 4 seconds by default, never with 0, and a second switch-on restarts the wait.
TEST_F(EffectsTest, ASelfDestructSwitchesItsObjectOffAfterItsWaitOfGameTime) {
  engine::Node* timed = director->node().AddChild("Timed");
  timed->SetActive(false);
  auto* timer = timed->AddComponent<SelfDestruct>();
  EXPECT_FLOAT_EQ(timer->selfdestruct_in, 4);
  timed->SetActive(true);
  Run(3.9f);
  EXPECT_TRUE(timed->ActiveSelf());
  timed->SetActive(false);
  timed->SetActive(true);
  Run(3.9f);
  EXPECT_TRUE(timed->ActiveSelf());  // 7.8 s after the first switch-on, 3.9 s after the second
  Run(0.2f);
  EXPECT_FALSE(timed->ActiveSelf());
  EXPECT_NE(timed->GetComponent<SelfDestruct>(), nullptr);  // switched off, not destroyed

  engine::Node* lasting = director->node().AddChild("Lasting");
  lasting->SetActive(false);
  lasting->AddComponent<SelfDestruct>()->selfdestruct_in = 0;
  lasting->SetActive(true);
  Run(10);
  EXPECT_TRUE(lasting->ActiveSelf());
}

// The two marker components come from a template by name: the casting area holds its drag area, the
// battle-data marker holds nothing.
TEST_F(EffectsTest, TheCastingAreaAndTheBattleDataMarkerComeFromATemplate) {
  engine::Template marked("battle/Marked", R"json({"Marked": {
      "components": {"CastingArea": {"dragArea": "Area"}, "NonNetworkBattleData": {}},
      "children": {"Area": {"components": {"DragArea": {}}}}}})json");
  EXPECT_TRUE(marked.Issues().empty());
  engine::Node* made = marked.Instantiate(nullptr, scene);
  ASSERT_NE(made, nullptr);
  auto* area = made->GetComponent<CastingArea>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->dragArea.Get(), made->Find("Area")->GetComponent<DragArea>());
  EXPECT_NE(made->GetComponent<NonNetworkBattleData>(), nullptr);
}

// A target effect made through the manager takes its layers at once and, with a move, goes from its target
// to where its caster stood in two seconds; a caster effect with a random start delay hides, then shows with its
// layers.
TEST_F(EffectsTest, AMadeSkillEffectIsLayeredMovedAndDelayedAsItsEntrySays) {
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* target = Unit(director->enemyTeam.Get(), 1);
  caster->SetSortOrder(1200, false);
  target->SetSortOrder(1101, false);
  QvActiveSkill* skill = caster->GetActiveSkill(SkillType::BasicAttack);
  *skill->targetList = {engine::Ref<CharacterUnitBase>(target)};
  auto* content = skill->node().AddComponent<QvSkillVfxContent>();
  content->posType = BattleViewEnum::VfxPos::Target;
  content->anchorsPoint = BattleViewEnum::VFXAnchors::Root;
  content->vfxName = "Bolt";
  content->isParent = false;
  content->VFXTranslate = true;
  content->VFXTranslatePos = BattleViewEnum::VfxPos::Caster;
  content->VFXAnchorsPoint = BattleViewEnum::VFXAnchors::Root;
  engine::ParticleEmitter* part = nullptr;
  BattleAssets::Effect() = [&part](engine::Node* parent, const std::string& path) -> engine::Node* {
    engine::Node* node = parent->AddChild(path);
    auto* control = node->AddComponent<VFXControl>();
    control->selfdestruct_in = 0;
    part = node->AddChild("Part")->AddComponent<engine::ParticleEmitter>();
    control->frontMeshRenderers = {engine::Ref<engine::ParticleEmitter>(part)};
    return node;
  };
  VFXManager* effects = director->vfxManager.Get();
  effects->PlayOnTargerVfx(skill, content);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->sortingOrder, 1102);
  engine::Node* bolt = part->node().Parent();
  const engine::Vector3 home = caster->node().WorldPosition();
  EXPECT_GT(glm::distance(bolt->WorldPosition(), home), 0.5f);
  Run(1.0f);
  EXPECT_GT(glm::distance(bolt->WorldPosition(), home), 0.01f);  // still on its way
  // The move heads for where the caster stood when it started.
  caster->node().SetWorldPosition(home + engine::Vector3(3, 0, 0));
  Run(1.1f);
  EXPECT_LT(glm::distance(bolt->WorldPosition(), home), 0.01f);
  caster->node().SetWorldPosition(home);

  content->posType = BattleViewEnum::VfxPos::Caster;
  content->VFXTranslate = false;
  content->m_RandomStartDelay = 0.5f;
  bolt->SetActive(false);
  part->sortingOrder = 0;
  effects->PlayOnCasterVfx(skill, content);
  EXPECT_TRUE(bolt->ActiveSelf());
  EXPECT_EQ(part->sortingOrder, 0);  // the layers wait for the delay
  Step();
  EXPECT_FALSE(bolt->ActiveSelf());
  Run(0.6f);
  EXPECT_TRUE(bolt->ActiveSelf());
  EXPECT_EQ(part->sortingOrder, 1201);

  const std::string path = engine::Format(VFXManager::characterSkillVFXPath, caster->FormattedID(),
                                          "VFX_" + caster->FormattedID() + "_Bolt");
  EXPECT_EQ(effects->PooledCount(path), 1u);  // one object, made once and taken again
  engine::Ref<engine::Node> pooled(bolt);
  effects->ClearVFXPool();
  Step();
  EXPECT_EQ(effects->PooledCount(path), 0u);
  EXPECT_FALSE(pooled);
}

// The creators complete when the effect's template arrives: a skill effect on its targets is made one target after
// the other, each set up when it exists; a second request of the path while none is inactive loads a second
// object; an inactive pooled object is taken at once, without a load.
TEST_F(EffectsTest, EffectsAreMadeWhenTheirTemplatesArriveAndThePoolAnswersAtOnce) {
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  QvActiveSkill* skill = caster->GetActiveSkill(SkillType::BasicAttack);
  *skill->targetList = {Unit(director->enemyTeam.Get(), 1), Unit(director->enemyTeam.Get(), 3)};
  auto* content = skill->node().AddComponent<QvSkillVfxContent>();
  content->posType = BattleViewEnum::VfxPos::Target;
  content->anchorsPoint = BattleViewEnum::VFXAnchors::Root;
  content->vfxName = "Spark";
  struct Load {
    engine::Ref<engine::Node> parent;
    std::string path;
    std::shared_ptr<engine::TaskSource<engine::Node*>> source;
  };
  std::vector<Load> loads;
  BattleAssets::LoadEffect() = [&loads](engine::Node* parent, std::string path) -> engine::Task<engine::Node*> {
    auto source = std::make_shared<engine::TaskSource<engine::Node*>>();
    loads.push_back({parent, std::move(path), source});
    return source->GetTask();
  };
  auto arrive = [&loads](size_t i) {
    engine::Node* node = loads[i].parent->AddChild(loads[i].path);
    node->AddComponent<VFXControl>()->selfdestruct_in = 0;
    loads[i].source->Complete(node);
    return node;
  };
  VFXManager* effects = director->vfxManager.Get();
  effects->PlayOnTargerVfx(skill, content);
  ASSERT_EQ(loads.size(), 1u) << "the second target waits for the first";
  engine::Node* first = arrive(0);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(first->Parent(), Unit(director->enemyTeam.Get(), 1)->GetNode());
  ASSERT_EQ(loads.size(), 2u) << "the first being placed, the second loads";
  EXPECT_EQ(loads[1].path, loads[0].path);
  engine::Node* second = arrive(1);
  EXPECT_NE(second, first) << "the first was still on: a second object";
  EXPECT_EQ(second->Parent(), Unit(director->enemyTeam.Get(), 3)->GetNode());
  EXPECT_EQ(effects->PooledCount(loads[0].path), 2u);

  first->SetActive(false);
  auto again = effects->SkillVFXHandle(skill, "Spark", true, caster->GetNode());
  ASSERT_TRUE(again.IsDone()) << "taken from the pool at once";
  EXPECT_EQ(again.Result(), first);
  EXPECT_EQ(loads.size(), 2u);
}

// An area effect placed by the first target's side (the opposite side's anchor, a column's middle cell) plays
// nothing on a cast without targets; one over the whole field or the caster's side still plays.
TEST_F(EffectsTest, AnAreaEffectThatNeedsTheFirstTargetPlaysNothingWithoutOne) {
  using Pos = BattleViewEnum::VfxPos;
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  QvActiveSkill* skill = caster->GetActiveSkill(SkillType::BasicAttack);
  skill->targetList->clear();
  auto* content = skill->node().AddComponent<QvSkillVfxContent>();
  content->vfxName = "Wave";
  int made = 0;
  BattleAssets::Effect() = [&made](engine::Node* parent, const std::string& path) -> engine::Node* {
    ++made;
    engine::Node* node = parent->AddChild(path);
    node->AddComponent<VFXControl>()->selfdestruct_in = 0;
    return node;
  };
  VFXManager* effects = director->vfxManager.Get();
  for (const auto& [pos, plays] : std::vector<std::pair<Pos, bool>>{
           {Pos::AoeOppsite, false}, {Pos::Column, false}, {Pos::AoeSelf, true}, {Pos::AoeAll, true}}) {
    SCOPED_TRACE(static_cast<int>(pos));
    content->posType = pos;
    const int before = made;
    effects->PlayOnAoeVfx(skill, content);
    EXPECT_EQ(made > before, plays);
  }
}

// A field-wide effect with no field anchor in the scene plays at its caster, as any skill effect without an anchor.
TEST_F(EffectsTest, AnAreaEffectWithoutAFieldAnchorPlaysAtItsCaster) {
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  QvActiveSkill* skill = caster->GetActiveSkill(SkillType::BasicAttack);
  auto* content = skill->node().AddComponent<QvSkillVfxContent>();
  content->vfxName = "Wave";
  content->posType = BattleViewEnum::VfxPos::AoeAll;
  content->isParent = true;
  engine::Node* made = nullptr;
  BattleAssets::Effect() = [&made](engine::Node* parent, const std::string& path) -> engine::Node* {
    made = parent->AddChild(path);
    made->AddComponent<VFXControl>()->selfdestruct_in = 0;
    return made;
  };
  VFXManager* effects = director->vfxManager.Get();
  effects->aoeRoot = nullptr;
  effects->PlayOnAoeVfx(skill, content);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Parent(), &caster->node());
  EXPECT_EQ(made->Name(), engine::Format(VFXManager::CharacterSkillVFXPath(), "001", "VFX_001_Wave"));
}

// A status effect made straight from its path (a status with no entry of its own: its apply, trigger and loop
// effects) and a unit's own effect (its full-rage effect) draw over the unit they play on, one order above it,
// as one with an entry.
TEST_F(EffectsTest, AStatusOrUnitEffectMadeFromItsPathDrawsOverItsUnit) {
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* holder = Unit(director->enemyTeam.Get(), 1);
  holder->SetSortOrder(1101, false);
  std::map<std::string, engine::ParticleEmitter*> parts;
  int front = 0;  // what the effects' templates add above the unit's order
  BattleAssets::Effect() = [&parts, &front](engine::Node* parent, const std::string& path) -> engine::Node* {
    engine::Node* node = parent->AddChild(path);
    auto* control = node->AddComponent<VFXControl>();
    control->selfdestruct_in = 0;
    auto* part = node->AddChild("Part")->AddComponent<engine::ParticleEmitter>();
    control->frontMeshRenderers = {engine::Ref<engine::ParticleEmitter>(part)};
    control->additionalFrontVal = 2;
    front = static_cast<int>(control->frontLayer) + 2;
    parts[path] = part;
    return node;
  };
  auto status = engine::New<QvStatusBase>();
  status->StatusSetup(caster, caster->GetActiveSkill(SkillType::BasicAttack), nullptr, BattleTag::None, std::any());
  status->applyVFX = "Apply";
  status->triggerVFX = "Trigger";
  status->loopVFX = "Loop";
  status->SetHolder(holder, 2);
  status->PlayApplyVFX();
  status->PlayTriggerVFX();
  status->PlayLoopVFX();
  for (const char* path : {"Apply", "Trigger", "Loop"}) {
    ASSERT_TRUE(parts.count(path)) << path;
    EXPECT_EQ(parts[path]->sortingOrder, 1102 + front) << path;
    EXPECT_EQ(parts[path]->sortingLayer, UnitLayerName(holder)) << path;
  }
  holder->setRageValue(holder->maxRage());  // full rage without a rage skill: the full-rage effect
  EXPECT_FALSE(holder->GetCanUseRageSkill());
  ASSERT_TRUE(parts.count("VFX/BattleVFX/vfx_D4Rage.prefab"));
  EXPECT_EQ(parts["VFX/BattleVFX/vfx_D4Rage.prefab"]->sortingOrder, 1102 + front);
  status->RemoveStatus();
}

// A status's effect made from its path has its particle system played once it is made, also one that does
// not start by itself when switched on; the loop effect is switched on first and kept by the status.
TEST_F(EffectsTest, AStatusEffectMadeFromItsPathPlaysItsParticleSystem) {
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* holder = Unit(director->enemyTeam.Get(), 1);
  std::map<std::string, engine::ParticleEmitter*> systems;
  BattleAssets::Effect() = [&systems](engine::Node* parent, const std::string& path) -> engine::Node* {
    engine::Node* node = parent->AddChild(path);
    node->AddComponent<VFXControl>()->selfdestruct_in = 0;
    auto* system = node->AddComponent<engine::ParticleEmitter>();
    system->playOnEnable = false;
    systems[path] = system;
    return node;
  };
  auto status = engine::New<QvStatusBase>();
  status->StatusSetup(caster, caster->GetActiveSkill(SkillType::BasicAttack), nullptr, BattleTag::None, std::any());
  status->applyVFX = "Apply";
  status->loopVFX = "Loop";
  status->SetHolder(holder, 2);
  status->PlayApplyVFX();
  status->PlayLoopVFX();
  for (const char* path : {"Apply", "Loop"}) {
    ASSERT_TRUE(systems.count(path)) << path;
    EXPECT_TRUE(systems[path]->IsPlaying()) << path;
  }
  ASSERT_NE(status->loopVFXObject.Get(), nullptr);
  EXPECT_TRUE(status->loopVFXObject->ActiveSelf());
  status->RemoveStatus();
}

// An enumerated target effect in hit order walks the targets one at a time, a fixed gap apart on real time:
// with three targets and a gap of 0.2 s they show about 0.2, 0.4 and 0.6 s after the hit, at any speed.
TEST_F(EffectsTest, AnEffectInHitOrderShowsOnEachTargetAGapApartOnRealTimeAtAnySpeed) {
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* first = Unit(director->enemyTeam.Get(), 1);
  CharacterUnitBase* second = Unit(director->enemyTeam.Get(), 3);
  QvActiveSkill* skill = caster->GetActiveSkill(SkillType::BasicAttack);
  auto* content = skill->node().AddComponent<QvSkillVfxContent>();
  content->posType = BattleViewEnum::VfxPos::Target;
  content->anchorsPoint = BattleViewEnum::VFXAnchors::Root;
  content->vfxName = "Spark";
  content->enumerate = true;
  content->hitEnumerator = HitEnumerator::Order;
  skill->enumerateTime = 0.2f;
  struct Shown {
    double at;
    engine::Node* anchor;
  };
  std::vector<Shown> shown;
  BattleAssets::Effect() = [&shown](engine::Node* parent, const std::string& path) -> engine::Node* {
    engine::Node* node = parent->AddChild(path);
    node->AddComponent<VFXControl>()->selfdestruct_in = 0;
    shown.push_back({engine::World::Main().RealTime(), parent});
    return node;
  };
  for (const float speed : {1.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    shown.clear();
    director->SetTimeScale(speed);
    *skill->targetList = {engine::Ref<CharacterUnitBase>(first), engine::Ref<CharacterUnitBase>(second),
                          engine::Ref<CharacterUnitBase>(caster)};
    skill->targetEnumerator = std::make_shared<TargetEnumerator>(skill->targetList);
    const double hit = engine::World::Main().RealTime();
    director->vfxManager->PlayOnTargerVfx(skill, content);
    EXPECT_TRUE(shown.empty());  // nothing at the hit itself
    Run(1.0f);
    ASSERT_EQ(shown.size(), 3u);
    const CharacterUnitBase* order[] = {first, second, caster};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(shown[i].at - hit, 0.2 * static_cast<double>(i + 1), kFrame + 1e-6) << i;
      EXPECT_EQ(shown[i].anchor, order[i]->GetNode()) << i;
    }
  }
  director->SetTimeScale(1);
}

TEST_F(EffectsTest, ALinearEffectCrossesInItsDurationThenStopsEmittingAndIsGoneHalfASecondLater) {
  engine::Node* node = director->node().AddChild("Linear");
  auto* emitter = node->AddComponent<engine::ParticleEmitter>();
  emitter->looping = true;
  emitter->Play();
  auto* linear = node->AddComponent<LinearEffect>();
  linear->duration = 1;
  engine::Ref<engine::Node> held(node);
  linear->SetUp({0, 0, 0}, {10, 0, 0});
  EXPECT_FLOAT_EQ(node->WorldPosition().x, 0);
  Run(0.5f);
  EXPECT_NEAR(node->WorldPosition().x, 5, 0.5f);
  Run(0.55f);
  ASSERT_TRUE(held);
  EXPECT_FLOAT_EQ(node->WorldPosition().x, 10);
  EXPECT_FALSE(emitter->IsPlaying());
  Run(0.6f);
  EXPECT_FALSE(held);
}

// The arc rises over the midpoint and lands on the exact end point in its duration.
TEST_F(EffectsTest, AProjectileArcsOverItsControlPointAndLandsOnItsEndInItsDuration) {
  engine::Node* node = director->node().AddChild("Arc");
  auto* arc = node->AddComponent<ProjectileEffect>();
  arc->duration = 1.5f;
  arc->controlPtVaries = {0, 4, 0};
  engine::Ref<engine::Node> held(node);
  arc->SetUp({0, 0, 0}, {6, 0, 0});
  EXPECT_GE(arc->Points().size(), 15u);
  EXPECT_EQ(arc->Points().back(), engine::Vector3(6, 0, 0));
  float highest = 0;
  double arrived = -1;
  double elapsed = 0;
  while (held && elapsed < 5) {
    Step();
    elapsed += kFrame;
    if (!held) break;
    highest = std::max(highest, node->WorldPosition().y);
    if (arrived < 0 && glm::distance(node->WorldPosition(), engine::Vector3(6, 0, 0)) < 1e-4f) arrived = elapsed;
  }
  EXPECT_NEAR(highest, 2, 0.2f);  // a quadratic arc peaks at half its control point's rise
  ASSERT_GT(arrived, 0);          // it lands on the end point
  EXPECT_GT(arrived, 1.4);
  EXPECT_LT(arrived, 2.1);
  EXPECT_FALSE(held);  // and is gone half a second later
  EXPECT_NEAR(elapsed - arrived, 0.5, 0.1);
}

}  // namespace
}  // namespace battle_test
