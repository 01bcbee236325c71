/*
 * Switches the parts of a formation cell through an animator flag and a canvas group, and works
 * out the numbers on its stats sheet. Activate and Deactivate of the classes end in the shared
 * Switch, which records the state that the picture and the sheet test before switching again.
 * SetupStats takes the character's base values, adds the gear that the deploy manager's current
 * team holds at one position, and writes totals and additions to the labels. The base values must
 * be in place before any gear is added, because percentage stats are taken from them.
 */
#include "screens/team/TD_CharComponents.h"

#include <cmath>
#include <cstdio>

#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/team/TD_CharTeamDeployManager.h"

namespace Ulmar::Korvex {

namespace {
using Stat = PlayfabConstants::GearStatsType;

// A stat is shown as its whole part, as the gear page and the battle show it, so that a character's HP with the
// same gear reads the same on every screen (rounded up it read one more than in battle).
std::string Whole(float value) {
  return std::to_string(static_cast<long>(std::floor(value)));
}
// What the gear adds, rounded up; a hair over a whole number (0.1 of 200 twice) still reads that number.
std::string RoundedUp(float value) {
  // A gain of 40.3 reads 41 here, while a base of 100 with that gain reads 140 through Whole, so
  // the two labels need not add up.
  return std::to_string(static_cast<long>(std::ceil(value - 1e-4f)));
}
std::string Percent(float value) {
  return engine::FormatValue(value, "p0");
}
void Write(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}
}  // namespace

engine::Animator* TD_CharComponent::animator() {
  if (!m_animator) m_animator = GetNode()->GetComponent<engine::Animator>();
  return m_animator.Get();
}

engine::ui::CanvasGroup* TD_CharComponent::canvasGroup() {
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  return m_canvasGroup.Get();
}

// An animator without a controller is passed over. With blockPointer false the group's
// blocksPointer keeps whatever value it had, both when switching on and when switching off.
void TD_CharComponent::Switch(bool on, bool blockPointer) {
  active_ = on;
  if (engine::Animator* switched = animator(); switched && switched->Controller()) switched->SetBool("isActive", on);
  if (engine::ui::CanvasGroup* group = canvasGroup()) {
    group->interactable = on;
    if (blockPointer) group->blocksPointer = on;
  }
}

void TD_CharComponent::TakeOwnParts() {
  if (!m_animator) m_animator = GetNode()->GetComponent<engine::Animator>();
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

// Unlike the overrides below, this runs the switch on each call, whatever the state was.
void TD_CharComponent::Activate() {
  Switch(true, true);
}
void TD_CharComponent::Deactivate() {
  Switch(false, true);
}

// active_ starts false, so a Deactivate before the first Activate changes nothing. ForceActivate
// clears active_ first to get past this test.
void TD_CharIcon::Activate() {
  if (!active_) Switch(true, false);
}
void TD_CharIcon::Deactivate() {
  if (active_) Switch(false, false);
}
void TD_CharIcon::Set(const engine::Sprite& sprite) {
  if (m_icon) m_icon->SetSprite(sprite);
}

void TD_CharStatsGroup::Activate() {
  if (!active_) Switch(true, false);
}
void TD_CharStatsGroup::Deactivate() {
  if (active_) Switch(false, false);
}

// Without character data the old numbers and labels stay. Without a manager or a team the sheet
// shows the base values and additions of zero.
void TD_CharStatsGroup::SetupStats(const std::shared_ptr<Data::CharacterData>& charData, int teamPos) {
  if (!charData) return;
  hp = charData->hp();
  atk = charData->attack();
  def = charData->defend();
  spd = charData->speed();
  critChance = charData->critChance();
  critDmg = charData->critDmg();
  // The sheet can be filled again and again; gains left from the last call would otherwise be
  // counted twice.
  g_hp = g_atk = g_def = g_spd = g_critChance = g_critDmg = 0;
  auto* editor = TD_CharTeamDeployManager::instance.Get();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  if (team) {
    const auto& gears = GameState::CurrentPlayer().Gears();
    for (const auto& entry : team->equippedGearList) {
      if (entry.pos != teamPos) continue;
      auto found = gears.find(entry.gearInstanceId);
      if (found == gears.end() || !found->second) {
        DebugUtils::Log("<color=red>Error</color> " + entry.gearInstanceId + " not find");
        continue;
      }
      if (auto subStats = found->second->GetGearSubStatsVal()) GearStatsValHandle(*subStats);
      GearStatsValHandle(found->second->mainStats, found->second->GetGearMainStatsVal());
    }
  }
  Write(hpStatsText, Whole(hp + g_hp));
  Write(atkStatsText, Whole(atk + g_atk));
  Write(defStatsText, Whole(def + g_def));
  Write(spdStatsText, Whole(spd + g_spd));
  Write(critRatetatsText, Percent(critChance + g_critChance));
  Write(critDmgStatsText, Percent(critDmg + g_critDmg));
  Write(add_hpStatsText, "▲ " + RoundedUp(g_hp));
  Write(add_atkStatsText, "▲ " + RoundedUp(g_atk));
  Write(add_defStatsText, "▲ " + RoundedUp(g_def));
  Write(add_spdStatsText, "▲ " + RoundedUp(g_spd));
  Write(add_critRatetatsText, "▲ " + Percent(g_critChance));
  Write(add_critDmgStatsText, "▲ " + Percent(g_critDmg));
}

void TD_CharStatsGroup::GearStatsValHandle(const std::vector<std::pair<PlayfabPlayer::Gear::SubStats, float>>& stats) {
  for (const auto& [sub, value] : stats) GearStatsValHandle(sub.stats, value);
}

void TD_CharStatsGroup::GearStatsValHandle(PlayfabConstants::GearStatsType stats, float val) {
  switch (stats) {
    case Stat::hp:
      g_hp += val;
      break;
    case Stat::hpP:
      // The percentage is of the base value and not of the running total, so the order of the gear
      // does not matter. With hp 1000, a flat 50 and an hpP of 0.1 give g_hp 50 + 100 = 150, and
      // the sheet reads 1150.
      g_hp += hp * val;
      break;
    case Stat::atk:
      g_atk += val;
      break;
    case Stat::atkP:
      g_atk += atk * val;
      break;
    case Stat::critChanceP:
      // Added as it comes, not multiplied by the base: a critChance of 0.05 and a gain of 0.1 make
      // 0.15.
      g_critChance += val;
      break;
    case Stat::critDmgP:
      g_critDmg += val;
      break;
    case Stat::spd:
      g_spd += val;
      break;
    case Stat::def:
      g_def += val;
      break;
    case Stat::defP:
      g_def += def * val;
      break;
    default:
      break;
  }
}

}  // namespace Ulmar::Korvex

DEFINE_DESCRIPTION(Ulmar::Korvex::TD_CharComponent)
DEFINE_DESCRIPTION(Ulmar::Korvex::TD_CharIcon)
DEFINE_DESCRIPTION(Ulmar::Korvex::TD_CharStatsGroup)
