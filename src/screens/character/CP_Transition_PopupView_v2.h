// The page-transition animation that the loading overlay shows in its transition mode, before the character
// select panel and the portfolio open. Its animator has the triggers "FadeIn" and "FadeOut"; the overlay waits
// for the clips whose names hold "CP_Transition" and "CP_TransitionFadeout". View id 2008 is kept for it, and
// nothing opens that id.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"

class CP_Transition_PopupView_v2 : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  DESCRIBE(CP_Transition_PopupView_v2, engine::Component, animator)
};
