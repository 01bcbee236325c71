// The one view manager. It owns every open view and places it on a layer of the interface: one main view on
// the view layer, a stack of static views (full pages) on the static layer, and a list of popups on the popup
// layer (or the dialog layer). Code anywhere opens and closes views through its static operations, by id, with
// one open-data record:
//
//   co_await ViewController::ShowStaticView(ViewIdentifier::Mission_View_V2, Mission_View_V2_Data{...});
//   ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, General_PopupView_V2_Data{...});
//   ViewController::ClosePopupView(this);   // a popup closes itself
//
// Opening loads the view's template by its declared asset name, parks it off-screen, runs its set-up hooks in
// order, brings it on screen and shows it. An id with no declaration or template is logged, ends the loading
// overlay and opens nothing; a popup is listed only once it is shown, and a close asked for before then takes
// effect as soon as it is listed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/GameDataRoot.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "views/framework/View.h"

namespace engine {
class Template;
}

enum class GameLayer {
  BaseLayer = -1,
  ViewLayer = 20,
  StaticLayer = 30,
  PopUpLayer = 40,
  DialogLayer = 50,
  TopLayer = 60
};
DESCRIBE_ENUM(GameLayer, BaseLayer, ViewLayer, StaticLayer, PopUpLayer, DialogLayer, TopLayer)

struct ShowStaticViewInOrderData {
  ViewIdentifier viewIdentifier;
  ViewData obj;
  ShowStaticViewInOrderData(ViewIdentifier id, ViewData data) : viewIdentifier(id), obj(std::move(data)) {}
};

namespace Game {
class GameBase;
}

class ViewController : public engine::Component {
 public:
  static inline engine::Ref<ViewController> instance;
  // View id to asset name, gathered from the view declarations; kept for the whole process.
  static std::map<int32_t, std::string>& PrefabMapping();
  static inline engine::Event<ViewIdentifier> OnStaticViewDismissed;
  // The test switch the mythos data model reads: the game data's own flag, under the view manager's name.
  static inline bool& TestMode = Ulmar::Korvex::GameDataRoot::testMode;
  static void SetTestMode(bool testMode) { TestMode = testMode; }

  // Where view templates come from: the asset manager's view getter by asset name, then the built-in
  // resources under "View/". The default reads the content: "views/<asset>", then "View/<asset>".
  using ViewSource = std::function<std::shared_ptr<const engine::Template>(const std::string& assetName)>;
  static void SetViewSource(ViewSource addressable, ViewSource builtIn = {});
  // Back to reading views straight from the content.
  static void ResetViewSources();
  // Replays a battle's entry with the server; false when the request failed. Set by the battle screen.
  static inline std::function<engine::Task<bool>(ViewData viewObj)> enterDungeonAgain;

  engine::Ref<engine::Node> UIRoot;
  // When set, the layers are the game base's transforms of the same names rather than the fields below.
  bool getViewLayerFromGameBase = false;
  engine::Ref<Game::GameBase> gameBase;
  engine::Ref<engine::Node> viewLayer_T;
  engine::Ref<engine::Node> staticViewLayer_T;
  engine::Ref<engine::Node> popupViewLayer_T;
  engine::Ref<engine::Node> dialogLayer_T;
  engine::Ref<engine::Node> topLayer_T;

  // The main view.
  static void Show(ViewIdentifier viewId, ViewData obj = {}, bool saveLastViewId = true, bool waitAFrame = true);
  static void ShowDifferenceView(ViewIdentifier viewId, ViewData obj = {}, bool saveLastViewId = true);
  static ViewIdentifier CurrentViewId();
  static View* GetCurrentView();
  static ViewIdentifier GetLastViewId();
  static ViewData GetLastViewObj();

  // Static views (pages). The view is handed back once its set-up has started.
  static engine::Task<engine::Ref<View>> ShowStaticView(ViewIdentifier viewId, ViewData obj = {},
                                                        bool atViewLayerBottom = false, bool waitAFrame = true,
                                                        bool disableOtherStaticView = true);
  static void OnlyShowStaticView(ViewIdentifier viewId, ViewData obj = {}, bool atViewLayerBottom = false,
                                 bool waitAFrame = true, bool disableOtherStaticView = true);
  engine::Task<engine::Ref<View>> _ShowStaticView(ViewIdentifier viewId, ViewData obj, bool atViewLayerBottom,
                                                  bool waitAFrame, bool disableOtherStaticView,
                                                  bool autoCallShowAtTheEnd);
  static void ShowStaticViewInOrder(std::vector<ShowStaticViewInOrderData> datas, Action onComplete,
                                    bool clearAllViewExceptLobby = true);
  // `autoPlayBGM` false (a battle restart) closes without showing the page below or starting its music.
  static void CloseStaticView(ViewIdentifier viewId, Action onComplete = {}, bool showLastStaticView = true,
                              bool autoPlayBGM = true, bool useGeneralFadeInOut = true);
  void _CloseStaticView(ViewIdentifier viewId, Action onComplete, bool showLastStaticView, bool autoPlayBGM);
  static bool IsStaticViewExist(ViewIdentifier viewId);
  template <class T>
  static T* GetStaticView(ViewIdentifier viewId) {
    View* view = FirstOf(Lists().staticViews, viewId);
    return dynamic_cast<T*>(view);
  }
  static const std::vector<engine::Ref<View>>& GetAllStaticView();
  static ViewIdentifier GetUpperStaticViewId(ViewIdentifier viewIdentifier);

