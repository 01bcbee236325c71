/*
 * Shows the gear of one team position in its slots and lets the player drag a single gear, or the
 * whole group, onto another position. SetupCharacterGearGroup fills the slots from the deploy
 * manager's current team and gives each slot the group and type index that the drag handlers rely
 * on. A drag leaves a placeholder at home, works under the manager's drag parent and puts things
 * back at the end. An exchange changes the team's data through the manager's SwapGear, after which
 * a coroutine that nobody waits for sends the manager's gearsEquipped to the backend.
 */
#include "screens/team/TD_CharGearGroup.h"

#include <algorithm>
#include <set>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/equipment/gear/GearEquip_View_V2.h"
#include "screens/team/TD_CharTeamDeployCell.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

// The home of a group's drag visual in its template.
constexpr engine::Vector2 kGroupHome{198, 0};

TD_CharTeamDeployManager* Editor() {
  return TD_CharTeamDeployManager::instance.Get();
}

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// The pointer's place in `parent`'s rectangle, as `localPosition` of a child reads it.
std::optional<engine::Vector2> PointerIn(engine::Node* parent, const engine::ui::PointerEvent& event) {
  // Without a parent there is no point, and the drag handlers then leave the carried object where
  // it is.
  if (!parent) return std::nullopt;
  return engine::ui::RectOf(parent)->ScreenToLocal(event.position);
}

void MoveTo(engine::Node* node, engine::Vector2 at) {
  // Only x and y follow the pointer; the depth stays as it was.
  node->localPosition = {at.x, at.y, node->localPosition.z};
}

engine::Vector2 LocalOf(engine::Node* node) {
  return {node->localPosition.x, node->localPosition.y};
}

// A placeholder copy left at home during a drag: it shows where the dragged thing came from and takes no
// input of its own.
engine::Node* PlaceholderOf(engine::Node* source, engine::Node* parent, int siblingIndex) {
  engine::Node* copy = engine::Clone(source, parent, nullptr, source->Name() + "Copy").get();
  copy->SetSiblingIndex(siblingIndex);
  // The clone brings a canvas group along when the source has one, so one is added only where it
  // is missing.
  auto* group = copy->GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = copy->AddComponent<engine::ui::CanvasGroup>();
  group->interactable = false;
  group->blocksPointer = true;
  return copy;
}
}  // namespace

// ---- A slot -------------------------------------------------------------------------------------------------

void TD_CharGearCell::Awake() {
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

engine::Task<void> TD_CharGearCell::SetGearData(std::shared_ptr<Gear> gear) {
  Show(imgSetBorder ? imgSetBorder->GetNode() : nullptr, false);
  gearData = std::move(gear);
  if (!gearData) co_return;
  // The local pointer keeps this gear's record alive during the wait for the icon, even if
  // gearData is set to another gear or to none meanwhile. The Ref tells afterwards whether the
  // slot still exists; its members must not be touched before that test.
  const std::shared_ptr<Gear> shown = gearData;
  engine::Ref<TD_CharGearCell> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    auto icon = co_await assets->GetGearIcon(shown->gearId, shown->gearType);
    if (!self) co_return;
    if (icon && imgGear) imgGear->SetSprite(*icon);
  }
  ApplyRarity(shown->rarity);
}

// R is blue, SR violet, SSR yellow, UR and EX orange, any other tier green. Each image is skipped when the
// slot has none, and the two grounds unless it has both.
void TD_CharGearCell::ApplyRarity(PC::Rarity rarity) {
  // A set of rarity assets given to the slot itself goes before the shared one.
  const RaritySharedAssets& rarities = raritySharedAssets ? *raritySharedAssets : RaritySharedAssets::Shared();
  const auto look = rarities.LookOf(rarity);
  if (imgRarity) {
    imgRarity->sprite = *look.frame;
    imgRarity->SetEnabled(true);
  }
  if (imgDiv) {
    imgDiv->color = look.div;
    imgDiv->SetEnabled(true);
  }
  if (imgItemBg && imgItemBg2) {
    imgItemBg->color = look.bg;
    imgItemBg2->color = look.bg2;
  }
}

