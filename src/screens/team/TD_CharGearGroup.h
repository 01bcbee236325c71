// The gear of one team position, shown on its formation cell while the Gear tab is chosen: four slots, one
// per gear type, each with the gear of that type at the position or an empty look. A slot's gear can be
// dragged onto the slot of its type at another position, and the whole group by its handle onto another
// position's group; either exchange is applied to the team at once and posted to the backend.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "platform/async/Task.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "screens/team/TeamDeployTypes.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui
class RaritySharedAssets;
class TD_CharGearGroup;
class TD_CharTeamDeployManager;
class TD_Dim;

class TD_CharGearCell : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;

  engine::Ref<engine::ui::Image> imgGear;
  // The ground and the bar tinted by the gear's rarity, the rarity frame and the divider.
  engine::Ref<engine::ui::Graphic> imgItemBg, imgItemBg2;
  engine::Ref<engine::ui::Image> imgRarity;
  engine::Ref<engine::ui::Graphic> imgDiv;
  engine::Ref<TD_Dim> dimImg;
  // The border tinted by the gear's set colour, the drag highlight and the dim of the copy left at home
  // during a drag.
  engine::Ref<engine::ui::Graphic> imgSetBorder, hightlightImg;
  engine::Ref<engine::Node> goDimCell;
  // While set, HightLight has no effect.
  bool m_lockHighlight = false;
  // The shared rarity pictures and colours; the game's shared set unless one is given.
  const RaritySharedAssets* raritySharedAssets = nullptr;
  std::shared_ptr<Gear> gearData;
  int gearType = 0;
  // The visual container lifted above the screen's dim during a drag, and its home.
  engine::Ref<engine::Node> cellContainer, cellContainerParent;
  engine::Ref<TD_CharGearGroup> gearGroup;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;

  bool gearExist() const { return gearData != nullptr; }
  // Stores the gear and shows it, its icon once loaded; for none only the border goes.
  engine::Task<void> SetGearData(std::shared_ptr<Gear> gear);
  void SetGearBorder(engine::Color color);
  void SetGearCellUI(TD_CharGearGroup* group, int index);
  void Toggle(bool isActive);
  void HightLight(bool toggle);
  void DimCellContent(bool enable);
  void AnchorToTarget(engine::Node* parent);
  void AnchorToOrigin();
  // The steps of a drag of this slot's gear, run on the dragged slot (begin, end) and on the receiving one.
  void OnHandlerBeginDrag();
  void OnHandlerEndDrag();
  void OnHandlerDrop(TD_CharGearCell* other);

  DESCRIBE(TD_CharGearCell, engine::Component, imgGear, imgItemBg, imgItemBg2, imgRarity, imgDiv, dimImg, imgSetBorder,
           goDimCell, hightlightImg, gearType, cellContainer, cellContainerParent, m_canvasGroup)

 protected:
  void Awake() override;

 private:
  void ApplyRarity(Ulmar::Korvex::PlayfabConstants::Rarity rarity);
  engine::Task<void> PostExchange(std::string teamId);
};

// A gear slot's input: a tap opens the gear equip page for the slot; a drag carries the slot's gear, leaving a
// dimmed copy at home, and a drop on the slot of the same type at another position exchanges the two
// positions' gear of that type.
class TD_CharGearCellDragHandle : public engine::Component,
                                  public engine::ui::DragHandler,
                                  public engine::ui::BeginDragHandler,
                                  public engine::ui::EndDragHandler,
                                  public engine::ui::DropHandler,
                                  public engine::ui::PointerEnterHandler {
 public:
  engine::Ref<TD_CharGearCell> gearCell;
  engine::Ref<engine::Node> goGearCellCopy;
  engine::Ref<engine::Node> dragArea;

  // The gear equip page for the team being edited, at this slot's position and gear type.
  void ToggleGearPanel();
  void OnPointEnter();

  void OnDrag(engine::ui::PointerEvent& event) override;
  void OnBeginDrag(engine::ui::PointerEvent& event) override;
  void OnEndDrag(engine::ui::PointerEvent& event) override;
  void OnDrop(engine::ui::PointerEvent& event) override;
  void OnPointerEnter(engine::ui::PointerEvent&) override { OnPointEnter(); }

  DESCRIBE(TD_CharGearCellDragHandle, engine::Component, gearCell)
  OPERATIONS(TD_CharGearCellDragHandle, ToggleGearPanel)

 private:
  bool dragging_ = false;
};

