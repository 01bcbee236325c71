/*
 * Turns a team's gear list, a position and an optional candidate gear into what the gear panels
 * draw. GearsAtPosition resolves list entries to owned gear records and WithPreview swaps the
 * candidate in; the stats panel and the set-skill panel both build on that pair, so they agree on
 * what a preview means. The stats panel needs InitPanel before UpdateGearEquipped, because the
 * character's base values are stored there and reused by later updates. The character and frame
 * panels look up their own record by id and return early when there is none.
 */
#include "screens/equipment/gear/GearEquipPanels.h"

#include "app/assets/AssetManager.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/ScreenArt.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/inventory/CharStatesCellUI.h"
#include "screens/team/widgets/CharacterItemController.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;

// Null stands for both a blank id and an id the player does not own. The result shares ownership
// of the record, so it stays valid in a caller that holds it across a suspension.
std::shared_ptr<Gear> OwnedGear(const std::string& instanceId) {
  if (instanceId.empty()) return nullptr;
  const auto* gear = GameState::CurrentPlayer().Gears().Find(instanceId);
  return gear ? *gear : nullptr;
}

// Null when the data manager does not exist yet, the id is blank or the character is unknown, so
// callers need a fallback for each use.
std::shared_ptr<Data::CharacterData> CharacterOf(const std::string& characterId) {
  auto* data = QvGameDataManager::Instance();
  if (!data || characterId.empty()) return nullptr;
  const auto* found = data->GameCharacterData().Find(characterId);
  return found ? *found : nullptr;
}

}  // namespace

// Keeps the order of the list and puts no null into the result, which WithPreview relies on when
// it reads each gear's type.
GearUtils::GearList GearsAtPosition(const TeamGearList& list, int32_t pos) {
  GearUtils::GearList gears;
  for (const auto& entry : list) {
    if (entry.pos != pos || entry.gearInstanceId.empty()) continue;
    if (auto gear = OwnedGear(entry.gearInstanceId)) gears.push_back(std::move(gear));
  }
  return gears;
}

// Works on its own copy of the list and swaps pointers, so the gear records stay untouched. Worn A
// (type 0) and B (type 2) with a preview C of type 2 give A, C; with a preview of type 1 they give
// A, B, C. A blank or unknown preview id returns the list as it came.
GearUtils::GearList WithPreview(GearUtils::GearList gears, const std::string& previewInstanceId) {
  auto preview = OwnedGear(previewInstanceId);
  if (!preview) return gears;
  for (auto& gear : gears) {
    if (gear->gearType != preview->gearType) continue;
    gear = preview;
    return gears;
  }
  gears.push_back(std::move(preview));
  return gears;
}

// ---- Stats --------------------------------------------------------------------------------------------------------

void GearEquipStatsController::InitPanel(const std::string& characterId, int32_t pos, const TeamGearList& list) {
  // An unknown character sets the bases to zero, so the values of the character shown before do
  // not leak into the new totals.
  const auto character = CharacterOf(characterId);
  baseHp = character ? character->hp() : 0;
  baseDef = character ? character->defend() : 0;
  baseAtk = character ? character->attack() : 0;
  baseSpd = character ? character->speed() : 0;
  baseCritRate = character ? character->critChance() : 0;
  baseCritDmg = character ? character->critDmg() : 0;
  UpdateGearEquipped(list, pos);
}

// Computes the totals of the worn gear and, with a preview, a second set with the candidate
// swapped in. The bases are applied to both sides before they are compared, so the difference is
// one of final values and not of raw gear stats.
void GearEquipStatsController::UpdateGearEquipped(const TeamGearList& list, int32_t pos,
                                                  const std::string& previewInstanceId) {
  const auto gears = GearsAtPosition(list, pos);
  gearStatsTotal = GearUtils::GetAllGearStatsValue(gears);
  const auto withBases = [this](const GearStats& totals) {
    return GearUtils::UpdateModifedStats(totals, baseHp, baseDef, baseAtk, baseSpd, baseCritRate, baseCritDmg);
  };
  // A preview id that is blank or not owned counts as no preview: the worn totals are shown and
  // previewGearStatsTotal keeps its last value.
  if (!OwnedGear(previewInstanceId)) {
    modifiedStats = withBases(gearStatsTotal);
    Show(modifiedStats, nullptr);
    return;
  }
  const ModifiedStats current = withBases(gearStatsTotal);
  previewGearStatsTotal = GearUtils::GetAllGearStatsValue(WithPreview(gears, previewInstanceId));
  modifiedStats = withBases(previewGearStatsTotal);
  const ModifiedStats difference = GearUtils::GetModifiedStatsDifferent(modifiedStats, current);
  Show(modifiedStats, &difference);
}

