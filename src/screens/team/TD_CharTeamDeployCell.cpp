/*
 * Runs the formation cells of the team screen: filling a cell from a character, switching its
 * content by tab, and moving characters between cells by drag. The tab bar writes the chosen type
 * to the shared editor and then calls the cells, which pass it to their content and gear group.
 * The cell owns the character pointer, and its content and drag handle reach that pointer through
 * the cell. A drag moves only the content's node; a drop exchanges the data of two cells, and the
 * node then goes back to its own cell. A cell's character must be stored before its visibility is
 * refreshed, because the empty look and the card are chosen from it.
 */
#include "screens/team/TD_CharTeamDeployCell.h"

#include <cstdio>

#include "app/assets/AssetManager.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/skills/QvAffiliationSkill.h"
#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "core/scene_helpers/ExSceneObject.h"
#include "core/scene_helpers/ExtensionDebug.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/ScreenArt.h"
#include "screens/team/TD_CharComponents.h"
#include "screens/team/TD_CharGearGroup.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "screens/team/widgets/AffinityUI.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/panels/Panels.h"
#include "views/widgets/QvButton.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Type = TeamDeployCellContentType;

namespace {
// Null while no editor instance exists, so callers test the result before using it.
TD_CharTeamDeployManager* Editor() {
  return TD_CharTeamDeployManager::instance.Get();
}
// Without an editor the cells behave as under the line-up tab, which lets a cell be enabled before
// the editor is there.
Type CurrentType() {
  return Editor() ? Editor()->curContentType : Type::LineUp;
}
void Show(engine::Node* node, bool visible) {
  if (node) node->SetActive(visible);
}
}  // namespace

// ---- Dims ----------------------------------------------------------------------------------------------------

void TD_Dim::SetDim(bool val) {
  // The image is looked up on the first call when the template gave none. Only the image is
  // switched, so the node and its other components stay active.
  if (!_dimgImg) _dimgImg = GetNode()->GetComponent<engine::ui::Image>();
  if (_dimgImg) _dimgImg->SetEnabled(val);
}

// A registration lasts for one dim: Release empties the list, so overlays outside the fixed list
// must be registered again before the next Dim.
void TD_DimHandle::RegisterDimHandle(TD_Dim* dim) {
  if (dim) dimList.emplace_back(dim);
}

void TD_DimHandle::Dim() {
  // The fixed overlays join the registered ones here, so that Release can undo both from one list.
  // With 2 registered and 3 fixed, 5 are dimmed. A second Dim before Release adds the fixed ones
  // again, which only sets the same state twice.
  dimList.insert(dimList.end(), fixed_DimList.begin(), fixed_DimList.end());
  for (auto& dim : dimList) {
    if (dim) dim->SetDim(true);
  }
}

void TD_DimHandle::Release() {
  for (auto& dim : dimList) {
    if (dim) dim->SetDim(false);
  }
  // Clearing drops the fixed entries too; the next Dim copies them in again from fixed_DimList,
  // which is never changed here.
  dimList.clear();
}

// ---- The drag handle ---------------------------------------------------------------------------------------

void TD_DragCharDeployButton::Start() {
  deployManager = Editor();
  // With no editor the drag parent is empty, and a drag then leaves the card under its present
  // parent.
  m_dragParent = deployManager ? deployManager->dragObjParent : engine::Ref<engine::Node>();
}

void TD_DragCharDeployButton::TeamDeployDragBtnSetup(TD_CharDeployContent* content) {
  m_content = content;
  if (content) RenewDragButtonActive(true);
}

void TD_DragCharDeployButton::RenewDragButtonActive(bool active) {
  // The content's lock wins over the request: a locked position keeps its handle inactive even
  // when the tab asks for it.
  GetNode()->SetActive(active && !(m_content && m_content->isLocked));
}

void TD_DragCharDeployButton::Toggle(bool activate) {
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  // Only the opacity changes here. Whether the handle's node is active is decided by
  // RenewDragButtonActive, and whether it catches the pointer by SwitchRaycastTarget.
  if (m_canvasGroup) m_canvasGroup->alpha = activate ? 1.0f : 0.0f;
}

engine::ui::Image* TD_DragCharDeployButton::img() {
  if (!_img) _img = GetNode()->GetComponentInChildren<engine::ui::Image>(true);
  return _img.Get();
}

