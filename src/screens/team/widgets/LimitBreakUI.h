// The row of breakthrough stars of a character: how many stars it has out of the most its rarity allows, and as
// a preview the stars a breakthrough would add, flashing. The three lists are parallel, one entry per star
// slot: its outline, its filled star and the animator that flashes it by its "Flash" flag.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}

class LimitBreakUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Image>> starBorder;
  std::vector<engine::Ref<engine::ui::Image>> activeStar;
  std::vector<engine::Ref<engine::Animator>> starAnimator;
  std::string sStarNormal = "screens/art/star";
  std::string sStarHighlight = "screens/art/star_preview";
  std::string aFlash = "Flash";

  void SetCurrentStart(int currentStar, int maxStar);
  void SetPreviewStar(int toStar);
  void StopAllFlash();

  // The slots whose filled star shows, and those flashing.
  int ShownStars() const;
  int FlashingStars() const;

  DESCRIBE(LimitBreakUI, engine::Component, starBorder, activeStar, starAnimator, sStarNormal, sStarHighlight, aFlash)

 private:
  void SetFlash(size_t slot, bool on);
  std::vector<bool> flashing_;
};
