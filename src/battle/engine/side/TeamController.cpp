/*
 * Builds one side of a battle and keeps its slot tables in step. Setup files the team data, makes
 * the slot anchors, clears the old tables and awaits SetupCharacters, which runs InitCharacter per
 * model; only then does it register for turn starts, and OnDisable takes that back. A slot number
 * from 0 to 5 is the shared key: it indexes grids and characterUnits and matches the unit's own
 * teamPos, so a move has to change table, teamPos and parent node together.
 */
#include "battle/engine/side/TeamController.h"

#include <fmt/format.h>

#include "app/assets/AssetManager.h"
#include "app/saves/DeviceSaves.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "core/character/CharacterData.h"
#include "legacy/model/PlayerProfile.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/world/SpriteRenderer.h"

void TeamController::Awake() {
  EnsureGrids();
}

// The side's figures were loaded through the asset manager for this battle; they go with the side.
void TeamController::OnDestroy() {
  if (AssetManager* assets = AssetManager::Instance()) assets->ReleaseAllCharacterSDSpineAssets();
}

void TeamController::OnDisable() {
  if (BattleManager* director = battleManager.Get()) {
    if (director->gameEvent) director->gameEvent->UnregisterEvent(static_cast<ICharacterTurnStart*>(this));
  }
}

// The six slot anchors: child nodes "Grid0" to "Grid5" of the side, made when the side's object has none.
void TeamController::EnsureGrids() {
  // A full set of six returns at once, which lets InitCharacter call this for every unit. Any
  // other count starts over, and cells are looked up by name first, so existing nodes are reused
  // where they stand.
  if (grids.size() == NUM_TEAM_CHAR || !GetNode()) return;
  grids.clear();
  for (int slot = 0; slot < NUM_TEAM_CHAR; ++slot) {
    const std::string name = "Grid" + std::to_string(slot);
    engine::Node* cell = GetNode()->Find(name);
    if (!cell) {
      cell = GetNode()->AddChild(name);
      // Columns lie 3.5 apart on x and rows 3 apart on z: slot 4 has 4 / 3 = 1 and 4 % 3 = 1, so
      // it goes to (3.5, 0, 3).
      cell->localPosition =
          engine::Vector3(static_cast<float>(slot / 3) * 3.5f, 0, static_cast<float>(slot % 3) * 3.0f);
    }
    grids.emplace_back(cell);
  }
}

engine::Task<> TeamController::Setup(std::shared_ptr<Data::BattleTeamData> data, bool) {
  battleManager = BattleManager::instance();
  teamData = std::move(data);
  characterCount = teamData ? static_cast<int>(teamData->characters.size()) : 0;
  EnsureGrids();
  teamGrid = GetComponent<TeamGrid>();
  characterUnits = {};
  gridsRenderer.clear();
  for (engine::SpriteRenderer* renderer : node().GetComponentsInChildren<engine::SpriteRenderer>(true))
    gridsRenderer.emplace_back(renderer);
  WireGridColliders();
  charsPosDict.clear();
  co_await SetupCharacters();
  GetVFXRoot();
  // Registration waits until the units have been awaited, so on a first set-up no turn start
  // arrives while they are half built.
  if (BattleManager* director = battleManager.Get()) {
    if (director->gameEvent) director->gameEvent->RegisterEvent(static_cast<ICharacterTurnStart*>(this));
  }
}

namespace {
// The HP a dungeon ladder kept for a character between its stages: none when nothing is kept; a negative
// value keeps the character out of the battle.
std::optional<float> SavedDungeonHp(int characterNumber) {
  BattleManager* director = BattleManager::instance();
  if (!director || !director->CurrentDungeonStaticData ||
      director->CurrentDungeonType() != Ulmar::Korvex::PlayfabConstants::DungeonType::DungeonQuest) {
    return std::nullopt;
  }
  GameSaveManager* saves = GameSaveManager::instance.Get();
  if (!saves || !saves->playerProfile) return std::nullopt;
  // The key is the plain decimal number, "7" for character 7, unlike the three-digit form LoadData
  // uses for assets.
  const int32_t* hp = saves->playerProfile->dungeonHpDict.Find(std::to_string(characterNumber));
  return hp ? std::optional<float>(static_cast<float>(*hp)) : std::nullopt;
}
}  // namespace