void TD_DragCharDeployButton::SwitchRaycastTarget(bool val) {
  if (engine::ui::Image* image = img()) image->raycastTarget = val;
}

void TD_DragCharDeployButton::ResetPosition(bool useTween) {
  if (!m_content) return;
  auto* rect = engine::ui::RectOf(m_content->GetNode());
  if (!useTween) {
    rect->SetAnchoredPosition({0, 0});
    return;
  }
  // An earlier slide of the same card is completed first, so that two tweens don't write its
  // position at once.
  engine::Tweens::Complete(rect);
  // The callback runs on later frames, so it holds a Ref and tests it rather than keeping the raw
  // pointer of a card that may be gone.
  engine::Ref<engine::ui::RectTransform> moving(rect);
  engine::Tweens::To(rect, rect->AnchoredPosition(), engine::Vector2{0, 0}, 0.2f, [moving](engine::Vector2 at) {
    if (moving) moving->SetAnchoredPosition(at);
  });
}

TD_CharTeamDeployCell* TD_DragCharDeployButton::cellContainer() const {
  return m_content ? m_content->deployCell() : nullptr;
}

engine::Node* TD_DragCharDeployButton::m_contentTransform() const {
  return m_content ? m_content->GetNode() : nullptr;
}

void TD_DragCharDeployButton::OnBeginDrag(engine::ui::PointerEvent& event) {
  TD_CharTeamDeployCell* cell = cellContainer();
  // A refused drag is cancelled in the event itself. OnDrop tests both of these fields, and
  // dragging_ stays false, so the later drag callbacks of this handle do nothing either.
  if (!m_content || !cell || !enableInput) {
    event.dragging = false;
    event.dragged = nullptr;
    return;
  }
  dragging_ = true;
  // The card is about to leave the cell, so the empty look is shown in its place for the length of
  // the drag.
  if (cell->emptyCharacterGroup) {
    cell->emptyCharacterGroup->GetNode()->SetActive(true);
    cell->emptyCharacterGroup->Activate();
  }
  engine::Node* content = m_content->GetNode();
  if (m_dragParent) content->SetParent(m_dragParent.Get(), true);
  // The carried card lets the pointer through to the cell below it.
  if (m_content->m_canvasGroup) m_content->m_canvasGroup->blocksPointer = false;
  if (TD_CharTeamDeployManager* editor = deployManager.Get()) editor->OnDragCharacter();
  // Measured after the change of parent, since both points must be in the space OnDrag will use. A
  // card at (100, 50) gripped at (90, 45) gives the offset (10, 5); with the pointer at (200, 80)
  // the card then stands at (210, 85), so it doesn't jump to the pointer.
  if (auto point = engine::ui::RectOf(content->Parent())->ScreenToLocal(event.position)) {
    _offset = engine::Vector2{content->localPosition.x, content->localPosition.y} - *point;
  }
}

void TD_DragCharDeployButton::OnDrag(engine::ui::PointerEvent& event) {
  if (!dragging_ || !m_content) return;
  if (!enableInput) {
    event.dragging = false;
    event.dragged = nullptr;
    return;
  }
  engine::Node* content = m_content->GetNode();
  if (auto point = engine::ui::RectOf(content->Parent())->ScreenToLocal(event.position)) {
    const engine::Vector2 at = *point + _offset;
    // The depth is kept; only x and y follow the pointer.
    content->localPosition = {at.x, at.y, content->localPosition.z};
  }
}

void TD_DragCharDeployButton::OnEndDrag(engine::ui::PointerEvent&) {
  if (!dragging_) return;
  dragging_ = false;
  TD_CharTeamDeployCell* cell = cellContainer();
  if (!m_content || !cell) return;
  // Read from the cell's present character, so an exchange already made by OnDrop counts: a cell
  // that gave its character to an empty one keeps the empty look.
  if (cell->emptyCharacterGroup) cell->emptyCharacterGroup->GetNode()->SetActive(!cell->characterExist());
  engine::Node* content = m_content->GetNode();
  // The content returns to its own cell whatever the drop did, because Swap exchanges characters
  // and not nodes. The cell's node serves as parent when no anchor is set.
  engine::Node* anchor = cell->m_contentAnchor ? cell->m_contentAnchor.Get() : cell->GetNode();
  ExSceneObject::SetParentWithSibling(*content, anchor, 1);
  engine::ui::RectOf(content)->SetAnchoredPosition({0, 0});
  // Undoes the setting from OnBeginDrag; without it the card would go on letting the pointer
  // through after the drag.
  if (m_content->m_canvasGroup) m_content->m_canvasGroup->blocksPointer = true;
  if (TD_CharTeamDeployManager* editor = deployManager.Get()) editor->OnEndDragCharacter();
}

