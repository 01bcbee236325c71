// The first-generation screens' blink-in: a group of controls appears with five quick fades back and forth.
#pragma once

#include "platform/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
}

namespace legacy {

// Alpha 0, then five fades of 0.05 s back and forth from `delay`, ending at alpha 1. With `untouchedMeanwhile`
// the group takes no touches until it has appeared.
engine::TweenHandle BlinkIn(engine::ui::CanvasGroup* group, float delay, bool untouchedMeanwhile);

}  // namespace legacy
