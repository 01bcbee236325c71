/*
 * Builds a battle unit from the shared template: instantiates it under the given parent, adds the
 * unit component for its side, and hands that component the figure's skeleton.
 */
#include "battle/screen/view/BattleUnitMaker.h"

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/view/BattleUnitFigure.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonAnimation.h"

void BattleUnitMaker::Install() {
  BattleAssets::Unit() = &BattleUnitMaker::Make;
}

CharacterUnitBase* BattleUnitMaker::Make(engine::Node* parent, bool enemy) {
  // An address with no template behind it yields a null unit.
  auto found = engine::Template::Find(templateAddress);
  if (!found) return nullptr;
  engine::Node* node = found->InstantiateNamed(parent, nullptr, enemy ? "EnemyUnit" : "CharacterUnit");
  CharacterUnitBase* unit = enemy ? static_cast<CharacterUnitBase*>(node->AddComponent<EnemyUnit>())
                                  : static_cast<CharacterUnitBase*>(node->AddComponent<CharacterUnit>());
  // The template's root of the skeleton and its skeleton.
  if (auto* figure = node->GetComponent<BattleUnitFigure>()) unit->charSpine = figure->skeleton;
  // The root is the skeleton node's parent, so without a skeleton spineRoot keeps the value the
  // component started with.
  if (engine::SkeletonAnimation* skeleton = unit->charSpine.Get()) unit->spineRoot = skeleton->node().Parent();
  return unit;
}
