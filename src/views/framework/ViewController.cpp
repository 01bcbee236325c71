/*
 * Opens, stacks and closes the views of the interface: one main view, a stack of static views and
 * a list of popups. Opening fetches a template, holds the view off screen, lists it and runs its
 * set-up hooks, and only then brings it to its place and shows it. Closing goes through the view's
 * own Dismiss, whose callback destroys it and may uncover the page below. Views can vanish during
 * any wait or callback, so they are held by reference and tested again with Alive after each one.
 */
#include "views/framework/ViewController.h"

#include "app/ui/GameBase.h"
#include "core/helpers/ReflectionHelpers.h"
#include "screens/story/StroyViewData.h"

#include "platform/animation/Animator.h"
#include "platform/ui/core/RectTransform.h"
#include "views/visuals/AnimatorStates.h"

#include "platform/assets/Assets.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/base/Memory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"

using engine::Ref;

namespace {

// Serves both as the place off screen and, in the depth, as the mark by which SetupRoutine knows
// that Park set it.
constexpr float kParked = -10000;

// A view that has not been destroyed or asked to be.
bool Alive(const Ref<View>& view) {
  // A view whose destruction has been requested can still be reached through its reference, so
  // both tests are needed.
  return view && !view->IsDestroyRequested();
}

void Call(const Action& action) {
  if (action) action();
}

void DestroyView(const Ref<View>& view) {
  if (Alive(view)) view->GetNode()->Destroy();
}

std::shared_ptr<const engine::Template> FromContent(const std::string& address) {
  // Once content is mounted, an address it does not have yields null, and FetchView goes on to its
  // next source.
  if (engine::Assets::Main().Mounted() && !engine::Assets::Main().Has(address)) return nullptr;
  return engine::Template::Find(address);
}

ViewController::ViewSource DefaultAddressableSource() {
  return [](const std::string& name) { return FromContent("views/" + name); };
}
ViewController::ViewSource DefaultBuiltInSource() {
  return [](const std::string& name) { return FromContent("View/" + name); };
}

ViewController::ViewSource& AddressableSource() {
  // Built on first use, so SetViewSource works before any controller exists and its choice is
  // shared by later ones.
  static ViewController::ViewSource source = DefaultAddressableSource();
  return source;
}

ViewController::ViewSource& BuiltInSource() {
  static ViewController::ViewSource source = DefaultBuiltInSource();
  return source;
}

// A change of screen: once the frame's destroyed views have let go of their pictures, the pictures cached for
// later go back under the cache's budget, the ones asked for longest ago first. What a view shows, parked pages
// included, is held and stays.
engine::Task<void> TrimPicturesNextFrame() {
  co_await engine::NextFrame();
  // Memory is handed back only when the trim let something go.
  if (engine::Assets::Main().TrimToBudget() > 0) engine::ReleaseFreedMemory();
}

void EndLoadingOverlay() {
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->Dismiss();
}

}  // namespace

std::map<int32_t, std::string>& ViewController::PrefabMapping() {
  static std::map<int32_t, std::string> mapping;
  return mapping;
}

// An empty argument leaves that source as it is, so one can be replaced without the other.
void ViewController::SetViewSource(ViewSource addressable, ViewSource builtIn) {
  if (addressable) AddressableSource() = std::move(addressable);
  if (builtIn) BuiltInSource() = std::move(builtIn);
}

void ViewController::ResetViewSources() {
  AddressableSource() = DefaultAddressableSource();
  BuiltInSource() = DefaultBuiltInSource();
}

// Every view class and its declarations; the first declaration of an id wins.
void ViewController::BuildPrefabMapping() {
  for (const engine::TypeInfo* viewType : ReflectionHelpers::GetAllDerivedTypes(View::StaticType())) {
    for (const ViewInfoAttribute& info : View::GetViewInfo(*viewType)) {
      PrefabMapping().try_emplace(info.ViewID().id, info.ViewAssetPath());
    }
  }
}

std::optional<std::string> ViewController::GetPrefabMapViewName(ViewIdentifier viewId) {
  auto found = PrefabMapping().find(viewId.id);
  if (found == PrefabMapping().end()) return std::nullopt;
  return found->second;
}