engine::Task<> TeamController::SetupCharacters() {
  if (!teamData) co_return;
  // Both lists grow together, after the two skips below, so index i means the same model in each.
  std::vector<engine::Task<CharacterUnitBase*>> made;
  std::vector<std::optional<float>> keptHp;
  for (const auto& model : teamData->characters) {
    if (!model) continue;
    const std::optional<float> hp = SavedDungeonHp(model->characterNumID);
    // A kept value of -1 means no unit is made, while 0 still creates the unit and later sets its
    // HP to 0.
    if (hp && *hp < 0) continue;
    made.push_back(InitCharacter(model, teamData->PositionOf(model.get())));
    keptHp.push_back(hp);
  }
  for (size_t i = 0; i < made.size(); ++i) {
    CharacterUnitBase* unit = co_await made[i];
    if (unit && keptHp[i]) unit->SetCurrentHP(*keptHp[i], false);
  }
}

// A unit whose set-up fails is logged, destroyed and its slot left empty, so it never counts as living.
engine::Task<CharacterUnitBase*> TeamController::InitCharacter(std::shared_ptr<Data::CharacterBaseData> charData,
                                                               int teamPos) {
  CharacterUnitBase* unit = nullptr;
  try {
    EnsureGrids();
    // Tested before unit is assigned: a non-null unit in the handler therefore means teamPos is a
    // valid index.
    if (teamPos < 0 || teamPos >= NUM_TEAM_CHAR) throw std::out_of_range("no slot " + std::to_string(teamPos));
    if (CharacterUnitBase* old = characterUnits[static_cast<size_t>(teamPos)].Get()) {
      if (engine::Node* node = old->GetNode()) node->SetActive(false);
    }
    // The runtime type picks the template: a Data::CharacterData takes charUnitPrefab, any other
    // model, or a null one, enemyUnitPrefab.
    const std::string& unitTemplate =
        std::dynamic_pointer_cast<Data::CharacterData>(charData) ? charUnitPrefab : enemyUnitPrefab;
    engine::Node* made = BattleAssets::Unit()(grids[static_cast<size_t>(teamPos)].Get(), unitTemplate);
    if (!made) throw std::runtime_error("no unit template " + unitTemplate);
    unit = made->GetComponent<CharacterUnitBase>();
    if (!unit) {
      // unit is still null here, so the handler would not remove this node; it has to go before
      // the throw.
      made->DestroyNow();
      throw std::runtime_error("the unit template " + unitTemplate + " has no unit");
    }
    unit->node().localPosition = engine::Vector3(0, 0, 0);
    // Filed before the set-up is awaited, so the slot already counts as taken and lookups made
    // during CharacterUnitSetup find the unit.
    characterUnits[static_cast<size_t>(teamPos)] = unit;
    if (BattleManager* director = BattleManager::instance()) director->PinForBattle(unit);
    co_await unit->CharacterUnitSetup(this, charData, teamPos);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("unit set-up failed: ") + error.what(), Path());
    if (unit) {
      // Another unit may have taken the slot during the await, so the entry is cleared only while
      // it still refers to this one.
      if (characterUnits[static_cast<size_t>(teamPos)].Is(unit)) characterUnits[static_cast<size_t>(teamPos)] = nullptr;
      if (engine::Node* node = unit->GetNode()) node->DestroyNow();
    }
    co_return nullptr;
  }
  co_return unit;
}

