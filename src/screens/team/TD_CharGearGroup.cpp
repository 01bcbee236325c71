#include "screens/team/TD_CharGearGroup.h"

#include <algorithm>
#include <set>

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
#include "screens/ScreenArt.h"
#include "screens/equipment/gear/GearEquip_View_V2.h"
#include "screens/team/TD_CharTeamDeployCell.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

TD_CharTeamDeployManager* Editor() {
  return TD_CharTeamDeployManager::instance.Get();
}

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// The pointer's place in `parent`'s rectangle, as `localPosition` of a child reads it.
std::optional<engine::Vector2> PointerIn(engine::Node* parent, const engine::ui::PointerEvent& event) {
  if (!parent) return std::nullopt;
  return engine::ui::RectOf(parent)->ScreenToLocal(event.position);
}

void MoveTo(engine::Node* node, engine::Vector2 at) {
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
  if (!cellContainerParent) cellContainerParent = GetNode();
  if (btnGear) btnGear->clicked.Add(this, [this] { OpenGearEquip(); });
}

void TD_CharGearCell::SetGearData(std::shared_ptr<Gear> gear) {
  Show(imgSetBorder ? imgSetBorder->GetNode() : nullptr, false);
  gearData = std::move(gear);
  Show(goEmpty.Get(), !gearData);
  if (imgGear) {
    imgGear->GetNode()->SetActive(gearData != nullptr);
    if (gearData) imgGear->sprite = ScreenArt::IconByItemType(gearData->gearId, PC::ItemType::Gear);
  }
  if (txtLevel) {
    txtLevel->GetNode()->SetActive(gearData != nullptr);
    if (gearData) txtLevel->SetText("LV." + std::to_string(gearData->lv));
  }
  ApplyRarity();
}

// R is blue, SR violet, SSR yellow, UR and EX orange, any other tier green. Each image is skipped when the
// slot has none, and the two grounds unless it has both; an empty slot shows none of them.
void TD_CharGearCell::ApplyRarity() {
  const bool shown = gearData != nullptr;
  for (engine::ui::Graphic* graphic :
       {imgItemBg.Get(), imgItemBg2.Get(), static_cast<engine::ui::Graphic*>(imgRarity.Get()), imgDiv.Get()}) {
    if (graphic && !shown) graphic->SetEnabled(false);
  }
  if (!shown) return;
  const auto look = RaritySharedAssets::Shared().LookOf(gearData->rarity);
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
    imgItemBg->SetEnabled(true);
    imgItemBg2->SetEnabled(true);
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
  imgSetBorder->GetNode()->SetActive(true);
}

void TD_CharGearCell::SetGearCellUI(TD_CharGearGroup* group, int index) {
  gearGroup = group;
  gearType = index;
}

void TD_CharGearCell::Toggle(bool isActive) {
  if (!m_canvasGroup) return;
  m_canvasGroup->interactable = isActive;
  m_canvasGroup->blocksPointer = isActive;
}

void TD_CharGearCell::HightLight(bool toggle) {
  if (isLockHighlight || !hightlightImg) return;
  hightlightImg->GetNode()->SetActive(toggle);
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
  cellContainer->SetSiblingIndex(children > 1 ? 1 : -1);
  engine::ui::RectOf(cellContainer.Get())->SetAnchoredPosition({0, 0});
}

void TD_CharGearCell::OpenGearEquip() {
  TD_CharGearGroup* group = gearGroup ? gearGroup.Get() : GetNode()->GetComponentInParent<TD_CharGearGroup>();
  auto* editor = Editor();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  if (!group || !team) return;
  const auto type = static_cast<PC::GearType>(gearType);
  std::string characterId;
  if (const auto* place = team->GetFormation(group->pos)) characterId = place->characterId;
  const Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped* entry = nullptr;
  if (gearData) {
    for (const auto& equipped : team->equippedGearList) {
      if (equipped.gearInstanceId == gearData->instanceId) entry = &equipped;
    }
  }
  ViewServices::Main().Play(UiSound::ClickItem);
  (void)ViewController::ShowStaticView(
      ViewIdentifier::GearEquip_View_V2,
      GearEquip_View_V2::GearEquip_View_V2_Data(characterId, group->pos, *team, entry, type));
}

// Only the slots of the dragged type, at every position, stay lit above the dim.
void TD_CharGearCell::OnHandlerBeginDrag() {
  auto* editor = Editor();
  if (!editor) return;
  editor->RegisterDim(gearType);
  for (TD_CharGearCell* cell : editor->GetGearCellList()) {
    if (cell->gearType == gearType) cell->AnchorToTarget(editor->dragObjParent.Get());
    cell->isLockHighlight = false;
    cell->HightLight(cell->gearType == gearType);
    cell->isLockHighlight = true;
  }
}