// A null difference means that there is no comparison. The pointer is read only during the call,
// so a caller may pass the address of a local.
void GearEquipStatsController::Show(const ModifiedStats& shown, const ModifiedStats* difference) {
  struct Line {
    CharStatesCellUI* cell;
    PC::GearStatsType type;
    float value, change;
    bool percentage;
  };
  // An empty set of changes stands in for a missing difference, so the table below can be built
  // without a null check per row.
  const ModifiedStats none;
  const ModifiedStats& d = difference ? *difference : none;
  const Line lines[] = {
      {hpCell.Get(), PC::GearStatsType::hp, shown.mHp, d.mHp, false},
      {defCell.Get(), PC::GearStatsType::def, shown.mDef, d.mDef, false},
      {atkCell.Get(), PC::GearStatsType::atk, shown.mAtk, d.mAtk, false},
      {spdCell.Get(), PC::GearStatsType::spd, shown.mSpd, d.mSpd, false},
      {critRateCell.Get(), PC::GearStatsType::critChanceP, shown.mCritRate, d.mCritRate, true},
      {critDmgCell.Get(), PC::GearStatsType::critDmgP, shown.mCritDmg, d.mCritDmg, true},
  };
  for (const Line& line : lines) {
    if (!line.cell) continue;
    // Without a preview the value keeps the colour of the last one until the view resets it.
    if (difference) {
      // The two critical stats are percentages and get one decimal; the other four are written
      // without decimals.
      line.cell->InitGearStats(line.type, line.value, line.change, line.percentage, line.percentage ? 1 : 0, true);
    } else {
      line.cell->InitGearStats(line.type, line.value, 0, line.percentage, line.percentage ? 1 : 0, false, true);
    }
  }
}

// Changes the colour only and leaves the numbers as they are. The view calls it when another gear
// type is chosen and before a save, since drawing without a preview does not reset the colour.
void GearEquipStatsController::ResetAllStatsTextColor() {
  for (CharStatesCellUI* cell :
       {hpCell.Get(), defCell.Get(), atkCell.Get(), spdCell.Get(), critRateCell.Get(), critDmgCell.Get()}) {
    if (cell && cell->statesValText) cell->statesValText->color = engine::Color::White();
  }
}

// ---- Set skills
// ------------------------------------------------------------------------------------------------------

