// The first generation's mode screen: a carousel of modes (`ModeScrollView`) whose cells grow and light as they
// near the middle, the nearest drawn on top, with the story and dungeon buttons of its template and back to the
// lobby. The screen fills its carousel with no modes: its modes are the template's buttons. It has no view
// number, so the view manager does not open it.
//
//   list->UpdateData({ModeItemData("art/dialogue/Street_Night", false, "Story", "Chapter 3", "Night Market")});
//   list->SelectCell(0);  // scrolls item 0 to the middle; a touch on it then runs its onSelectClick
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Call.h"
#include "platform/ui/lists/Carousel.h"
#include "views/framework/View.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

namespace legacy {

class ModeScrollViewCell;

// One mode of the list.
struct ModeItemData {
  std::string modeImg;  // sprite address
  bool isDisable = false;
  std::string modeName, firstText, secondText;
  std::function<void()> onSelectClick;  // may be empty

  ModeItemData() = default;
  ModeItemData(std::string modeImg, bool isDisable, std::string modeName, std::string firstText, std::string secondText,
               std::function<void()> onSelectClick = {})
      : modeImg(std::move(modeImg)),
        isDisable(isDisable),
        modeName(std::move(modeName)),
        firstText(std::move(firstText)),
        secondText(std::move(secondText)),
        onSelectClick(std::move(onSelectClick)) {}
};

// Shared by the list and its cells.
struct ModeScrollViewContext {
  int32_t SelectedIndex = -1;
  std::function<void(int, ModeScrollViewCell*)> OnCellClicked;
};

// The carousel is its own drag-and-snap scroller: it reports its position and the item a scroll goes to.
class ModeScrollView : public engine::ui::Carousel {
 public:
  static constexpr float kSelectSeconds = 0.35f;

  std::function<void(int)> onSelectionChanged;

  void Initialize();
  void UpdateData(std::vector<ModeItemData> items);
  void OnSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
  void SelectCell(int index);
  void SelectNextCell() { SelectCell(context().SelectedIndex + 1); }
  void SelectPrevCell() { SelectCell(context().SelectedIndex - 1); }
  void UpdateSelection(int index);
  // The scroll position moved to `position` (in items); "Scroll" sounds at each item boundary crossed.
  void UpdatePosition(float position);
  void OnSelectCellClick(int index, ModeScrollViewCell* cell);
  // The visible cells drawn by their distance from the middle, the nearest on top.
  void UpdateSibling();
  ModeScrollViewContext& context() { return Context<ModeScrollViewContext>(); }
  // The visible cells in the order of the list's children.
  std::vector<ModeScrollViewCell*> Cells() const;
  // How often "Scroll" has sounded.
  int scrollSounds() const { return scrollSounds_; }

  DESCRIBE(ModeScrollView, engine::ui::Carousel)

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool initialized_ = false;
  float lastPosition_ = 0;
  int scrollSounds_ = 0;
};

class ModeScrollViewCell : public engine::ui::RecycledCell {
 public:
  static constexpr const char* kScrollState = "scroll";

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ui::Image> _modeImg;
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::Node> _newLabelObj, _disableObj;
  engine::Ref<engine::ui::Label> _modeNameText, _firstText, _secondText;
  std::function<void()> onSelectClick;
  float currentPosition = 0;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  engine::Animator* animator() const { return _animator.Get(); }
  // Where the "scroll" state holds the cell (its normalised time); the last position given without one.
  float ScrollTime() const;

  DESCRIBE(ModeScrollViewCell, engine::ui::RecycledCell, _animator, _modeImg, _button, _newLabelObj, _disableObj,
           _modeNameText, _firstText, _secondText)

 protected:
  void OnEnable() override;
};

class Mode_View_Old : public View {
 public:
  engine::Ref<ModeScrollView> modeScrollView;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void BackButtonClick() override;
  void OnClick_StoryMode();
  void OnClick_DungeonMode() {}
  void OnSelectionChanged(int index) { static_cast<void>(index); }

  DESCRIBE(Mode_View_Old, View, modeScrollView)
  OPERATIONS(Mode_View_Old, OnClick_StoryMode, OnClick_DungeonMode, BackButtonClick)
};

}  // namespace legacy
