// The first generation's image frames (view 19): a short series of illustrated explanations, each a title,
// a text and a picture, paged with previous and next; the last frame's confirm fades the popup away.
#pragma once

#include <vector>

#include "platform/scene/Call.h"
#include "screens/tutorial/TutorialStepData.h"
#include "views/framework/View.h"

class ButtonEx;
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

namespace legacy {

class ImageFrame_View : public View {
 public:
  static constexpr float kFadeInSeconds = 0.6f;
  static constexpr float kFadeOutSeconds = 0.5f;

  engine::Ref<engine::ui::Label> titleText, descText;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<ButtonEx> prevBtn, nextBtn;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  std::vector<ImageFrameData> imageFrameDataList;
  int32_t currentIndex = 0;
  bool isShowing = false;

  // The open data: a list whose first element is the frames to show, in order.
  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void ShowContent();

  DESCRIBE(ImageFrame_View, View, titleText, descText, image, prevBtn, nextBtn, canvasGroup)
  OPERATIONS(ImageFrame_View, ShowContent)
  VIEW_INFO(ImageFrame_View, ViewIdentifier::ImageFrame_View, "ImageFrame_View")

 private:
  void Fade(float from, float to, float seconds, Action onComplete);
};

}  // namespace legacy