void GearActiveSkillSetController::UpdateActiveSkill(const TeamGearList* list, int32_t pos,
                                                     const std::string& previewInstanceId) {
  // The worn list is stored so that a later call with a null list can try another preview on the
  // same gears.
  if (list) equippedGears = GearsAtPosition(*list, pos);
  // Everything is hidden first and only the used lines are shown again. Going from three active
  // skills to one would otherwise leave two old lines visible.
  for (auto& line : skillDescController) {
    if (line) line->GetNode()->SetActive(false);
  }
  for (auto& label : i2LocGearSkillNames) {
    if (label) label->GetNode()->SetActive(false);
  }
  // Holds the skills of the worn gear only, even during a preview. The check for newly gained
  // skills further down depends on that.
  activeSkillIdDict = GearUtils::GetActiveGearSkill(equippedGears);

  engine::OrderedMap<std::string, int> shownSkills = activeSkillIdDict;
  std::vector<std::string> previewSkills;
  const auto preview = OwnedGear(previewInstanceId);
  if (preview) {
    shownSkills = GearUtils::GetActiveGearSkill(WithPreview(equippedGears, previewInstanceId));
    // The set skills that the candidate can contribute to come from its static record. A gear
    // without a record leaves the list empty, so no line is drawn green.
    const auto& table = GameState::CurrentPool().StaticGears();
    if (const auto* record = table.Find(preview->gearId); record && *record) {
      for (const auto& skill : (*record)->gearSetSkill) previewSkills.push_back(skill.effectId);
    }
  }
  // Counts the skills shown, the preview's included, and can exceed the number of lines there is
  // room for.
  numOfActiveSkill = static_cast<int32_t>(shownSkills.size());

  engine::OrderedMap<std::string, int> setCounts;
  size_t index = 0;
  for (const auto& [effectId, pieces] : shownSkills) {
    // Counts the shown skills per set, which gives the spacing of the set names below.
    setCounts[GearUtils::GetGearSetIdFromGearSetSkill(effectId)] += 1;
    if (index >= skillDescController.size()) break;
    auto* line = skillDescController[index++].Get();
    if (!line) continue;
    const bool fromPreview = std::find(previewSkills.begin(), previewSkills.end(), effectId) != previewSkills.end() &&
                             !activeSkillIdDict.Find(effectId);
    // A skill that only the previewed piece makes active is drawn green, its numbers unmarked.
    line->InitItem(pieces, effectId, fromPreview ? engine::Color{0, 1, 0, 1} : engine::Color::White());
    line->GetNode()->SetActive(true);
  }
  // A set's name goes beside its first skill line, so the index advances by the number of skills
  // in each set. With two skills of one set and one of the next, the names use labels 0 and 2.
  // This lines up only while the skills of a set are adjacent and the sets come in the same order
  // in both maps.
  size_t at = 0;
  for (const auto& [setId, count] : setCounts) {
    if (at < i2LocGearSkillNames.size() && i2LocGearSkillNames[at]) {
      i2LocGearSkillNames[at]->SetTerm("GearSet/" + setId);
      i2LocGearSkillNames[at]->GetNode()->SetActive(true);
    }
    at += static_cast<size_t>(count);
  }
}

// ---- Detail panels --------------------------------------------------------------------------------------------------

void GearEquipPreviewController::InitPanel(std::shared_ptr<Team> team, const std::string& currentId,
                                           const std::string& selectedId) {
  // The team has to be stored before the two show calls, because ShowIn looks up the wearer in it.
  // A null team is allowed and gives no wearer.
  curTeam = std::move(team);
  ShowCurrentGearPreview(currentId);
  ShowSelectedGearPreview(selectedId);
}

std::optional<std::string> GearEquipPreviewController::GetCharacterIdOfGearEquipped(
    const std::string& instanceId) const {
  if (!curTeam) return std::nullopt;
  return curTeam->GetCharacterIdOfGearEquipped(instanceId);
}

// Shared by both detail panels. The panel and its "no selection" node are switched as opposites,
// and the id is recorded even when the panel itself is absent.
void GearEquipPreviewController::ShowIn(GearStatsPreviewController* panel, engine::Node* noSelection,
                                        const std::string& instanceId, std::string& shownId) {
  const bool blank = instanceId.empty();
  if (panel) panel->GetNode()->SetActive(!blank);
  if (noSelection) noSelection->SetActive(blank);
  shownId = instanceId;
  if (blank || !panel) return;
  // A gear that nobody in the team wears is passed on with a blank character id.
  panel->InitPanel(instanceId, true, GetCharacterIdOfGearEquipped(instanceId).value_or(""));
}

void GearEquipPreviewController::ShowCurrentGearPreview(const std::string& instanceId) {
  ShowIn(currentGearPreviewController.Get(), goCurrentNoSelection.Get(), instanceId, currentGearInstanceId);
}

void GearEquipPreviewController::ShowSelectedGearPreview(const std::string& instanceId) {
  ShowIn(SelectedGearPreviewController.Get(), goSelectedNoSelection.Get(), instanceId, selectedGearInstanceId);
}

// ---- Character info -------------------------------------------------------------------------------------------------

