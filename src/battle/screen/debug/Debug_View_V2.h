// The developer overlay: a log console, the frame rate, the versions and ids of the session, shortcuts to a
// few pages, a reset of the sign-in kind and a language switch. It lives in development layouts, hides
// itself when made and is shown by whatever layout holds it; it has no view number of its own.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/async/Routine.h"
#include "platform/scene/Call.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class Label;
class ScrollArea;
}  // namespace engine::ui

class Debug_View_V2 : public View {
 public:
  enum class LogType { Error, Assert, Warning, Log, Exception };

  void OnLogReceived(const std::string& logString, const std::string& stackTrace, LogType type);
  void OnBtnDebugPanelClick();
  void OnBtnCloseAllClick();
  void OnBtnDiscordClick();
  void OnBtnFeedbackClick();
  void OnBtnDungeonRunClick();
  void OnBtnResetAuthTypeClick();
  void OnGetPlayerDataSuccess();
  void OnSwitchLanguage();
  const std::deque<std::string>& Queue() const { return logQueue; }

  engine::Ref<engine::Node> goPanelRoot;
  engine::Ref<engine::ui::Button> btnDebugPanel;
  engine::Ref<engine::Node> goConsole;
  engine::Ref<engine::ui::ScrollArea> svConsole;
  engine::Ref<engine::ui::Label> txtConsole;
  engine::Ref<engine::ui::Label> txtFPS;
  engine::Ref<engine::ui::Label> txtVersion;
  engine::Ref<engine::ui::Label> txtDisplayId;
  bool isDebugPanelOpen = false;
  unsigned queueSize = 20;
  bool showEventSystemSelected = true;
  std::deque<std::string> logQueue;
  // The routine that would feed the console from the engine's log: nothing starts one, and entries come
  // only through `OnLogReceived`.
  engine::RoutineId logUpdater = 0;
  std::string lastSelectedName;
  std::map<int, std::string> languageMapping{{0, "English"}, {1, "Chinese"}};

  DESCRIBE(Debug_View_V2, View, goPanelRoot, btnDebugPanel, goConsole, svConsole, txtConsole, txtFPS, txtVersion,
           txtDisplayId, queueSize, showEventSystemSelected)
  OPERATIONS(Debug_View_V2, OnBtnDebugPanelClick, OnBtnCloseAllClick, OnBtnDiscordClick, OnBtnFeedbackClick,
             OnBtnDungeonRunClick, OnBtnResetAuthTypeClick, OnGetPlayerDataSuccess, OnSwitchLanguage)

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _hidden = false;
};
