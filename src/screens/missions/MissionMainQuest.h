// The story panel of the mission hub: the campaign's chapters in a snapping carousel (number, background,
// lock cover) beside the selected chapter's place, name, description, background and related characters.
// Tapping the selected chapter again, or the enter button, opens the chapter screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/ui/lists/Carousel.h"
#include "screens/missions/Mission_View_V2.h"

namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}
namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

using DungeonPtr = std::shared_ptr<const Ulmar::Korvex::StaticData::DungeonStaticData>;

// Keeps the selection in the context its cells share and turns taps and drags into one event. The
// event names a chapter by index, so the items must stay in the order of the controller's
// mainQuestCellDatas.
class MissionMainQuestScrollView : public engine::ui::Carousel {
 public:
  struct MissionMainQuestScrollViewData {
    std::string chapter;
    std::string sItemBg;
    std::vector<std::string> relatedCharId;
  };
  // Shared by the view and its cells: the view sets the callback in Awake and the cells call it
  // when tapped.
  struct MissionMainQuestScrollViewContext {
    // -1 until the first selection, so that choosing index 0 counts as a change.
    int SelectedIndex = -1;
    std::function<void(int, DungeonPtr, bool)> OnCellClicked;
  };

  // Carries the index and the stage to open, null when just a chapter was chosen. It is raised
  // again when the selected chapter is tapped once more, which the controller takes as enter.
  engine::Event<int, DungeonPtr> OnChapterCellSelect;
  // The chapter cell's template.
  std::string chapterItemTemplate;

  void UpdateData(std::vector<MissionMainQuestScrollViewData> items);
  void SelectCell(int index, DungeonPtr toDungeon, bool updateUIOnly);
  void UpdateSelection(int index) { UpdateSelection(index, false); }
  // With updateUIOnly the selection moves and the cells refresh, but OnChapterCellSelect is not
  // raised.
  void UpdateSelection(int index, bool updateUIOnly);
  int Selected() { return Context<MissionMainQuestScrollViewContext>().SelectedIndex; }

  DESCRIBE(MissionMainQuestScrollView, engine::ui::Carousel, chapterItemTemplate)

 protected:
  std::string CellTemplate() const override { return chapterItemTemplate; }
  void Awake() override;
};

class MissionMainQuestCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> imgChapterBg;
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::Node> goLockCover;
  engine::Ref<engine::ui::Label> ChapterTmp;
  // The last place received from the carousel.
  float currentPosition = 0;

  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  DESCRIBE(MissionMainQuestCell, engine::ui::RecycledCell, animator, imgChapterBg, btn, goLockCover, ChapterTmp)

 protected:
  // UpdatePosition can pose only an active animator, so a place received while the cell was off is
  // applied here.
  void OnEnable() override { UpdatePosition(currentPosition); }
};

// Owns the chapter list and the details on show. Its loading steps are coroutines that can outlast
// a change of selection or the panel itself.
class MissionMainQuestController : public engine::Component, public IMissionPanel {
 public:
  using Item = MissionMainQuestScrollView::MissionMainQuestScrollViewData;
  // Used for a chapter whose config entry lists no characters.
  static inline const std::vector<std::string> kDefaultRelatedCharacters = {"Char_124", "Char_125", "Char_127"};

  // The first holds the settled picture; the second fades a new one in and is then hidden.
  engine::Ref<engine::ui::Image> imgBackground, imgNextBackground;
  float fBgFadeInTime = 0.3f;
  engine::Ref<engine::ui::Label> ChapterTitle, ChapterName, ChapterDesc;
  engine::Ref<engine::ui::Button> btnEnter;
  // The related characters' portraits, each in a frame object of its own.
  std::vector<engine::Ref<engine::ui::Image>> charIcon;
  engine::Ref<MissionMainQuestScrollView> mainQuestScrollView;
  std::vector<Item> mainQuestCellDatas;
  // The chapter on show, -1 before the first load. OnBtnEnterClick refuses a value outside the
  // list.
  int currenctIndex = -1;
  // When false, locked chapters are left out and later ones move up, so an index is not a chapter
  // number.
  bool showLockedChapter = true;
  bool showRelatedCharacter = true;
  engine::Ref<Mission_View_V2> mission_View_V2;

  engine::Task<void> InitPanel(engine::Ref<Mission_View_V2> hub) override;
  engine::Task<void> ShowPanel() override;
  engine::Task<void> HidePanel() override;
  void SelectChapterByData(DungeonPtr toDungeon);
  // True refreshes the list alone; false also shows and selects the latest unlocked chapter.
  engine::Task<void> UpdateChapterScrollViewData(bool updateUIOnly);
  engine::Task<void> ShowChapterInfo(int index);
  engine::Task<void> OnCellSelected(int index, DungeonPtr toDungeon);
  void OnBtnEnterClick(DungeonPtr toDungeon);

  DESCRIBE(MissionMainQuestController, engine::Component, imgBackground, imgNextBackground, fBgFadeInTime, ChapterTitle,
           ChapterName, ChapterDesc, btnEnter, charIcon, mainQuestScrollView, showLockedChapter, showRelatedCharacter)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<DefaultMissionPanelDelegate> _missionPanelAnimationDelegate;
  // Kept from Awake so that OnDestroy can remove that very callback.
  engine::ListenerId finishListener_ = 0;
};
