/*
 * Runs the editing of a team by keeping two pictures in step: the cells, which hold the character
 * models on show, and the current entry of `teamList`, which holds the formation and gear. Set-up
 * and slot changes write from the team to the cells. Picks and finished drags go the other way:
 * the cells are changed first, and `RenewTeamData` then rebuilds the formation from them.
 * `curTeamIndex` decides which team `GetCurTeam` hands to the other methods. Preset teammates
 * recorded in `existedPresetTeammates` mark cells as fixed throughout.
 */
#include "screens/team/TD_CharTeamDeployManager.h"

#include <algorithm>
#include <set>

#include "app/start/MainGameManager.h"
#include "battle/skills/QvAffiliationSkill.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/Dropdown.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/TeamUtils.h"
#include "screens/team/TD_CharGearGroup.h"
#include "screens/team/TD_CharTeamDeployCell.h"
#include "screens/team/TD_CharacterSelectPanel.h"
#include "screens/team/widgets/TD_GearDetailPanel.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/QvButton.h"

using Team = TD_CharTeamDeployManager::Team;
using Model = TD_CharTeamDeployManager::Model;

namespace {

std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> StaticCharacter(const std::string& id) {
  const auto& characters = GameState::CurrentPool().StaticCharacters();
  auto found = characters.find(id);
  return found == characters.end() ? nullptr : found->second;
}

// The player's model of an owned character, or none.
Model OwnedModel(const std::string& id) {
  // With no data manager the player counts as owning nobody, and `ChangeSlot` then leaves the
  // entries out of the formation.
  auto* data = QvGameDataManager::Instance();
  if (!data) return nullptr;
  auto found = data->gameCharData.find(id);
  return found == data->gameCharData.end() ? nullptr : found->second;
}

}  // namespace

void TD_CharTeamDeployManager::Awake() {
  // A second manager destroys itself and returns before any set-up, so the first one stays
  // reachable through `instance`.
  if (instance && instance.Get() != this) {
    destroyedAsDuplicate_ = true;
    Destroy();
    return;
  }
  instance = this;
  // `reserve` sets aside capacity only and adds no elements, so bounds checks must go by `size()`
  // and not by six.
  deployCell.reserve(6);
  deployedCellStateList.reserve(32);
  existedPresetTeammates.reserve(64);
  teamList.reserve(4);
  if (deployContentTab) deployContentTab->DeployContentTabSetup();
  dimHandle = GetNode()->GetComponent<TD_DimHandle>();
  if (gearDetailPanel) gearDetailPanel->GetNode()->SetActive(false);
}

void TD_CharTeamDeployManager::OnDestroy() {
  if (!destroyedAsDuplicate_ && instance.Get() == this) instance = nullptr;
}

// Gives null for an index outside the list, so callers test the result. The pointer is to the
// working copy itself, and edits made through it are edits to the team.
std::shared_ptr<Team> TD_CharTeamDeployManager::GetCurTeam() const {
  if (curTeamIndex < 0 || curTeamIndex >= static_cast<int>(teamList.size())) return nullptr;
  return teamList[size_t(curTeamIndex)];
}

// Null stands both for a position outside the cells and for an empty reference. The "nothing
// selected" position -1 therefore needs no check of its own in the callers.
TD_CharTeamDeployCell* TD_CharTeamDeployManager::Cell(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(deployCell.size())) return nullptr;
  return deployCell[size_t(pos)].Get();
}

// ---- Set-up ----------------------------------------------------------------------------------------------

