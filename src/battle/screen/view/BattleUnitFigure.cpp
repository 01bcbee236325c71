#include "battle/screen/view/BattleUnitFigure.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "battle/engine/units/CharacterUnitBase.h"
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

// The unit's colour, and its slot's order; the unit's set-up mirrors an enemy's skeleton.
void BattleUnitFigure::LateUpdate() {
  auto* unit = GetComponent<CharacterUnitBase>();
  if (!skeleton || !unit) return;
  skeleton->tint = engine::Color{unit->curColor.r, unit->curColor.g, unit->curColor.b, 1};
  skeleton->alpha = unit->skeletonAlpha * unit->spineAlpha;
  skeleton->sortingLayer = unit->SortLayer();
  skeleton->sortingOrder = unit->SortOrder();
  ApplyScale();
}

void BattleUnitFigure::OnEnable() {
  ApplyScale();
}

void BattleUnitFigure::ApplyScale() {
  if (skeleton) skeleton->node().localScale = engine::Vector3(figureScale, figureScale, figureScale);
}

DEFINE_DESCRIPTION(BattleUnitFigure)
