// Leaving a first-generation screen for another: the switch-page overlay fades in and the next screen is shown
// behind it. The back key stays blocked while the overlay fades in, so that it cannot leave twice.
#pragma once

#include <functional>

namespace legacy {

// Runs `then` once the switch-page overlay has faded in; at once when there is no overlay.
void AfterSwitchPage(std::function<void()> then);
// The same with the back key blocked until `then` runs.
void LeaveBehindSwitchPage(std::function<void()> then);

}  // namespace legacy
