/*
 * Runs a page that shows one mission panel at a time and slides a bottom bar in and out.
 * SetupAsync loads atlases, sets up the panels, hooks up the buttons and stores the redirect data,
 * which PlayShowAnimation later reads to choose the first panel. After that, panel changes go
 * through SwitchPanel, which records the new type, hides the old panel and shows the new one.
 * Panels hand their showing and hiding to a delegate whose cancellation source lets a newer
 * request overrule an older one. The bar keeps a similar rule with its bottomBarHiding_ flag.
 */
#include "screens/missions/Mission_View_V2.h"

#include <algorithm>
#include <cctype>

#include "app/assets/AssetManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/missions/MissionMainQuest.h"
#include "screens/missions/MissionResource.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
constexpr float kBottomBarSeconds = 0.4f;

// True for an empty text as well, because all_of holds on an empty range. The lambda takes
// unsigned char because isspace is undefined for negative values: a byte 0xE9 in a signed char
// would arrive as -23.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

// ---- Panel delegate ----------------------------------------------------------------------------------------

DefaultMissionPanelDelegate::DefaultMissionPanelDelegate(engine::Node* panelObject) : _panelObject(panelObject) {
  if (!panelObject) return;
  for (const auto& component : panelObject->Components()) {
    // The first component that implements IPanelAnimation wins. With none, _panelAnimation stays
    // null and the panel is switched on and off without animation.
    if (dynamic_cast<IPanelAnimation*>(component.get())) {
      _panelAnimation = component.get();
      break;
    }
  }
}

engine::Task<void> DefaultMissionPanelDelegate::ShowPanel() {
  // Cancelling the previous source stops a hide still in progress from switching the panel off
  // after this show. Each request gets its own source, so the new token starts uncancelled.
  if (_cancelAnimation) _cancelAnimation->Cancel();
  _cancelAnimation = std::make_shared<CancellationSource>();
  const CancellationToken token = _cancelAnimation->Token();
  // Local references are used from here on, so nothing after the await reads the delegate's own
  // fields.
  engine::Ref<engine::Node> panel = _panelObject;
  engine::Ref<engine::Component> animation = _panelAnimation;
  if (!panel) co_return;
  panel->SetActive(true);
  // The last sibling is drawn on top, so the new panel covers one that is still playing its hide
  // animation.
  panel->SetAsLastSibling();
  if (auto* animated = animation ? dynamic_cast<IPanelAnimation*>(animation.Get()) : nullptr) {
    co_await animated->ShowAnimationAsync(token);
  }
}

engine::Task<void> DefaultMissionPanelDelegate::HidePanel() {
  if (_cancelAnimation) _cancelAnimation->Cancel();
  _cancelAnimation = std::make_shared<CancellationSource>();
  (void)Hide(_panelObject, _panelAnimation, _cancelAnimation->Token());
  co_return;
}

// Static, with its references and token passed by value, because HidePanel does not wait for it:
// it can still be running after the delegate has moved on to another request.
engine::Task<void> DefaultMissionPanelDelegate::Hide(engine::Ref<engine::Node> panel,
                                                     engine::Ref<engine::Component> animation,
                                                     CancellationToken token) {
  if (auto* animated = animation ? dynamic_cast<IPanelAnimation*>(animation.Get()) : nullptr) {
    co_await animated->HideAnimationAsync(token);
  }
  // The token is checked after the animation, not before. If ShowPanel ran meanwhile, it cancelled
  // this token, and the panel must stay active.
  if (panel && !*token) panel->SetActive(false);
}

// ---- Dungeon panel -----------------------------------------------------------------------------------------

engine::Task<void> MissionDungeonController::InitPanel(engine::Ref<Mission_View_V2> hub) {
  mission_View_V2 = hub;
  // The delegate must exist before the first show or hide; until then ShowPanel and HidePanel do
  // nothing.
  _missionPanelAnimationDelegate = std::make_unique<DefaultMissionPanelDelegate>(GetNode());
  GetNode()->SetActive(false);
  co_return;
}

engine::Task<void> MissionDungeonController::ShowPanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->ShowPanel();
}

engine::Task<void> MissionDungeonController::HidePanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->HidePanel();
}

// ---- Type list item ----------------------------------------------------------------------------------------

void MissionTypeListItemController::Start() {
  // References set in the template are kept; only missing ones are looked up on this node or its
  // "Background" child.
  if (!animator) animator = GetNode()->GetComponent<engine::Animator>();
  if (!btnMissionTypeListItem) btnMissionTypeListItem = GetNode()->GetComponent<engine::ui::Button>();
  if (!background) {
    if (engine::Node* child = GetNode()->Find("Background")) background = child->GetComponent<engine::ui::Image>();
  }
  InitItem("", {});
}

