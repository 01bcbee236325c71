// The first-generation team screen (view 7): four preview positions, each showing the figure of the character
// placed there, above a carousel of the player's characters. A tap on a fully shown carousel entry places its
// character at the next free position or takes it off again; a tap on one position and then another swaps
// them. A stage may bring a preset team whose guests are fixed. In dungeon mode Start writes the team into the
// profile's dungeon team and returns to the stage select's dungeon mode; in battle mode Start writes the
// placed characters into the profile's team "1" and opens no battle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "legacy/model/PlayerProfile.h"
#include "platform/async/Task.h"
#include "platform/scene/Call.h"
#include "platform/ui/lists/Carousel.h"
#include "views/framework/View.h"

namespace Data {
class CharacterData;
}
namespace engine {
class Animator;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui
class ButtonEx;

namespace legacy {

class BattleTeam_View;
class BattleTeamScrollViewCell;
class StageData;

// One carousel entry, shared by every cell that shows the same character.
struct BattleTeamItemData {
  BattleTeamItemData(std::shared_ptr<Data::CharacterData> charData, std::string unitImg, std::string colorImg,
                     std::string unitName)
      : charData(std::move(charData)),
        unitImg(std::move(unitImg)),
        colorImg(std::move(colorImg)),
        unitName(std::move(unitName)) {}
  std::shared_ptr<Data::CharacterData> charData;
  std::string unitImg;
  std::string colorImg;
  std::string unitName;
  // The preview position holding the character; -1 when none.
  int order = -1;
  bool disable = false;
};
using BattleTeamRecord = std::shared_ptr<BattleTeamItemData>;

struct BattleTeamScrollViewContext {
  int SelectedIndex = -1;
  std::function<void(int, BattleTeamScrollViewCell*)> OnCellClicked;
};

// "1<size=34>ST</size>" to "4<size=34>TH</size>" for the orders 0 to 3; the empty text otherwise.
std::string GetOrderString(int order);

class BattleTeamPreviewPosition : public engine::Component {
 public:
  enum class State : int32_t { Idle = 0, Highlight = 1, Selecting = 2 };

  engine::Ref<engine::ui::Image> token;
  engine::Ref<engine::Node> figureRoot, swapIcon;
  engine::Ref<engine::ui::Button> button;
  int order = 0;
  engine::Ref<engine::Animator> animator;
  std::string idleSprite, highlightSprite, selectingSprite;

  void ButtonOnClick();
  void SetState(State value);
  State state() const { return state_; }
  engine::SkeletonGraphic* figure() const { return figure_.Get(); }
  const BattleTeamRecord& unitData() const { return unitData_; }

  DESCRIBE(BattleTeamPreviewPosition, engine::Component, token, figureRoot, swapIcon, button, order, animator,
           idleSprite, highlightSprite, selectingSprite)
  OPERATIONS(BattleTeamPreviewPosition, ButtonOnClick)

 protected:
  void Awake() override;

 private:
  friend class BattleTeam_View;
  engine::Ref<engine::SkeletonGraphic> figure_;
  engine::Ref<BattleTeam_View> _view;
  // The swap icon's rectangle, through which it is placed.
  engine::Ref<engine::ui::RectTransform> swapIconRT;
  BattleTeamRecord unitData_;
  State state_ = State::Idle;
  BattleTeam_View* View() const;
};

class BattleTeamScrollView : public engine::ui::Carousel {
 public:
  std::function<void(int)> onSelectionChanged;

  void Initialize();
  void UpdateData(std::vector<BattleTeamRecord> items);
  void UpdateSelection(int index);
  void OnSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
  void SelectCell(int index, BattleTeamScrollViewCell* cell);
  void UpdatePosition(float position);
  std::vector<BattleTeamScrollViewCell*> Cells() const;

  DESCRIBE(BattleTeamScrollView, engine::ui::Carousel)

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Ref<BattleTeam_View> _view;
  bool initialized_ = false;
  float lastPosition_ = 0;
};

class BattleTeamScrollViewCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ui::CanvasGroup> _cellCanvasGroup;
  engine::Ref<engine::ui::Image> _unitImg, _unitStatusImg, _unitColor;
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::ui::Label> _orderLabel, _name;
  std::string _chosenSprite, _readySprite, _disableSprite;
  float currentPosition = 0;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void UpdateOrder(int order, bool updatePreview);
  engine::ui::Image* GetUnitImg() const { return _unitImg.Get(); }
  const BattleTeamRecord& battleTeamItemData() const { return item_; }

  DESCRIBE(BattleTeamScrollViewCell, engine::ui::RecycledCell, _animator, _cellCanvasGroup, _unitImg, _unitStatusImg,
           _unitColor, _button, _orderLabel, _name, _chosenSprite, _readySprite, _disableSprite)

 protected:
  void OnEnable() override;

 private:
  BattleTeamRecord item_;
  engine::Ref<BattleTeam_View> _view;
};

class BattleTeam_View : public View {
 public:
  enum class BattleTeamViewMode : int32_t { Battle = 0, Dungeon = 1 };

  engine::Ref<BattleTeamScrollView> battleTeamScrollView;
  std::vector<engine::Ref<BattleTeamPreviewPosition>> previewPositions;
  engine::Ref<engine::Node> blockingImg;
  engine::Ref<ButtonEx> startBattleBtn;
  engine::Ref<engine::ui::Label> curUnitCountText;
  engine::Ref<ButtonEx> backButton;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void BackButtonClick() override;
  void Update() override;

  StageData* GetStageData() const { return stageData_.get(); }
  void UpdateCurCount(int val);
  void UpdatePreview(int order, const BattleTeamRecord& unitData);
  void RemovePreview(int order);
  int GetNextOrder() const;
  void SetCurPreviewPos(BattleTeamPreviewPosition* pos);
  void ResetAllPreviewPosState();
  void SwapPreviewPos(BattleTeamPreviewPosition* pos);
  void StartBattle();
  void StartDungeon();
  void OnSelectionChanged(int index);

  BattleTeamViewMode mode() const { return mode_; }
  int curUnitCount() const { return curUnitCount_; }
  BattleTeamPreviewPosition* curSelectingPos() const { return curSelectingPos_.Get(); }
  const std::vector<BattleTeamRecord>& Entries() const { return entries_; }

  DESCRIBE(BattleTeam_View, View, battleTeamScrollView, previewPositions, blockingImg, startBattleBtn, curUnitCountText,
           backButton)
  OPERATIONS(BattleTeam_View, ResetAllPreviewPosState)
  VIEW_INFO(BattleTeam_View, ViewIdentifier::BattleTeam_View, "BattleTeam_View")

 private:
  BattleTeamPreviewPosition* PositionOf(int order) const;
  engine::Task<void> Fill();
  void PlayTeamSetStory();
  engine::Ref<BattleTeamPreviewPosition> curSelectingPos_;
  BattleTeamViewMode mode_ = BattleTeamViewMode::Battle;
  std::shared_ptr<StageData> stageData_;
  int curUnitCount_ = 0;
  std::vector<BattleTeamRecord> entries_;
};

}  // namespace legacy