void GearCharacterInfoController::InitPanel(const std::string& characterId) {
  // A blank id hides the title and class parts and stops there; the character item still gets the
  // blank id.
  const bool empty = characterId.empty();
  if (characterItemController) characterItemController->InitPanel(characterId);
  if (classObject) classObject->SetActive(!empty);
  if (i2LocTitle) i2LocTitle->GetNode()->SetActive(!empty);
  if (i2LocClass) i2LocClass->GetNode()->SetActive(!empty);
  if (empty) return;
  // The title term is built from the id alone, so it is set before the character data is looked up
  // and does not depend on it.
  if (i2LocTitle) i2LocTitle->SetTerm("Character/" + characterId);
  const auto character = CharacterOf(characterId);
  if (!character) return;
  // Stays null for a duty without a case, and then both the class label and the icon are left
  // alone.
  const char* classTerm = nullptr;
  switch (character->GetDuty()) {
    case PC::Duty::Attacker:
      classTerm = "Duty/Attacker_Text";
      break;
    case PC::Duty::Tank:
      classTerm = "Duty/Tank_Text";
      break;
    case PC::Duty::Healer:
      classTerm = "Duty/Healer_Text";
      break;
    case PC::Duty::Ranger:
      classTerm = "Duty/Ranger_Text";
      break;
    case PC::Duty::Caster:
      classTerm = "Duty/Caster_Text";
      break;
    default:
      break;
  }
  if (classTerm) {
    if (i2LocClass) i2LocClass->SetTerm(classTerm);
    const CharacterSharedAssets& shared =
        characterSharedAssets ? *characterSharedAssets : CharacterSharedAssets::Shared();
    if (classIcon) classIcon->sprite = shared.GetCharacterClassSprite(character->GetDuty());
  }
  // Points at one of the sprite name members instead of copying it; null means that no ground is
  // assigned.
  const std::string* ground = nullptr;
  switch (character->ForceColor()) {
    case PC::ForceColor::Red:
      ground = &sRedBg;
      break;
    case PC::ForceColor::Blue:
      ground = &sBlueBg;
      break;
    case PC::ForceColor::Green:
      ground = &sGreenBg;
      break;
    case PC::ForceColor::Yellow:
      ground = &sYellowBg;
      break;
    case PC::ForceColor::Purple:
      ground = &sPurpleBg;
      break;
    default:
      break;
  }
  if (classBg && ground) classBg->sprite = *ground;
}

// ---- The gear frame
// --------------------------------------------------------------------------------------------------

engine::Task<void> GearFrameController::InitPanel(std::string instanceId) {
  // The id is taken by value and the gear is held by a shared pointer, so both outlive the wait
  // for the picture whatever the caller does meanwhile.
  const auto gear = OwnedGear(instanceId);
  if (!gear) co_return;
  if (auto* assets = AssetManager::Instance()) {
    engine::Ref<GearFrameController> self(this);
    auto sprite = co_await assets->GetGearIcon(gear->gearId, gear->gearType);
    // A frame closed while its picture loaded has nothing left to show it on.
    if (!self) co_return;
    if (gearImage) {
      // A gear without a picture hides the image, so the picture of the gear shown before does not
      // stay up.
      gearImage->GetNode()->SetActive(sprite.has_value());
      if (sprite) gearImage->SetSprite(*sprite);
    }
  }
  // The circle and the word colour of the rarity: orange, yellow, violet, blue, green.
  int tier = -1;
  // The tier indexes both circleSprites and wordColors, so the two lists must keep the same order.
  // SSR gives tier 1, the second circle and the yellow 0xFFE956; UR and EX share tier 0, C and N
  // share tier 4.
  switch (gear->rarity) {
    case PC::Rarity::UR:
    case PC::Rarity::EX:
      tier = 0;
      break;
    case PC::Rarity::SSR:
      tier = 1;
      break;
    case PC::Rarity::SR:
      tier = 2;
      break;
    case PC::Rarity::R:
      tier = 3;
      break;
    case PC::Rarity::C:
    case PC::Rarity::N:
      tier = 4;
      break;
    default:
      break;
  }
  if (tier < 0) co_return;
  // Both lists are described fields and may be shorter than five. circleSprites starts out empty,
  // so the circle keeps its sprite until the list is filled.
  if (imgCircle && static_cast<size_t>(tier) < circleSprites.size()) imgCircle->sprite = circleSprites[tier];
  if (imgWord && static_cast<size_t>(tier) < wordColors.size()) imgWord->color = wordColors[tier];
}

DEFINE_DESCRIPTION(GearEquipStatsController)
DEFINE_DESCRIPTION(GearActiveSkillSetController)
DEFINE_DESCRIPTION(GearEquipPreviewController)
DEFINE_DESCRIPTION(GearCharacterInfoController)
DEFINE_DESCRIPTION(GearFrameController)