void TD_CharGearCell::OnHandlerEndDrag() {
  auto* editor = Editor();
  if (!editor) return;
  editor->ReleaseDim();
  for (TD_CharGearCell* cell : editor->GetGearCellList()) {
    if (cell->gearType == gearType) cell->AnchorToOrigin();
    cell->isLockHighlight = false;
    cell->HightLight(false);
  }
}

void TD_CharGearCell::OnHandlerDrop(TD_CharGearCell* other) {
  auto* editor = Editor();
  if (!editor || !other || !other->gearGroup || !gearGroup) return;
  editor->SwapGear(other->gearGroup->pos, gearGroup->pos, gearType);
  (void)PostExchange();
}

engine::Task<void> TD_CharGearCell::PostExchange() {
  auto* editor = Editor();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!team || !client) co_return;
  // The reply is not needed: the exchange is already on screen, and a failure restarts the game.
  (void)co_await client->EquipTeamGears(team->teamId, team->equippedGearList);
}

// ---- Dragging one gear --------------------------------------------------------------------------------------

void TD_CharGearCellDragHandle::OnPointerEnter(engine::ui::PointerEvent&) {
  ViewServices::Main().Play(UiSound::ClickCharacter);
}

void TD_CharGearCellDragHandle::OnBeginDrag(engine::ui::PointerEvent& event) {
  if (!gearCell) gearCell = GetNode()->GetComponent<TD_CharGearCell>();
  auto* editor = Editor();
  if (!gearCell || !gearCell->gearExist() || !gearCell->cellContainer || !editor || !editor->dragObjParent) {
    event.dragging = false;
    event.dragged = nullptr;
    return;
  }
  dragging_ = true;
  engine::Node* container = gearCell->cellContainer.Get();
  engine::Node* copy = PlaceholderOf(container, gearCell->cellContainerParent.Get(), 0);
  goGearCellCopy = copy;
  if (engine::Node* dim = gearCell->goDimCell ? copy->Find(gearCell->goDimCell->Name()) : nullptr) dim->SetActive(true);
  editor->DimTopBg(true);
  dragArea = editor->dragObjParent;
  gearCell->OnHandlerBeginDrag();
  if (auto point = PointerIn(dragArea.Get(), event)) offset_ = LocalOf(container) - *point;
}

void TD_CharGearCellDragHandle::OnDrag(engine::ui::PointerEvent& event) {
  if (!dragging_ || !gearCell || !gearCell->cellContainer) return;
  if (auto point = PointerIn(dragArea.Get(), event)) MoveTo(gearCell->cellContainer.Get(), *point + offset_);
}

void TD_CharGearCellDragHandle::OnDrop(engine::ui::PointerEvent& event) {
  if (!gearCell) gearCell = GetNode()->GetComponent<TD_CharGearCell>();
  if (!event.dragging || !event.dragged || !gearCell) return;
  auto* dragged = event.dragged->GetComponent<TD_CharGearCellDragHandle>();
  if (!dragged || !dragged->gearCell || dragged == this) return;
  TD_CharGearCell* other = dragged->gearCell.Get();
  if (other->gearType != gearCell->gearType || !other->gearExist()) return;
  gearCell->OnHandlerDrop(other);
}

void TD_CharGearCellDragHandle::OnEndDrag(engine::ui::PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  if (goGearCellCopy) goGearCellCopy->DestroyNow();
  goGearCellCopy = nullptr;
  if (auto* editor = Editor()) editor->DimTopBg(false);
  if (gearCell) gearCell->OnHandlerEndDrag();
}

// ---- Dragging a whole group ---------------------------------------------------------------------------------

void TD_CharGearGroupDragHandle::GearDragHandleSetup(TD_CharGearGroup* group, bool locked) {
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
  home_ = engine::ui::RectOf(dragObj.Get())->AnchoredPosition();
  goSwapGroupCopy = PlaceholderOf(dragObj.Get(), oriParent.Get(), 0);
  engine::ui::RectOf(goSwapGroupCopy.Get())->SetAnchoredPosition(home_);
  editor->DimTopBg(true);
  dragObj->SetParent(dragArea.Get(), true);
  // The carried group lets the pointer through, so the groups below hear it enter.
  if (img) img->raycastTarget = false;
  auto* carried = dragObj->GetComponent<engine::ui::CanvasGroup>();
  if (!carried) carried = dragObj->AddComponent<engine::ui::CanvasGroup>();
  carried->blocksPointer = false;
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
    dragObj->SetParent(oriParent.Get(), false);
    dragObj->SetSiblingIndex(0);
    engine::ui::RectOf(dragObj.Get())->SetAnchoredPosition(home_);
    if (auto* carried = dragObj->GetComponent<engine::ui::CanvasGroup>()) carried->blocksPointer = true;
  }
  TD_CharGearGroup* target = swapGearGp.Get();
  swapGearGp = nullptr;
  if (img) img->raycastTarget = true;
  if (!target || !geargroup || !editor) return;
  auto team = editor->GetCurTeam();
  if (!team) return;
  Show(target->hightLight.Get(), false);
  target->draggingHandle = nullptr;
  for (int type = 0; type < 4; ++type) editor->SwapGear(geargroup->pos, target->pos, type);
  (void)PostExchange(team->teamId);
}