void ViewController::Awake() {
  // The controller that woke last is the one the static methods use. The mapping is shared, and
  // building it again adds nothing for ids it already has.
  instance = this;
  BuildPrefabMapping();
}

void ViewController::OnDestroy() {
  // A controller destroyed after a newer one took over must not clear the newer one's entry.
  if (instance.Is(this)) instance = nullptr;
}

// Without a controller the callers get an empty set of lists, so they need no null test. It is
// emptied on each such call, so nothing written to it lasts.
ViewController::ViewLists& ViewController::Lists() {
  static ViewLists none;
  if (ViewController* controller = instance.Get()) return controller->lists_;
  none = ViewLists();
  return none;
}

// Returns the first live match from the front, which for popups is the one listed longest ago.
View* ViewController::FirstOf(const std::vector<Ref<View>>& views, ViewIdentifier viewId) {
  for (const Ref<View>& view : views) {
    if (Alive(view) && view->viewIdentifier == viewId) return view.Get();
  }
  return nullptr;
}

engine::Node* ViewController::Layer(GameLayer layer) const {
  // The layers come from the game base when that is asked for and set, and otherwise from the
  // controller's own fields.
  const Game::GameBase* base = getViewLayerFromGameBase ? gameBase.Get() : nullptr;
  switch (layer) {
    case GameLayer::ViewLayer:
      return base ? base->viewLayer_T.Get() : viewLayer_T.Get();
    case GameLayer::StaticLayer:
      return base ? base->staticViewLayer_T.Get() : staticViewLayer_T.Get();
    case GameLayer::PopUpLayer:
      return base ? base->popupViewLayer_T.Get() : popupViewLayer_T.Get();
    case GameLayer::DialogLayer:
      return base ? base->dialogLayer_T.Get() : dialogLayer_T.Get();
    case GameLayer::TopLayer:
      return base ? base->topLayer_T.Get() : topLayer_T.Get();
    default:
      return UIRoot.Get();
  }
}

// Ends the overlay as well as logging, since no view will reach Show to do it.
void ViewController::OpenFailed(ViewIdentifier viewId, const std::string& why) {
  engine::Log::Error("view " + std::to_string(viewId.id) + " cannot open: " + why, GetNode()->Path());
  EndLoadingOverlay();
}

// Instantiates the view's template under `parent`: the addressable template first, then the built-in one.
Ref<View> ViewController::FetchView(ViewIdentifier viewId, engine::Node* parent) {
  const std::optional<std::string> assetName = GetPrefabMapViewName(viewId);
  if (!assetName) {
    OpenFailed(viewId, "no view declares this id");
    return {};
  }
  for (ViewSource* source : {&AddressableSource(), &BuiltInSource()}) {
    std::shared_ptr<const engine::Template> found = (*source) ? (*source)(*assetName) : nullptr;
    if (!found) continue;
    // Without a parent the template goes under the interface root.
    engine::Node* root = found->Instantiate(parent ? parent : UIRoot.Get());
    if (!root) continue;
    // The view may sit on a child of the template's root. A template without any view is destroyed
    // again and the next source gets its turn.
    if (View* view = root->GetComponentInChildren<View>(true)) return view;
    root->Destroy();
  }
  engine::Log::Error(*assetName + " is not found", GetNode()->Path());
  OpenFailed(viewId, "no template \"" + *assetName + "\"");
  return {};
}

// Stretches the view to its layer and holds it off screen while its set-up runs; SetupRoutine
// brings it back.
void ViewController::Park(View* view, engine::Node* layer, ViewIdentifier viewId) {
  engine::Node* node = view->GetNode();
  if (layer && node->Parent() != layer) node->SetParent(layer, false);
  engine::ui::RectTransform* rect = engine::ui::RectOf(node);
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  node->localScale = {1, 1, 1};
  rect->SetAnchoredPosition({kParked, kParked});
  node->localPosition.z = kParked;
  // Written before the set-up starts, so that a popup can be found by its id while it is still
  // pending.
  view->viewIdentifier = viewId;
}