void TD_CharTeamDeployManager::SetupCharTeamDeploy(std::vector<std::shared_ptr<Team>> teams,
                                                   std::shared_ptr<const DungeonStaticData> dungeonData) {
  if (quickSelectBtn) {
    quickSelectBtn->clicked.Add(this, [this] { EnableMultiSelectPlanel(); });
    quickSelectBtn->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::Click); });
  }
  ExtensionTools::InitDeployCellUI(&deployCell);
  if (deployContentTab) deployContentTab->SwitchCellContent(static_cast<int>(TeamDeployCellContentType::LineUp));

  // A stage with preset teammates takes this branch and returns at its end: `teams` is not used,
  // one team is listed under an id built from the dungeon, and the dropdown is hidden.
  if (dungeonData && !dungeonData->presetTeammate.empty()) {
    overrideTeammate = true;
    auto team = std::make_shared<Team>();
    team->teamId = dungeonData->dungeonId + "_presetTeam";
    // Must run before the stored team is looked at. It draws the preset cells and fills
    // `existedPresetTeammates`, which the reconciling and the skip in the loop below both read.
    team->formation = SetUpPresetTeamFormation(*dungeonData);
    auto& stored = GameState::CurrentPlayer().Teams();
    const bool held = stored.contains(team->teamId);
    if (held) {
      // The reconciling below rewrites the formation, so it works on a clone and leaves the stored
      // team as it was.
      auto copy = std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(*stored.at(team->teamId)));
      // If the check reports a double character, the stored formation is passed over and `team`
      // remains the one made of presets alone.
      if (!TeamUtils::IsDoubleCharacter(*copy)) {
        HandlePlayerTeamIsExistedPresetTeammates(*copy);
        for (const auto& entry : copy->formation) {
          // Cells of preset teammates were already drawn by `SetUpPresetTeamFormation`; drawing
          // them again here would replace the preset model with the player's own.
          if (IsExistedPresetTeammate(entry)) continue;
          // An owned character shows the player's own model.
          Model model = OwnedModel(entry.characterId);
          if (!model) {
            auto record = StaticCharacter(entry.characterId);
            if (!record) {
              engine::Log::Error("Can't find " + entry.characterId);
              continue;
            }
            // Unlike `ChangeSlot`, this branch also shows a character the player does not own,
            // using a model built from the static record with no player data.
            model = std::make_shared<Data::CharacterData>(record, nullptr);
          }
          RenewCharacterDeployUI(Cell(entry.position), model);
        }
        team = copy;
      }
    }
    teamList.push_back(team);
    // Stored only when the player had no team under this id, so an existing one is not
    // overwritten. The second clone keeps later edits in `teamList` from reaching the stored
    // object.
    if (!held) stored.insert_or_assign(team->teamId, std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(*team)));
    if (ddTeam) ddTeam->GetNode()->SetActive(false);
    // Comes after the team is in `teamList`, because the gear list is taken from `GetCurTeam`.
    SetupTeamGears();
    RenewTeamDeployGearUI();
    return;
  }
  if (ddTeam) ddTeam->GetNode()->SetActive(true);
  teamList.clear();
  // Editing happens on clones, so the caller's teams do not change. Each pointer passed in is
  // dereferenced and must not be null.
  for (const auto& team : teams) teamList.push_back(std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(*team)));
  SetupTeamGears();
  RenewTeamDeployGearUI();
  if (ddTeam) {
    std::vector<std::string> names;
    for (const auto& team : teamList) names.push_back(team->teamName);
    ddTeam->SetOptions(names);
    // Cleared first so that setting up again does not leave two handlers answering one change.
    ddTeam->changed.Clear();
    ddTeam->changed.Add(this, [this](int value) { OnDropDownValueChange(value); });
  }
  ChangeSlot(0);
  if (deployTip) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(deployTip->GetNode()));
}

// Builds the formation and, as a side effect, refills `existedPresetTeammates` with the same
// entries. A preset without a static record is logged and missing from both, so its position stays
// open to the player.
std::vector<Team::Formation> TD_CharTeamDeployManager::SetUpPresetTeamFormation(const DungeonStaticData& dungeon) {
  std::vector<Team::Formation> formation;
  existedPresetTeammates.clear();
  for (const auto& preset : dungeon.presetTeammate) {
    const std::string id = preset.character ? preset.character->characterId : "";
    auto record = StaticCharacter(id);
    if (!record) {
      engine::Log::Error("Can't find " + id);
      continue;
    }
    auto model = std::make_shared<Data::CharacterData>(record, preset.character);
    if (auto* cell = Cell(preset.position)) cell->CharTeamDeployUISetup(model, preset.position, true, true);
    formation.emplace_back(id, preset.position);
    existedPresetTeammates.emplace_back(id, preset.position);
  }
  return formation;
}

