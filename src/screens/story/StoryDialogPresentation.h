// What the story player shows: a portrait slot (three per story screen), the full-screen colour flash, the
// choice buttons, a story effect that removes itself, and the tap receiver on the dialog box. Each is a
// component of the story view's template; the player holds them and drives them line by line.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Graphic.h"

class StoryDialogManager;
namespace engine {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class RectMask;
}  // namespace engine::ui

// One portrait position. The plain presentation shows the story portrait under a mask; the connect
// presentation shows the character's list picture in a frame of its own.
class StoryDialogCharPortraitCtrl : public engine::Component {
 public:
  bool useConnectMask = false;
  engine::Ref<engine::Node> normal;
  engine::Ref<engine::ui::RectMask> holdCharMask;
  engine::Ref<engine::Node> incomingMask;
  engine::Ref<engine::ui::Image> incomingImg;
  engine::Ref<engine::ui::Image> portraitImg;
  engine::Ref<engine::ui::Image> hideFaceImg;
  engine::Ref<engine::Node> comm;
  engine::Ref<engine::ui::Image> imgCharList;

  void Setup();
  void SetMask();
  void Active();
  void SetAlpha(float alpha);
  void Leave();
  void RenewCharacterPortrait(const engine::Sprite& image, bool connect);
  void SetDim(float gray);
  void FlipImag(bool flip);
  void SetHideFace(bool active);
  engine::ui::Image* PictureInUse() const;

  DESCRIBE(StoryDialogCharPortraitCtrl, engine::Component, useConnectMask, normal, holdCharMask, incomingMask,
           incomingImg, portraitImg, hideFaceImg, comm, imgCharList)

 private:
  engine::Vector2 startPosition_{0, 0};
};

// The colour flash over the whole story screen: out to `alpha` and back, `loop` half cycles in `duration`.
class StoryDialogFlash : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> flashImage;
  engine::Color color = engine::Color::White();
  std::string easeType = "Linear";
  float alpha = 0.8f;
  float duration = 1;
  int loop = 1;

  // Reads "RRGGBB/ease/alpha/duration/loop"; another count of fields logs "<text> wrong Format" and changes
  // nothing. A field that does not convert, or a loop below 1, logs and leaves the flash unplayable.
  void Parser(const std::string& flashContent);
  void Flash();
  // Whether the last reading gave a flash that can play.
  bool IsPlayable() const { return playable_; }
  std::string FlashCommand() const;

  DESCRIBE(StoryDialogFlash, engine::Component, flashImage, color, easeType, alpha, duration, loop)

 private:
  engine::TweenHandle running_;
  bool playable_ = true;
};

// The choice buttons: a pool of buttons made from `templateButton`, named by their first label's position.
class StoryDialogSelection : public engine::Component {
 public:
  struct SelectionData {
    int dictIndex = 0;
    std::string dialogScriptId;
  };
  using PickHandler = std::function<void(int, const std::string&)>;

  std::string templateButton;

  void Setup(std::vector<std::string> selectionContent, std::vector<int> dialogIndex,
             std::vector<std::string> dialogScripts);
  void Enable(PickHandler OnClickSelection);
  void onSelectionButtonClick(engine::ui::Button* btn);
  void SetActive(bool active);
  bool IsActive() const { return active_; }
  const std::vector<engine::Ref<engine::ui::Button>>& Buttons() const { return pool_; }

  DESCRIBE(StoryDialogSelection, engine::Component, templateButton)

 private:
  std::vector<engine::Ref<engine::ui::Button>> pool_;
  std::map<std::string, SelectionData> byName_;
  std::vector<std::string> labels_, ids_;
  std::vector<int> positions_;
  bool active_ = false;
  PickHandler onPick_;
};

// An effect of a story line: removes itself `destoryTime` seconds after it is shown.
class StoryDialogVFXCtrl : public engine::Component {
 public:
  float destoryTime = 1;
  DESCRIBE(StoryDialogVFXCtrl, engine::Component, destoryTime)

 protected:
  void OnEnable() override;
};

// The tap receiver of the dialog box: a press (not a release) asks the player for the next step.
class StoryDialogBoxInput : public engine::Component, public engine::ui::PointerDownHandler {
 public:
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  DESCRIBE(StoryDialogBoxInput, engine::Component)

 protected:
  void Start() override;

 private:
  engine::Ref<StoryDialogManager> manager_;
};