// Drags a whole position's gear: the group's visual follows the pointer, and a release over another
// position's group exchanges all four gear types of the two positions.
class TD_CharGearGroupDragHandle : public engine::Component,
                                   public engine::ui::BeginDragHandler,
                                   public engine::ui::DragHandler,
                                   public engine::ui::EndDragHandler {
 public:
  engine::Ref<engine::Node> dragObj;
  engine::Ref<engine::Node> goSwapGroupCopy;
  engine::Ref<TD_CharGearGroup> geargroup;
  engine::Ref<TD_CharGearGroup> swapGearGp;
  engine::Ref<engine::ui::Image> img;
  engine::Ref<engine::Node> oriParent;
  engine::Ref<engine::Node> dragArea;
  engine::Vector2 offset{0, 0};
  bool isLocked = false;

  void GearDragHandleSetup(TD_CharGearGroup* group, bool locked);
  void EnableDrageHandle(bool enable);

  void OnBeginDrag(engine::ui::PointerEvent& event) override;
  void OnDrag(engine::ui::PointerEvent& event) override;
  void OnEndDrag(engine::ui::PointerEvent& event) override;

  DESCRIBE(TD_CharGearGroupDragHandle, engine::Component, dragObj, img)

 private:
  engine::Task<void> PostExchange(std::string teamId);
  bool dragging_ = false;
};

class TD_CharGearGroup : public engine::Component,
                         public Ulmar::Korvex::ITeamDeployCellViewComponent,
                         public engine::ui::PointerEnterHandler,
                         public engine::ui::PointerExitHandler {
 public:
  using GearEquipped = Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped;
  using GearType = Ulmar::Korvex::PlayfabConstants::GearType;

  // The four slot cells, index = gear type, and the empty-slot markers, index = gear type.
  std::vector<engine::Ref<TD_CharGearCell>> gearCellList;
  std::vector<engine::Ref<engine::Node>> goEmptys;
  int pos = 0;
  engine::Ref<TD_CharGearGroupDragHandle> gearDragHandle;
  // Shown while another group is dragged over this one.
  engine::Ref<engine::Node> hightLight;
  engine::Color cFirstSet = engine::Color::Hex(0xFFD075), cSecondSet = engine::Color::Hex(0xB3FFFF),
                cThirdSet = engine::Color::Hex(0xFFC0E0), cFourthSet = engine::Color::Hex(0xB3FFB3);
  // Takes the bool "isActive"; the animator on the group's own object, when it has one.
  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  // The group handle now dragged over this group.
  engine::Ref<TD_CharGearGroupDragHandle> draggingHandle;

  bool isActivated() const override { return active_; }
  void Toggle(bool activate) override { activate ? Activate() : Deactivate(); }
  void Activate() override;
  void Deactivate() override;
  void SetupCharacterGearGroup(int teamPos);
  // The border colour of each gear type at one position: gear of one id share a colour, ranked by id.
  std::map<GearType, engine::Color> GetGearSetColorList(const std::vector<GearEquipped>& equippedGears) const;
  void EnableDrageHandle(bool enable);
  // The slot cells below the group, the handle at "GearLayout/DragIcon" and the highlight "GearGroupHighlight".
  void CharGearGroupSetPropoerty();

  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;

  DESCRIBE(TD_CharGearGroup, engine::Component, goEmptys, cFirstSet, cSecondSet, cThirdSet, cFourthSet, m_animator,
           m_canvasGroup)

 protected:
  void Awake() override;
  void OnDisable() override { Deactivate(); }

 private:
  bool active_ = false;
};
