/*
 * Hands LeaveBehindSwitchPage a callback that shows Lobby_View as the main view, without view
 * data.
 */
#include "legacy/screens/lobby/LobbyReturn.h"

#include "legacy/screens/common/PageSwitch.h"
#include "views/framework/ViewController.h"

namespace legacy {

void ReturnToLobby() {
  LeaveBehindSwitchPage([] { ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true); });
}

}  // namespace legacy