void TD_CharGearCell::SetGearBorder(engine::Color color) {
  if (!imgSetBorder) return;
  // A drawn frame takes the colour on its edge, a picture on the whole of it.
  if (auto* frame = dynamic_cast<engine::ui::Panel*>(imgSetBorder.Get())) {
    frame->edge = color;
  } else {
    imgSetBorder->color = color;
  }
  // SetGearData hides the border at its start, so the colour has to be set after the gear, as
  // SetupCharacterGearGroup does.
  imgSetBorder->GetNode()->SetActive(true);
}

void TD_CharGearCell::SetGearCellUI(TD_CharGearGroup* group, int index) {
  gearGroup = group;
  // The slot's index in its group doubles as its gear type: ToggleGearPanel casts it to
  // PC::GearType, and the drag handlers compare it. The order of the group's slots must therefore
  // follow that enum.
  gearType = index;
}

void TD_CharGearCell::Toggle(bool isActive) {
  if (!m_canvasGroup) return;
  m_canvasGroup->interactable = isActive;
  m_canvasGroup->blocksPointer = isActive;
}

void TD_CharGearCell::HightLight(bool toggle) {
  if (m_lockHighlight || !hightlightImg) return;
  hightlightImg->SetEnabled(toggle);
}

void TD_CharGearCell::DimCellContent(bool enable) {
  Show(goDimCell.Get(), enable);
}

void TD_CharGearCell::AnchorToTarget(engine::Node* parent) {
  if (cellContainer && parent) cellContainer->SetParent(parent, true);
}

void TD_CharGearCell::AnchorToOrigin() {
  if (!cellContainer || !cellContainerParent) return;
  cellContainer->SetParent(cellContainerParent.Get(), false);
  const int children = static_cast<int>(cellContainerParent->Children().size());
  // The count is taken with the container already back, so it includes the container. With one
  // other child it is 2 and the container goes to index 1; alone it is 1 and the index passed is
  // -1.
  cellContainer->SetSiblingIndex(children > 1 ? 1 : -1);
  engine::Node* own = GetNode();
  // OnDrag moves the slot's own object, so its place is set back here as well as the container's.
  own->localPosition = {0, 0, 0};
}

// Only the slots of the dragged type, at every position, stay lit above the dim.
void TD_CharGearCell::OnHandlerBeginDrag() {
  auto* editor = Editor();
  if (!editor) return;
  editor->RegisterDim(gearType);
  for (TD_CharGearCell* cell : editor->GetGearCellList()) {
    if (cell->gearType == gearType) cell->AnchorToTarget(editor->dragObjParent.Get());
    // HightLight does nothing while the lock is on. It is opened for this one call, in case it is
    // still held, and closed again so that other calls during the drag cannot change which slots
    // are lit. OnHandlerEndDrag leaves it open.
    cell->m_lockHighlight = false;
    cell->HightLight(cell->gearType == gearType);
    cell->m_lockHighlight = true;
  }
}

void TD_CharGearCell::OnHandlerEndDrag() {
  auto* editor = Editor();
  if (!editor) return;
  editor->ReleaseDim();
  for (TD_CharGearCell* cell : editor->GetGearCellList()) {
    if (cell->gearType == gearType) cell->AnchorToOrigin();
    cell->m_lockHighlight = false;
    cell->HightLight(false);
  }
}

// Runs on the slot that receives the drop; `other` is the dragged one. OnDrop has already checked
// that both have the same type, so one gearType serves for both sides. A type 1 gear dragged from
// position 0 to position 2 calls SwapGear(0, 2, 1).
void TD_CharGearCell::OnHandlerDrop(TD_CharGearCell* other) {
  auto* editor = Editor();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  if (!team || !other || !other->gearGroup || !gearGroup) return;
  const std::string teamId = team->teamId;
  editor->SwapGear(other->gearGroup->pos, gearGroup->pos, gearType);
  (void)PostExchange(teamId);
}

// The id is taken by value because the caller returns without waiting, and its own string is gone
// by then. No member of the slot is used after the wait.
engine::Task<void> TD_CharGearCell::PostExchange(std::string teamId) {
  auto* editor = Editor();
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!editor || !editor->gearsEquipped || !client) co_return;
  // The reply is not needed: the exchange is already on screen, and a failure restarts the game.
  (void)co_await client->EquipTeamGears(teamId, *editor->gearsEquipped);
}

