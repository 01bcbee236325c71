// The living units of both sides as a group on the field: kept in drawing order with their grid cells,
// highlighted together while every other unit and the background dim (aiming, skill focus, selection), with
// the selection marker under a selected unit, and grid rows tilted toward the battle camera when the layout
// gives one. Also the tip that says whether two units can swap places, and a skewed grid layout.
#pragma once

#include <vector>

#include "platform/object/Event.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Canvas;
class Image;
class Label;
}  // namespace engine::ui
class CharacterUnitBase;
class TeamController;

class DeployGridControl : public engine::Component {
 public:
  void RenewDeployGrid(CharacterUnitBase* unit);
  void TriggerActiveAnimation();
  engine::Ref<engine::Animator> deployGrid;
  // The marker's drawn parts: each is drawn just behind the unit it stands under.
  std::vector<engine::Ref<engine::ui::Canvas>> sideSprite;
  DESCRIBE(DeployGridControl, engine::Component, deployGrid, sideSprite)
};

class BattleCharsGroup : public engine::Component {
 public:
  void Setup(TeamController* selfTeam, TeamController* oppsiteTeam);
  void RenewBattleCharGroup();
  void RenewActiveCharacter(std::vector<engine::Ref<CharacterUnitBase>>* activeCharList, bool isDimBG, float duration);
  void RenewActiveCharacter(CharacterUnitBase* activeChar, bool isDimBG, int battleLayerId, float duration);
  void SetDeployCharacter(CharacterUnitBase* selectedChar);
  void ReleaseDeploy();
  const std::vector<engine::Ref<CharacterUnitBase>>& GetCharsList() const { return charsList; }

  engine::Ref<CharacterUnitBase> currentSelectChar;
  std::vector<engine::Ref<CharacterUnitBase>>* nonDimChars = nullptr;
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, engine::Ref<engine::Node>>> charGridDict;
  engine::Ref<engine::ui::Image> BGdimImg;
  engine::Ref<DeployGridControl> deployGrid;
  std::vector<engine::Ref<CharacterUnitBase>> charsList;
  std::vector<engine::Ref<engine::Node>> characterGridRoots;
  engine::Ref<engine::Node> _battleCamera;
  std::vector<engine::Ref<engine::Node>> VFXRoots;
  engine::Event<bool> DimAction;

  DESCRIBE(BattleCharsGroup, engine::Component, BGdimImg, deployGrid, _battleCamera)

 protected:
  void LateUpdate() override;

 private:
  void DimCharacterAndBg(bool isDimBG, int battleLayerId, float duration);
  engine::Ref<TeamController> _self, _opposite;
  // The lit units, held by the group: a caller's list may not outlive its call.
  std::vector<engine::Ref<CharacterUnitBase>> _ownList;
};

class SwapCharPosTipCtrl : public engine::Component {
 public:
  void ShowMessage(bool canSwap);
  void DisappearMsg();
  std::vector<std::string> frameBGSprite;
  engine::Ref<engine::ui::Image> frameBgImg;
  engine::Ref<engine::ui::Label> contentText;
  engine::Color redColor = engine::Color::Hex(0xFF5C6C);
  engine::Color yellowColor = engine::Color::Hex(0xFFD84C);
  engine::Ref<engine::Animator> m_animator;
  DESCRIBE(SwapCharPosTipCtrl, engine::Component, frameBgImg, contentText, redColor, yellowColor, m_animator)
};

class TeamDeployUILayout : public engine::ui::LayoutGroup {
 public:
  enum class StartCorner : int32_t { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };
  enum class StartAxis : int32_t { Horizontal = 0, Vertial = 1 };
  void CalculateLayoutInputVertical();
  // Where child i of n sits, and the cell size.
  engine::Vector2 Place(int i, int n) const;
  // The grid's size for the layout around it: the cells of the rows and columns used.
  engine::ui::LayoutSizes GetLayoutSizes(float width) override;

  StartCorner startCorner = StartCorner::UpLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  int rows = 2;
  int columns = 3;
  engine::Vector2 cellSize{100, 100};
  engine::Vector2 offset{0, 0};
  engine::Vector2 space{0, 0};

 private:
  struct Counts {
    int rowsUsed, colsUsed;
    int perColumn, perRow;  // children down a column, along a row
  };
  Counts CountsFor(int n) const;

 public:
  DESCRIBE_NESTED_ENUM(StartCorner, UpLeft, UpRight, DownLeft, DownRight)
  DESCRIBE_NESTED_ENUM(StartAxis, Horizontal, Vertial)
  DESCRIBE(TeamDeployUILayout, engine::ui::LayoutGroup, startCorner, startAxis, rows, columns, cellSize, offset, space)

 protected:
  void Arrange(const std::vector<engine::ui::RectTransform*>& children, const engine::ui::UiRect& rect) override;
};
