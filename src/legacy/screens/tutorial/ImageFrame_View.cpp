/*
 * Pages through a list of frames by index and treats stepping past the end as closing. Setup
 * resets the index, takes the frames out of the open data and wires the buttons; each accepted
 * press moves currentIndex and calls ShowContent, which draws the frame at that index or fades the
 * view out. Both fades set isShowing, and the buttons ignore presses while it is true.
 */
#include "legacy/screens/tutorial/ImageFrame_View.h"

#include "platform/assets/Assets.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

void ImageFrame_View::Setup(ViewData obj) {
  View::Setup(obj);
  imageFrameDataList.clear();
  currentIndex = 0;
  // The pointer form of any_cast gives null on a type mismatch, so open data of another shape
  // leaves the list empty instead of throwing.
  if (auto* list = std::any_cast<std::vector<std::any>>(&obj); list && !list->empty()) {
    if (auto* frames = std::any_cast<std::vector<ImageFrameData>>(&list->front())) imageFrameDataList = *frames;
  }
  if (prevBtn) {
    prevBtn->GetNode()->SetActive(imageFrameDataList.size() > 1);
    prevBtn->Setup([this] {
      if (isShowing) return;
      --currentIndex;
      ShowContent();
    });
  }
  if (nextBtn) {
    nextBtn->Setup([this] {
      if (isShowing) return;
      ++currentIndex;
      ShowContent();
    });
  }
  ShowContent();
}

void ImageFrame_View::Show(Action onComplete) {
  View::Show(std::move(onComplete));
  isShowing = true;
  Fade(0, 1, kFadeInSeconds, [this] { isShowing = false; });
}

void ImageFrame_View::ShowContent() {
  if (prevBtn) prevBtn->interactable = currentIndex != 0;
  const auto& texts = engine::Localization::Main();
  if (currentIndex >= 0 && currentIndex < static_cast<int32_t>(imageFrameDataList.size())) {
    const ImageFrameData& frame = imageFrameDataList[static_cast<size_t>(currentIndex)];
    const bool last = currentIndex + 1 == static_cast<int32_t>(imageFrameDataList.size());
    if (nextBtn && nextBtn->label)
      nextBtn->label->SetText(texts.Translate(last ? "Menu/Confirm_Text" : "Menu/Next_Text"));
    if (titleText) titleText->SetText(texts.Translate(frame.imageFrameTitleKey));
    if (descText) descText->SetText(texts.Translate(frame.imageFrameDescKey));
    if (image) image->SetSprite(engine::Assets::Main().LoadSprite(frame.imageFrameImageKey), frame.imageFrameImageKey);
    return;
  }
  // A negative index changes no content; one at or past the size closes. With three frames,
  // confirming on index 2 makes it 3, and an empty list gets here with 0 straight from Setup.
  if (currentIndex < static_cast<int32_t>(imageFrameDataList.size())) return;
  isShowing = true;
  Fade(canvasGroup ? canvasGroup->alpha : 1, 0, kFadeOutSeconds, [this] { ViewController::ClosePopupView(this); });
}

// Without a canvas group onComplete runs at once, so the state change or the closing that waits on
// the fade still happens.
void ImageFrame_View::Fade(float from, float to, float seconds, Action onComplete) {
  engine::ui::CanvasGroup* group = canvasGroup.Get();
  if (!group) {
    if (onComplete) onComplete();
    return;
  }
  group->alpha = from;
  engine::Tweens::To(group, from, to, seconds, [group](float alpha) {
    group->alpha = alpha;
  })->OnComplete([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ImageFrame_View)