// Makes the stored team agree with the presets, one preset at a time. Take preset A at position 2.
// If the team has A at 4, positions 4 and 2 are exchanged. If C still stands at 2 afterwards, its
// entry becomes A and the gear at 2 is removed, since it was equipped for C. If nobody stands at
// 2, A is added.
void TD_CharTeamDeployManager::HandlePlayerTeamIsExistedPresetTeammates(Team& team) {
  for (const auto& preset : existedPresetTeammates) {
    for (size_t i = 0; i < team.formation.size(); ++i) {
      // Copied rather than referenced, because the exchange works on the same team while this
      // entry's position is passed to it.
      const auto entry = team.formation[i];
      if (entry.characterId == preset.characterId && entry.position != preset.position) {
        TeamUtils::ExchangeFormationPosition(team, entry.position, preset.position);
      }
    }
    bool onPosition = false;
    for (auto& entry : team.formation) {
      if (entry.position != preset.position) continue;
      onPosition = true;
      if (entry.characterId != preset.characterId) {
        entry = preset;
        TeamUtils::RemoveEquippedGear(team, preset.position);
      }
    }
    // A preset teammate whose place the stored team left empty joins the formation, so that an unedited
    // launch fights with it.
    if (!onPosition) team.formation.push_back(preset);
  }
}

// A match on either character or position is enough. With preset A at 2, both A at 4 and B at 2
// count as preset, while B at 4 does not.
bool TD_CharTeamDeployManager::IsExistedPresetTeammate(const Team::Formation& entry) const {
  return std::any_of(existedPresetTeammates.begin(), existedPresetTeammates.end(), [&](const Team::Formation& preset) {
    return preset.characterId == entry.characterId || preset.position == entry.position;
  });
}

// Compares by character only, since a model carries no position here. An empty cell gives a null
// model and so counts as free.
bool TD_CharTeamDeployManager::IsExistedPresetTeammate(const Model& model) const {
  if (!model) return false;
  return std::any_of(existedPresetTeammates.begin(), existedPresetTeammates.end(),
                     [&](const Team::Formation& preset) { return preset.characterId == model->staticID(); });
}

void TD_CharTeamDeployManager::RenewCharacterDeployUI(TD_CharTeamDeployCell* cell, Model model) {
  if (!cell) return;
  // Worked out before `model` is moved into the cell. The cell keeps its own `teamPos`, so moving
  // a character between cells never moves the cell; a null model is passed on for an empty place.
  const bool preset = IsExistedPresetTeammate(model);
  cell->CharTeamDeployUISetup(std::move(model), cell->teamPos, preset, preset);
}

// ---- Teams ------------------------------------------------------------------------------------------------

void TD_CharTeamDeployManager::ChangeSlot(int teamIndex) {
  // The index is stored before it is checked. If it names no team, the method returns and the
  // cells go on showing what they had.
  curTeamIndex = teamIndex;
  auto team = GetCurTeam();
  if (!team) return;
  // Only entries the cells can show stay in the working copy: an owned character on a free position 0..5.
  std::map<int, std::string> byPosition;
  std::vector<Team::Formation> kept;
  for (const auto& entry : team->formation) {
    // The first acceptable entry wins a position. Given owned A at 0, then B at 0 and C at 7, A
    // stays, B is on a taken position and C is outside. A rejected entry does not claim its place:
    // if X at 1 is not owned, an owned Y at 1 later in the list is kept.
    const char* why = nullptr;
    if (entry.position < 0 || entry.position > 5)
      why = " stands outside the positions";
    else if (byPosition.contains(entry.position))
      why = " stands on a taken position";
    else if (!OwnedModel(entry.characterId))
      why = " is not owned";
    if (why) {
      DebugUtils::Log("Team " + team->teamId + ": " + entry.characterId + " at " + std::to_string(entry.position) +
                      why + ", left out");
      continue;
    }
    byPosition.emplace(entry.position, entry.characterId);
    kept.push_back(entry);
  }
  team->formation = std::move(kept);
  for (size_t i = 0; i < deployCell.size(); ++i) {
    TD_CharTeamDeployCell* cell = deployCell[i].Get();
    if (!cell) continue;
    auto found = byPosition.find(static_cast<int>(i));
    if (found != byPosition.end()) {
      RenewCharacterDeployUI(cell, OwnedModel(found->second));
      if (cell->charDeployContent) cell->charDeployContent->ForceActivateCharacter();
    } else {
      // A position without an entry is cleared explicitly; otherwise the character of the team
      // shown before would remain on it.
      RenewCharacterDeployUI(cell, nullptr);
    }
  }
  RenewTeamDeployGearUI();
}