// PreSetup may call back later, so the controller and the view are captured as references. The
// rest of the set-up starts only from that callback.
void ViewController::RunSetup(Ref<View> view, ViewData obj, Kind kind, bool waitAFrame, bool autoCallShowAtTheEnd) {
  Ref<ViewController> self(this);
  view->PreSetup([self, view, obj, kind, waitAFrame, autoCallShowAtTheEnd] {
    if (self) (void)self->SetupRoutine(view, obj, kind, waitAFrame, autoCallShowAtTheEnd);
  });
}

// Carries a view from its data to the screen. Setup, SetupAsync and LateSetup can each close the
// view, so the routine tests it after them and ends quietly when it is gone.
engine::Task<void> ViewController::SetupRoutine(Ref<View> view, ViewData obj, Kind kind, bool waitAFrame,
                                                bool autoCallShowAtTheEnd) {
  bool failed = false;
  try {
    view->Setup(obj);
    co_await view->SetupAsync(obj);
  } catch (const engine::MissingReference&) {
    // A missing reference is expected when the view was destroyed while its own code still ran.
    // With the view alive it is a real error and leaves this routine: the handler below does not
    // catch what is thrown from here.
    if (Alive(view)) throw;
    co_return;  // the view went away during its own set-up
  } catch (...) {
    engine::ReportCurrentException("view set-up", view.Get());
    failed = true;
  }
  if (failed) {
    // A view whose set-up failed stays where it is, parked off screen and in its list (the battle's error popup
    // closes it as static view 1); its later steps do not run. The back key and the overlay are let go, so that
    // nothing waits behind it for good.
    std::erase_if(lists_.pendingPopups, [&](const Ref<View>& entry) { return entry == view; });
    ViewServices::Main().SetBackBlocked(false);
    EndLoadingOverlay();
    co_return;
  }
  if (!Alive(view)) co_return;
  if (waitAFrame) co_await engine::NextFrame();
  if (!Alive(view)) co_return;

  engine::Node* node = view->GetNode();
  // A page kept its template's depth while parked; the main view and popups come to the layer's plane.
  const float z = node->localPosition.z;
  // A static view whose template lies at depth 50 returns to 50, as its opening kept that depth.
  // Main views and popups were parked at kParked in depth and come to 0.
  const auto bringOnScreen = [&] {
    engine::ui::RectOf(node)->SetAnchoredPosition({0, 0});
    node->localPosition.z = kind == Kind::Static && z != kParked ? z : 0;
  };
  // A popup is in its place before LateSetup runs, whereas a page is still off screen then and
  // follows after it.
  if (kind == Kind::Popup) bringOnScreen();
  view->LateSetup();
  if (!Alive(view)) co_return;
  // Captures the view by value because a fade may call it after this routine has ended;
  // bringOnScreen may capture by reference since it is used only in here.
  const auto showWithAfterShow = [view] {
    if (Alive(view))
      view->Show([view] {
        if (Alive(view)) view->AfterShow();
      });
  };
  switch (kind) {
    case Kind::Main:
    case Kind::Static:
      bringOnScreen();
      // A static view opened without the automatic show is brought on screen but neither faded in
      // nor shown; ShowInOrder does the rest for its last page.
      if (kind == Kind::Main || autoCallShowAtTheEnd) view->PlayDefaultFadeIn(showWithAfterShow);
      break;
    case Kind::Popup: {
      // The popup is still pending while it is shown, so a close asked for by then is noted in
      // closeWhenListed and carried out just below, once the popup is listed.
      showWithAfterShow();
      // Clears out empty entries of other popups along the way.
      std::erase_if(lists_.pendingPopups, [&](const Ref<View>& entry) { return entry == view || !entry; });
      if (!Alive(view)) co_return;
      lists_.popupViews.push_back(view);
      const auto asked = std::find(lists_.closeWhenListed.begin(), lists_.closeWhenListed.end(), view);
      if (asked != lists_.closeWhenListed.end()) {
        lists_.closeWhenListed.erase(asked);
        DismissPopup(view);
      }
      break;
    }
  }
}

// --- the main view

void ViewController::Show(ViewIdentifier viewId, ViewData obj, bool saveLastViewId, bool waitAFrame) {
  if (ViewController* controller = instance.Get())
    controller->ReplaceMainView(viewId, std::move(obj), saveLastViewId, waitAFrame);
}

