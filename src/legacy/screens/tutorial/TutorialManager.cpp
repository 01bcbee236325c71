/*
 * Places the pointing hand and runs a tutorial's steps: overlays, dialogue and image popups, and
 * saved progress. One manager is registered in _instance; SetTutorialID loads the step table, and
 * currentInGameTutorialStageStep selects the row that the step queries read. lastOverlayObj holds
 * the current overlay, and a new one is refused until SetCurrentInGameStepFinish or
 * DismissCurrentBlock has removed it. Finishing a step in play and saving it are separate: the
 * first advances the counter in memory, while SetStepAsFinish writes the profile.
 */
#include "legacy/screens/tutorial/TutorialManager.h"

#include <any>
#include <vector>

#include "app/saves/DeviceSaves.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Backdrops.h"
#include "views/framework/View.h"
#include "views/framework/ViewController.h"

namespace legacy {

namespace {

constexpr const char* kUnmask = "Unmask";

engine::ui::RectTransform* RectOf(engine::Node* node) {
  return node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// Null when there is no save manager or it holds no profile, so callers have to test the result.
PlayerProfile* DeviceProfile() {
  return GameSaveManager::instance ? GameSaveManager::instance->playerProfile.get() : nullptr;
}

// Opens a popup and runs `afterDismiss` once it is closed; a popup that cannot open counts as closed at once.
engine::Routine OpenThen(ViewIdentifier id, ViewData data, std::function<void()> afterDismiss) {
  engine::Ref<View> view = co_await ViewController::ShowPopupView(id, std::move(data));
  if (!view) {
    if (afterDismiss) afterDismiss();
    co_return;
  }
  // The popup's own callback is chained, not replaced, so whatever already waits on the dismissal
  // still runs, and runs first.
  std::function<void()> previous = view->afterDismissCallback;
  view->afterDismissCallback = [previous, afterDismiss] {
    if (previous) previous();
    if (afterDismiss) afterDismiss();
  };
}

}  // namespace

// ---- The hand ------------------------------------------------------------------------------------------------

void TutorHandController::Start() {
  _isShown = handObject && handObject->ActiveSelf();
  if (handObject) handObject->SetActive(false);
  _isShown = false;
}

// AnchoredPointOf measures against this rectangle and camera, so set them before moving the hand
// to world positions. Without a rectangle the size counts as zero and the hand lands on the finger
// offset alone.
void TutorHandController::SetRef(engine::ui::RectTransform* rect, const engine::Camera& cam) {
  refRect = engine::Ref<engine::ui::RectTransform>(rect);
  refCam = cam;
}

// Common start of the moves. The old tween is killed first because it would go on writing the
// hand's position over the new placement.
void TutorHandController::BeginMove() {
  if (handObject) handObject->SetActive(true);
  _isShown = true;
  if (_tweeningAni) _tweeningAni->Kill();
  _tweeningAni.reset();
}

// Subtracting 0.5 measures the viewport point from the rectangle's centre. With the default
// offsets, viewport (0.75, 0.5) on an 800 by 600 rectangle with Click gives (0.25 * 800 + 18, 0 -
// 10), that is (218, -10).
engine::Vector2 TutorHandController::AnchoredPointOf(engine::Vector3 world, FingerAnimType type) {
  const glm::vec3 viewport = refCam.WorldToViewport(world);
  const engine::Vector2 size = refRect ? refRect->Size() : engine::Vector2{0, 0};
  const engine::Vector3 offset = offSetDict[type];
  return {(viewport.x - 0.5f) * size.x + offset.x, (viewport.y - 0.5f) * size.y + offset.y};
}

void TutorHandController::PlayAnimate(FingerAnimType type) {
  currAniType = type;
  switch (type) {
    case FingerAnimType::Click:
      playedState = "tutorHandClick";
      break;
    case FingerAnimType::Hold:
      playedState = "tutorHandstay";
      break;
    case FingerAnimType::Press:
      playedState = "tutorHandstay_nocycle";
      break;
    case FingerAnimType::Point:
      playedState = "tutorHandstaypointing";
      break;
    // None ends up here: the moves between two points pass it, since their tween supplies the
    // motion.
    default:
      playedState = "Idle";
      break;
  }
  if (handObject) {
    if (auto* animator = handObject->GetComponent<engine::Animator>()) animator->Play(playedState);
    handObject->SetAsLastSibling();
  }
}

void TutorHandController::MoveHandToWorldPosition(engine::Vector3 position, FingerAnimType type) {
  BeginMove();
  if (auto* rect = RectOf(handObject.Get())) rect->SetAnchoredPosition(AnchoredPointOf(position, type));
  PlayAnimate(type);
}

// The screen point is converted to the parent's local space and then measured from the parent's
// centre: local (300, 200) with a centre of (100, 50) places the hand at (200, 150). If the parent
// has no rectangle or the conversion fails, the hand stays where it was.
void TutorHandController::PlaceOnScreen(engine::Vector2 screenPoint) {
  engine::ui::RectTransform* hand = RectOf(handObject.Get());
  engine::ui::RectTransform* parent = hand ? RectOf(handObject->Parent()) : nullptr;
  if (!parent) return;
  const auto local = parent->ScreenToLocal(screenPoint);
  if (!local) return;
  // The hand is anchored at its parent's centre.
  hand->SetAnchoredPosition(*local - parent->Rect().Center());
}

void TutorHandController::MoveHandToUIPosition(engine::ui::RectTransform* target, FingerAnimType type) {
  BeginMove();
  // The hand and the target stand on canvases of their own, which share the screen, not a world space: the
  // hand goes to the screen point of the target's position (its pivot).
  if (handObject && target) PlaceOnScreen(target->ToScreen().Apply({0, 0}));
  PlayAnimate(type);
}

void TutorHandController::MoveHandBetweenTwoWorldPositions(engine::Vector3 start, engine::Vector3 destination,
                                                           float duration) {
  BeginMove();
  engine::ui::RectTransform* hand = RectOf(handObject.Get());
  // Both ends are projected once, here, so a later camera or target movement does not alter the
  // path.
  const engine::Vector2 a = AnchoredPointOf(start, FingerAnimType::None);
  const engine::Vector2 b = AnchoredPointOf(destination, FingerAnimType::None);
  if (hand) {
    hand->SetAnchoredPosition(a);
    engine::Ref<TutorHandController> self(this);
    _tweeningAni =
        engine::Tweens::To(hand, a, b, duration, [hand](engine::Vector2 at) { hand->SetAnchoredPosition(at); })
            ->SetLoops(-1, engine::LoopType::Restart)
            ->OnComplete([self] {
              if (self) self->_tweeningAni.reset();
            });
  }
  PlayAnimate(FingerAnimType::None);
}

void TutorHandController::MoveHandBetweenTwoUIPositions(engine::Vector3 start, engine::Vector3 destination,
                                                        float duration) {
  BeginMove();
  // Works on world positions directly, so it needs no SetRef and adds no finger offset.
  if (engine::Node* hand = handObject.Get()) {
    hand->SetWorldPosition(start);
    engine::Ref<TutorHandController> self(this);
    _tweeningAni = engine::Tweens::To(hand, start, destination, duration,
                                      [hand](engine::Vector3 at) { hand->SetWorldPosition(at); })
                       ->SetLoops(-1, engine::LoopType::Restart)
                       ->OnComplete([self] {
                         if (self) self->_tweeningAni.reset();
                       });
  }
  PlayAnimate(FingerAnimType::None);
}

// Tweens a progress from 0 to 1 instead of a position, so both ends are read again at each update
// and a moving goal is followed. At progress 0.25, a start x of 10 and a goal x of 30 give 15; if
// the goal has moved to 50 by then, the result is 20.
void TutorHandController::Follow(std::function<engine::Vector3()> start, engine::Ref<engine::Node> goal,
                                 float duration) {
  BeginMove();
  if (engine::Node* hand = handObject.Get()) {
    engine::Ref<TutorHandController> self(this);
    _tweeningAni = engine::Tweens::To(hand, 0.f, 1.f, duration,
                                      [hand, start, goal](float progress) {
                                        // Once the goal is gone the hand keeps its last position.
                                        if (!goal) return;
                                        const engine::Vector3 from = start();
                                        hand->SetWorldPosition(from + (goal->WorldPosition() - from) * progress);
                                      })
                       ->SetEase(engine::Ease::Linear)
                       ->SetLoops(-1, engine::LoopType::Restart)
                       ->OnComplete([self] {
                         if (self) self->_tweeningAni.reset();
                       });
  }
  PlayAnimate(FingerAnimType::None);
}

// The start is a fixed point here; only the goal is tracked.
void TutorHandController::MoveHandBetweenTwoUIPositions(engine::Vector3 start, engine::Node* goal, float duration) {
  Follow([start] { return start; }, engine::Ref<engine::Node>(goal), duration);
}

// Both ends are tracked. The start is held as a Ref and tested at each update, and a start node
// that has gone counts as the world origin.
void TutorHandController::MoveHandBetweenTwoUIPositions(engine::Node* start, engine::Node* goal, float duration) {
  engine::Ref<engine::Node> from(start);
  Follow([from] { return from ? from->WorldPosition() : engine::Vector3{0, 0, 0}; }, engine::Ref<engine::Node>(goal),
         duration);
}

// Does nothing while the hand is not shown, so repeated calls are harmless.
void TutorHandController::Hide() {
  if (!_isShown) return;
  if (_tweeningAni && !_tweeningAni->IsComplete()) _tweeningAni->Kill();
  _tweeningAni.reset();
  if (handObject) handObject->SetActive(false);
  _isShown = false;
}

// ---- The manager ---------------------------------------------------------------------------------------------

void TutorialManager::Awake() {
  // The first manager keeps the registration; a later one destroys its own node and skips the rest
  // of the setup.
  if (_instance && _instance.Get() != this) {
    node().Destroy();
    return;
  }
  _instance = engine::Ref<TutorialManager>(this);
  // Only a manager without a parent is kept across scenes; one placed under a layer, as
  // LobbyTutorial::Manager does, is left to that layer.
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

// A duplicate turned away by Awake is destroyed too, so the check keeps it from clearing the
// registration of the manager in use.
void TutorialManager::OnDestroy() {
  if (_instance.Get() == this) _instance = {};
}

// Leaves the step counter alone. It starts at -1, so the caller sets
// currentInGameTutorialStageStep as well, as LobbyTutorial::Run does from the saved step.
void TutorialManager::SetTutorialID(const std::string& id) {
  currentTutorialID = id;
  tutorialStepData = TutorialStepData::Load(id);
}

// LobbyTutorial::Run gives up while an id is set, so clearing it is what allows another tour. The
// step counter and any overlay are left as they are.
void TutorialManager::Reset() {
  currentTutorialID.clear();
  tutorialStepData.reset();
}

void TutorialManager::PlaceOverlay(const std::string& address, engine::Node* parent,
                                   engine::ui::RectTransform* fitTarget) {
  auto made = engine::Template::Find(address);
  if (!made || !parent) return;
  engine::Node* overlay = made->Instantiate(parent);
  // Recorded before the cut-out is fitted, so an overlay with no target or no cut-out can still be
  // found and removed later.
  lastOverlayObj = engine::Ref<engine::Node>(overlay);
  if (!fitTarget) return;
  if (engine::Node* unmask = overlay->FindDeep(kUnmask)) {
    // The cut-out takes the target and follows it as it moves.
    if (auto* cutout = unmask->GetComponent<engine::ui::Cutout>())
      cutout->target = engine::Ref<engine::ui::RectTransform>(fitTarget);
  }
}

// An overlay already in place wins and the call is dropped: finish the step or dismiss the block
// before asking for the next one.
void TutorialManager::ShowTutorialOverlay(engine::Node* parent, engine::ui::RectTransform* fitTarget) {
  if (lastOverlayObj) return;
  PlaceOverlay(overlayBlockTemplate, parent, fitTarget);
}

// Takes the template from the step's row instead of overlayBlockTemplate; a step that the table
// does not give places nothing.
void TutorialManager::ShowTutorialOverlay(int32_t step, engine::Node* parent, engine::ui::RectTransform* fitTarget) {
  if (lastOverlayObj) return;
  const TutorialStep* data = tutorialStepData ? tutorialStepData->Step(step) : nullptr;
  if (!data) return;
  PlaceOverlay(data->overlayTemplate, parent, fitTarget);
}

void TutorialManager::ToggleSkillDescBox(bool show) {
  if (!lastOverlayObj) return;
  // The earlier clone goes first whatever `show` says, so repeated calls with true do not pile up
  // cut-outs.
  if (skillDescUnMask) skillDescUnMask->Destroy();
  skillDescUnMask = {};
  if (!show) return;
  engine::Node* unmask = lastOverlayObj->FindDeep(kUnmask);
  if (!unmask) return;
  engine::Pin<engine::Node> clone = engine::Clone(unmask, lastOverlayObj.Get());
  if (!clone) return;
  clone->SetAsFirstSibling();
  auto* source = unmask->GetComponent<engine::ui::Cutout>();
  // Handing over the source's target makes both cut-outs track the same control.
  if (auto* cutout = clone->GetComponent<engine::ui::Cutout>(); cutout && source) cutout->target = source->target;
  skillDescUnMask = engine::Ref<engine::Node>(clone.get());
}

// The overlay is hidden, not dropped: lastOverlayObj still refers to it, so it can be shown again.
void TutorialManager::SetLayoutVisible(bool visible) {
  if (lastOverlayObj) lastOverlayObj->SetActive(visible);
}

// Clears the overlay and the hand without moving the step counter, unlike
// SetCurrentInGameStepFinish.
void TutorialManager::DismissCurrentBlock() {
  if (lastOverlayObj) lastOverlayObj->Destroy();
  lastOverlayObj = {};
  if (_handController) _handController->Hide();
}

// Null without a table or when the table gives no row for the counter; LobbyTutorial::Run takes
// null as the end of the tour.
const TutorialStep* TutorialManager::GetCurrentStepData() const {
  return tutorialStepData ? tutorialStepData->Step(currentInGameTutorialStageStep) : nullptr;
}

// Dialogue alone is enough for true, because ShowCurrentStepImageFrame plays both parts.
bool TutorialManager::HaveTutorialImageFrameShow() const {
  const TutorialStep* step = GetCurrentStepData();
  return step && (!step->imageFrameDataList.empty() || !step->dialogueBeforeImage.empty());
}

bool TutorialManager::HaveTutorialBattleStep() const {
  const TutorialStep* step = GetCurrentStepData();
  return step && step->battleStep != TutorialBattleStep::None;
}

void TutorialManager::ShowCurrentStepImageFrame(std::function<void()> dismissCallback) {
  const TutorialStep* step = GetCurrentStepData();
  if (!step) return;
  // The popups close long after this call returns, so the callbacks hold a Ref and test it in case
  // the manager has gone by then.
  engine::Ref<TutorialManager> self(this);
  auto finish = [self, dismissCallback] {
    if (self) self->SetCurrentInGameStepFinish();
    if (dismissCallback) dismissCallback();
  };
  // Copied because `step` points into the table, which Reset may release while the dialogue is
  // still open.
  const std::vector<ImageFrameData> frames = step->imageFrameDataList;
  if (step->dialogueBeforeImage.empty()) {
    StartRoutine(OpenThen(ViewIdentifier::ImageFrame_View, std::vector<std::any>{frames}, finish));
    return;
  }
  std::vector<std::any> lines{step->dialogueBeforeImage, false};
  StartRoutine(OpenThen(ViewIdentifier::Dialogue_Panel, std::move(lines), [self, frames, finish] {
    // With no frames the step ends with the dialogue. If the manager has gone, finish skips the
    // counter but still runs dismissCallback, so the waiting caller is released.
    if (frames.empty() || !self) {
      finish();
      return;
    }
    self->StartRoutine(OpenThen(ViewIdentifier::ImageFrame_View, std::vector<std::any>{frames}, finish));
  }));
}

void TutorialManager::SetCurrentInGameStepFinish() {
  if (tutorialStepData && tutorialStepData->Step(currentInGameTutorialStageStep) && lastOverlayObj) {
    lastOverlayObj->Destroy();
    lastOverlayObj = {};
  }
  if (_handController) _handController->Hide();
  // Advanced last, because the overlay check above looks up the step being finished.
  ++currentInGameTutorialStageStep;
}

// Takes the step from the device profile, not from the counter in memory. Without a profile it
// counts as step 0, so the value passed on for saving is 1.
void TutorialManager::SetCurrentStepAsFinish(bool saveToCloud, std::function<void()> callback) {
  PlayerProfile* profile = DeviceProfile();
  SetStepAsFinish(profile ? profile->tutorialStep() : 0, saveToCloud, std::move(callback));
}

// The value is written before the one-second wait, so the callback runs after the save. Being
// static, the routine uses nothing of the manager itself.
engine::Routine TutorialManager::SaveOnDevice(int value, std::function<void()> callback) {
  if (PlayerProfile* profile = DeviceProfile()) profile->SetTutorialStep(value);
  if (!callback) co_return;
  co_await engine::Seconds{1};
  callback();
}

// What is stored is the next step to play, not the finished one: finishing step 2 saves 3.
void TutorialManager::SetStepAsFinish(int step, bool saveToCloud, std::function<void()> callback) {
  const int value = step + 1;
  if (!saveToCloud) {
    StartRoutine(SaveOnDevice(value, std::move(callback)));
    return;
  }
  if (!AWSLambdaManager::instance) return;
  AWSLambdaManager::instance->UpdateTutorialStep(value, [value, callback](bool success, const JsonNode&) {
    // The device profile changes only after the client reports success; a failed upload leaves it
    // at its old step and does not run the callback.
    if (!success) return;
    if (PlayerProfile* profile = DeviceProfile()) profile->SetTutorialStep(value);
    if (callback) callback();
  });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::TutorHandController)
DEFINE_DESCRIPTION(legacy::TutorialManager)