void TD_CharTeamDeployManager::OnDropDownValueChange(int value) {
  // `ChangeSlot` has to come first, because `SetupTeamGears` takes the gear list of the team that
  // `curTeamIndex` names at that moment.
  ChangeSlot(value);
  SetupTeamGears();
  ViewServices::Main().Play(UiSound::Click);
}

void TD_CharTeamDeployManager::RenewTeamData() {
  auto team = GetCurTeam();
  if (!team) return;
  // The formation is rebuilt from nothing, with the cell index as the position: A on cell 0 and B
  // on cell 3 give A at 0 and B at 3. The cells must be up to date before this is called. The gear
  // list is not touched, as gear belongs to positions.
  team->formation.clear();
  for (size_t i = 0; i < deployCell.size(); ++i) {
    const auto* cell = deployCell[i].Get();
    if (cell && cell->characterData())
      team->formation.emplace_back(cell->characterData()->staticID(), static_cast<int>(i));
  }
}

void TD_CharTeamDeployManager::CheckTeamGearExist() {
  auto team = GetCurTeam();
  if (!team) return;
  // Gear that is no longer among the player's gears is dropped from the team; the order of the
  // remaining entries is kept.
  const auto& gears = GameState::CurrentPlayer().Gears();
  std::vector<Team::GearEquipped> kept;
  for (const auto& entry : team->equippedGearList) {
    if (gears.contains(entry.gearInstanceId)) kept.push_back(entry);
  }
  team->equippedGearList = std::move(kept);
}

void TD_CharTeamDeployManager::SetupTeamGears() {
  CheckTeamGearExist();
  auto team = GetCurTeam();
  // The aliasing constructor makes a pointer to the list that shares ownership of the whole team.
  // Writing through `gearsEquipped` therefore edits the team directly, and the list cannot outlive
  // its owner.
  gearsEquipped = team ? std::shared_ptr<std::vector<Team::GearEquipped>>(team, &team->equippedGearList) : nullptr;
}

void TD_CharTeamDeployManager::RenewTeamDeployGearUI() {
  for (const auto& cell : deployCell) {
    if (cell && cell->gearGroup) cell->gearGroup->SetupCharacterGearGroup(cell->teamPos);
  }
}

void TD_CharTeamDeployManager::RenewTeam(std::shared_ptr<Team> team, int index) {
  if (!team) return;
  // -1 means the current team. Only the slot in `teamList` is replaced: the cells are not redrawn
  // here, and `gearsEquipped` still points into the team it was taken from.
  if (index == -1) index = curTeamIndex;
  if (index < 0 || index >= static_cast<int>(teamList.size())) return;
  teamList[size_t(index)] = std::move(team);
}

void TD_CharTeamDeployManager::SwapGear(int srcPos, int dstPos, int gearType) {
  auto team = GetCurTeam();
  if (!team) return;
  const auto type = static_cast<Ulmar::Korvex::PlayfabConstants::GearType>(gearType);
  // Both entries are found before either is changed, so one that has just moved to `dstPos` cannot
  // be taken for the one that was there. With positions 1 and 4, the gear of this type at 1 goes
  // to 4 and the one at 4 goes to 1. If one side has none, the other simply moves.
  Team::GearEquipped* a = nullptr;
  Team::GearEquipped* b = nullptr;
  for (auto& entry : team->equippedGearList) {
    if (entry.gearType != type) continue;
    if (!a && entry.pos == srcPos)
      a = &entry;
    else if (!b && entry.pos == dstPos)
      b = &entry;
  }
  if (a) a->pos = dstPos;
  if (b) b->pos = srcPos;
  RenewTeamDeployGearUI();
}