void MissionTypeListItemController::InitItem(const std::string& spBackground, std::function<void()> onClick) {
  // An empty name keeps the picture the item already has.
  if (!spBackground.empty() && background) background->sprite = spBackground;
  if (!btnMissionTypeListItem) return;
  btnMissionTypeListItem->clicked.Add(this, [this, onClick] {
    // The caller's action runs before the toggle, so it still sees isOpen as it was before the
    // click.
    if (onClick) onClick();
    if (isOpen) {
      if (animator) {
        // A trigger stays set until a transition uses it. Clearing the opposite one keeps a quick
        // second click from leaving both pending and playing the wrong move.
        animator->ResetTrigger("Open");
        animator->SetTrigger("Close");
      }
      isOpen = false;
    } else {
      if (animator) {
        animator->ResetTrigger("Close");
        animator->SetTrigger("Open");
      }
      isOpen = true;
    }
  });
}

// ---- The hub -----------------------------------------------------------------------------------------------

void Mission_View_V2::OnAwake() {
  AnimationView::OnAwake();
}

// Left empty because the set-up has to wait for atlases and panels, which SetupAsync does.
void Mission_View_V2::Setup(ViewData) {}

void Mission_View_V2::OnDestroy() {
  if (auto* assets = AssetManager::Instance()) assets->ReleaseViewAsset(ViewIdentifier::Mission_View_V2);
}

engine::Task<void> Mission_View_V2::SetupAsync(ViewData obj) {
  // Loaded ahead for the panels' organization pictures.
  if (AssetManager* assets = AssetManager::Instance()) {
    (void)co_await assets->GetSpriteAtlas("CharacterOrganizationAtlas");
    (void)co_await assets->GetSpriteAtlas("OrganizationBgAtlas");
  }
  std::vector<IMissionPanel*> panels;
  // Dungeon is left out, and types whose panel the template lacks are skipped, so InitPanels
  // receives no null pointers.
  for (auto type : {MissionPanelType::MainQuest, MissionPanelType::Maze, MissionPanelType::CharacterSideQuest,
                    MissionPanelType::Resource}) {
    if (IMissionPanel* panel = Panel(type)) panels.push_back(panel);
  }
  co_await InitPanels(std::move(panels));
  InitButton();
  // Other or empty view data is no error: the stored dungeonId stays as it was, and a blank one
  // opens the story panel.
  if (const auto* data = std::any_cast<Mission_View_V2_Data>(&obj)) mission_View_V2_Data = *data;
}

// Makes every InitPanel call before awaiting the first task, so one panel's waiting does not hold
// back the start of the others. A panel that fails is logged and the rest carry on.
engine::Task<void> Mission_View_V2::InitPanels(std::vector<IMissionPanel*> panels) {
  std::vector<engine::Task<void>> running;
  engine::Ref<Mission_View_V2> self(this);
  for (IMissionPanel* panel : panels) {
    try {
      // This catch covers an exception thrown by the call itself; one kept in the task comes out
      // at the co_await in the second loop.
      running.push_back(panel->InitPanel(self));
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("A mission panel failed to set up: ") + error.what());
    }
  }
  for (auto& task : running) {
    try {
      co_await task;
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("A mission panel failed to set up: ") + error.what());
    }
  }
}

// Finds the panel interface behind a type's component reference. Null means the type has no panel
// here (None, Event, SideQuest) or the template left it unset, and callers treat that as nothing
// to do.
IMissionPanel* Mission_View_V2::Panel(MissionPanelType type) const {
  engine::Component* component = nullptr;
  switch (type) {
    case MissionPanelType::MainQuest:
      component = missionMainQuestController.Get();
      break;
    case MissionPanelType::Resource:
      component = missionResourceController.Get();
      break;
    case MissionPanelType::Maze:
      component = missionMazeController.Get();
      break;
    case MissionPanelType::Dungeon:
      component = missionDungeonController.Get();
      break;
    case MissionPanelType::CharacterSideQuest:
      component = missionCharacterSideQuestController.Get();
      break;
    default:
      break;
  }
  if (!component) return nullptr;
  if (auto* panel = dynamic_cast<IMissionPanel*>(component)) return panel;
  // A template's reference to a panel's node binds its first component: the panel is one of its others.
  for (const auto& other : component->GetNode()->Components()) {
    if (auto* panel = dynamic_cast<IMissionPanel*>(other.get())) return panel;
  }
  return nullptr;
}

