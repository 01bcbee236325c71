// The tutorial deck: a popup that pages through explanation pictures, each with a title and a description, with
// an optional button that leads to another screen. Tutorials open it with every page to be seen: close (and the
// redirect) appear only on the last page. It pages one of two ways: the current paging shows one page at a time
// under `sharpCutDeckList`; the older one lays every page side by side under `deckList` in a snapping pager
// that the player can also drag.
#pragma once

#include <map>

#include "screens/tutorial/TutorialManagerV2.h"

class DotController;
namespace engine::ui {
class Button;
class Image;
class Label;
class SnapPager;
}  // namespace engine::ui

class TutorialPageController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgDeck;
  engine::Ref<engine::ui::Label> txtTitle, txtDesc;
  void InitController(const std::string& picture, const std::string& titleTerm, const std::string& descTerm);
  DESCRIBE(TutorialPageController, engine::Component, imgDeck, txtTitle, txtDesc)
};

class ShowTutorialDeck_PopupView_V2 : public View {
 public:
  struct ShowTutorialDeck_PopupView_V2_Data {
    ShowTutorialDeck_PopupView_V2_Data(BaseTutorial::DeckCollection deck, Action show, Action close)
        : deckCollection(std::move(deck)), onShow(std::move(show)), onClose(std::move(close)) {}
    BaseTutorial::DeckCollection deckCollection;
    Action onShow, onClose;
    bool forceSeenAllDeck = false;
  };

  engine::Ref<engine::ui::Button> btnClose, btnRedirect, btnNext, btnPrev;
  engine::Ref<engine::ui::Label> txtRedirect;
  engine::Ref<DotController> dotController;
  std::string pageLTemplate, pageSTemplate, pageFTemplate;
  engine::Ref<engine::Node> sharpCutDeckList;
  // The older paging: the pages' parent and the pager that moves it.
  engine::Ref<engine::Node> deckList;
  engine::Ref<engine::ui::SnapPager> horizontalScrollSnap;
  bool useV3SnapPage = true;

  std::map<int, engine::Ref<engine::Node>> deckIndexDict;
  int curIndex = 0;
  int totalDeck = 0;
  bool forceSeenAllDeck = false;
  bool needRedirect = false;
  Action onShow;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void AfterShow() override;
  void OnSelectionChange(int index);

  DESCRIBE(ShowTutorialDeck_PopupView_V2, View, btnClose, btnRedirect, btnNext, btnPrev, txtRedirect, dotController,
           pageLTemplate, pageSTemplate, pageFTemplate, sharpCutDeckList, deckList, horizontalScrollSnap, useV3SnapPage)
  VIEW_INFO(ShowTutorialDeck_PopupView_V2, ViewIdentifier::ShowTutorialDeck_PopupView_V2,
            "ShowTutorialDeck_PopupView_V2")

 private:
  void InitPopup(const ShowTutorialDeck_PopupView_V2_Data& data);
  void Close(const Action& then);
  bool closed_ = false;
};