// ---- Choosing characters ----------------------------------------------------------------------------------

void TD_CharTeamDeployManager::EnableSelectPanel(int teamPos) {
  (void)EnableCharacterSelectPanel(false, [self = engine::Ref<TD_CharTeamDeployManager>(this)](std::any obj) {
    if (self) self->OnViewResponse(std::move(obj));
  });
  // `OnViewResponse` relies on these two values: the position receives the pick, and the character
  // id tells whether the player picked the one already standing there.
  curSelectPos = teamPos;
  const auto* cell = Cell(teamPos);
  curSelectCharID = cell && cell->characterData() ? cell->characterData()->staticID() : "";
}

void TD_CharTeamDeployManager::EnableMultiSelectPlanel() {
  (void)EnableCharacterSelectPanel(true, [self = engine::Ref<TD_CharTeamDeployManager>(this)](std::any obj) {
    if (self) self->OnQuickSelectResponse(std::move(obj));
  });
}

engine::Task<void> TD_CharTeamDeployManager::EnableCharacterSelectPanel(bool multiSelect,
                                                                        std::function<void(std::any)> response) {
  // A page on its way out opens no picker: one opened while the team was being saved outlived the page and
  // could be closed by nothing.
  if (leaving) co_return;
  // Rebuilt at each opening: presets come first as locked, then the current formation as unlocked.
  // `OnEnableSelectPanelCallback` reads this list to mark the panel's cells, so it must be filled
  // before the panel is shown.
  deployedCellStateList.clear();
  for (const auto& preset : existedPresetTeammates) deployedCellStateList.emplace_back(preset, true);
  if (auto team = GetCurTeam()) {
    for (const auto& entry : team->formation) deployedCellStateList.emplace_back(entry, false);
  }
  if (MainGameManager* game = MainGameManager::Instance()) game->SelectCharResponse = std::move(response);
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->ShowLitteLoading();
  CharSelectPanelPopupData data;
  engine::Ref<TD_CharTeamDeployManager> self(this);
  data.OnEnableAction = [self](const std::vector<Model>& characters, TD_CharacterSelectPanel* panel) {
    if (self) self->OnEnableSelectPanelCallback(characters, panel);
  };
  data.OnBackBtnAction = [self](ViewIdentifier from, TD_CharacterSelectPanel* panel) {
    if (self) self->DisableSelectPanel(from, panel);
  };
  data.fromView = ViewIdentifier(ViewIdentifier::TeamDeployView_V2);
  data.multiSelect = multiSelect;
  for (const auto& preset : existedPresetTeammates) data.presetTeammates.push_back(preset.characterId);
  // The first opening creates the popup and remembers it; later ones enable the same panel again
  // with fresh data.
  if (!selectCharPanel) {
    engine::Ref<View> view = co_await ViewController::ShowPopupView(ViewIdentifier::TD_CharacterSelectPanel, data);
    // The manager may have been destroyed during the wait, so `self` is tested before any member
    // is touched.
    if (!self || self->leaving) {
      // The page began to leave while the picker was being opened.
      if (ViewController::IsPopupViewExist(ViewIdentifier::TD_CharacterSelectPanel)) {
        ViewController::ClosePopupView(ViewIdentifier::TD_CharacterSelectPanel);
      }
      co_return;
    }
    if (view) selectCharPanel = dynamic_cast<TD_CharacterSelectPanel*>(view.Get());
  } else {
    co_await selectCharPanel->EnablePanel(true, data);
  }
}

