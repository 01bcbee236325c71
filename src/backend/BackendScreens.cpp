/*
 * Gives the backend one replaceable set of screens, reached through Current(). The base class is
 * itself the default set: it records popups, restarts and quits instead of showing or performing
 * them, while OpenUrl really goes to the browser.
 */
#include "backend/BackendScreens.h"

#include "platform/base/Log.h"
#include "platform/services/Browser.h"

namespace Ulmar::Korvex {

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
std::shared_ptr<BackendScreens>& Installed() {
  static std::shared_ptr<BackendScreens> screens = std::make_shared<BackendScreens>();
  return screens;
}
}  // namespace

BackendScreens& BackendScreens::Current() {
  return *Installed();
}

std::shared_ptr<BackendScreens> BackendScreens::Install(std::shared_ptr<BackendScreens> screens) {
  // The caller receives ownership of the old screens. A reference taken from Current() earlier
  // stays valid only while somebody still holds them.
  auto previous = Installed();
  Installed() = screens ? std::move(screens) : std::make_shared<BackendScreens>();
  return previous;
}

void BackendScreens::ShowGeneralPopup(GeneralPopupRequest request) {
  // Logged before the request is moved into the record, which would leave its texts unspecified.
  engine::Log::Warning("popup \"" + request.title + "\": " + request.message);
  shownPopups.push_back(std::move(request));
}

void BackendScreens::ShowLoginPopup(LoginPopupRequest request) {
  engine::Log::Info("the sign-in popup is asked for");
  shownLoginPopups.push_back(std::move(request));
}

std::string BackendScreens::GetLocaleByTerm(std::string_view) {
  return {};
}
std::string BackendScreens::GetHotPatchLoc(std::string_view) {
  return {};
}

void BackendScreens::RestartGame() {
  engine::Log::Info("restart asked for");
  ++restarts;
}

void BackendScreens::QuitApplication() {
  engine::Log::Info("quit asked for");
  ++quits;
}

void BackendScreens::OpenUrl(const std::string& url) {
  if (url.empty()) return;
  engine::Browser::Current().Open(url);
}

}  // namespace Ulmar::Korvex