// ---- The cell ------------------------------------------------------------------------------------------------

void TD_CharTeamDeployCell::Awake() {
  if (!m_animator) m_animator = GetNode()->GetComponent<engine::Animator>();
}

void TD_CharTeamDeployCell::OnEnable() {
  // A cell enabled after a tab change missed that change, so it takes the editor's present type
  // here.
  ChangeDeployContent(CurrentType());
}

void TD_CharTeamDeployCell::InitDeployUICell(int pos, bool override_, bool preset) {
  CharTeamDeployUISetup(nullptr, pos, override_, preset);
}

void TD_CharTeamDeployCell::CharTeamDeployUISetup(std::shared_ptr<Data::CharacterData> model, int pos, bool override_,
                                                  bool preset) {
  // A position of -1 means keep the present one.
  if (pos != -1) teamPos = pos;
  // Stored ahead of ChangeDeployContent, which chooses between card and empty look by this pointer
  // and hands it on to the content.
  m_characterData = model;
  isPreset = preset;
  isOverride = override_;
  if (_image) _image->raycastTarget = !isOverride;
  ChangeDeployContent(CurrentType());
  UpdateData(std::move(model));
}

void TD_CharTeamDeployCell::UpdateData(std::shared_ptr<Data::CharacterData> model) {
  m_characterData = model;
  // For no character the pointer is cleared but the old pictures stay in place. Hiding them is the
  // work of ToggleCharacter, so a caller that may pass null has to run it as well, as Swap does.
  if (!model) return;
  const CharacterSharedAssets& shared =
      characterSharedAssets ? *characterSharedAssets : CharacterSharedAssets::Shared();
  // A character without break colours leaves the bar as it was.
  if (const auto& colours = model->StaticTenacityColor(); !colours.empty()) {
    if (tenacityV2Control) tenacityV2Control->CharacterTenacityUISetup(colours, shared);
    if (tenacityV2GroupController) tenacityV2GroupController->InitController(model->staticData);
  }
  const PC::Rarity rarity = model->rarity();
  if (imgRarity) imgRarity->sprite = shared.GetCharacterRaritySprite(rarity, true, true);
  if (imgDiv) imgDiv->color = GetDivColor(rarity);
  SetSlotSprite(rarity);
  if (charDeployContent) {
    // The card's pictures load on their own; the cell does not wait for them.
    static_cast<void>(charDeployContent->UpdateCharacterData(model));
    charDeployContent->SwitchHighlight(false);
  }
}

engine::Color TD_CharTeamDeployCell::GetDivColor(PC::Rarity rarity) const {
  switch (rarity) {
    case PC::Rarity::R:
      return cDivR;
    case PC::Rarity::SR:
      return cDivSR;
    case PC::Rarity::SSR:
      return cDivSSR;
    // UR and any value outside the cases above share this colour, unlike the slot picture, which
    // has a separate default.
    default:
      return cDivUR;
  }
}

void TD_CharTeamDeployCell::SetSlotSprite(PC::Rarity rarity) {
  if (!imgSlotDesigbColor) return;
  switch (rarity) {
    case PC::Rarity::R:
      imgSlotDesigbColor->sprite = sSlotR;
      break;
    case PC::Rarity::SR:
      imgSlotDesigbColor->sprite = sSlotSR;
      break;
    case PC::Rarity::SSR:
      imgSlotDesigbColor->sprite = sSlotSSR;
      break;
    case PC::Rarity::UR:
      imgSlotDesigbColor->sprite = sSlotUR;
      break;
    default:
      imgSlotDesigbColor->sprite = sSlotDefault;
      break;
  }
}