void TD_CharTeamDeployManager::OnEnableSelectPanelCallback(const std::vector<Model>&, TD_CharacterSelectPanel* panel) {
  if (!panel) return;
  for (const auto& state : deployedCellStateList) {
    auto found = panel->charCellList.find(state.id);
    // A character the panel has no cell for is logged and skipped, and the rest are still marked.
    if (found == panel->charCellList.end() || !found->second) {
      DebugUtils::LogError("Can not find character : " + state.id);
      continue;
    }
    if (state.locked) {
      found->second->SetBlock();
      found->second->SetDeployed(state.pos);
    }
    if (state.pos != -1) {
      found->second->SetDeployed(state.pos);
      panel->DeployCharacterHandle(state.id, state.pos, false);
    }
  }
}

// Asks the cells and not the formation, so the answer follows what is on show even before
// `RenewTeamData` has run.
bool TD_CharTeamDeployManager::IsDeployedCharacter(const std::string& staticId) const {
  return std::any_of(deployCell.begin(), deployCell.end(), [&](const engine::Ref<TD_CharTeamDeployCell>& cell) {
    return cell && cell->characterData() && cell->characterData()->staticID() == staticId;
  });
}

void TD_CharTeamDeployManager::OnViewResponse(std::any obj) {
  // Picking another character deploys it, and picking the one already on the position takes it
  // off. An empty answer or a null model also clears the position, while a value of some other
  // type changes nothing.
  if (const auto* model = std::any_cast<Model>(&obj); model && *model) {
    if ((*model)->staticID() != curSelectCharID) {
      ChangeDeployCharacter(*model, IsDeployedCharacter((*model)->staticID()));
    } else {
      ChangeDeployCharacter(nullptr, false);
    }
    return;
  }
  if (!obj.has_value() || std::any_cast<Model>(&obj)) ChangeDeployCharacter(nullptr, false);
}

void TD_CharTeamDeployManager::ChangeDeployCharacter(Model model, bool isDeployed) {
  // A character said to be deployed must really be on a cell. If not, the method stops here, with
  // cells and formation unchanged and the panel not closed.
  if (isDeployed && model) {
    const bool found =
        std::any_of(deployCell.begin(), deployCell.end(), [&](const engine::Ref<TD_CharTeamDeployCell>& cell) {
          return cell && cell->characterData() && cell->characterData()->characterNumID == model->characterNumID;
        });
    if (!found) {
      DebugUtils::Log(model->staticID() + " is not deploy character");
      return;
    }
  }
  // The order matters: the formation is read back from the cells, so they change first, and
  // `DisableSelectPanel` resets `curSelectPos` to -1, so it comes last.
  RenewDeployCellCharacterData(model, curSelectPos, false);
  RenewTeamDeployGearUI();
  RenewTeamData();
  DisableSelectPanel(ViewIdentifier(ViewIdentifier::NULL_VIEW), nullptr);
}

void TD_CharTeamDeployManager::RenewDeployCellCharacterData(Model model, int pos, bool fromMultiSelect) {
  TD_CharTeamDeployCell* target = Cell(pos);
  if (!target) return;
  // A single pick of someone already placed becomes a swap. With A on 0 and B on 3, picking A for
  // 3 gives cell 0 B and then cell 3 A. This has to happen before the target is written, while it
  // still holds B. Quick select skips it because it writes the positions one after another from a
  // complete map.
  if (model && !fromMultiSelect) {
    for (const auto& cell : deployCell) {
      if (cell && cell->characterData() && cell->characterData()->staticID() == model->staticID()) {
        RenewCharacterDeployUI(cell.Get(), target->characterData());
        break;
      }
    }
  }
  RenewCharacterDeployUI(target, std::move(model));
  target->ChangeDeployContent(curContentType);
}

void TD_CharTeamDeployManager::OnQuickSelectResponse(std::any obj) {
  // The pointer form of `any_cast` gives null on another type instead of throwing, so a wrong
  // answer is logged and leaves the team alone.
  const auto* picks = std::any_cast<std::map<int, Model>>(&obj);
  if (!picks) {
    DebugUtils::Log("<color=red>Error</color> Data is wrong");
    return;
  }
  // The map is the whole line-up, not a set of changes: picks for 0 and 2 also clear 1, 3, 4 and
  // 5.
  for (int pos = 0; pos < 6; ++pos) {
    auto found = picks->find(pos);
    RenewDeployCellCharacterData(found == picks->end() ? nullptr : found->second, pos, true);
  }
  RenewTeamDeployGearUI();
  RenewTeamData();
  DisableSelectPanel(ViewIdentifier(ViewIdentifier::NULL_VIEW), nullptr);
}