engine::Task<void> TD_CharGearGroupDragHandle::PostExchange(std::string teamId) {
  auto* editor = Editor();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!team || !client) co_return;
  (void)co_await client->EquipTeamGears(teamId, team->equippedGearList);
}

// ---- The group ----------------------------------------------------------------------------------------------

void TD_CharGearGroup::Awake() {
  CharGearGroupSetPropoerty();
}

// The slots are found on first use: the group may still be hidden when the editor fills it.
void TD_CharGearGroup::CharGearGroupSetPropoerty() {
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  if (!m_animator) m_animator = GetNode()->GetComponent<engine::Animator>();
  if (gearCellList.empty() && gearCellHolder) {
    for (const auto& child : gearCellHolder->Children()) {
      if (auto* cell = child->GetComponent<TD_CharGearCell>()) gearCellList.emplace_back(cell);
    }
  }
}

void TD_CharGearGroup::Activate() {
  if (active_) return;
  active_ = true;
  if (m_animator) m_animator->SetBool("isActive", true);
  if (m_canvasGroup) {
    m_canvasGroup->interactable = true;
    m_canvasGroup->blocksPointer = true;
  }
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

std::map<TD_CharGearGroup::GearType, engine::Color> TD_CharGearGroup::GetGearSetColorList(
    const std::vector<GearEquipped>& equippedGears) const {
  const auto& owned = GameState::CurrentPlayer().gears;
  std::set<std::string> ids;  // ascending as text
  for (const GearEquipped& entry : equippedGears) {
    if (auto found = owned.find(entry.gearInstanceId); found != owned.end()) ids.insert(found->second->gearId);
  }
  const engine::Color ranks[] = {cFirstSet, cSecondSet, cThirdSet, cFourthSet};
  std::map<GearType, engine::Color> colours;
  for (const GearEquipped& entry : equippedGears) {
    auto found = owned.find(entry.gearInstanceId);
    if (found == owned.end()) continue;
    const auto rank = static_cast<size_t>(std::distance(ids.begin(), ids.find(found->second->gearId)));
    if (rank < std::size(ranks)) colours[entry.gearType] = ranks[rank];
  }
  return colours;
}

void TD_CharGearGroup::SetupCharacterGearGroup(int teamPos) {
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
    if (gearCellList[type]) gearCellList[type]->SetGearCellUI(this, static_cast<int>(type));
  }
  pos = teamPos;
  if (gearDragHandle) gearDragHandle->GearDragHandleSetup(this, false);
  const auto colours = GetGearSetColorList(entries);
  const auto& owned = GameState::CurrentPlayer().gears;
  std::vector<bool> filled(gearCellList.size(), false);
  for (const GearEquipped& entry : entries) {
    const auto type = static_cast<size_t>(entry.gearType);
    if (type >= gearCellList.size() || !gearCellList[type]) continue;
    // An entry whose gear is gone counts as empty.
    auto found = owned.find(entry.gearInstanceId);
    if (found == owned.end()) continue;
    TD_CharGearCell* cell = gearCellList[type].Get();
    cell->SetGearData(found->second);
    if (auto colour = colours.find(entry.gearType); colour != colours.end()) cell->SetGearBorder(colour->second);
    filled[type] = true;
  }
  // An empty slot forgets its last gear: empty slots take taps and drops and are told apart by having none.
  for (size_t type = 0; type < gearCellList.size(); ++type) {
    if (!filled[type] && gearCellList[type]) gearCellList[type]->SetGearData(nullptr);
  }
}

void TD_CharGearGroup::EnableDrageHandle(bool enable) {
  if (gearDragHandle) gearDragHandle->EnableDrageHandle(enable);
}

void TD_CharGearGroup::OnPointerEnter(engine::ui::PointerEvent& event) {
  if (!event.dragging || !event.dragged) return;
  auto* handle = event.dragged->GetComponent<TD_CharGearGroupDragHandle>();
  if (!handle || handle->geargroup.Get() == this) return;
  handle->swapGearGp = this;
  draggingHandle = handle;
  Show(hightLight.Get(), true);
}

void TD_CharGearGroup::OnPointerExit(engine::ui::PointerEvent&) {
  if (!draggingHandle) return;
  draggingHandle->swapGearGp = nullptr;
  Show(hightLight.Get(), false);
  draggingHandle = nullptr;
}

DEFINE_DESCRIPTION(TD_CharGearCell)
DEFINE_DESCRIPTION(TD_CharGearCellDragHandle)
DEFINE_DESCRIPTION(TD_CharGearGroupDragHandle)
DEFINE_DESCRIPTION(TD_CharGearGroup)