// ---- Dragging one gear --------------------------------------------------------------------------------------

void TD_CharGearCellDragHandle::ToggleGearPanel() {
  ViewServices::Main().Play(UiSound::ClickItem);
  auto* editor = Editor();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  TD_CharGearGroup* group = gearCell ? gearCell->gearGroup.Get() : nullptr;
  if (!gearCell || !group || !team) return;
  const auto type = static_cast<PC::GearType>(gearCell->gearType);
  std::string characterId;
  if (const auto* place = team->GetFormation(group->pos)) characterId = place->characterId;
  // Points at the entry in the team's own list, not at a copy, so it holds only while that entry
  // stays in place. It stays null for an empty slot and for a gear the team's list does not have;
  // the gear view is opened in both cases.
  const Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped* entry = nullptr;
  if (gearCell->gearData) {
    for (const auto& equipped : team->equippedGearList) {
      if (equipped.gearInstanceId != gearCell->gearData->instanceId) continue;
      entry = &equipped;
      break;
    }
  }
  (void)ViewController::ShowStaticView(
      ViewIdentifier::GearEquip_View_V2,
      GearEquip_View_V2::GearEquip_View_V2_Data(characterId, group->pos, *team, entry, type));
}

void TD_CharGearCellDragHandle::OnPointEnter() {
  ViewServices::Main().Play(UiSound::ClickCharacter);
}

void TD_CharGearCellDragHandle::OnBeginDrag(engine::ui::PointerEvent& event) {
  auto* editor = Editor();
  if (!gearCell || !gearCell->gearExist() || !editor) {
    // Clearing both fields refuses the drag: drop targets find nothing dragged, and since
    // dragging_ stays false, OnDrag and OnEndDrag of this handle do nothing.
    event.dragging = false;
    event.dragged = nullptr;
    return;
  }
  dragging_ = true;
  // A copy of the slot stays at home, dimmed and taking no input of its own.
  engine::Node* slot = gearCell->GetNode();
  // The copy has to be made before OnHandlerBeginDrag moves the slots' containers to the drag
  // parent, while the slot's parent and sibling index still describe its home.
  engine::Node* copy = PlaceholderOf(slot, slot->Parent(), slot->SiblingIndex());
  engine::ui::RectOf(copy)->SetAnchoredPosition({0, 0});
  goGearCellCopy = copy;
  // The dim is looked up by name inside the copy, because goDimCell of the dragged slot is the
  // original's own node.
  if (engine::Node* dim = gearCell->goDimCell ? copy->FindDeep(gearCell->goDimCell->Name()) : nullptr)
    dim->SetActive(true);
  editor->DimTopBg(true);
  dragArea = editor->dragObjParent;
  gearCell->OnHandlerBeginDrag();
}

void TD_CharGearCellDragHandle::OnDrag(engine::ui::PointerEvent& event) {
  if (!dragging_ || !gearCell) return;
  // The slot is put right at the pointer, without the grab offset that the group drag keeps.
  if (auto point = PointerIn(dragArea.Get(), event)) MoveTo(gearCell->GetNode(), *point);
}

// Runs on the handle under the pointer. A dragged group has no handle of this class and is
// ignored, as are a gear of another type and a slot without gear.
void TD_CharGearCellDragHandle::OnDrop(engine::ui::PointerEvent& event) {
  if (!event.dragged || !gearCell) return;
  auto* dragged = event.dragged->GetComponent<TD_CharGearCellDragHandle>();
  if (!dragged || !dragged->gearCell) return;
  TD_CharGearCell* other = dragged->gearCell.Get();
  if (other->gearType != gearCell->gearType || !other->gearExist()) return;
  gearCell->OnHandlerDrop(other);
}

