#include "battle/screen/view/BattleUnitMaker.h"

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

void BattleUnitMaker::Install() {
  BattleAssets::Unit() = &BattleUnitMaker::Make;
}

CharacterUnitBase* BattleUnitMaker::Make(engine::Node* parent, bool enemy) {
  auto found = engine::Template::Find(templateAddress);
  if (!found) return nullptr;
  engine::Node* node = found->InstantiateNamed(parent, nullptr, enemy ? "EnemyUnit" : "CharacterUnit");
  if (enemy) return node->AddComponent<EnemyUnit>();
  return node->AddComponent<CharacterUnit>();
}
