/*
 * Hands the lobby's Show call to LeaveBehindSwitchPage instead of making it directly.
 */
#include "legacy/screens/LobbyReturn.h"

#include "legacy/screens/PageSwitch.h"
#include "views/framework/ViewController.h"

namespace legacy {

void ReturnToLobby() {
  LeaveBehindSwitchPage([] { ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true); });
}

}  // namespace legacy
