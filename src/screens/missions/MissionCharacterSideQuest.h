// The character side-quest panel of the mission hub: a carousel of the organizations that have characters,
// and, for the chosen one, a page of its characters, owned or locked, with page dots when the page is wider
// than the screen. The quest page of a character is not part of the game: a tap on a character, the deploy
// and the panel's back do nothing. The hub prepares the panel with its others; its side-mission button still
// answers coming soon, so the panel is ready and never shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/ui/lists/Carousel.h"
#include "screens/missions/Mission_View_V2.h"

class GachaDotController;
class MissionInfoPanelController;
namespace engine {
class Animator;
class LocalizedText;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class HorizontalLayout;
class Image;
class Label;
class ScrollArea;
}  // namespace engine::ui

class MissionCharacterSideQuestScrollView : public engine::ui::Carousel {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  struct MissionCharacterSideQuestScrollViewData {
    PC::Organization organization = PC::Organization::Korvex;
    std::function<void(PC::Organization)> OnBtnCharacterSideQuestClick;
  };
  struct MissionCharacterSideQuestScrollViewContext {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
  };

  // The organization cell's template.
  std::string chapterItemTemplate;

  void UpdateData(std::vector<MissionCharacterSideQuestScrollViewData> items) { SetItems(std::move(items)); }
  void SelectCell(int index);
  void UpdateSelection(int index);
  int Selected() { return Context<MissionCharacterSideQuestScrollViewContext>().SelectedIndex; }

  DESCRIBE(MissionCharacterSideQuestScrollView, engine::ui::Carousel, chapterItemTemplate)

 protected:
  void Awake() override;
  std::string CellTemplate() const override { return chapterItemTemplate; }
};

class MissionCharacterSideQuestScrollViewCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> imgInnerBackground, imgOrganization;
  engine::Ref<engine::LocalizedText> i2LocOrganization;
  engine::Ref<engine::ui::Label> txtNew;
  engine::Ref<engine::ui::Button> btnCell;
  float currentPosition = 0;

  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  // The term of an organization's name on its cell.
  static const char* OrganizationTerm(Ulmar::Korvex::PlayfabConstants::Organization organization);

  DESCRIBE(MissionCharacterSideQuestScrollViewCell, engine::ui::RecycledCell, animator, imgInnerBackground,
           imgOrganization, i2LocOrganization, txtNew, btnCell)

 protected:
  void OnEnable() override { UpdatePosition(currentPosition); }

 private:
  engine::Task<void> InitCellContent(MissionCharacterSideQuestScrollView::MissionCharacterSideQuestScrollViewData data);
};

// One character of the chosen organization: its portrait, number, logo, class, name and colour when owned, or
// its number alone on a locked card.
class MissionCharacterSideQuestSelectionItem : public engine::Component {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Button> BtnItem;
  engine::Ref<engine::Node> goUnlocked;
  engine::Ref<engine::ui::Image> imgCharacter;
  engine::Ref<engine::ui::Label> txtUnlockedCharacterId;
  engine::Ref<engine::ui::Image> imgUnlockedOrganization, imgClass;
  engine::Ref<engine::LocalizedText> i2LocCharacterName;
  engine::Ref<engine::ui::Image> imgColor;
  engine::Ref<engine::LocalizedText> i2LocColor;
  engine::Ref<engine::Node> goLocked;
  engine::Ref<engine::ui::Label> txtLockedCharacterId;
  std::string sViolet, sRed, sYellow, sGreen, sBlue;
  std::string sAttacker, sTank, sSupport, sRanger;
  std::string characterId;

  engine::Task<void> InitItem(std::string id, std::function<void(const std::string&)> onClick);
  // The number of an id, three digits at least: 7 gives "007".
  static std::string PaddedNumber(const std::string& characterId);

  DESCRIBE(MissionCharacterSideQuestSelectionItem, engine::Component, canvasGroup, BtnItem, goUnlocked, imgCharacter,
           txtUnlockedCharacterId, imgUnlockedOrganization, imgClass, i2LocCharacterName, imgColor, i2LocColor,
           goLocked, txtLockedCharacterId, sViolet, sRed, sYellow, sGreen, sBlue, sAttacker, sTank, sSupport, sRanger)
};

class MissionCharacterSideQuestCharacterSelectionController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::ScrollArea> characterSelectionScrollView;
  engine::Ref<engine::ui::HorizontalLayout> layoutGroup;
  engine::Ref<engine::Node> characterSelectionContent, dotHolder;
  std::string characterSelectuinItemTemplate, dotTemplate;
  bool useDot = false;
  int currentPage = 1;
  float interval = 1;
  float screenWidth = 0;
  int numOfPage = 1;
  int itemPerPage = 0;
  float characterSelectionContentWith = 0, itemWidth = 0, spaceBetweenCell = 0;
  std::vector<engine::Ref<MissionCharacterSideQuestSelectionItem>> items;
  // One per page; the dot of the page shown has its edge lit.
  std::vector<engine::Ref<GachaDotController>> dots;

  void InitPanel(PC::Organization organization, std::function<void(const std::string&)> onSelectionItemClick);
  float GetPanelWidth() const;
  void OnScrollViewValueChange(engine::Vector2 position);
  // Lays the dots out for a page of `count` items in a safe area of `width`.
  void SetupDots(int count, float width);
  // The page a normalized scroll position falls on: page k covers (k - 1) / pages up to k / pages, 0 is page 1.
  static int PageAt(float position, float interval, int pages);

  DESCRIBE(MissionCharacterSideQuestCharacterSelectionController, engine::Component, characterSelectionScrollView,
           layoutGroup, characterSelectionContent, dotHolder, characterSelectuinItemTemplate, dotTemplate, useDot)
};

// Where a character's quests would be deployed from; the game has no quest page.
class MissionCharacterSideQuestDeployController : public engine::Component {
 public:
  engine::Ref<MissionInfoPanelController> missionInfoPanelController;
  void InitPanel() {}
  DESCRIBE(MissionCharacterSideQuestDeployController, engine::Component, missionInfoPanelController)
};

class MissionCharacterSideQuestController : public engine::Component, public IMissionPanel {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  enum class Page { Organization = 0, CharacterSelection = 1, Quest = 2, None = 3 };

  engine::Ref<MissionCharacterSideQuestScrollView> sideQuestScrollView;
  engine::Ref<engine::Node> pageHolder;
  engine::Ref<MissionCharacterSideQuestCharacterSelectionController> characterSelectionController;
  std::string characterSelectionPrefabs;
  Page currentPage = Page::None;
  engine::Ref<Mission_View_V2> mission_View_V2;

  engine::Task<void> InitPanel(engine::Ref<Mission_View_V2> hub) override;
  engine::Task<void> ShowPanel() override;
  engine::Task<void> HidePanel() override;
  void OnBtnCharacterSideQuestClick(PC::Organization organization);
  void OnBtnCharacterSelectionItemClick(const std::string&) {}
  void OnBtnBackClick() {}

  DESCRIBE(MissionCharacterSideQuestController, engine::Component, sideQuestScrollView, pageHolder,
           characterSelectionPrefabs)

 protected:
  void OnDisable() override;

 private:
  std::unique_ptr<DefaultMissionPanelDelegate> _missionPanelAnimationDelegate;
  engine::ListenerId backListener_ = 0;
  bool listening_ = false;
};