// Warms the side's assets: each model's figure and the templates of the character skills it lists, the
// basic attack first (slots in their numeric order).
engine::Task<> TeamController::LoadData(std::shared_ptr<Data::BattleTeamData> data, bool) {
  AssetManager* assets = AssetManager::Instance();
  if (!data || !assets) co_return;
  using PC = Ulmar::Korvex::PlayfabConstants;
  auto slots = DescribeEnum(static_cast<PC::SkillType*>(nullptr)).entries;
  std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
  std::vector<engine::Task<std::optional<std::string>>> figures;
  std::vector<engine::Task<AssetManager::TemplatePtr>> skills;
  for (const auto& model : data->characters) {
    if (!model) continue;
    const std::string number = fmt::format("{:03}", model->characterNumID);
    figures.push_back(assets->GetCharacterSDSpine(number));
    const std::vector<std::string> ids = model->GetSkillIDs();
    for (const auto& entry : slots) {
      const std::string id = "char_" + number + "_" + std::string(entry.name);
      // Numbers are padded to three digits, so the basic attack of character 7 is
      // "char_007_BasicAttack"; a slot the model does not list is not requested.
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
      skills.push_back(assets->GetCharacterSkill(number, std::string(entry.name)));
    }
  }
  for (auto& figure : figures) co_await figure;
  for (auto& skill : skills) co_await skill;
}

void TeamController::PreLoadData(std::shared_ptr<Data::BattleTeamData> data, bool isMine) {
  auto load = LoadData(std::move(data), isMine);
}

void TeamController::SetupOriPos() {
  // Positions are relative to each unit's parent cell. Rebuilding from empty means a second call
  // replaces the earlier record and leaves no duplicates.
  charsPosDict.clear();
  for (const auto& unit : GetSurviveCharacters(nullptr, false)) {
    if (CharacterUnitBase* live = unit.Get()) charsPosDict.emplace_back(unit, live->node().localPosition);
  }
}

std::unique_ptr<std::vector<std::string>> TeamController::GetPosGear(int pos) const {
  if (!teamData || !teamData->team) {
    engine::Log::Debug("<color=red>Error</color> teamData is null", Path());
    return nullptr;
  }
  return std::make_unique<std::vector<std::string>>(teamData->team->GetEquippedGearIDs(pos));
}

// The grid's centre point; a side without a grid layout (a bare side of a headless battle) takes the middle
// of its slot anchors.
engine::Vector3 TeamController::teamCenter() const {
  if (const TeamGrid* grid = teamGrid.Get()) return grid->centerPoint;
  engine::Vector3 sum(0, 0, 0);
  if (grids.empty()) return GetNode() ? GetNode()->WorldPosition() : sum;
  for (const auto& cell : grids) {
    if (engine::Node* node = cell.Get()) sum += node->WorldPosition();
  }
  // For an unrotated, unscaled side at the origin with the default anchors, x averages (3 * 0 + 3
  // * 3.5) / 6 = 1.75 and z averages 3.
  return sum / static_cast<float>(grids.size());
}

// The unit standing on the target slot (if any) goes to the mover's slot first, the mover then takes the
// target slot; both stand at their cell again once the unit group has been renewed.
void TeamController::ChangeCharacterTeamPos(CharacterUnitBase* fromTarget, int toPos) {
  // Dead movers and slots outside 0 to 5 are ignored. The mover must already stand in this side,
  // because its teamPos indexes the tables directly.
  if (!fromTarget || fromTarget->IsDead() || toPos < 0 || toPos >= NUM_TEAM_CHAR) return;
  const int fromPos = fromTarget->teamPos;
  const auto from = static_cast<size_t>(fromPos);
  const auto to = static_cast<size_t>(toPos);
  // Held as a copy because the table entry is overwritten below, while the last loop still needs
  // the displaced unit.
  engine::Ref<CharacterUnitBase> other = characterUnits[to];
  if (CharacterUnitBase* moved = other.Get()) {
    moved->SetCharSpineColor(engine::Color{1, 1, 1, 1}, 0, 0.3f);
    characterUnits[from] = other;
    moved->SetCharacterTeamPos(fromPos);
    moved->node().SetParent(grids[from].Get(), false);
  } else {
    characterUnits[from] = nullptr;
    // The slot left behind is empty: its turn-order label goes with its unit.
    if (from < charOrderList.size()) {
      if (CharacterActionOrder* label = charOrderList[from].Get()) label->node().SetActive(false);
    }
  }
  characterUnits[to] = fromTarget;
  fromTarget->SetCharacterTeamPos(toPos);
  fromTarget->node().SetParent(grids[to].Get(), false);
  if (BattleCharsGroup* group = battleManager ? battleManager->battleCharsGroup.Get() : nullptr)
    group->RenewBattleCharGroup();
  // With an empty target slot the first entry is null and skipped. Positions are zeroed before the
  // statuses are told to reset their looping effects, so that happens with the unit already in its
  // new cell.
  for (CharacterUnitBase* unit : {other.Get(), fromTarget}) {
    if (!unit) continue;
    unit->node().localPosition = engine::Vector3(0, 0, 0);
    for (const auto& status : unit->statusList) status->ResetLoopVfx();
  }
  if (BattleManager* director = battleManager.Get()) director->RenewOrderText();
}

