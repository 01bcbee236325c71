/*
 * Keeps the surviving units of both teams in a sorted list and moves their colours, pointer input
 * and sort layers between a highlighted and a normal state. Setup must come first to supply the
 * teams, then RenewBattleCharGroup fills the list and the unit-to-cell pairs that highlighting and
 * selection read. Both RenewActiveCharacter overloads and the deploy calls store the lit units in
 * _ownList, point nonDimChars at it or at null, and end in DimCharacterAndBg. The marker, the swap
 * tip and the skewed layout are separate components; only the marker is driven by the group.
 */
#include "battle/screen/controls/BattleCharsGroup.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/input/UnitPointerHandle.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/localization/LocalizationUtils.h"

// ---- marker -----------------------------------------------------------------------------------------------

void DeployGridControl::RenewDeployGrid(CharacterUnitBase* unit) {
  if (!unit) return;
  for (const auto& part : sideSprite) {
    // One below the unit's order: a unit at 10 puts the marker's parts at 9.
    if (part) part->sortingOrder = unit->SortOrder() - 1;
  }
}

void DeployGridControl::TriggerActiveAnimation() {
  // Falls back to the animator on the marker's own node when none was assigned, and keeps it for
  // later calls.
  if (!deployGrid) deployGrid = node().GetComponent<engine::Animator>();
  if (deployGrid) deployGrid->SetTrigger("Active");
}

// ---- group ------------------------------------------------------------------------------------------------

void BattleCharsGroup::Setup(TeamController* selfTeam, TeamController* oppsiteTeam) {
  _self = selfTeam;
  _opposite = oppsiteTeam;
  for (TeamController* side : {selfTeam, oppsiteTeam}) {
    if (!side) continue;
    // The cells are gathered here so that LateUpdate can tilt them.
    for (const auto& cell : side->grids) characterGridRoots.push_back(cell);
  }
}

