// Reusable pieces for picking team characters: a scrolling grid of character cells (picture, colour plate, name
// and level; a cell can be marked disabled; a click reports its index) and a character card that enters with
// its portrait, name, moving figure, a counting level and its stars lighting one after another.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/tween/Ease.h"
#include "platform/ui/lists/RecycledList.h"

namespace Data {
class CharacterData;
}
namespace engine {
class SkeletonGraphic;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui
class ButtonEx;
class NumberTextAnimation;
class TeamCharacterScrollCell;

struct TeamCharacterItemData {
  TeamCharacterItemData(std::shared_ptr<Data::CharacterData> charData, engine::Sprite unitImg, engine::Sprite colorImg)
      : charData(std::move(charData)), unitImg(std::move(unitImg)), colorImg(std::move(colorImg)) {}
  std::shared_ptr<Data::CharacterData> charData;
  engine::Sprite unitImg;
  engine::Sprite colorImg;
  bool disable = false;
};

struct TeamCharacterContext {
  int SelectedIndex = -1;
  std::function<void(int, TeamCharacterScrollCell*)> OnCellClicked;
};

class TeamCharacterGridView : public engine::ui::RecycledList {
 public:
  void SetupCellTemplate();
  // Lines up as many cells as the grid's width holds.
  void Initialize();
  void UpdateSpacing(int spacing);
  void UpdateSelection(int index);
  void OnCellClicked(std::function<void(int, TeamCharacterScrollCell*)> callback);
  void ScrollTo(int index, float duration, engine::Ease easing);
  void JumpTo(int index);
  void RefreshGridView();
  int RefreshCount() const { return refreshes_; }

  DESCRIBE(TeamCharacterGridView, engine::ui::RecycledList)

 private:
  int refreshes_ = 0;
};

class TeamCharacterScrollCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::ui::CanvasGroup> _cellCanvasGroup;
  engine::Ref<engine::ui::Image> _charImg, _colorImg;
  engine::Ref<engine::ui::Label> _charNameText, _charLvText;
  engine::Ref<engine::Node> _normalObjTF, _deployedObjTF, _forceDeployedObjTF, _disableObjTF, _emptyObjTF;
  engine::Ref<ButtonEx> _button;
  const TeamCharacterItemData* teamCharacterItemData = nullptr;

  engine::ui::CanvasGroup* cellCanvasGroup() const { return _cellCanvasGroup.Get(); }
  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdateContent(const TeamCharacterItemData* entry);
  void UpdatePosition(float position) override;

  DESCRIBE(TeamCharacterScrollCell, engine::ui::RecycledCell, _cellCanvasGroup, _charImg, _colorImg, _charNameText,
           _charLvText, _normalObjTF, _deployedObjTF, _forceDeployedObjTF, _disableObjTF, _emptyObjTF, _button)
};

class TeamCharacter : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kPortraitScale = 0.435f;

  engine::Ref<engine::ui::Image> _charImg;
  engine::Ref<engine::ui::Label> _charNameText;
  engine::Ref<engine::Node> _spineRoot;
  engine::Ref<engine::SkeletonGraphic> _charSpine;
  engine::Ref<NumberTextAnimation> _lvNumAnim;
  // The star images, in lighting order.
  std::vector<engine::Ref<engine::ui::Image>> _charRarityImgList;
  engine::Ref<engine::ui::Image> _colorImg;
  engine::Ref<engine::Node> _charContentTF;
  engine::Ref<ButtonEx> button;
  std::shared_ptr<Data::CharacterData> charData;

  void SetUp(std::shared_ptr<Data::CharacterData> character);
  void DoAnimation();

  DESCRIBE(TeamCharacter, engine::Component, _charImg, _charNameText, _spineRoot, _lvNumAnim, _charRarityImgList,
           _colorImg, _charContentTF, button)

 private:
  std::vector<engine::ui::Image*> Stars();
  void PlayEntrance();
};