void TD_CharTeamDeployCell::ChangeDeployContent(Type type) {
  if (charDeployContent) charDeployContent->ChangeDeployContent(type);
  // The stat overlay lies over the current tab's content, so the card, empty look and gear below
  // it are left as they are.
  if (type == Type::Stats) return;
  ToggleCharacter();
  if (emptyGearBg) emptyGearBg->GetNode()->SetActive(!characterExist() && type == Type::Gear);
  if (gearGroup) {
    // A preset cell never shows its gear group, even under the Gear tab.
    gearGroup->GetNode()->SetActive(type == Type::Gear && !isPreset);
    gearGroup->Toggle(type == Type::Gear && !isPreset);
  }
  if (charDeployContent) charDeployContent->CharContentSetup(this, m_characterData, teamPos, isOverride);
}

void TD_CharTeamDeployCell::ToggleCharacter() {
  TDManager = Editor();
  if (emptyCharacterGroup) {
    // Under the Gear tab an empty position shows emptyGearBg instead, so this look is held back
    // there. The two are never both chosen for the same type.
    const bool empty = !characterExist() && (TDManager ? TDManager->curContentType : Type::LineUp) != Type::Gear;
    emptyCharacterGroup->GetNode()->SetActive(empty);
    emptyCharacterGroup->Toggle(empty);
  }
  if (charDeployContent) charDeployContent->Toggle(characterExist());
}

void TD_CharTeamDeployCell::TriggerShowAnimation(bool isActive) {
  // The flag is set only when the animator has a controller to receive it.
  if (m_animator && m_animator->Controller()) m_animator->SetBool("isActive", isActive);
}

void TD_CharTeamDeployCell::ToggleHightLight(bool val) {
  if (characterExist()) {
    // An occupied cell lights its card and an empty one its own highlight node, so the pointer
    // handlers needn't know which case they have.
    if (charDeployContent) charDeployContent->SwitchHighlight(val);
    // A card dropped on this position while it stood empty: the empty cell's highlight goes as well.
    if (!val) Show(highlight.Get(), false);
    return;
  }
  Show(highlight.Get(), val);
}

void TD_CharTeamDeployCell::SwitchDragBtn(bool val) {
  if (charDeployContent && charDeployContent->dragDeployBtn) charDeployContent->dragDeployBtn->SwitchRaycastTarget(val);
}

void TD_CharTeamDeployCell::SetSwappable(bool val) {
  Show(LockImage.Get(), !val);
  // This same flag is set from isOverride in CharTeamDeployUISetup, so whichever of the two ran
  // last decides.
  if (_image) _image->raycastTarget = val;
}

void TD_CharTeamDeployCell::RefreshView() {
  if (charDeployContent) charDeployContent->ForceActivateCharacter();
}

void TD_CharTeamDeployCell::Swap(TD_CharTeamDeployCell* other) {
  if (!other || other == this) return;
  // Both pointers are copied first, since the first UpdateData overwrites this cell's character.
  // If this cell holds X and the other is empty, X moves there and this one ends up empty.
  auto mine = m_characterData;
  auto theirs = other->m_characterData;
  UpdateData(theirs);
  other->UpdateData(mine);
  // Run after both updates, so that a cell which became empty hides its card and one which was
  // empty shows it.
  ToggleCharacter();
  other->ToggleCharacter();
}

void TD_CharTeamDeployCell::OnPointerEnter(engine::ui::PointerEvent&) {
  ViewServices::Main().Play(UiSound::ClickCharacter);
  const Type type = CurrentType();
  // Under the gear, support and stats types the cell isn't lit on hover.
  if (type == Type::LineUp || type == Type::Affiliation) ToggleHightLight(true);
}

void TD_CharTeamDeployCell::OnPointerExit(engine::ui::PointerEvent&) {
  const Type type = CurrentType();
  if (type == Type::LineUp || type == Type::Affiliation) ToggleHightLight(false);
}

void TD_CharTeamDeployCell::OnPointerClick(engine::ui::PointerEvent& event) {
  ViewServices::Main().Play(UiSound::ClickCharacter);
  // The sound has already played by now; an overridden cell answers the click but doesn't open the
  // picker.
  if (isOverride) return;
  const Type type = CurrentType();
  const bool pickable = type == Type::LineUp || type == Type::Gear || type == Type::Affiliation;
  if (pickable && event.eligibleForClick && Editor()) Editor()->EnableSelectPanel(teamPos);
}