  // Popups.
  static engine::Task<engine::Ref<View>> ShowPopupView(ViewIdentifier viewId, ViewData obj = {});
  static void ShowPopupViewInDialogLayer(ViewIdentifier viewId, ViewData obj = {});
  engine::Task<engine::Ref<View>> _ShowPopupView(GameLayer showAt, ViewIdentifier viewId, ViewData obj);
  static void ClosePopupView();
  static void ClosePopupView(ViewIdentifier viewId);
  // Closes this popup, whichever of its id is oldest; one not yet listed closes as soon as it is.
  static void ClosePopupView(View* popup);
  static void CloseAllPopUpView();
  static bool IsPopupViewExist(ViewIdentifier viewId);
  template <class T>
  static T* GetPopupView(ViewIdentifier viewId) {
    View* view = FirstOf(Lists().popupViews, viewId);
    return dynamic_cast<T*>(view);
  }
  static const std::vector<engine::Ref<View>>& GetAllPopupView() { return Lists().popupViews; }

  static void ForceClearAllView();
  // Plays a touch effect at an anchored position of the top layer; it goes out once its "ClickVfxOnClick"
  // state has been left.
  engine::Node* ShowClickVfxOnTop(engine::Vector2 pos, engine::Node* goVfx);
  static void StartCoroutineAction(Action action);
  static void StartCoroutineAction(Action action, float second);
  // `enterDungeonRequest` is not used: the battle is entered again through `enterDungeonAgain`.
  void RestartBattle(ViewData viewObj, Action enterDungeonRequest = {});
  // Opens the first story script as a popup: a check that the story view plays.
  void LoadStory();
  engine::Task<void> OpenFirstStory();
  engine::Node* GetUIRoot() const { return UIRoot.Get(); }
  engine::Node* Layer(GameLayer layer) const;

  // The asset name of an id; none when the id has no declaration.
  static std::optional<std::string> GetPrefabMapViewName(ViewIdentifier viewId);
  static void BuildPrefabMapping();

  DESCRIBE(ViewController, engine::Component, UIRoot, getViewLayerFromGameBase, gameBase, viewLayer_T,
           staticViewLayer_T, popupViewLayer_T, dialogLayer_T, topLayer_T)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Kind { Main, Static, Popup };
  struct ViewLists {
    engine::Ref<View> currentView;
    ViewIdentifier lastViewId = ViewIdentifier::NONE;
    ViewData lastViewObj;
    std::vector<engine::Ref<View>> staticViews;
    std::vector<engine::Ref<View>> popupViews;
    std::vector<engine::Ref<View>> pendingPopups;  // set up, not yet shown
    std::vector<engine::Ref<View>> closeWhenListed;
  };
  static ViewLists& Lists();
  ViewLists lists_;
  static View* FirstOf(const std::vector<engine::Ref<View>>& views, ViewIdentifier viewId);

  engine::Ref<View> FetchView(ViewIdentifier viewId, engine::Node* parent);
  void Park(View* view, engine::Node* layer, ViewIdentifier viewId);
  void RunSetup(engine::Ref<View> view, ViewData obj, Kind kind, bool waitAFrame, bool autoCallShowAtTheEnd);
  engine::Task<void> SetupRoutine(engine::Ref<View> view, ViewData obj, Kind kind, bool waitAFrame,
                                  bool autoCallShowAtTheEnd);
  void ReplaceMainView(ViewIdentifier viewId, ViewData obj, bool saveLastViewId, bool waitAFrame);
  engine::Task<void> OpenMainView(ViewIdentifier viewId, ViewData obj, bool waitAFrame);
  void DismissPopup(engine::Ref<View> popup);
  engine::Task<void> ShowInOrder(std::vector<ShowStaticViewInOrderData> datas, Action onComplete,
                                 bool clearAllViewExceptLobby);
  engine::Task<void> ReopenBattle(ViewData viewObj);
  void OpenFailed(ViewIdentifier viewId, const std::string& why);
};