void TD_CharGearCellDragHandle::OnEndDrag(engine::ui::PointerEvent&) {
  // A drag that OnBeginDrag refused has nothing to undo.
  if (!dragging_) return;
  dragging_ = false;
  if (goGearCellCopy) goGearCellCopy->DestroyNow();
  goGearCellCopy = nullptr;
  if (gearCell) {
    if (auto* canvas = gearCell->GetNode()->GetComponent<engine::ui::Canvas>()) canvas->DestroyNow();
  }
  if (auto* editor = Editor()) editor->DimTopBg(false);
  if (gearCell) gearCell->OnHandlerEndDrag();
}

// ---- Dragging a whole group ---------------------------------------------------------------------------------

void TD_CharGearGroupDragHandle::GearDragHandleSetup(TD_CharGearGroup* group, bool locked) {
  // Has to run before the first drag, since OnBeginDrag refuses without oriParent and dragArea. If
  // there is no manager yet, a dragArea set earlier is kept. A locked handle is hidden, and
  // EnableDrageHandle cannot show it again.
  geargroup = group;
  oriParent = group ? group->GetNode() : nullptr;
  if (auto* editor = Editor(); editor && editor->dragObjParent) dragArea = editor->dragObjParent;
  isLocked = locked;
  if (!img) img = GetNode()->GetComponent<engine::ui::Image>();
  if (isLocked) GetNode()->SetActive(false);
}

void TD_CharGearGroupDragHandle::EnableDrageHandle(bool enable) {
  GetNode()->SetActive(enable && !isLocked);
}

void TD_CharGearGroupDragHandle::OnBeginDrag(engine::ui::PointerEvent& event) {
  auto* editor = Editor();
  if (!dragObj || !oriParent || !dragArea || !editor) {
    event.dragging = false;
    event.dragged = nullptr;
    return;
  }
  dragging_ = true;
  // The copy takes index 0 in the group, the same place the real object returns to in OnEndDrag.
  goSwapGroupCopy = PlaceholderOf(dragObj.Get(), oriParent.Get(), 0);
  engine::ui::RectOf(goSwapGroupCopy.Get())->SetAnchoredPosition(kGroupHome);
  editor->DimTopBg(true);
  dragObj->SetParent(dragArea.Get(), true);
  // The carried group lets the pointer through, so the groups below hear it enter.
  if (img) img->raycastTarget = false;
  auto* carried = dragObj->GetComponent<engine::ui::CanvasGroup>();
  if (!carried) carried = dragObj->AddComponent<engine::ui::CanvasGroup>();
  carried->blocksPointer = false;
  // Measured after the move to dragArea, so that the object's place and the pointer are in the
  // same coordinates. With the object at (300, 120) and the pointer at (280, 100) the offset is
  // (20, 20); a pointer at (400, 150) then puts the object at (420, 170), and it does not jump
  // when grabbed.
  if (auto point = PointerIn(dragArea.Get(), event)) offset = LocalOf(dragObj.Get()) - *point;
}

void TD_CharGearGroupDragHandle::OnDrag(engine::ui::PointerEvent& event) {
  if (!dragging_ || !dragObj) return;
  if (auto point = PointerIn(dragArea.Get(), event)) MoveTo(dragObj.Get(), *point + offset);
}

void TD_CharGearGroupDragHandle::OnEndDrag(engine::ui::PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  if (goSwapGroupCopy) goSwapGroupCopy->DestroyNow();
  goSwapGroupCopy = nullptr;
  auto* editor = Editor();
  if (editor) editor->DimTopBg(false);
  if (dragObj && oriParent) {
    // The object goes home whether or not an exchange follows. What changes hands is the gear in
    // the team's data, not the object on screen.
    dragObj->SetParent(oriParent.Get(), false);
    dragObj->SetSiblingIndex(0);
    engine::ui::RectOf(dragObj.Get())->SetAnchoredPosition(kGroupHome);
    if (auto* carried = dragObj->GetComponent<engine::ui::CanvasGroup>()) carried->blocksPointer = true;
  }
  // Set by the OnPointerEnter of the group under the pointer and cleared by its OnPointerExit;
  // none means the release was not over another group.
  TD_CharGearGroup* target = swapGearGp.Get();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  if (!target || !geargroup || !team) {
    swapGearGp = nullptr;
    // Both ways out must turn this on again. OnBeginDrag turned it off, and the image would
    // otherwise no longer catch the pointer for the next drag.
    if (img) img->raycastTarget = true;
    return;
  }
  const std::string teamId = team->teamId;
  Show(target->hightLight.Get(), false);
  // One exchange for each gear type from 0 to 3, followed by a single request that carries them
  // all.
  for (int type = 0; type < 4; ++type) editor->SwapGear(geargroup->pos, target->pos, type);
  swapGearGp = nullptr;
  if (img) img->raycastTarget = true;
  (void)PostExchange(teamId);
}