void TD_CharTeamDeployCell::OnDrop(engine::ui::PointerEvent& event) {
  if (!event.dragging || isOverride || !event.dragged) return;
  auto* handle = event.dragged->GetComponent<TD_DragCharDeployButton>();
  // Objects dragged without a character handle, such as a gear slot, are ignored, and so is a card
  // released on its own cell. Swap itself copes with a handle that has no cell.
  if (!handle || !handle->m_content || handle->m_content.Get() == charDeployContent.Get()) return;
  Swap(handle->cellContainer());
}

// ---- The content ---------------------------------------------------------------------------------------------

void TD_CharDeployContent::CharContentSetup(TD_CharTeamDeployCell* cell, std::shared_ptr<Data::CharacterData> data,
                                            int pos, bool locked) {
  m_deployCell = cell;
  curTeamPos = pos;
  if (dragDeployBtn) dragDeployBtn->TeamDeployDragBtnSetup(this);
  isLocked = locked;
  // The setup call above still tested the previous isLocked. This one runs after the new value is
  // stored and so settles the handle's state.
  if (dragDeployBtn) dragDeployBtn->RenewDragButtonActive(!locked);
  static_cast<void>(UpdateCharacterData(data));
  Toggle(data != nullptr);
  // This is the current player's level, not the character's, and it is written for an empty
  // position too.
  if (lvText)
    lvText->SetText("<size=28>.<color=#FF5608>LV</color></size>" + std::to_string(GameState::CurrentPlayer().Lv()));
}

engine::Task<void> TD_CharDeployContent::UpdateCharacterData(std::shared_ptr<Data::CharacterData> data) {
  // The card keeps its old contents for no character; CharContentSetup then hides it through
  // Toggle.
  if (!data) co_return;
  // The content may be destroyed while a picture loads, so this Ref is tested after each wait
  // before a member is touched. The character needs no such test: the coroutine holds its own
  // shared pointer to it.
  engine::Ref<TD_CharDeployContent> self(this);
  if (limitBreakGroup) limitBreakGroup->SetNumberOfToggleActive(data->breakThoroughStar());
  const RaritySharedAssets& rarities = raritySharedAssets ? *raritySharedAssets : RaritySharedAssets::Shared();
  for (const auto& image : rairtyImg) {
    if (image) image->color = rarities.GetRarityColor(data->rarity());
  }
  if (statsGroup) statsGroup->SetupStats(data, curTeamPos);
  if (rarityGlow) rarityGlow->sprite = rarities.GetRaritySprite(data->rarity());
  if (imgAffinityRarityGlow) imgAffinityRarityGlow->sprite = rarities.GetRaritySprite(data->rarity());
  if (AssetManager* assets = AssetManager::Instance()) {
    // The fields above are set before the first wait, so stars, colours and stats don't depend on
    // a load. A picture that fails to load leaves the previous one showing.
    auto card = co_await assets->GetCharacterListSprite(AssetManager::CharacterNumber(data->staticID()), "0");
    if (!self) co_return;
    if (card && m_charIcon) m_charIcon->Set(*card);
    auto icon = co_await assets->GetCharacterClassWithTextIcon(data->staticData->characterClass);
    if (!self) co_return;
    if (icon && imgClass) imgClass->SetSprite(*icon);
  }
  if (allifiationGroup) allifiationGroup->affinityUISetup(&data->staticData->affiliation);
}

std::shared_ptr<Data::CharacterData> TD_CharDeployContent::m_characterData() const {
  return m_deployCell ? m_deployCell->characterData() : nullptr;
}

void TD_CharDeployContent::ShowAffinityDetail() {
  if (!m_deployCell || !m_deployCell->characterExist()) return;
  const auto& character = m_deployCell->characterData();
  // With no affiliation there is nothing to list, so the popup isn't opened.
  if (character->staticData->affiliation.empty()) return;
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::AffinityDetailPopupView_V2, ViewData(character)));
}

void TD_CharDeployContent::Toggle(bool activate) {
  // The card is made transparent rather than inactive, so its node and components keep running
  // while hidden.
  if (m_canvasGroup) m_canvasGroup->alpha = activate ? 1.0f : 0.0f;
  ToggleDragging(activate);
  if (m_charIcon) m_charIcon->Toggle(activate);
}

void TD_CharDeployContent::ToggleDragging(bool enabled) {
  // A locked position keeps a transparent handle whatever the caller asks for.
  if (dragDeployBtn) dragDeployBtn->Toggle(enabled && !isLocked);
}

