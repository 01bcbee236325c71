// A side's slot colliders: picking a slot for a skill, and the hooks of a unit dragged between slots.
#include "battle/engine/side/TeamController.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"

// Ties each cell's collider to its index in `grids` and routes its enter and exit calls to this
// side. It can run again, since colliders already listed are passed over.
void TeamController::WireGridColliders() {
  for (int slot = 0; slot < static_cast<int>(grids.size()); ++slot) {
    engine::Node* anchor = grids[static_cast<size_t>(slot)].Get();
    if (!anchor) continue;
    TeamGridCollider* collider = anchor->GetComponent<TeamGridCollider>();
    // The collider may sit on the anchor's parent, but the side's own node is ruled out, as it is
    // no single cell.
    if (!collider && anchor->Parent() && anchor->Parent() != GetNode())
      collider = anchor->Parent()->GetComponent<TeamGridCollider>();
    // A collider shared by two anchors keeps the first slot it was given.
    if (!collider || SlotOf(collider) >= 0) continue;
    // The callbacks hold a reference that is tested at each call, so a collider that outlives the
    // side does nothing.
    engine::Ref<TeamController> self(this);
    collider->GridSetup(
        [self](TeamGridCollider* col, int fromPos) {
          if (TeamController* side = self.Get()) side->OnUnitEnterGrid(col, fromPos);
        },
        [self](TeamGridCollider* col) {
          if (TeamController* side = self.Get()) side->OnUnitExitGrid(col);
        });
    gridColliderDict.push_back({collider, slot});
  }
}

void TeamController::RegisterGridPointerAction(std::function<void(TeamGridCollider*)> act) {
  for (const auto& entry : gridColliderDict) {
    if (TeamGridCollider* collider = entry.collider.Get()) collider->SelectPositionSetup(act);
  }
}

void TeamController::UnRegisterGridPointerAction() {
  for (const auto& entry : gridColliderDict) {
    if (TeamGridCollider* collider = entry.collider.Get()) collider->SelectPositionEnd();
  }
}

// Switches the units' own boxes, not the slot cells. Units that GetSurviveCharacters leaves out
// keep the state they had.
void TeamController::SwitchCharacterInputEnable(bool val) {
  for (const auto& unit : GetSurviveCharacters(nullptr, false)) {
    CharacterUnitBase* live = unit.Get();
    if (!live) continue;
    if (auto* box = live->GetComponent<engine::BoxCollider>()) box->SetEnabled(val);
  }
}

TeamGridCollider* TeamController::GetGridWithPosition(int pos) const {
  for (const auto& entry : gridColliderDict) {
    if (entry.slot == pos) return entry.collider.Get();
  }
  return nullptr;
}

// Gives -1 for a collider that was never wired, which callers must test before using the result as
// a slot.
int TeamController::SlotOf(const TeamGridCollider* collider) const {
  for (const auto& entry : gridColliderDict) {
    if (entry.collider.Is(collider)) return entry.slot;
  }
  return -1;
}

// Previews a swap while a unit is dragged over a cell. Dragging from slot 1 onto slot 4 records 1
// and 4 and shows the unit of slot 4, faded, at cell 1. `characterUnits` is not changed, so
// OnUnitExitGrid can still find that unit and put it back.
void TeamController::OnUnitEnterGrid(TeamGridCollider* col, int fromPos) {
  const int slot = SlotOf(col);
  if (slot < 0) return;
  // Both slots are recorded before the checks below, so a drag onto an empty cell is noted too.
  ChangeFromPos = fromPos;
  ChangeToPos = slot;
  CharacterUnitBase* standing = UnitAt(slot);
  if (!standing || fromPos < 0 || fromPos >= static_cast<int>(grids.size())) return;
  if (engine::Node* home = grids[static_cast<size_t>(fromPos)].Get())
    standing->node().SetWorldPosition(home->WorldPosition());
  standing->SetTeamPosToSortOrder(fromPos);
  standing->SetCharSpineColor(engine::Color{1, 1, 1, 0.4f}, 0, 0.3f);
}

// Undoes the preview: full opacity, the origin of the unit's parent node and the normal sort
// order. The recorded from and to slots stay as they are.
void TeamController::OnUnitExitGrid(TeamGridCollider* col) {
  const int slot = SlotOf(col);
  CharacterUnitBase* standing = slot >= 0 ? UnitAt(slot) : nullptr;
  if (!standing) return;
  standing->SetCharSpineColor(engine::Color{1, 1, 1, 1}, 0, 0.3f);
  standing->node().localPosition = engine::Vector3(0, 0, 0);
  standing->ResetSortLayer(false);
}

void TeamController::EnableGridCollider(CharacterUnitBase* unit) {
  for (const auto& entry : gridColliderDict) {
    TeamGridCollider* collider = entry.collider.Get();
    // The unit's own cell is passed over, not switched off; with a null unit, every wired cell is
    // enabled.
    if (collider && !(unit && entry.slot == unit->teamPos)) collider->SetColliderEnable(true);
  }
}

void TeamController::DisableGridCollider() {
  for (const auto& entry : gridColliderDict) {
    if (TeamGridCollider* collider = entry.collider.Get()) collider->SetColliderEnable(false);
  }
}
