#include "battle/screen/view/BattleUnitFigure.h"

#include <cmath>

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"

bool BattleUnitFigure::HasAnimation(const std::string& name) const {
  return skeleton && skeleton->HasAnimation(name);
}

float BattleUnitFigure::Duration(const std::string& name) const {
  return skeleton && skeleton->Data() ? skeleton->Data()->Duration(name) : 0;
}

int BattleUnitFigure::CountEvents(const std::string& name, const std::string& eventName) const {
  return skeleton && skeleton->Data() ? skeleton->Data()->CountEvents(name, eventName) : 0;
}

void BattleUnitFigure::SetAnimation(const std::string& name, bool loop) {
  if (!skeleton) throw std::out_of_range("no figure for " + name);
  skeleton->SetAnimation(name, loop);
}

void BattleUnitFigure::AddAnimation(const std::string& name, bool loop, float delay) {
  if (!skeleton) throw std::out_of_range("no figure for " + name);
  skeleton->AddAnimation(name, loop, delay);
}

std::string BattleUnitFigure::Playing() const {
  if (!skeleton || !skeleton->Current()) return {};
  return skeleton->Current()->Name();
}

float BattleUnitFigure::Height() const {
  if (!skeleton || !skeleton->Data()) return 2;
  auto box = skeleton->Data()->CharacterSize();
  const float units = box ? box->max.y : 180;
  return units * figureScale;
}

void BattleUnitFigure::Start() {
  Bind();
}

// The figure's data comes by the unit's character once the unit is set up; then its keys reach the unit.
void BattleUnitFigure::Bind() {
  if (_bound || !skeleton) return;
  auto* unit = GetComponent<CharacterUnitBase>();
  if (!unit || !unit->characterData()) return;
  _bound = true;
  if (!skeleton->Data()) {
    if (const auto& loader = engine::SkeletonAnimation::GetDataLoader()) {
      if (auto data = loader(BattleArt::Figure()(unit->CharacterID()))) skeleton->SetSkeletonData(data);
    }
  }
  if (skeleton->HasAnimation("idle")) skeleton->SetAnimation("idle", true);
  skeleton->onEvent.Add(this, [this](engine::SkeletonTrackEntry*, const engine::SkeletonEventKey& key) {
    if (auto* owner = GetComponent<CharacterUnitBase>()) {
      owner->HandleAnimationEvent(key.name, key.intValue, key.floatValue, key.stringValue);
    }
    onKey.Raise(key.name);
  });
}

// The unit's colour and its side: enemies face the player's side; the figure stands in its slot's order.
void BattleUnitFigure::LateUpdate() {
  Bind();
  auto* unit = GetComponent<CharacterUnitBase>();
  if (!skeleton || !unit) return;
  skeleton->tint = engine::Color{unit->curColor.r, unit->curColor.g, unit->curColor.b, 1};
  skeleton->alpha = unit->curColor.a;
  skeleton->sortingOrder = unit->SortOrder();
  const float side = unit->IsSelfTeam() ? 1.0f : -1.0f;
  skeleton->node().localScale = engine::Vector3(side * figureScale, figureScale, figureScale);
}