void TD_CharDeployContent::ChangeDeployContent(Type state) {
  if (state == Type::Stats) {
    if (!statsGroup) return;
    // The stats type flips the overlay instead of setting it, so each press must reach a content
    // exactly once. Any other type closes the overlay.
    statsGroup->Toggle(!statsGroup->isActivated());
    if (statsGroup->isActivated()) {
      ToggleDragging(false);
    } else {
      // The handle returns with the overlay's end only if the gear group is inactive; while it is
      // active, its gear is what gets dragged.
      const bool gearShown =
          m_deployCell && m_deployCell->gearGroup && m_deployCell->gearGroup->GetNode()->ActiveSelf();
      if (!gearShown) ToggleDragging(true);
    }
    return;
  }
  if (statsGroup) statsGroup->Toggle(false);
  // Characters are rearranged by drag under these two tabs, so the handle is requested for them
  // alone.
  const bool draggable = state == Type::LineUp || state == Type::Affiliation;
  if (dragDeployBtn) dragDeployBtn->RenewDragButtonActive(draggable);
  ToggleDragging(draggable);
  if (allifiationGroup) {
    allifiationGroup->GetNode()->SetActive(state == Type::Affiliation);
    allifiationGroup->Toggle(state == Type::Affiliation);
  }
  if (lineUpGroup) {
    lineUpGroup->GetNode()->SetActive(state == Type::LineUp);
    lineUpGroup->Toggle(state == Type::LineUp);
  }
  if (supportGroup) supportGroup->GetNode()->SetActive(state == Type::Suppoprt);
}

void TD_CharDeployContent::SwitchHighlight(bool val) {
  if (!highlightImg) return;
  // Node and image are both switched, so the highlight shows even if either had been turned off
  // separately.
  highlightImg->GetNode()->SetActive(val);
  highlightImg->SetEnabled(val);
}

void TD_CharDeployContent::ForceActivateCharacter() {
  if (m_charIcon) m_charIcon->ForceActivate();
}

// ---- The tab bar ---------------------------------------------------------------------------------------------

TD_CharTeamDeployManager* TD_ChangeDeployContentTab::TDManager() {
  // Looked up again on each call until an editor is found, then kept.
  if (!tdManager_) tdManager_ = TD_CharTeamDeployManager::instance.Get();
  return tdManager_.Get();
}

void TD_ChangeDeployContentTab::HideStatsTargetGraphic() {
  if (statsToggle && statsToggle->targetGraphic) statsToggle->targetGraphic->SetEnabled(false);
}

void TD_ChangeDeployContentTab::DeployContentTabSetup() {
  for (size_t i = 0; i < tabBtns.size(); ++i) {
    GeneralBottomButton* tab = tabBtns[i].Get();
    if (!tab || !tab->btnBottomButton) continue;
    // Copied for each button, because the listener runs long after the loop variable has moved on.
    const int type = static_cast<int>(i);
    tab->btnBottomButton->clicked.Add(this, [this, type] {
      HideStatsTargetGraphic();
      SwitchCellContent(type);
      engine::ui::EventSystem::Main().ClearSelection();
    });
  }
  if (statsToggle) {
    HideStatsTargetGraphic();
    statsToggle->clicked.Add(this, [this] { OnStatsClick(); });
  }
  // The first tab is opened a quarter of a second later by raising its click, so the opening state
  // takes the same path as a tap. The button is tested when the delay ends, not when it is set.
  engine::Tweens::DelayedCall(
      this, 0.25f,
      [this] {
        if (tabBtns.empty() || !tabBtns[0] || !tabBtns[0]->btnBottomButton) return;
        tabBtns[0]->btnBottomButton->clicked.Raise();
      },
      true);
}

