// Tutorials: each is a template with a `BaseTutorial` (its id, when it triggers, its story sections, its picture
// decks and its follow-up) and usually a controller that scripts it. Screens list their tutorial templates and
// start the first that should trigger; `TutorialManagerV2` keeps the running one and reports each finished one
// to the backend, whose list of completed ids is the only tutorial state that lasts. A tutorial cut short by a
// restart starts again from its beginning.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/ui/core/Canvas.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/StoryChapter.h"
#include "views/framework/View.h"

class Tutorial_BaseController;

enum class TutorialTriggerTiming { Default = 0, InitPlayer = 1, TutorialComplete = 2 };
DESCRIBE_ENUM(TutorialTriggerTiming, Default, InitPlayer, TutorialComplete)
enum class TutorialPageType { L = 0, S = 1, F = 2 };
DESCRIBE_ENUM(TutorialPageType, L, S, F)
enum class TutorialLanguageCode { en = 0, zhHK = 1, ja = 2, vi = 3 };
DESCRIBE_ENUM(TutorialLanguageCode, en, zhHK, ja, vi)

class BaseTutorial : public engine::Component {
 public:
  struct StoryData {
    StoryChapter storyChapter = StoryChapter::None;
    std::string storyId;
    DESCRIBE_STRUCT(StoryData, storyChapter, storyId)
  };
  struct OptionalLanguageDeck {
    TutorialLanguageCode language = TutorialLanguageCode::en;
    std::vector<std::string> decks;
    DESCRIBE_STRUCT(OptionalLanguageDeck, language, decks)
  };
  // One picture deck: a page per picture, with title and description term keys and a layout per page, and an
  // optional button that leads to another screen.
  struct DeckCollection {
    std::vector<std::string> decks;
    std::vector<OptionalLanguageDeck> languageDecks;
    std::vector<std::string> i2LocTutorialTitle, i2LocTutorialDesc;
    std::vector<TutorialPageType> tutorialPageType;
    BannerRedirectPage redirectType = BannerRedirectPage::None;
    std::string redirectValue, i2LocTutorialRedirect, redirectTarget;
    bool ignoreLocText = false;
    DESCRIBE_STRUCT(DeckCollection, decks, languageDecks, i2LocTutorialTitle, i2LocTutorialDesc, tutorialPageType,
                    redirectType, redirectValue, i2LocTutorialRedirect, redirectTarget, ignoreLocText)
  };

  std::string tutorialName;
  std::string tutorialId;
  TutorialTriggerTiming tutorialTriggerTiming = TutorialTriggerTiming::Default;
  std::string triggerTarget;
  std::vector<StoryData> storyDatas;
  // The address of the follow-up tutorial's template.
  std::string nextTutorial;
  std::vector<DeckCollection> deckCollections;
  engine::Ref<engine::Node> goUIBlocker;
  // The blocker's canvas, whose sorting layer and order place the lifted controls (the layer "Default" at
  // order 0 when not set).
  engine::Ref<engine::ui::Canvas> cBlockerCanvas;
  engine::Ref<Tutorial_BaseController> tutorialBaseController;
  std::vector<engine::Ref<engine::Node>> curForceUIs;

  virtual bool ShouldTutorialTrigger(bool ignoreTiming);
  virtual void TutorialStarted();
  virtual void TutorialCompleted();
  virtual void ShowDeck(int index, Action onDeckShow, Action onDeckClose);
  virtual void EnableUIBlocker(bool enable);
  virtual void SetForceFocusUI(const std::vector<engine::Node*>& objects);
  virtual void RestoreForceFocusUI();
  virtual void ShowStory(const StoryData& storyData, Action onStoryEnd);
  virtual engine::Node* GetNextTutorial();

  DESCRIBE(BaseTutorial, engine::Component, tutorialName, tutorialId, tutorialTriggerTiming, triggerTarget, storyDatas,
           nextTutorial, deckCollections, goUIBlocker, cBlockerCanvas)
};

// A battle tutorial names the stage it enters.
class Tutorial_BaseBattle : public BaseTutorial {
 public:
  std::string dungeonId;
  DESCRIBE(Tutorial_BaseBattle, BaseTutorial, dungeonId)
};

class Tutorial_BaseController : public engine::Component {
 public:
  engine::Ref<BaseTutorial> tutorial;
  virtual void InitController(BaseTutorial* tutorial);
  DESCRIBE(Tutorial_BaseController, engine::Component)
};

class TutorialManagerV2 : public engine::Component {
 public:
  static TutorialManagerV2* Instance();

  engine::Ref<engine::Node> goCurrentTutorial;
  engine::Ref<BaseTutorial> currentTutorial;
  std::function<void(const std::string&)> onTutorialStarted, onTutorialCompleted;

  void TutorialStart(engine::Node* tutorialObject);
  // Ends the running tutorial and reports it; returns at once, the report goes on in the background.
  void TutorialComplete(BaseTutorial* tutorial);
  // Answers the view framework's questions about tutorial templates.
  static void InstallHooks();

  DESCRIBE(TutorialManagerV2, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<void> Report(std::string tutorialId);
};