// Null for None, Dungeon and SideQuest, which have no button, and for a button the template lacks.
engine::ui::Button* Mission_View_V2::GetPanelButton(MissionPanelType type) const {
  switch (type) {
    case MissionPanelType::MainQuest:
      return btnMainQuest.Get();
    case MissionPanelType::Resource:
      return btnResourceQuest.Get();
    case MissionPanelType::Maze:
      return btnMazeQuest.Get();
    case MissionPanelType::CharacterSideQuest:
      return btnSideMission.Get();
    case MissionPanelType::Event:
      return btnEvent.Get();
    default:
      return nullptr;
  }
}

void Mission_View_V2::DisablePanel(MissionPanelType type) {
  // Only the button is turned off; a panel already on screen stays there.
  if (auto* button = GetPanelButton(type)) button->interactable = false;
}

void Mission_View_V2::InitButton() {
  for (auto type : {MissionPanelType::MainQuest, MissionPanelType::Maze, MissionPanelType::Resource}) {
    engine::ui::Button* button = GetPanelButton(type);
    if (!button) continue;
    // The returned task is dropped, so the click handler does not wait for the panel animations.
    button->clicked.Add(this, [this, type] { (void)SwitchPanel(type); });
  }
  // These two never reach SwitchPanel: a click only opens the coming-soon popup, even though the
  // side quest panel is set up with the others.
  for (auto* button : {btnEvent.Get(), btnSideMission.Get()}) {
    if (!button) continue;
    button->clicked.Add(this, [this] {
      ShowComingSoonPopup();
      ViewServices::Main().Play(UiSound::Click);
    });
  }
}

void Mission_View_V2::Show(Action onComplete) {
  AnimationView::Show(std::move(onComplete));
  // The loading layer goes only after the base class has started showing the page.
  if (LoadingLayer* loading = LoadingLayer::instance.Get(); loading && loading->isShowing()) loading->Dismiss();
}

void Mission_View_V2::PlayShowAnimation() {
  const std::string& dungeonId = mission_View_V2_Data.dungeonId;
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  // A blank id skips the lookup and shares the end() result with an unknown id, so both open the
  // story panel.
  auto found = Blank(dungeonId) ? stages.end() : stages.find(dungeonId);
  if (found != stages.end()) {
    (void)SwitchToDungeonPanel(found->second);
  } else {
    (void)SwitchPanel(MissionPanelType::MainQuest);
  }
  ShowBottomBar();
}

void Mission_View_V2::Dismiss(Action onComplete, int32_t nextViewID) {
  AnimationView::Dismiss(std::move(onComplete), nextViewID);
}

// Makes the given type current, then hides the previous panel and shows the new one. At first
// opening the previous type is None, for which ClosePanel finds no panel.
engine::Task<void> Mission_View_V2::SwitchPanel(MissionPanelType type) {
  if (type == currentPanelType) co_return;
  ViewServices::Main().Play(UiSound::ChangePage);
  lastPanelType = currentPanelType;
  // Both fields change before the first co_await, so a second click on the same button during the
  // animation returns at the check above.
  currentPanelType = type;
  co_await ClosePanel(lastPanelType);
  co_await ShowPanel(currentPanelType);
}

engine::Task<void> Mission_View_V2::ClosePanel(MissionPanelType type) {
  if (IMissionPanel* panel = Panel(type)) co_await panel->HidePanel();
}

engine::Task<void> Mission_View_V2::ShowPanel(MissionPanelType type) {
  if (IMissionPanel* panel = Panel(type)) co_await panel->ShowPanel();
}

// Opens the panel that fits the stage's dungeon type. The shared pointer is taken by value to keep
// the stage alive across the awaits.
engine::Task<void> Mission_View_V2::SwitchToDungeonPanel(
    std::shared_ptr<const Ulmar::Korvex::StaticData::DungeonStaticData> data) {
  switch (data->dungeonType) {
    case PC::DungeonType::MainQuest:
      co_await SwitchPanel(MissionPanelType::MainQuest);
      // Runs once the switch has finished. If the story panel was already current, SwitchPanel
      // returns at once and the chapter is still selected.
      if (missionMainQuestController) missionMainQuestController->SelectChapterByData(data);
      break;
    case PC::DungeonType::MazeQuest:
      co_await SwitchPanel(MissionPanelType::Maze);
      break;
    case PC::DungeonType::ResourceQuest:
      co_await SwitchPanel(MissionPanelType::Resource);
      // The field is a plain component reference and may name a sibling component, so the
      // controller is found through Panel and then cast.
      if (auto* resource = dynamic_cast<MissionResourceController*>(Panel(MissionPanelType::Resource)))
        resource->UpdateLevelScrollView(data->dungeonGroupId);
      break;
    default:
      // Any other dungeon type falls back to the story panel, with no chapter selected.
      co_await SwitchPanel(MissionPanelType::MainQuest);
      break;
  }
}

