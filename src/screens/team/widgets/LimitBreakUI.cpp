/*
 * Draws a row of stars from three parallel lists and keeps its own record of which slots flash.
 * SetCurrentStart lays down the earned stars and the outlines; SetPreviewStar then fills the
 * inactive slots up to its target, so it needs that base drawn first. Highlighted stars stay
 * active until SetCurrentStart runs again.
 */
#include "screens/team/widgets/LimitBreakUI.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"

void LimitBreakUI::SetFlash(size_t slot, bool on) {
  // The record grows to the number of stars here, so a slot without an animator is still counted
  // by FlashingStars.
  if (flashing_.size() < activeStar.size()) flashing_.resize(activeStar.size(), false);
  if (slot < flashing_.size()) flashing_[slot] = on;
  if (slot < starAnimator.size() && starAnimator[slot]) starAnimator[slot]->SetBool(aFlash, on);
}

void LimitBreakUI::SetCurrentStart(int currentStar, int maxStar) {
  for (const auto& star : activeStar) {
    if (!star) continue;
    star->GetNode()->SetActive(false);
    star->sprite = sStarNormal;
    star->color = engine::Color{1, 1, 1, 1};
  }
  // With currentStar 2, maxStar 4 and five slots, slots 0 and 1 are filled, 2 and 3 show outlines
  // and 4 shows neither.
  for (size_t i = 0; i < activeStar.size(); ++i) {
    const int slot = static_cast<int>(i);
    const bool within = slot < maxStar;
    const bool earned = within && slot < currentStar;
    if (activeStar[i]) activeStar[i]->GetNode()->SetActive(earned);
    if (i < starBorder.size() && starBorder[i]) starBorder[i]->GetNode()->SetActive(within && !earned);
  }
}

void LimitBreakUI::SetPreviewStar(int toStar) {
  for (size_t i = 0; i < activeStar.size(); ++i) SetFlash(i, false);
  for (size_t i = 0; i < activeStar.size() && static_cast<int>(i) < toStar; ++i) {
    engine::ui::Image* star = activeStar[i].Get();
    if (!star || star->GetNode()->ActiveSelf()) continue;
    star->sprite = sStarHighlight;
    star->GetNode()->SetActive(true);
    SetFlash(i, true);
  }
}

void LimitBreakUI::StopAllFlash() {
  for (size_t i = 0; i < activeStar.size(); ++i) SetFlash(i, false);
}

int LimitBreakUI::ShownStars() const {
  int shown = 0;
  for (const auto& star : activeStar) shown += star && star->GetNode()->ActiveSelf() ? 1 : 0;
  return shown;
}

int LimitBreakUI::FlashingStars() const {
  int count = 0;
  for (bool on : flashing_) count += on ? 1 : 0;
  return count;
}

DEFINE_DESCRIPTION(LimitBreakUI)