engine::Task<void> TD_CharGearGroupDragHandle::PostExchange(std::string teamId) {
  auto* editor = Editor();
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!editor || !editor->gearsEquipped || !client) co_return;
  (void)co_await client->EquipTeamGears(teamId, *editor->gearsEquipped);
}

// ---- The group ----------------------------------------------------------------------------------------------

void TD_CharGearGroup::Awake() {
  CharGearGroupSetPropoerty();
}

// The parts are found once, hidden ones included: the group may still be hidden when the editor fills it.
void TD_CharGearGroup::CharGearGroupSetPropoerty() {
  // Called from Awake and again on each set-up; a part that is already set is not searched for
  // again.
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  if (!m_animator) m_animator = GetNode()->GetComponent<engine::Animator>();
  if (gearCellList.empty()) {
    // The order in which the slots are found becomes their index and so their gear type.
    // Reordering them in the template changes which gear each one shows.
    for (TD_CharGearCell* cell : GetNode()->GetComponentsInChildren<TD_CharGearCell>(true))
      gearCellList.emplace_back(cell);
  }
  if (!gearDragHandle) {
    if (engine::Node* handle = GetNode()->Find("GearLayout/DragIcon"))
      gearDragHandle = handle->GetComponent<TD_CharGearGroupDragHandle>();
  }
  if (!hightLight) hightLight = GetNode()->Find("GearGroupHighlight");
}

void TD_CharGearGroup::Activate() {
  if (active_) return;
  active_ = true;
  if (m_animator) m_animator->SetBool("isActive", true);
  if (m_canvasGroup) {
    m_canvasGroup->interactable = true;
    m_canvasGroup->blocksPointer = true;
  }
  // Each slot has a canvas group of its own, so input is switched on the slots as well as on the
  // group.
  for (auto& cell : gearCellList) {
    if (cell) cell->Toggle(true);
  }
}

void TD_CharGearGroup::Deactivate() {
  if (!active_) return;
  active_ = false;
  if (m_animator) m_animator->SetBool("isActive", false);
  if (m_canvasGroup) {
    m_canvasGroup->interactable = false;
    m_canvasGroup->blocksPointer = false;
  }
  for (auto& cell : gearCellList) {
    if (cell) cell->Toggle(false);
  }
}

// Gives each equipped type the colour of its set, so that pieces with the same gearId match. The
// colour goes by the rank of the gearId among the different ids in text order, not by slot. With
// ids "b", "a", "b" on types 0, 1 and 2 the ranks are a = 0 and b = 1: type 1 gets cFirstSet,
// types 0 and 2 get cSecondSet.
std::map<TD_CharGearGroup::GearType, engine::Color> TD_CharGearGroup::GetGearSetColorList(
    const std::vector<GearEquipped>& equippedGears) const {
  const auto& owned = GameState::CurrentPlayer().Gears();
  std::set<std::string> ids;  // ascending as text
  for (const GearEquipped& entry : equippedGears) {
    if (auto found = owned.find(entry.gearInstanceId); found != owned.end()) ids.insert(found->second->gearId);
  }
  const engine::Color ranks[] = {cFirstSet, cSecondSet, cThirdSet, cFourthSet};
  std::map<GearType, engine::Color> colours;
  for (const GearEquipped& entry : equippedGears) {
    auto found = owned.find(entry.gearInstanceId);
    // The same gears were left out when ids was filled, so the search in the next step finds its
    // id each time.
    if (found == owned.end()) continue;
    const auto rank = static_cast<size_t>(std::distance(ids.begin(), ids.find(found->second->gearId)));
    // There are four colours; a fifth id and those after it get no entry, and their slots show no
    // border.
    if (rank < std::size(ranks)) colours[entry.gearType] = ranks[rank];
  }
  return colours;
}

