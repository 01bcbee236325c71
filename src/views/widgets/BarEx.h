// Progress bars that tween their rises and falls: `BarEx` fills an image, `BarMaskEx` resizes a mask over a
// full-length front. A new animated update first completes the running one; an immediate update first stops
// it, so an older value can never overwrite a newer one.
#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine::ui {
class Image;
}

class BarEx : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> front;
  engine::Ref<engine::Node> fullImage;
  bool lerpUp = false;
  bool lerpDown = false;
  float lerpDuration = 0.3f;
  float holdDuration = 0.3f;

  float value() const { return _value; }
  void ValueUpdate(float value, bool skipAnimation = false, float overrideLerpDuration = -1);
  void UIUpdate(float value);
  bool IsAnimating() const { return _animateTweenr && _animateTweenr->IsActive(); }

  DESCRIBE(BarEx, engine::Component, front, fullImage, lerpUp, lerpDown, lerpDuration, holdDuration)

 private:
  float _value = 0;
  engine::TweenHandle _animateTweenr;
};

class BarMaskEx : public engine::Component {
 public:
  engine::Ref<engine::Node> mask;
  engine::Ref<engine::Node> front;
  engine::Ref<engine::Node> fullImage;
  bool isWidth = true;
  float lengthOffset = 0;
  bool lerpUp = false;
  bool lerpDown = false;
  float holdDuration = 0.3f;

  float value() const { return _value; }
  void ValueUpdate(float value, bool skipAnimation = false);
  void UIUpdate(float value);
  bool IsAnimating() const { return _animateTweenr && _animateTweenr->IsActive(); }

  DESCRIBE(BarMaskEx, engine::Component, mask, front, fullImage, isWidth, lengthOffset, lerpUp, lerpDown, holdDuration)

 private:
  float Length(engine::Node* node) const;
  float _value = 0;
  float _ratio = 0;
  engine::TweenHandle _animateTweenr;
};