void TD_ChangeDeployContentTab::SwitchCellContent(int contentTypeIndex) {
  TD_CharTeamDeployManager* editor = TDManager();
  if (!editor) return;
  const auto type = static_cast<Type>(contentTypeIndex);
  if (type == Type::Stats) {
    if (isStatsOn) {
      // The first press stores the current tab in curTabIdx and makes Stats the editor's type; the
      // second puts the stored tab back. Opened over Affiliation, the overlay therefore returns to
      // Affiliation. While the type is Stats, the cells neither light up on hover nor open the
      // picker on a click.
      editor->curContentType = static_cast<Type>(curTabIdx);
      isStatsOn = false;
    } else {
      curTabIdx = static_cast<int>(editor->curContentType);
      editor->curContentType = Type::Stats;
      isStatsOn = true;
    }
    for (const auto& cell : editor->deployCell) {
      if (!cell) continue;
      cell->ChangeDeployContent(Type::Stats);
      if (isStatsOn && cell->charDeployContent && cell->charDeployContent->statsGroup) {
        // The overlay shows the numbers of the character and position now, not those of the last fill.
        cell->charDeployContent->statsGroup->SetupStats(cell->characterData(), cell->teamPos);
      }
      // The group drag is off while the overlay covers the cells and comes back with its end.
      if (cell->gearGroup) cell->gearGroup->EnableDrageHandle(!isStatsOn);
    }
    return;
  }
  ViewServices::Main().Play(UiSound::ClickItem);
  if (type == Type::Mythos) {
    (void)ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
    // Returns before the type is stored, so the cells and the editor stay on the tab they had.
    return;
  }
  // Must precede the loop: ToggleCharacter reads the type from the editor, not from the argument,
  // when it chooses the empty look.
  editor->curContentType = type;
  for (const auto& cell : editor->deployCell) {
    if (!cell) continue;
    cell->ChangeDeployContent(type);
    if (cell->gearGroup) cell->gearGroup->EnableDrageHandle(!isStatsOn);
  }
}

void TD_ChangeDeployContentTab::OnStatsClick() {
  ViewServices::Main().Play(UiSound::Click);
  // Flips isStatsOn, so the lines below read the new state. Without an editor nothing flips and
  // they only reapply the present look.
  SwitchCellContent(static_cast<int>(Type::Stats));
  engine::ui::EventSystem::Main().ClearSelection();
  if (imgStatsActiveImg) {
    imgStatsActiveImg->SetEnabled(isStatsOn);
    imgStatsActiveImg->GetNode()->SetActive(isStatsOn);
  }
  Show(goDimTopBgWithRaycastBlocker.Get(), isStatsOn);
  if (!statsToggle) return;
  engine::Node* button = statsToggle->GetNode();
  if (isStatsOn) {
    // A canvas of its own, sorted above the dim and hit-tested by itself, keeps the button lit and clickable.
    auto* canvas = button->GetComponent<engine::ui::Canvas>();
    // A canvas left on the button is reused, so at most one is added here.
    if (!canvas) canvas = button->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = statsActiveLayerName;
    canvas->sortingOrder = statsActiveLayer;
    canvas->receivesPointer = true;
    if (txtStats) txtStats->color = txtStatsOnColor;
  } else {
    // Removing the canvas ends the raised sorting, so the button is drawn with its surroundings
    // again once the dim is gone.
    if (auto* canvas = button->GetComponent<engine::ui::Canvas>()) canvas->DestroyNow();
    if (txtStats) txtStats->color = txtStatsOffColor;
  }
}

DEFINE_DESCRIPTION(TD_Dim)
DEFINE_DESCRIPTION(TD_DimHandle)
DEFINE_DESCRIPTION(TD_DragCharDeployButton)
DEFINE_DESCRIPTION(TD_CharTeamDeployCell)
DEFINE_DESCRIPTION(TD_CharSupportGroup)
DEFINE_DESCRIPTION(TD_CharDeployContent)
DEFINE_DESCRIPTION(TD_CharAllifiationGroup)
DEFINE_DESCRIPTION(TD_ChangeDeployContentTab)

// Each team-deploy cell set up for its place in the list; nothing without a list.
void ExtensionTools::InitDeployCellUI(const std::vector<engine::Ref<TD_CharTeamDeployCell>>* cells) {
  if (!cells) return;
  for (size_t i = 0; i < cells->size(); ++i) {
    // The index in the list is the team position, and empty entries still count: a list of cell,
    // none, cell gives positions 0 and 2. Each cell starts with no character, neither overridden
    // nor preset.
    if (TD_CharTeamDeployCell* cell = (*cells)[i].Get()) cell->InitDeployUICell(static_cast<int>(i), false, false);
  }
}

void ExtensionDebug::DebugLog(const TD_CharTeamDeployCell& cell) {
  // An empty cell writes nothing; the line below reads the character without a further test.
  if (!cell.characterExist()) return;
  engine::Log::Info(
      engine::Format("{0} : {1} , {2}", cell.characterData()->staticID(), cell.isOverride, cell.isPreset));
}
