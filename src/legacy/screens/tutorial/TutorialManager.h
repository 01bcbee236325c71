// The first generation's tutorial machinery: `TutorialManager` plays a tutorial as numbered steps read from
// its step table ("TutorialStepData/" + id), covers the screen with an overlay whose "Unmask" child leaves only
// the control to press uncovered, shows a step's dialogue lines and image frames between steps, and saves the
// step reached in the first-generation profile, on the device or through the first-generation client.
// `TutorHandController` is its pointing hand. The old lobby starts the step-table tutorial of a profile that
// has not finished it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/async/Routine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "screens/tutorial/TutorialStepData.h"

namespace engine::ui {
class RectTransform;
}

namespace legacy {

class TutorHandController : public engine::Component {
 public:
  enum class FingerAnimType : int32_t { None = 0, Click = 1, Hold = 2, Press = 3, Point = 4 };

  engine::Ref<engine::Node> handObject, dim;
  std::map<FingerAnimType, engine::Vector3> offSetDict = {{FingerAnimType::None, {5, -22, 0}},
                                                          {FingerAnimType::Click, {18, -10, 0}},
                                                          {FingerAnimType::Hold, {0, -5, 0}},
                                                          {FingerAnimType::Press, {0, 25, 0}},
                                                          {FingerAnimType::Point, {18, -25, 0}}};
  FingerAnimType currAniType = FingerAnimType::None;
  engine::TweenHandle _tweeningAni;
  engine::Ref<engine::ui::RectTransform> refRect;
  engine::Camera refCam;
  // The animation state played last.
  std::string playedState;

  bool isShown() const { return _isShown; }
  void SetRef(engine::ui::RectTransform* rect, const engine::Camera& cam);
  void Hide();
  void PlayAnimate(FingerAnimType type);
  void MoveHandToWorldPosition(engine::Vector3 position, FingerAnimType type);
  void MoveHandToUIPosition(engine::ui::RectTransform* target, FingerAnimType type);
  void MoveHandBetweenTwoWorldPositions(engine::Vector3 start, engine::Vector3 destination, float duration);
  void MoveHandBetweenTwoUIPositions(engine::Vector3 start, engine::Vector3 destination, float duration);
  void MoveHandBetweenTwoUIPositions(engine::Vector3 start, engine::Node* goal, float duration);
  void MoveHandBetweenTwoUIPositions(engine::Node* start, engine::Node* goal, float duration);
  // Puts the hand over a point of the screen.
  void PlaceOnScreen(engine::Vector2 screenPoint);
  // Where a world point lands on the reference rectangle, with the offset of `type`.
  engine::Vector2 AnchoredPointOf(engine::Vector3 world, FingerAnimType type);

  DESCRIBE(TutorHandController, engine::Component, handObject, dim, refRect)

 protected:
  void Start() override;

 private:
  void BeginMove();
  void Follow(std::function<engine::Vector3()> start, engine::Ref<engine::Node> goal, float duration);
  bool _isShown = false;
};

class TutorialManager : public engine::Component {
 public:
  static inline engine::Ref<TutorialManager> _instance;
  static TutorialManager* instance() { return _instance.Get(); }

  std::string currentTutorialID;
  std::shared_ptr<const TutorialStepData> tutorialStepData;
  int32_t currentInGameTutorialStageStep = -1;
  engine::Ref<engine::Node> lastOverlayObj;
  engine::Ref<engine::Node> skillDescUnMask;
  engine::Ref<TutorHandController> _handController;
  std::string overlayBlockTemplate = "views/legacy/tutorial/TutorialOverlay";

  TutorHandController* handController() const { return _handController.Get(); }
  const TutorialStepData* currentTutorialStepData() const { return tutorialStepData.get(); }

  void SetTutorialID(const std::string& id);
  void Reset();
  void ShowTutorialOverlay(engine::Node* parent, engine::ui::RectTransform* fitTarget);
  void ShowTutorialOverlay(int32_t step, engine::Node* parent, engine::ui::RectTransform* fitTarget);
  void ShowBlockCardLayout(int32_t step, engine::Node* parent) {
    static_cast<void>(step);
    static_cast<void>(parent);
  }
  void ToggleSkillDescBox(bool show);
  void SetLayoutVisible(bool visible);
  void DismissCurrentBlock();
  const TutorialStep* GetCurrentStepData() const;
  bool HaveTutorialImageFrameShow() const;
  bool HaveTutorialBattleStep() const;
  void ShowCurrentStepImageFrame(std::function<void()> dismissCallback);
  void SetCurrentInGameStepFinish();
  void SetCurrentStepAsFinish(bool saveToCloud, std::function<void()> callback);
  void SetStepAsFinish(int step, bool saveToCloud, std::function<void()> callback);

  DESCRIBE(TutorialManager, engine::Component, _handController, overlayBlockTemplate)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlaceOverlay(const std::string& address, engine::Node* parent, engine::ui::RectTransform* fitTarget);
  static engine::Routine SaveOnDevice(int value, std::function<void()> callback);
};

}  // namespace legacy
