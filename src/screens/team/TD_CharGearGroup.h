// The gear of one team position, shown on its formation cell while the Gear tab is chosen: four slots, one
// per gear type, each with the gear of that type at the position or an empty look.
#pragma once

#include <memory>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "platform/scene/Component.h"
#include "screens/team/TeamDeployTypes.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui
class TD_Dim;

class TD_CharGearCell : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgGear;
  engine::Ref<engine::ui::Label> txtLevel;
  engine::Ref<TD_Dim> dimImg;
  engine::Ref<engine::Node> goEmpty;
  // A tap opens the gear of this slot's position on the gear equip page.
  engine::Ref<engine::ui::Button> btnGear;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gearData;
  int gearType = 0;

  // Shows a gear, or the empty look for none (an emptied slot forgets its last gear).
  void SetGearData(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gear);
  // The gear equip page for the team being edited, at this slot's position and gear type.
  void OpenGearEquip();

  DESCRIBE(TD_CharGearCell, engine::Component, imgGear, txtLevel, dimImg, goEmpty, btnGear, gearType)

 protected:
  void Awake() override;
};

class TD_CharGearGroup : public engine::Component, public Ulmar::Korvex::ITeamDeployCellViewComponent {
 public:
  // The four slots: the children of `gearCellHolder` that carry a TD_CharGearCell, index = gear type.
  engine::Ref<engine::Node> gearCellHolder;
  std::vector<engine::Ref<TD_CharGearCell>> gearCellList;
  engine::Ref<engine::Node> gearDragHandle;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  int pos = 0;

  bool isActivated() const override { return active_; }
  void Toggle(bool activate) override { activate ? Activate() : Deactivate(); }
  void Activate() override;
  void Deactivate() override;
  void SetupCharacterGearGroup(int teamPos);
  void EnableDrageHandle(bool enable);

  DESCRIBE(TD_CharGearGroup, engine::Component, gearCellHolder, gearDragHandle, m_canvasGroup)

 protected:
  void Awake() override;

 private:
  void Collect();
  bool active_ = false;
};