void Mission_View_V2::ShowBottomBar() {
  if (!bottomBar) return;
  // A bar that is sliding out counts as hidden: its slide stops and it comes back in from where it is.
  if (bottomBar->ActiveSelf() && !bottomBarHiding_) {
    DebugUtils::Log("Bottom bar already active");
    return;
  }
  auto* rect = engine::ui::RectOf(bottomBar.Get());
  const float height = rect->Size().y;
  // With a height of 120, a hidden bar starts at -120 and rises to 0; one caught at -45 while
  // sliding out starts from -45, without a jump. The flag must be read here, before the next line
  // clears it.
  const float from = bottomBarHiding_ ? rect->AnchoredPosition().y : -height;
  bottomBarHiding_ = false;
  if (_generalTop) _generalTop->SetActive(true);
  bottomBar->SetActive(true);
  // The old slide has to end before the new one starts, or both would write the bar's y position.
  engine::Tweens::Kill(rect);
  rect->SetAnchoredPosition({0, from});
  engine::Ref<engine::ui::RectTransform> moving(rect);
  // The update holds a checked reference instead of the raw pointer, as the bar may be destroyed
  // while the tween runs.
  engine::Tweens::To(rect, from, 0.0f, kBottomBarSeconds, [moving](float y) {
    if (moving) moving->SetAnchoredPosition({moving->AnchoredPosition().x, y});
  })->SetEase(engine::Ease::OutCubic);
}

void Mission_View_V2::HideBottomBar() {
  if (!bottomBar) return;
  if (!bottomBar->ActiveSelf() || bottomBarHiding_) {
    DebugUtils::Log("Bottom bar already inactive");
    return;
  }
  auto* rect = engine::ui::RectOf(bottomBar.Get());
  // Stops a slide-in still under way; the slide-out then starts from the y it had reached.
  engine::Tweens::Kill(rect);
  const float height = rect->Size().y;
  // The bar stays active while it slides out, so this flag is what tells a leaving bar from a
  // shown one.
  bottomBarHiding_ = true;
  engine::Ref<engine::ui::RectTransform> moving(rect);
  engine::Ref<Mission_View_V2> self(this);
  auto slide = engine::Tweens::To(rect, rect->AnchoredPosition().y, -height, kBottomBarSeconds, [moving](float y) {
    if (moving) moving->SetAnchoredPosition({moving->AnchoredPosition().x, y});
  });
  slide->SetEase(engine::Ease::OutCubic);
  slide->OnComplete([self] {
    // If ShowBottomBar took over, it cleared the flag, and this completion must not switch the
    // returning bar off.
    if (!self || !self->bottomBarHiding_) return;
    self->bottomBarHiding_ = false;
    if (self->bottomBar) self->bottomBar->SetActive(false);
  });
}

bool Mission_View_V2::IsBottomBarShown() const {
  return bottomBar && bottomBar->ActiveSelf() && !bottomBarHiding_;
}

engine::ui::Button* Mission_View_V2::BackButton() {
  if (!backBtn) return nullptr;
  return backBtn.Get();
}

void Mission_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(
      ViewIdentifier::Mission_View_V2,
      [] {
        // The lobby animation plays only if the lobby view is found when the callback runs.
        if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
          lobby->PlayShowLobbyAnimation();
        }
      },
      true, true, true);
}

// Gives the back button a different action for one click. An empty action is allowed: that click
// then only restores the normal behaviour.
void Mission_View_V2::OverrideBackButton(std::function<void()> overriderAction) {
  engine::ui::Button* back = BackButton();
  if (!back) return;
  SetClick(*back, this, [this, overriderAction] {
    if (overriderAction) overriderAction();
    // Restoring comes last because it sets a new handler on the button whose click is still being
    // handled; code added after it should not rely on this lambda's captures.
    ResetBackBtn();
  });
}

void Mission_View_V2::ResetBackBtn() {
  engine::ui::Button* back = BackButton();
  if (!back) return;
  SetClick(*back, this, [this] { BackButtonClick(); });
}

void Mission_View_V2::ShowComingSoonPopup() {
  (void)ComingSoonThenRepeat();
}

engine::Task<void> Mission_View_V2::ComingSoonThenRepeat() {
  co_await ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
  // The current panel's button is clicked again; switching to the current panel does nothing.
  if (auto* button = GetPanelButton(currentPanelType)) button->clicked.Raise();
}

DEFINE_DESCRIPTION(MissionDungeonController)
DEFINE_DESCRIPTION(MissionDungeonGroupItemController)
DEFINE_DESCRIPTION(MissionMiscConfig::MissionMiscConfigData)
DEFINE_DESCRIPTION(MissionMiscConfig)
DEFINE_DESCRIPTION(MissionTypeListItemController)
DEFINE_DESCRIPTION(Mission_View_V2)
