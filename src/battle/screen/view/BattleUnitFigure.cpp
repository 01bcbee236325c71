#include "battle/screen/view/BattleUnitFigure.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"

namespace {
// The kits name a cast by its role; the figures name their moves by number: the basic attack, the leap of a
// rage skill and the charged strike of a soul skill. An effect group's letter follows either name.
constexpr std::pair<std::string_view, std::string_view> kMoveOfRole[] = {
    {"attack", "skill1"}, {"rage", "skill3"}, {"soul", "skill4"}};
}  // namespace

std::string BattleUnitFigure::FigureAnimation(const std::string& name) const {
  if (!skeleton || skeleton->HasAnimation(name)) return name;
  for (const auto& [role, move] : kMoveOfRole) {
    if (name.compare(0, role.size(), role) != 0) continue;
    std::string own = std::string(move) + name.substr(role.size());
    if (skeleton->HasAnimation(own)) return own;
  }
  return name;
}

bool BattleUnitFigure::HasAnimation(const std::string& name) const {
  return skeleton && skeleton->HasAnimation(FigureAnimation(name));
}

float BattleUnitFigure::Duration(const std::string& name) const {
  return skeleton && skeleton->Data() ? skeleton->Data()->Duration(FigureAnimation(name)) : 0;
}

int BattleUnitFigure::CountEvents(const std::string& name, const std::string& eventName) const {
  return skeleton && skeleton->Data() ? skeleton->Data()->CountEvents(FigureAnimation(name), eventName) : 0;
}

void BattleUnitFigure::SetAnimation(const std::string& name, bool loop) {
  if (!skeleton) throw std::out_of_range("no figure for " + name);
  skeleton->SetAnimation(FigureAnimation(name), loop);
}

void BattleUnitFigure::AddAnimation(const std::string& name, bool loop, float delay) {
  QueueAnimation(name, loop, delay, nullptr);
}

void BattleUnitFigure::QueueAnimation(const std::string& name, bool loop, float delay, StartNotice onStart) {
  if (!skeleton) throw std::out_of_range("no figure for " + name);
  engine::TrackEntryHandle entry = skeleton->AddAnimation(FigureAnimation(name), loop, delay);
  if (!entry || !onStart) return;
  // Once: a looping entry starts only once, but the notice must not outlive a second start either.
  auto notice = std::make_shared<StartNotice>(std::move(onStart));
  // The unit's own name of the animation (the figure may name its clip otherwise).
  entry->onStart.Add(this, [notice, name](engine::SkeletonTrackEntry*) {
    if (!*notice) return;
    StartNotice once = std::move(*notice);
    *notice = nullptr;
    once(name);
  });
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
  skeleton->alpha = unit->skeletonAlpha * unit->spineAlpha;
  skeleton->sortingLayer = unit->SortLayer();
  skeleton->sortingOrder = unit->SortOrder();
  ApplyScale(unit);
}

void BattleUnitFigure::OnEnable() {
  ApplyScale(GetComponent<CharacterUnitBase>());
}

void BattleUnitFigure::ApplyScale(const CharacterUnitBase* unit) {
  if (!skeleton) return;
  const float side = !unit || unit->IsSelfTeam() ? 1.0f : -1.0f;
  skeleton->node().localScale = engine::Vector3(side * figureScale, figureScale, figureScale);
}

DEFINE_DESCRIPTION(BattleUnitFigure)