void ViewController::ShowDifferenceView(ViewIdentifier viewId, ViewData obj, bool saveLastViewId) {
  // A main view that is being destroyed counts as none, so asking for the same id then opens it
  // anew.
  if (CurrentViewId() != viewId) Show(viewId, std::move(obj), saveLastViewId, true);
}

ViewIdentifier ViewController::CurrentViewId() {
  const Ref<View>& current = Lists().currentView;
  return Alive(current) ? current->viewIdentifier : ViewIdentifier(ViewIdentifier::NONE);
}

View* ViewController::GetCurrentView() {
  return Lists().currentView.Get();
}
ViewIdentifier ViewController::GetLastViewId() {
  return Lists().lastViewId;
}
ViewData ViewController::GetLastViewObj() {
  return Lists().lastViewObj;
}

void ViewController::ReplaceMainView(ViewIdentifier viewId, ViewData obj, bool saveLastViewId, bool waitAFrame) {
  Ref<View> current = lists_.currentView;
  // With nothing to close there is nothing to remember either, and the new view waits a frame
  // whatever waitAFrame says.
  if (!Alive(current)) {
    (void)OpenMainView(viewId, std::move(obj), true);
    return;
  }
  // Saved before Dismiss, because the view and its data are gone once the callback has run.
  if (saveLastViewId) {
    lists_.lastViewId = current->viewIdentifier;
    lists_.lastViewObj = current->setupObj();
  }
  Ref<ViewController> self(this);
  // The old view decides when this callback runs, for instance after its closing clip. The next
  // view opens even if the old one was destroyed in the meantime.
  current->Dismiss(
      [self, current, viewId, obj, waitAFrame] {
        if (Alive(current)) {
          current->AfterDismiss();
          DestroyView(current);
        }
        if (self) (void)self->OpenMainView(viewId, obj, waitAFrame);
      },
      viewId);
}

engine::Task<void> ViewController::OpenMainView(ViewIdentifier viewId, ViewData obj, bool waitAFrame) {
  if (viewId == ViewIdentifier::NONE) {
    // No main view: the point where memory goes back. What the closed view alone held is let go.
    lists_.currentView = nullptr;
    static_cast<void>(co_await engine::Assets::Main().UnloadUnusedAssetsAsync());
    engine::ReleaseFreedMemory();
    co_return;
  }
  (void)TrimPicturesNextFrame();
  Ref<View> view = FetchView(viewId, Layer(GameLayer::ViewLayer));
  if (!view) co_return;
  // Set before the set-up, so the view's own hooks already find it as the current one.
  lists_.currentView = view;
  Park(view.Get(), Layer(GameLayer::ViewLayer), viewId);
  RunSetup(view, std::move(obj), Kind::Main, waitAFrame, true);
}

// --- static views

engine::Task<Ref<View>> ViewController::ShowStaticView(ViewIdentifier viewId, ViewData obj, bool atViewLayerBottom,
                                                       bool waitAFrame, bool disableOtherStaticView) {
  // Held by reference rather than raw pointer, as the controller can be destroyed before the task
  // is done.
  Ref<ViewController> controller = instance;
  if (!controller) {
    engine::Log::Error("no view controller to open view " + std::to_string(viewId.id));
    co_return Ref<View>();
  }
  co_return co_await controller->_ShowStaticView(viewId, std::move(obj), atViewLayerBottom, waitAFrame,
                                                 disableOtherStaticView, true);
}

void ViewController::OnlyShowStaticView(ViewIdentifier viewId, ViewData obj, bool atViewLayerBottom, bool waitAFrame,
                                        bool disableOtherStaticView) {
  (void)ShowStaticView(viewId, std::move(obj), atViewLayerBottom, waitAFrame, disableOtherStaticView);
}

