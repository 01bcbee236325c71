/*
 * Drives a developer panel from three sides: the frame update, log entries handed in, and button
 * clicks. Entries collect in one queue, which the log handler turns into the console text and the
 * update trims. The first start hides the panel's own node, so something else has to activate it.
 * Most widget references are tested before use, so a layout may leave them out.
 */
#include "battle/screen/debug/Debug_View_V2.h"

#include <cstdio>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"

namespace {
const char* TypeName(Debug_View_V2::LogType type) {
  switch (type) {
    case Debug_View_V2::LogType::Error:
      return "Error";
    case Debug_View_V2::LogType::Assert:
      return "Assert";
    case Debug_View_V2::LogType::Warning:
      return "Warning";
    case Debug_View_V2::LogType::Exception:
      return "Exception";
    default:
      return "Log";
  }
}
}  // namespace

// Hidden before its first frame is drawn; at Start rather than Awake, as an object that hides itself while
// it is being activated would never hear of its next activation.
void Debug_View_V2::Start() {
  // The base start runs first, and the flag makes the hiding happen once, so a later start would
  // leave a shown panel visible.
  View::Start();
  if (_hidden) return;
  _hidden = true;
  node().SetActive(false);
}

void Debug_View_V2::Update() {
  // At most one entry goes per frame, so a burst can hold the queue above its limit for several
  // frames. The console text is not rebuilt here; a dropped line stays visible until the next
  // entry arrives.
  if (logQueue.size() > queueSize) logQueue.pop_front();
  if (txtFPS) {
    // A frame time of zero prints 0.00 instead of dividing by it; 0.02 seconds prints 50.00.
    const double frame = engine::World::Main().RealDeltaTime();
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", frame > 0 ? 1.0 / frame : 0.0);
    txtFPS->SetText(text);
  }
  if (!showEventSystemSelected) return;
  engine::Node* selected = engine::ui::EventSystem::Main().Selected();
  // Selection is compared by name, so moving between two objects of the same name logs nothing,
  // and neither does clearing the selection.
  if (selected && selected->Name() != lastSelectedName) {
    engine::Log::Info("Object : " + selected->Name() + " selected");
    lastSelectedName = selected->Name();
  }
}

void Debug_View_V2::OnLogReceived(const std::string& logString, const std::string& stackTrace, LogType type) {
  std::string entry = engine::Format("[{0}] {1}", TypeName(type), logString);
  // Only the Error kind carries its stack trace; an Exception entry shows its message alone.
  if (type == LogType::Error) entry += "\n" + stackTrace;
  logQueue.push_back(std::move(entry));
  std::string console;
  for (const auto& line : logQueue) console += "\n" + line;
  if (txtConsole) txtConsole->SetText(console);
  if (svConsole) svConsole->SetVerticalNormalizedPosition(0);
}

void Debug_View_V2::OnBtnDebugPanelClick() {
  if (goConsole) goConsole->SetActive(!goConsole->ActiveSelf());
  isDebugPanelOpen = !isDebugPanelOpen;
}

void Debug_View_V2::OnBtnCloseAllClick() {
  if (goPanelRoot) goPanelRoot->SetActive(false);
}

void Debug_View_V2::OnBtnDiscordClick() {
  GeneralUtils::RedirectPage("Discord", "", "");
}

void Debug_View_V2::OnBtnFeedbackClick() {
  GeneralUtils::RedirectPage("CustomerFeedbackForm", "", "");
}

void Debug_View_V2::OnBtnDungeonRunClick() {
  GeneralUtils::RedirectPage("Mission_DungeonRun", "D700001", "");
}

void Debug_View_V2::OnBtnResetAuthTypeClick() {
  if (auto* account = Ulmar::Korvex::AccountManager::Instance())
    account->SetAuthType(Ulmar::Korvex::PlayfabConstants::AuthType::None);
}

void Debug_View_V2::OnGetPlayerDataSuccess() {
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (txtVersion) {
    txtVersion->SetText("App Version : " + Ulmar::Korvex::PlayfabManager::ApplicationVersion() +
                        ", Doc Version : " + AssetManager::KORVEX_DOC_VERSION);
  }
  if (txtDisplayId) {
    std::string displayId;
    // The player lookup may throw a logic error; the id then stays empty and the label is still
    // written with the title id.
    try {
      displayId = GameState::CurrentPlayer().PlayerDisplayId();
    } catch (const std::logic_error&) {
    }
    txtDisplayId->SetText("Title Id : " + (backend ? backend->playfabTitleId : std::string()) +
                          ", Display ID : " + displayId);
  }
}

// The next language of the mapping after the current one, round the end.
void Debug_View_V2::OnSwitchLanguage() {
  if (languageMapping.empty()) return;
  const std::string current = engine::Localization::Main().CurrentLanguage();
  // A current language outside the mapping counts as key 0, so the switch goes to key 1.
  int key = 0;
  for (const auto& [index, language] : languageMapping) {
    if (language == current) key = index;
  }
  // The keys must run from 0 without gaps for the wrap to work: with two languages, key 1 gives (1
  // + 1) % 2 = 0. A missing key leaves the language unchanged.
  const int next = (key + 1) % static_cast<int>(languageMapping.size());
  auto found = languageMapping.find(next);
  if (found == languageMapping.end()) return;
  engine::Localization::Main().SetLanguage(found->second);
  engine::Log::Info("Switch to: " + found->second);
}

DEFINE_DESCRIPTION(Debug_View_V2)
