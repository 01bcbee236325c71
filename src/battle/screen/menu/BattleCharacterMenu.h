// The small radial menu that a long press on a unit opens at the unit: an info button (the unit's sheet) and
// a soul button (cast its soul skill). The finger stays down, slides toward a button to highlight it and
// lifts to confirm. It faces right for the player's units and is mirrored for enemies, which get no soul
// button.
#pragma once

#include <functional>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}
class CharacterUnitBase;
class BattleCharacterMenu;

class BattleCharMenuBtn : public engine::Component {
 public:
  using Action = std::function<void(CharacterUnitBase*)>;
  virtual void BtnSetup(Action act, BattleCharacterMenu* characterMenu);
  void SetBtnInteractable(bool interactable);
  void OnButtonSelect();
  void OnButtonComfirm();
  void Reset();
  // The button's direction from the menu's up axis, in degrees 0..360 (its z rotation in the layout).
  float Angle() const;

  Action OnActiveBtnAction;
  engine::Ref<engine::Animator> menuBtnAnimator;
  engine::Ref<engine::Node> crossImg;
  engine::Ref<engine::ui::Image> btnImg;
  std::vector<engine::Ref<engine::ui::Image>> childImg;
  engine::Ref<BattleCharacterMenu> characterMenu;
  bool selected = false;
  // The trigger last set (the animator's states are the layout's).
  std::string lastTrigger;
  // The layout's direction when it gives one (degrees from up); else the node's z rotation.
  float angle = -1;

  DESCRIBE(BattleCharMenuBtn, engine::Component, menuBtnAnimator, crossImg, btnImg, angle)

 protected:
  void OnDisable() override;

 private:
  void Trigger(const std::string& name);
};

class BattleCharacterMenu : public engine::Component,
                            public engine::ui::PointerEnterHandler,
                            public engine::ui::PointerMoveHandler {
 public:
  static constexpr float kSelectRadius = 150;  // reference-canvas units
  static constexpr float kAngleWindow = 17;

  void CharMenuSetup(BattleCharMenuBtn::Action activeInfo, BattleCharMenuBtn::Action activeSkill);
  void ShowMenu(CharacterUnitBase* selectedUnit, bool showActive);
  void SetActiveSkillBtnActive(bool active);
  void CheckButtonClick();
  void DisableMenu();
  // The choice of a button for a pointer at `pointer`, both in reference-canvas units from the canvas centre.
  void PointerMovedTo(engine::Vector2 pointer);
  CharacterUnitBase* curSelectedUnit() const { return _curSelectedUnit.Get(); }

  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerMove(engine::ui::PointerEvent& event) override;

  engine::Ref<BattleCharMenuBtn> charInfo;
  engine::Ref<BattleCharMenuBtn> charSoul;
  // The directions of the two buttons, in degrees from 0 to 360.
  float infoAngle() const;
  float SoulAngle() const;
  engine::Ref<BattleCharMenuBtn> selectedBtn;
  bool delay = false;
  engine::Ref<engine::Animator> animator;
  float flip = 1;

  DESCRIBE(BattleCharacterMenu, engine::Component, charInfo, charSoul)

 protected:
  void OnDisable() override;

 private:
  void ReleaseSelected();
  engine::Routine Closing();
  engine::Ref<CharacterUnitBase> _curSelectedUnit;
  engine::RoutineId _closing = 0;
};