// Gives back the view once its set-up has been started, not when it is shown, so a caller may
// receive a page that is still off screen.
engine::Task<Ref<View>> ViewController::_ShowStaticView(ViewIdentifier viewId, ViewData obj, bool atViewLayerBottom,
                                                        bool waitAFrame, bool disableOtherStaticView,
                                                        bool autoCallShowAtTheEnd) {
  (void)TrimPicturesNextFrame();
  engine::Node* layer = Layer(atViewLayerBottom ? GameLayer::ViewLayer : GameLayer::StaticLayer);
  Ref<View> view = FetchView(viewId, layer);
  if (!view) co_return Ref<View>();
  engine::Node* node = view->GetNode();
  if (layer && node->Parent() != layer) node->SetParent(layer, false);
  engine::ui::RectTransform* rect = engine::ui::RectOf(node);
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  // The first sibling is drawn below the others of that layer.
  if (atViewLayerBottom) node->SetAsFirstSibling();

  auto& stack = lists_.staticViews;
  // The first entry whose view is gone is used again. With A, a dead entry and C in the stack,
  // opening D gives A, D, C; otherwise the new view goes on top.
  const auto slot = std::find_if(stack.begin(), stack.end(), [](const Ref<View>& entry) { return !Alive(entry); });
  // Covering fades a page out and deactivates it but leaves it in the stack, so that closing the
  // page above can bring it back.
  const auto coverOthers = [&](std::optional<size_t> except) {
    for (size_t i = 0; i < stack.size(); ++i) {
      if ((except && i == *except) || !Alive(stack[i])) continue;
      // A copy of the entry, because the stack may have changed by the time the fade ends.
      Ref<View> covered = stack[i];
      covered->PlayDefaultFadeOut([covered] {
        if (Alive(covered)) covered->GetNode()->SetActive(false);
      });
    }
  };
  node->localPosition = {0, 0, node->localPosition.z};
  if (slot == stack.end()) {
    // Done before the new view enters the stack, so that it does not cover itself.
    if (disableOtherStaticView) coverOthers(std::nullopt);
    stack.push_back(view);
  } else {
    const size_t index = static_cast<size_t>(slot - stack.begin());
    if (disableOtherStaticView) coverOthers(index);
    stack[index] = view;
  }
  node->localScale = {1, 1, 1};
  // The depth is written back after the move off screen: SetupRoutine reads it there to restore
  // the template's own value.
  const float z = node->localPosition.z;
  rect->SetAnchoredPosition({kParked, kParked});
  node->localPosition.z = z;
  view->viewIdentifier = viewId;
  RunSetup(view, std::move(obj), Kind::Static, waitAFrame, autoCallShowAtTheEnd);
  co_return view;
}

void ViewController::ShowStaticViewInOrder(std::vector<ShowStaticViewInOrderData> datas, Action onComplete,
                                           bool clearAllViewExceptLobby) {
  ViewController* controller = instance.Get();
  if (!controller) return;
  Ref<ViewController> self(controller);
  // Holds copies of the records, since the overlay's fade-in may finish long after the caller has
  // returned.
  auto start = [self, datas, onComplete, clearAllViewExceptLobby] {
    if (self) (void)self->ShowInOrder(datas, onComplete, clearAllViewExceptLobby);
  };
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) {
    loading->ShowOrganizationFadeIn(start);
  } else {
    start();
  }
}

// Opens the records from bottom to top, each covering the pages before it.
engine::Task<void> ViewController::ShowInOrder(std::vector<ShowStaticViewInOrderData> datas, Action onComplete,
                                               bool clearAllViewExceptLobby) {
  // With no records there is no last one: the stack is still cleared down to the lobby.
  const size_t last = datas.empty() ? 0 : datas.size() - 1;
  if (clearAllViewExceptLobby) {
    // Takes the main view and the listed popups down as well; the lobby is then opened again as
    // the bottom page, without a show of its own.
    ForceClearAllView();
    co_await _ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true, false);
  }
  for (size_t i = 0; i < datas.size(); ++i) {
    Ref<View> view = co_await _ShowStaticView(datas[i].viewIdentifier, datas[i].obj, false, true, true, false);
    if (!Alive(view)) continue;
    // Of three records, the first two only join the back stack in their order and the third is
    // shown, so the back key leads down through them. onComplete runs only when that last view is
    // there.
    if (i == last) {
      view->Show([view] {
        if (Alive(view)) view->AfterShow();
      });
      Call(onComplete);
    } else {
      ViewServices::Main().AddBackHandler(view.Get());
    }
  }
}