void TD_CharTeamDeployManager::DisableSelectPanel(ViewIdentifier fromView, TD_CharacterSelectPanel* panel) {
  // The back click is passed to the originating view only when the panel is already inactive.
  // Calls made after a pick give a null panel and `NULL_VIEW`, so they just close the picker and
  // forget the selection.
  if (panel && !panel->GetNode()->ActiveSelf() && fromView != ViewIdentifier::NULL_VIEW &&
      ViewController::IsStaticViewExist(fromView)) {
    if (auto* view = ViewController::GetStaticView<View>(fromView)) view->OnBackButtonClick();
  }
  if (selectCharPanel) (void)selectCharPanel->EnablePanel(false, std::nullopt);
  curSelectPos = -1;
  curSelectCharID = "";
  DisableHighlight();
}

void TD_CharTeamDeployManager::DisableHighlight() {
  for (const auto& cell : deployCell) {
    if (cell) cell->ToggleHightLight(false);
  }
}

// ---- Dragging ------------------------------------------------------------------------------------------------

void TD_CharTeamDeployManager::OnDragCharacter() {
  for (const auto& cell : deployCell) {
    if (!cell) continue;
    // During a drag, override cells cannot be swapped with, and they register their whole image
    // for dimming where others register only the content. `Dim` is called after the loop, once the
    // images are registered.
    cell->SetSwappable(!cell->isOverride);
    if (cell->characterExist() && dimHandle) {
      dimHandle->RegisterDimHandle(cell->isOverride ? cell->dimAllImg.Get() : cell->dimContentImg.Get());
    }
    cell->SwitchDragBtn(false);
  }
  if (dimHandle) dimHandle->Dim();
}

void TD_CharTeamDeployManager::OnEndDragCharacter() {
  for (const auto& cell : deployCell) {
    if (!cell) continue;
    // Judged by the character now on the cell, after any swap. Empty cells count as free and so
    // can still receive a character.
    const bool free = !IsExistedPresetTeammate(cell->characterData());
    cell->SetSwappable(free);
    cell->SwitchDragBtn(free);
    cell->ToggleHightLight(false);
  }
  ReleaseDim();
  RenewTeamDeployGearUI();
  // The drop has changed only the cells so far; this carries the new places into the working team.
  RenewTeamData();
}

void TD_CharTeamDeployManager::RegisterDim(int gearIndex) {
  if (!dimHandle) return;
  for (TD_CharGearCell* cell : GetGearCellList()) {
    // Gear cells of the dragged type stay bright, and those of other types are dimmed until
    // `ReleaseDim`.
    if (cell->gearType != gearIndex && cell->dimImg) dimHandle->RegisterDimHandle(cell->dimImg.Get());
  }
  dimHandle->Dim();
}

void TD_CharTeamDeployManager::ReleaseDim() {
  if (dimHandle) dimHandle->Release();
}

// The result holds plain pointers that own nothing, so it should be used at once and not kept.
// Empty references are filtered out, which lets `RegisterDim` use the entries without a check.
std::vector<TD_CharGearCell*> TD_CharTeamDeployManager::GetGearCellList() const {
  std::vector<TD_CharGearCell*> cells;
  for (const auto& cell : deployCell) {
    if (!cell || !cell->gearGroup) continue;
    for (const auto& gear : cell->gearGroup->gearCellList) {
      if (gear) cells.push_back(gear.Get());
    }
  }
  return cells;
}

void TD_CharTeamDeployManager::DimTopBg(bool enable) {
  if (goDimTopBg) goDimTopBg->SetActive(enable);
}

DEFINE_DESCRIPTION(TD_CharTeamDeployManager)