void TD_CharGearGroup::SetupCharacterGearGroup(int teamPos) {
  // The group's Awake may not have run yet, so the parts are looked up here before they are used.
  CharGearGroupSetPropoerty();
  auto* editor = Editor();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  std::vector<GearEquipped> entries;
  if (team) {
    for (const auto& entry : team->equippedGearList) {
      if (entry.pos == teamPos) entries.push_back(entry);
    }
  }
  for (size_t type = 0; type < gearCellList.size(); ++type) {
    // Slots that stay empty get their group and type too, since a tap on one opens the gear view
    // for that position and type.
    if (gearCellList[type]) gearCellList[type]->SetGearCellUI(this, static_cast<int>(type));
  }
  pos = teamPos;
  if (gearDragHandle) gearDragHandle->GearDragHandleSetup(this, false);
  const auto colours = GetGearSetColorList(entries);
  const auto& owned = GameState::CurrentPlayer().Gears();
  // Marks the slots that really received a gear. The last loop clears the others, whether they had
  // no entry or one that was skipped.
  std::vector<bool> filled(gearCellList.size(), false);
  auto showEmpty = [this](size_t type, bool empty) {
    if (type < goEmptys.size()) Show(goEmptys[type].Get(), empty);
  };
  for (const GearEquipped& entry : entries) {
    const auto type = static_cast<size_t>(entry.gearType);
    // As size_t a negative type becomes a huge number, so this one test turns away values on both
    // sides of the range.
    if (type >= gearCellList.size() || !gearCellList[type]) continue;
    // An entry whose gear is gone counts as empty.
    auto found = owned.find(entry.gearInstanceId);
    if (found == owned.end()) continue;
    TD_CharGearCell* cell = gearCellList[type].Get();
    // The icon may arrive later; the rest of the set-up does not wait for it.
    static_cast<void>(cell->SetGearData(found->second));
    if (auto colour = colours.find(entry.gearType); colour != colours.end()) cell->SetGearBorder(colour->second);
    cell->GetNode()->SetActive(true);
    showEmpty(type, false);
    filled[type] = true;
  }
  // An empty slot forgets its last gear: empty slots take taps and drops and are told apart by having none.
  for (size_t type = 0; type < gearCellList.size(); ++type) {
    if (filled[type] || !gearCellList[type]) continue;
    // Setting no gear also hides the border the last one left.
    static_cast<void>(gearCellList[type]->SetGearData(nullptr));
    gearCellList[type]->GetNode()->SetActive(false);
    showEmpty(type, true);
  }
}

void TD_CharGearGroup::EnableDrageHandle(bool enable) {
  if (gearDragHandle) gearDragHandle->EnableDrageHandle(enable);
}

// Only a carried group counts here; a single gear has a different handle and is ignored. A group
// does not become the target of its own drag either. The handle is told its target, and this group
// remembers the handle so that OnPointerExit can withdraw it.
void TD_CharGearGroup::OnPointerEnter(engine::ui::PointerEvent& event) {
  if (!event.dragging || !event.dragged) return;
  auto* handle = event.dragged->GetComponent<TD_CharGearGroupDragHandle>();
  if (!handle || handle->geargroup.Get() == this) return;
  handle->swapGearGp = this;
  draggingHandle = handle;
  Show(hightLight.Get(), true);
}

void TD_CharGearGroup::OnPointerExit(engine::ui::PointerEvent&) {
  // Without a remembered handle this group was not marked as a target, and there is nothing to
  // withdraw. After a withdrawal, a release outside the groups only sends the carried object home.
  if (!draggingHandle) return;
  draggingHandle->swapGearGp = nullptr;
  Show(hightLight.Get(), false);
  draggingHandle = nullptr;
}

DEFINE_DESCRIPTION(TD_CharGearCell)
DEFINE_DESCRIPTION(TD_CharGearCellDragHandle)
DEFINE_DESCRIPTION(TD_CharGearGroupDragHandle)
DEFINE_DESCRIPTION(TD_CharGearGroup)