float TeamController::FieldMarkerDelay(int slot) {
  // Both slots of a row share a delay, so the two columns move in step; a number outside 0 to 5
  // falls through to 0.4.
  if (slot == 0 || slot == 3) return 0;
  if (slot == 1 || slot == 4) return 0.2f;
  return 0.4f;
}

void TeamController::PlayActiveGridBattleFieldOpenAnimation() {
  // Each marker runs its own routine and its delay follows the slot index, so a missing marker
  // does not shift the timing of the others.
  for (size_t slot = 0; slot < fixedActiveGrids.size(); ++slot) {
    if (BattleCharActiveGrid* marker = fixedActiveGrids[slot].Get())
      StartRoutine(marker->PlayBattleFieldOpenAnimation(FieldMarkerDelay(static_cast<int>(slot))));
  }
}

void TeamController::PlayActiveGridBattleFieldCloseAnimation() {
  for (size_t slot = 0; slot < fixedActiveGrids.size(); ++slot) {
    if (BattleCharActiveGrid* marker = fixedActiveGrids[slot].Get())
      StartRoutine(marker->PlayBattleFieldCloseAnimation(FieldMarkerDelay(static_cast<int>(slot))));
  }
}

void TeamController::SetGridVisual(bool isShow) {
  // Hiding works through alpha alone: the node stays active, so a later call with true still finds
  // the label. Labels already inactive keep the alpha they had.
  for (const auto& label : charOrderList) {
    if (CharacterActionOrder* order = label.Get(); order && order->node().ActiveInHierarchy())
      order->SetAlpha(isShow ? 1 : 0);
  }
}

engine::Node* TeamController::Grid(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= grids.size()) return nullptr;
  return grids[static_cast<size_t>(slot)].Get();
}

engine::Vector3 TeamController::GridCentre() const {
  return teamCenter();
}

engine::Node* TeamController::GetVFXRoot() {
  engine::Node* node = GetNode();
  if (!node) return nullptr;
  engine::Node* root = node->Find("VFXRoot");
  if (!root) root = node->AddChild("VFXRoot");
  root->SetWorldPosition(teamCenter());
  return root;
}

void TeamController::ShiftTeamGird(engine::Vector3 shiftPos, bool ignoreNumOfTarget) {
  // The empty list keeps whatever cells the layout has chosen: all of them by default, or those of
  // an earlier ShiftSingleTeammateGrid still in force.
  if (TeamGrid* grid = teamGrid.Get()) grid->Counterpoint(shiftPos, {}, ignoreNumOfTarget);
}

void TeamController::ShiftSingleTeammateGrid(engine::Vector3 shiftPos, const UnitList& targets) {
  // Slot numbers double as cell indices in the layout, and each is passed once: targets in slots
  // 1, 4 and 1 give {1, 4}.
  std::vector<int> slots;
  for (const auto& target : targets) {
    const CharacterUnitBase* unit = target.Get();
    if (unit && std::find(slots.begin(), slots.end(), unit->teamPos) == slots.end()) slots.push_back(unit->teamPos);
  }
  if (TeamGrid* grid = teamGrid.Get()) grid->Counterpoint(shiftPos, slots, false);
}

DEFINE_DESCRIPTION(TeamController)