void ViewController::CloseStaticView(ViewIdentifier viewId, Action onComplete, bool showLastStaticView,
                                     bool autoPlayBGM, bool /*useGeneralFadeInOut*/) {
  if (ViewController* controller = instance.Get()) {
    controller->_CloseStaticView(viewId, std::move(onComplete), showLastStaticView, autoPlayBGM);
  }
}

// Closes in steps that each wait for the one before: Dismiss, AfterDismiss, fade-out, destruction
// and removal, then the page below. When no such view is open it returns at once and onComplete is
// not called.
void ViewController::_CloseStaticView(ViewIdentifier viewId, Action onComplete, bool showLastStaticView,
                                      bool autoPlayBGM) {
  View* first = FirstOf(lists_.staticViews, viewId);
  if (!first) return;
  Ref<ViewController> self(this);
  first->Dismiss(
      [self, viewId, onComplete, showLastStaticView, autoPlayBGM] {
        // If the controller or the view went away during the dismissal, the caller's completion
        // still runs, so whatever waits for it goes on.
        if (!self) return Call(onComplete);
        // Searched for again, because the stack may have been cleared while the view played its
        // dismissal.
        Ref<View> closing = FirstOf(self->lists_.staticViews, viewId);
        if (self->lists_.staticViews.empty() || !closing) return Call(onComplete);
        closing->AfterDismiss();
        closing->PlayDefaultFadeOut([self, closing, viewId, onComplete, showLastStaticView, autoPlayBGM] {
          if (!self) return Call(onComplete);
          auto& stack = self->lists_.staticViews;
          DestroyView(closing);
          std::erase_if(stack, [&](const Ref<View>& entry) { return entry == closing; });
          (void)TrimPicturesNextFrame();
          // Tested after the removal, so the back of the stack is now the page below. Both flags
          // are needed: RestartBattle passes true and false, and nothing is uncovered between the
          // two battles.
          const bool reveal = showLastStaticView && autoPlayBGM && !stack.empty() && Alive(stack.back());
          if (reveal) {
            Ref<View> below = stack.back();
            below->GetNode()->SetActive(true);
            // onComplete is handed to the fade-in and runs when the page below is visible again.
            below->PlayDefaultFadeIn(onComplete);
          } else {
            Call(onComplete);
          }
          // Raised as soon as the view has left the stack; it does not wait for the page below to
          // finish fading in.
          OnStaticViewDismissed.Raise(viewId);
        });
      },
      ViewIdentifier::NULL_VIEW);
}

bool ViewController::IsStaticViewExist(ViewIdentifier viewId) {
  return FirstOf(Lists().staticViews, viewId);
}

const std::vector<Ref<View>>& ViewController::GetAllStaticView() {
  return Lists().staticViews;
}

// Gives the neighbour one place nearer the bottom: in a stack of lobby, A and B, asking for B
// gives A and asking for the lobby gives NONE. A neighbour that is gone also gives NONE, with no
// search further down.
ViewIdentifier ViewController::GetUpperStaticViewId(ViewIdentifier viewIdentifier) {
  const auto& stack = Lists().staticViews;
  for (size_t k = 0; k < stack.size(); ++k) {
    if (!Alive(stack[k]) || stack[k]->viewIdentifier != viewIdentifier) continue;
    if (k > 0 && Alive(stack[k - 1])) return stack[k - 1]->viewIdentifier;
    return ViewIdentifier::NONE;
  }
  return ViewIdentifier::NONE;
}

// --- popups

engine::Task<Ref<View>> ViewController::ShowPopupView(ViewIdentifier viewId, ViewData obj) {
  Ref<ViewController> controller = instance;
  if (!controller) {
    engine::Log::Error("no view controller to open popup " + std::to_string(viewId.id));
    co_return Ref<View>();
  }
  co_return co_await controller->_ShowPopupView(GameLayer::PopUpLayer, viewId, std::move(obj));
}

void ViewController::ShowPopupViewInDialogLayer(ViewIdentifier viewId, ViewData obj) {
  if (ViewController* controller = instance.Get()) {
    (void)controller->_ShowPopupView(GameLayer::DialogLayer, viewId, std::move(obj));
  }
}

