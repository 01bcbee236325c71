// What the backend client asks of the screens: the general popup (view 2002), the log-in popup (view
// 3000), translations, and restarting or quitting the game. The backend never includes the view
// framework; the application installs the real screens when it starts. Until then the stand-in logs each
// request and keeps it, so that a headless run and the tests can see and answer it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulmar::Korvex {

// The general popup's open data: an empty confirm text means the translation of "Menu/Confirm_Text".
struct GeneralPopupRequest {
  std::string title;
  std::string message;
  std::string confirmText;
  std::string cancelText;
  std::function<void()> onConfirm;
  std::function<void()> onCancel;
};

// The log-in popup's open data and its report to the opener.
struct LoginPopupRequest {
  std::function<void()> onLoginBegin;
  std::function<void()> onLoginSuccess;
  std::function<void(const std::string& method)> onLoginFail;
  std::function<void()> onBtnCloseClick;
};

class BackendScreens {
 public:
  virtual ~BackendScreens() = default;

  static BackendScreens& Current();
  // Installs the screens (null puts the stand-in back) and returns the ones that were there.
  static std::shared_ptr<BackendScreens> Install(std::shared_ptr<BackendScreens> screens);

  virtual void ShowGeneralPopup(GeneralPopupRequest request);
  virtual void ShowLoginPopup(LoginPopupRequest request);
  // The translation of a term in the current language; empty when there is none.
  virtual std::string GetLocaleByTerm(std::string_view term);
  // The hot-patched translation of a server's text key; empty when there is none.
  virtual std::string GetHotPatchLoc(std::string_view key);
  virtual void RestartGame();
  virtual void QuitApplication();
  // Opens an address in the device's browser; an empty address opens nothing.
  virtual void OpenUrl(const std::string& url);

  // The stand-in's record of what was asked, oldest first.
  std::vector<GeneralPopupRequest> shownPopups;
  std::vector<LoginPopupRequest> shownLoginPopups;
  int restarts = 0;
  int quits = 0;
};

}  // namespace Ulmar::Korvex