// Rebuilds both lists from scratch, so it has to run again after a unit dies or changes cell, or
// they keep the old state.
void BattleCharsGroup::RenewBattleCharGroup() {
  charGridDict.clear();
  charsList.clear();
  std::vector<CharacterUnitBase*> units;
  auto add = [&units](TeamController* side) {
    if (!side) return;
    for (const auto& unit : side->GetSurviveCharacters(nullptr, true)) {
      if (unit) units.push_back(unit.Get());
    }
  };
  add(_self.Get());
  add(_opposite.Get());
  // Larger y comes first, then smaller x: (2,1), (0,1), (1,3) become (1,3), (0,1), (2,1). The
  // stable sort leaves units at equal positions in the order added, own team first.
  std::stable_sort(units.begin(), units.end(), [](CharacterUnitBase* a, CharacterUnitBase* b) {
    const engine::Vector3 pa = a->node().localPosition, pb = b->node().localPosition;
    if (pa.y != pb.y) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  for (CharacterUnitBase* unit : units) {
    charsList.emplace_back(unit);
    // A unit's parent node is taken as its grid cell, as it stands at this moment.
    charGridDict.emplace_back(unit, unit->node().Parent());
  }
}

// The given units are copied into the group's own list: a target pick hands over a list of its own that ends
// with the call, and keeping that list would leave the next call emptying freed memory.
void BattleCharsGroup::RenewActiveCharacter(std::vector<engine::Ref<CharacterUnitBase>>* activeCharList, bool isDimBG,
                                            float duration) {
  if (!activeCharList) {
    _ownList.clear();
  } else if (activeCharList != &_ownList) {
    _ownList = *activeCharList;
  }
  // Null and empty differ: null ends the highlight and lights everyone, while an empty list is a
  // highlight with nobody in it and dims every unit.
  nonDimChars = activeCharList ? &_ownList : nullptr;
  DimCharacterAndBg(isDimBG, -1, duration);
}

void BattleCharsGroup::RenewActiveCharacter(CharacterUnitBase* activeChar, bool isDimBG, int battleLayerId,
                                            float duration) {
  _ownList.clear();
  // A null unit leaves one empty reference in the list, which matches nobody, so all units dim.
  _ownList.emplace_back(activeChar);
  nonDimChars = &_ownList;
  DimCharacterAndBg(isDimBG, battleLayerId, duration);
}

// A highlighted unit keeps its own colour; every other unit takes the dim colour, its alpha unchanged.
void BattleCharsGroup::DimCharacterAndBg(bool isDimBG, int battleLayerId, float duration) {
  const bool highlight = nonDimChars != nullptr;
  DimAction.Raise(highlight);
  for (const auto& ref : charsList) {
    CharacterUnitBase* unit = ref.Get();
    if (!unit) continue;
    const bool lit = !highlight || std::any_of(nonDimChars->begin(), nonDimChars->end(),
                                               [unit](const auto& kept) { return kept.Is(unit); });
    // Only lit units react to the pointer; both handle types are kept in step.
    if (CharacterPointerHandle* handle = unit->pointerHandle.Get()) handle->interactable = lit;
    if (auto* handle = unit->GetComponent<UnitPointerHandle>()) handle->interactable = lit;
    const engine::Color base = lit ? unit->oriColor : unit->dimColor;
    const engine::Color from = unit->curColor;
    const engine::Color to{base.r, base.g, base.b, from.a};
    engine::Ref<CharacterUnitBase> target(unit);
    engine::Tweens::To(unit, from, to, duration, [target](engine::Color value) {
      // Takes the alpha afresh at each step, so a fade running at the same time is not overwritten
      // by the colour tween.
      if (target) target->curColor = engine::Color{value.r, value.g, value.b, target->curColor.a};
    });
    // Layer -1 means leave the sort layers alone. They are reset only when the highlight ends, not
    // for units that are merely dimmed.
    if (highlight && lit && battleLayerId != -1) {
      unit->SetSortLayer(battleLayerId, false);
      engine::Log::Info("Character Layer : " + unit->SortLayer());
    } else if (!highlight) {
      unit->ResetSortLayer(false);
    }
  }
  if (isDimBG && BGdimImg) {
    engine::Ref<engine::ui::Image> dim = BGdimImg;
    const float from = dim->color.a;
    // Starts from the current alpha, so a half-finished fade continues without a jump. It takes
    // 0.13 whatever duration the units were given, and ends at 0.5 with a highlight or 0 without
    // one.
    engine::Tweens::To(this, from, highlight ? 0.5f : 0.0f, 0.13f, [dim](float alpha) {
      if (dim) dim->color.a = alpha;
    });
  }
}

void BattleCharsGroup::SetDeployCharacter(CharacterUnitBase* selectedChar) {
  if (!selectedChar) {
    ReleaseDeploy();
    return;
  }
  auto cell = std::find_if(charGridDict.begin(), charGridDict.end(),
                           [selectedChar](const auto& entry) { return entry.first.Is(selectedChar); });
  // A unit that is not in the group, or has no cell, leaves the previous selection as it was.
  if (cell == charGridDict.end() || !cell->second) return;
  currentSelectChar = selectedChar;
  if (deployGrid) {
    engine::Node& marker = deployGrid->node();
    // The marker becomes a sibling of the cell. Its world position is set after the parent
    // changes, so it lands on the cell whatever the parent's own transform is.
    marker.SetParent(cell->second->Parent(), false);
    marker.SetWorldPosition(cell->second->WorldPosition());
    // A negative x scale mirrors the marker for the opposite team.
    marker.localScale = engine::Vector3(selectedChar->IsSelfTeam() ? 1.0f : -1.0f, 1, 1);
    marker.SetActive(true);
    deployGrid->RenewDeployGrid(selectedChar);
    deployGrid->TriggerActiveAnimation();
  }
  _ownList.clear();
  _ownList.emplace_back(selectedChar);
  // Passes the group's own list, the case in which RenewActiveCharacter skips the copy. The
  // background keeps its present alpha.
  RenewActiveCharacter(&_ownList, false, 0.3f);
}

void BattleCharsGroup::ReleaseDeploy() {
  if (deployGrid) deployGrid->node().SetActive(false);
  // A null list lights every unit again, and true lets the background fade to 0.
  RenewActiveCharacter(nullptr, true, 0.3f);
  currentSelectChar = nullptr;
}

// Grid rows and effect roots face the battle camera when the layout names one.
void BattleCharsGroup::LateUpdate() {
  if (!_battleCamera) return;
  const engine::Vector3 v = node().WorldPosition() - _battleCamera->WorldPosition();
  const engine::Vector3 f = node().Forward();
  const float lengths = glm::length(v) * glm::length(f);
  // The angle in degrees between the camera-to-group line and the group's forward axis. The length
  // check avoids dividing by zero, and the clamp keeps a rounded value such as 1.0000001 from
  // making acos return NaN. At 30 degrees, cells are rotated to 120 and effect roots to 30.
  const float angle = lengths < 1e-15f ? 0 : std::acos(std::clamp(glm::dot(v, f) / lengths, -1.0f, 1.0f)) * 57.2957795f;
  for (const auto& cell : characterGridRoots) {
    if (cell) cell->localRotation = glm::angleAxis(glm::radians(angle + 90), engine::Vector3(1, 0, 0));
  }
  for (const auto& root : VFXRoots) {
    if (root) root->localRotation = glm::angleAxis(glm::radians(angle), engine::Vector3(1, 0, 0));
  }
}

// ---- swap tip ---------------------------------------------------------------------------------------------

void SwapCharPosTipCtrl::ShowMessage(bool canSwap) {
  if (contentText) {
    contentText->color = canSwap ? redColor : yellowColor;
    // The text key comes from the label's node name: a node named Tip gives Menu/Tip_true or
    // Menu/Tip_false, so renaming the node changes the key.
    contentText->SetText(
        LocalizationUtils::GetLocaleByTerm("Menu/" + contentText->node().Name() + (canSwap ? "_true" : "_false")));
  }
  const size_t index = canSwap ? 0 : 1;
  // Entry 0 is the frame for a possible swap, entry 1 for a refused one; a shorter list keeps the
  // current frame.
  if (frameBgImg && index < frameBGSprite.size()) frameBgImg->sprite = frameBGSprite[index];
  if (!m_animator) m_animator = node().GetComponent<engine::Animator>();
  if (m_animator) m_animator->SetTrigger("Show");
}

void SwapCharPosTipCtrl::DisappearMsg() {
  if (!m_animator) m_animator = node().GetComponent<engine::Animator>();
  if (m_animator) m_animator->SetTrigger("Disappear");
}

// ---- skewed grid ------------------------------------------------------------------------------------------

// A template with no rows or no columns lays its children out as if it had one: the counts divide.
TeamDeployUILayout::Counts TeamDeployUILayout::CountsFor(int n) const {
  // Adding the divisor less one rounds up: five children in rows of three give (5 + 2) / 3 = 2
  // rows. The fill direction always counts in full, so a single child still reports three columns.
  const int perColumn = std::max(rows, 1), perRow = std::max(columns, 1);
  if (startAxis == StartAxis::Vertial) return {perColumn, (n + perColumn - 1) / perColumn, perColumn, perRow};
  return {(n + perRow - 1) / perRow, perRow, perColumn, perRow};
}

// Turns an index into a column and row, then shifts the result by half the grid's extent. With the
// default fields and five children, halfX is 100 and halfY is 50, so child 0 lands at (100, -50)
// and child 4, in column 1 and row 1, at (0, 50).
engine::Vector2 TeamDeployUILayout::Place(int i, int n) const {
  const bool vertical = startAxis == StartAxis::Vertial;
  const Counts counts = CountsFor(n);
  const int rowsUsed = counts.rowsUsed, colsUsed = counts.colsUsed;
  // With a single column the cell width drops out, leaving half of offset plus space.
  const float halfX =
      colsUsed >= 2 ? (colsUsed - 1) * (cellSize.x + offset.x + space.x) / 2 : colsUsed * (offset.x + space.x) / 2;
  const float halfY =
      rowsUsed >= 2 ? (rowsUsed - 1) * (cellSize.y + offset.y + space.y) / 2 : rowsUsed * (offset.y + space.y) / 2;
  const int corner = static_cast<int>(startCorner);
  // Even corner values give a negative x sign, and values below 2 a positive y sign.
  const float signX = corner % 2 == 0 ? -1.0f : 1.0f;
  const float signY = corner < 2 ? 1.0f : -1.0f;
  // Child 4 is in column 1, row 1 when filling rows of three, but in column 2, row 0 when filling
  // columns of two.
  const int col = vertical ? i / counts.perColumn : i % counts.perRow;
  const int row = vertical ? i % counts.perColumn : i / counts.perRow;
  // The offset makes the skew: each row shifts x by offset.x and each column shifts y by offset.y.
  return {signX * (col * (cellSize.x + space.x) + row * offset.x - halfX),
          signY * (row * (cellSize.y + space.y) + col * offset.y - halfY)};
}

void TeamDeployUILayout::Arrange(const std::vector<engine::ui::RectTransform*>& children, const engine::ui::UiRect&) {
  const int n = static_cast<int>(children.size());
  for (int i = 0; i < n; ++i) {
    // Every child is forced to the cell size, and the rectangle passed in plays no part in the
    // placement.
    children[static_cast<size_t>(i)]->SetSizeDelta(cellSize);
    children[static_cast<size_t>(i)]->SetAnchoredPosition(Place(i, n));
  }
}

void TeamDeployUILayout::CalculateLayoutInputVertical() {
  MarkDirty();
}

engine::ui::LayoutSizes TeamDeployUILayout::GetLayoutSizes(float) {
  const Counts counts = CountsFor(static_cast<int>(LayoutChildren().size()));
  // Five children with the default fields need 300 by 200; an offset.x of 20 over two rows widens
  // that to 340. The same size is returned twice, and the width argument is ignored.
  const engine::Vector2 size{counts.colsUsed * (cellSize.x + space.x) + counts.rowsUsed * offset.x,
                             counts.rowsUsed * (cellSize.y + space.y) + counts.colsUsed * offset.y};
  return {size, size, {0, 0}};
}

DEFINE_DESCRIPTION(DeployGridControl)
DEFINE_DESCRIPTION(BattleCharsGroup)
DEFINE_DESCRIPTION(SwapCharPosTipCtrl)
DEFINE_DESCRIPTION(TeamDeployUILayout)