engine::Task<Ref<View>> ViewController::_ShowPopupView(GameLayer showAt, ViewIdentifier viewId, ViewData obj) {
  // Other layers leave this null: the popup is then created under the popup layer, and Park does
  // not move it.
  engine::Node* layer = showAt == GameLayer::PopUpLayer    ? Layer(GameLayer::PopUpLayer)
                        : showAt == GameLayer::DialogLayer ? Layer(GameLayer::DialogLayer)
                                                           : nullptr;
  Ref<View> view = FetchView(viewId, layer ? layer : Layer(GameLayer::PopUpLayer));
  if (!view) co_return Ref<View>();
  Park(view.Get(), layer, viewId);
  // Listed as pending before the set-up starts, which lets a popup close itself from its own
  // hooks.
  lists_.pendingPopups.push_back(view);
  RunSetup(view, std::move(obj), Kind::Popup, true, true);
  co_return view;
}

// Takes the popup by value, since a reference into the list would not survive the erase.
void ViewController::DismissPopup(Ref<View> popup) {
  // Removed before Dismiss, so a second close during the closing clip does not find it and cannot
  // dismiss it twice. Entries already destroyed are cleared here too.
  std::erase_if(lists_.popupViews, [&](const Ref<View>& entry) { return entry == popup; });
  if (!Alive(popup)) return;
  popup->Dismiss(
      [popup] {
        if (!Alive(popup)) return;
        popup->AfterDismiss();
        DestroyView(popup);
      },
      ViewIdentifier::NULL_VIEW);
}

// Closes the popup listed last; those still in set-up are not considered.
void ViewController::ClosePopupView() {
  ViewController* controller = instance.Get();
  if (!controller || controller->lists_.popupViews.empty()) return;
  Ref<View> newest = controller->lists_.popupViews.back();
  controller->DismissPopup(newest);
}

void ViewController::ClosePopupView(ViewIdentifier viewId) {
  ViewController* controller = instance.Get();
  if (!controller) return;
  // With several of the same id shown, the one listed longest ago closes first.
  if (View* oldest = FirstOf(controller->lists_.popupViews, viewId)) return controller->DismissPopup(oldest);
  // Not shown yet (it closes itself during its own set-up): it closes as soon as it is listed.
  for (const Ref<View>& pending : controller->lists_.pendingPopups) {
    if (!Alive(pending) || pending->viewIdentifier != viewId) continue;
    auto& asked = controller->lists_.closeWhenListed;
    // A pending popup that has been asked already is passed over, so two calls close two pending
    // popups of the same id.
    if (std::find(asked.begin(), asked.end(), pending) != asked.end()) continue;
    asked.push_back(pending);
    return;
  }
}

void ViewController::ClosePopupView(View* popup) {
  ViewController* controller = instance.Get();
  if (!controller || !popup) return;
  Ref<View> target(popup);
  auto& listed = controller->lists_.popupViews;
  // Works like the close by id but for exactly this popup; one that is neither listed nor pending
  // is left alone.
  if (std::find(listed.begin(), listed.end(), target) != listed.end()) return controller->DismissPopup(target);
  auto& pending = controller->lists_.pendingPopups;
  auto& asked = controller->lists_.closeWhenListed;
  if (std::find(pending.begin(), pending.end(), target) != pending.end() &&
      std::find(asked.begin(), asked.end(), target) == asked.end()) {
    asked.push_back(target);
  }
}

void ViewController::CloseAllPopUpView() {
  ViewController* controller = instance.Get();
  if (!controller) return;
  // Walks a copy, because DismissPopup erases from the list itself.
  const std::vector<Ref<View>> popups = controller->lists_.popupViews;
  for (const Ref<View>& popup : popups) controller->DismissPopup(popup);
  controller->lists_.popupViews.clear();
}

bool ViewController::IsPopupViewExist(ViewIdentifier viewId) {
  return FirstOf(Lists().popupViews, viewId);
}

// --- the rest

void ViewController::ForceClearAllView() {
  ViewController* controller = instance.Get();
  if (!controller) return;
  ViewLists& lists = controller->lists_;
  for (const Ref<View>& view : lists.staticViews) DestroyView(view);
  lists.staticViews.clear();
  for (const Ref<View>& popup : lists.popupViews) DestroyView(popup);
  lists.popupViews.clear();
  DestroyView(lists.currentView);
  lists.currentView = nullptr;
}

