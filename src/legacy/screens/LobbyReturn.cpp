#include "legacy/screens/LobbyReturn.h"

#include "app/services/Timing.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"

namespace legacy {

void ReturnToLobby() {
  BackButtonManager::isBlocked = true;
  auto show = [] {
    BackButtonManager::isBlocked = false;
    ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true);
  };
  if (LoadingLayer::instance) {
    LoadingLayer::instance->ShowSwitchPageLoading(show);
  } else {
    show();
  }
}

}  // namespace legacy
