// Back to the first-generation lobby as its pages go there: the device back key is blocked while the
// switch-page loading fades in, then the lobby is shown as the main view.
#pragma once

namespace legacy {

void ReturnToLobby();

}  // namespace legacy