// Hands the action to the scheduler with no delay instead of calling it here. Without a controller
// the action is dropped.
void ViewController::StartCoroutineAction(Action action) {
  if (ViewController* controller = instance.Get()) {
    engine::Scheduler::Main().Delay(controller, 0, [action] { Call(action); });
  }
}

void ViewController::StartCoroutineAction(Action action, float second) {
  if (ViewController* controller = instance.Get()) {
    engine::Scheduler::Main().Delay(controller, second, [action] { Call(action); });
  }
}

// Closes the battle behind the overlay and opens it again from the completion, so the old view has
// left the stack before the new one is requested.
void ViewController::RestartBattle(ViewData viewObj, Action /*enterDungeonRequest*/) {
  Ref<ViewController> self(this);
  auto closeAndReopen = [self, viewObj] {
    if (!self) return;
    self->_CloseStaticView(
        ViewIdentifier::GamePlay_View,
        [self, viewObj] {
          if (!self) return;
          // A story of the closed battle, open or still on its way, goes with it: left over the new battle it
          // would lie under that battle's own story, and the one that ends first would close the other.
          while (IsPopupViewExist(ViewIdentifier::StoryDialog_View_V2))
            ClosePopupView(ViewIdentifier::StoryDialog_View_V2);
          // No story is listed by now, so this call goes on to the pending ones and marks one to
          // close as soon as it is listed.
          ClosePopupView(ViewIdentifier::StoryDialog_View_V2);
          (void)self->ReopenBattle(viewObj);
        },
        true, false);
  };
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) {
    loading->ShowFullLoading(closeAndReopen);
  } else {
    closeAndReopen();
  }
}

engine::Task<void> ViewController::ReopenBattle(ViewData viewObj) {
  // Without an enterDungeonAgain callback this stays false and the battle is not reopened.
  bool entered = false;
  if (enterDungeonAgain) entered = co_await enterDungeonAgain(viewObj);
  // Without a reply the battle stays closed; the backend's own failure popup says why.
  if (!entered) {
    engine::Log::Warning("the battle could not be entered again");
    co_return;
  }
  co_await ShowStaticView(ViewIdentifier::GamePlay_View, viewObj, false, true, true);
}

void ViewController::LoadStory() {
  static_cast<void>(OpenFirstStory());
}

// The popup is returned once it is created, so an empty result means that no controller or
// template was there.
engine::Task<void> ViewController::OpenFirstStory() {
  Ref<View> storyView = co_await ShowPopupView(
      ViewIdentifier::StoryDialog_View_V2, StroyViewData(StoryChapter::Chapter0, "StoryScript_0_0_beforeBattle_0", {}));
  if (!storyView) engine::Log::Info("storyView is null");
}

// Shows a ready-made effect node in the top layer and gives it back, or null when there is none.
// An effect without an animator just stays active.
engine::Node* ViewController::ShowClickVfxOnTop(engine::Vector2 pos, engine::Node* goVfx) {
  if (!goVfx) return nullptr;
  goVfx->SetParent(Layer(GameLayer::TopLayer), false);
  if (auto* rect = engine::ui::RectOf(goVfx)) rect->SetAnchoredPosition(pos);
  goVfx->localScale = engine::Vector3(1, 1, 1);
  goVfx->SetActive(true);
  auto* animator = goVfx->GetComponent<engine::Animator>();
  if (!animator) return goVfx;
  // The handler is set before the trigger fires below. It holds references because the effect may
  // be destroyed while the handler is still attached.
  if (auto* events = goVfx->GetComponent<EmptyStateEventsBehaviour>()) {
    engine::Ref<engine::Node> effect(goVfx);
    engine::Ref<engine::Animator> played(animator);
    events->OnStateExitHandler = [effect, played](const engine::Animator::StateInfo& state) {
      // Leaving any other state does not hide the effect.
      if (!state.IsName("ClickVfxOnClick")) return;
      // Clears a click that came in while the clip was running, so it does not set off the clip by
      // itself the next time the effect is shown.
      if (played) played->ResetTrigger("OnClick");
      if (effect) effect->SetActive(false);
    };
  }
  animator->SetTrigger("OnClick");
  return goVfx;
}

DEFINE_DESCRIPTION(ViewController)
