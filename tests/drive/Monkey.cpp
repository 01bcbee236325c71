#include "Monkey.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Drift.h"
#include "Driver.h"
#include "Game.h"
#include "app/start/QvStarter.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/host/Host.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/Call.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Browser.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"
#include "server/LocalServer.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewIdentifier.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace drive {
namespace {

// Time with nothing to touch after which the game counts as stuck: the longest honest wait (a download, a
// battle on auto) is well under it.
constexpr double kStuckSeconds = 120;
// Wall time one action may take before the run counts as stalled.
constexpr double kStallSeconds = 60;
constexpr size_t kHistory = 25;

// The settings' controls that end in a restart of the game: signing out, and deleting the downloaded content.
bool RestartsTheGame(const std::string& path) {
  if (path.find("GameSettingPopupView_V2") == std::string::npos) return false;
  for (const char* control : {"/SignOut/Button", "/Delete/Button"}) {
    const std::string_view wanted(control);
    if (path.size() >= wanted.size() && path.compare(path.size() - wanted.size(), wanted.size(), wanted) == 0) {
      return true;
    }
  }
  return false;
}

// The names of the views that show now, as their templates call them.
void NoteViews(std::set<std::string>& seen) {
  auto note = [&](View* view) {
    if (!view || view->IsDestroyed() || !view->GetNode()->ActiveInHierarchy()) return;
    std::string name = view->GetNode()->Name();
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
    seen.insert(std::move(name));
  };
  if (!ViewController::instance) return;
  note(ViewController::GetCurrentView());
  for (const auto& view : ViewController::GetAllStaticView()) note(view.Get());
  for (const auto& view : ViewController::GetAllPopupView()) note(view.Get());
}

std::string NameOf(View* view) {
  if (!view || view->IsDestroyed()) return "(gone)";
  std::string name = view->GetNode()->Name();
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  if (!view->GetNode()->ActiveInHierarchy()) name += " (inactive)";
  return name;
}

// The open views, bottom up: the main view, the page stack and the popups.
std::string ViewsNow() {
  if (!ViewController::instance) return "no view controller";
  std::string text = "main " + (ViewController::GetCurrentView() ? NameOf(ViewController::GetCurrentView()) : "none");
  text += "; pages";
  for (const auto& view : ViewController::GetAllStaticView()) text += " " + NameOf(view.Get());
  text += "; popups";
  for (const auto& view : ViewController::GetAllPopupView()) text += " " + NameOf(view.Get());
  return text;
}

// What the loading overlay is doing now.
std::string OverlayNow() {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (!loading) return "no loading overlay";
  if (!loading->isShowing()) return "hidden";
  return engine::Format("{0}{1}, progress {2:F2}, time scale {3:F2}",
                        std::string(DescribeEnum(static_cast<LoadingLayer::LoadingMode*>(nullptr))
                                        .NameOf(static_cast<int64_t>(loading->currentLoadingMode))),
                        loading->isClosing() ? " (closing)" : "", loading->Progress(),
                        engine::World::Main().TimeScale());
}

// Resident memory now, from the kernel's page counts.
long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// What the allocator has handed out and not had back, in kilobytes: resident memory less the pages it keeps free.
long HeapInUseKb() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
  return 0;
#endif
}

// Every node of every scene.
size_t NodeCount() {
  size_t count = 0;
  auto walk = [&](auto& self, const engine::Node& node) -> void {
    ++count;
    for (const auto& child : node.Children()) self(self, *child);
  };
  for (const auto& scene : engine::World::Main().Scenes()) {
    for (const auto& root : scene->Roots()) walk(walk, *root);
  }
  return count;
}

// How much the client's copy of the player holds: its gear, items and mythos grow with play.
std::string PlayerHolds() {
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend || !backend->SharedPlayer()) return "no player";
  const ::PlayfabPlayer& held = backend->Player();
  return engine::Format("player holds {0} gears, {1} items, {2} mythos", held.Gears().size(), held.Inventories().size(),
                        held.Mythoses().size());
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The open views bottom up (the main view, the pages, the popups), living ones only.
std::vector<engine::Ref<View>> OpenViews() {
  std::vector<engine::Ref<View>> open;
  if (!ViewController::instance) return open;
  if (View* main = ViewController::GetCurrentView(); main && !main->IsDestroyed()) open.emplace_back(main);
  for (const auto& view : ViewController::GetAllStaticView()) {
    if (view) open.push_back(view);
  }
  for (const auto& view : ViewController::GetAllPopupView()) {
    if (view) open.push_back(view);
  }
  return open;
}

// Whether the run has stayed shut in one place. Each open view is followed from the action at which it showed
// over the views now under it: views opened over it may come and go (a picker's detail, a confirmation), but
// while it stays open with nothing under it changed, the run has not left it. A view that has stayed so for a
// long stretch of actions and of the player's time, through no more than a few places (the open views, as
// `ViewsNow` names them), while the back key pressed with it on top left it open many times, is a dead end: a
// player could not get out. A long honest stay does not look like it: a battle on auto ends (within its round
// limit) well inside the time, a list being scrolled or a page being looked through is left by the back key, and
// the lobby, where a player stays, opens more places than a dead end holds.
class Stay {
 public:
  // After each action: whether it was the back key, and the player's time.
  void Note(int action, bool back, double now) {
    const std::vector<engine::Ref<View>> open = OpenViews();
    size_t same = 0;
    while (same < views_.size() && same < open.size() && views_[same].view == open[same]) ++same;
    views_.resize(same);
    // The back key pressed at the view on top left it open, also when what it did was open a view over it (a
    // question, a menu): that too leaves the player where they were.
    if (back && topBefore_) {
      for (auto& view : views_) {
        if (view.view == topBefore_) ++view.backs;
      }
    }
    for (size_t i = same; i < open.size(); ++i) views_.push_back({open[i], action, now, 0, {}});
    const std::string place = ViewsNow();
    for (auto& view : views_) {
      if (view.places.size() <= kPlaces) view.places.insert(place);
    }
    topBefore_ = open.empty() ? engine::Ref<View>() : open.back();
    action_ = action;
    now_ = now;
    // The longest stays that could have been a dead end (through no more places than one holds), for a run
    // that passes to report how near honest play came to the limits.
    for (const auto& view : views_) {
      if (view.places.size() > kPlaces) continue;
      const Record stay{action - view.since, now - view.sinceTime, view.backs, view.places.size(), {}};
      auto beat = [&](Record& record, bool longer) {
        if (!longer) return;
        record = stay;
        record.view = NameOf(view.view.Get());
      };
      beat(longest_, stay.actions > longest_.actions);
      beat(longestPlayed_, stay.seconds > longestPlayed_.seconds);
      beat(mostBacks_, stay.backs > mostBacks_.backs);
    }
  }

  // Whether an open view has stayed shut in its place for at least this many actions and seconds.
  bool Shut(int actions, double seconds) {
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
      if (action_ - it->since >= actions && now_ - it->sinceTime >= seconds && it->backs >= kBacks &&
          it->places.size() <= kPlaces) {
        shut_ = &*it;
        return true;
      }
    }
    return false;
  }

  // The longest stays seen through at most the places of a dead end: in actions, in the player's time, and in
  // back presses that left the view open.
  std::string Longest() const {
    auto describe = [](const Record& stay) {
      return engine::Format("{0} actions, {1:F1} min of play, {2} places, {3} back presses ({4})", stay.actions,
                            stay.seconds / 60, stay.places, stay.backs, stay.view.empty() ? "none" : stay.view);
    };
    return engine::Format("longest stay within {0} places: {1}; longest in play: {2}; most back presses: {3}", kPlaces,
                          describe(longest_), describe(longestPlayed_), describe(mostBacks_));
  }

  // What the last `Shut` found.
  std::string Describe() const {
    if (!shut_) return "no view stayed shut in its place";
    std::string places;
    for (const auto& place : shut_->places) places += "\n    " + place;
    return engine::Format(
        "the run stayed shut in one place for {0} actions ({1} s of play): {2} stayed open over the same views from "
        "action {3}, the back key pressed {4} times with it on top left it there, and the places seen in that time "
        "were:{5}",
        action_ - shut_->since, static_cast<int>(now_ - shut_->sinceTime), NameOf(shut_->view.Get()), shut_->since,
        shut_->backs, places);
  }

 private:
  // At most this many places seen in a dead end, and at least this many back keys pressed at its view. Honest
  // play pressed it at most 9 times at one view that stayed (a battle whose back key opens its menu); a dead end
  // meets it some 50 times in 1,000 actions.
  static constexpr size_t kPlaces = 6;
  static constexpr int kBacks = 20;

  struct Record {
    int actions = 0;
    double seconds = 0;
    int backs = 0;
    size_t places = 0;
    std::string view;
  };
  Record longest_, longestPlayed_, mostBacks_;

  struct Open {
    engine::Ref<View> view;
    int since = 0;
    double sinceTime = 0;
    int backs = 0;
    std::set<std::string> places;
  };
  // The open views bottom up, each with its stay so far.
  std::vector<Open> views_;
  engine::Ref<View> topBefore_;
  int action_ = 0;
  double now_ = 0;
  const Open* shut_ = nullptr;
};

// Errors the game logs on purpose on a road a player can take, which therefore mark no fault: collecting all
// mails when none of them holds a reward opens the reward popup with nothing in it, which says so and closes.
bool ExpectedError(const std::string& text) {
  static const char* const kExpected[] = {"The reward popup was opened without rewards."};
  for (const char* expected : kExpected) {
    if (text == expected) return true;
  }
  return false;
}

std::string FirstError(const engine::LogCapture& log) {
  for (const auto& record : log.Records()) {
    if (record.level == engine::LogLevel::Error && !ExpectedError(record.text)) return record.text;
  }
  return {};
}

// The lobby alone, nothing loading and no call made over a second of the player's time: a moment at which the
// client's copy of the player must agree with the stored one.
bool QuietInTheLobby(Driver& driver, Game& game) {
  auto quiet = [] {
    const LoadingLayer* loading = LoadingLayer::instance.Get();
    return ViewController::instance && ViewIsShown(ViewIdentifier::Lobby_View_V3) &&
           ViewController::GetAllPopupView().empty() && ViewController::GetAllStaticView().size() <= 1 &&
           !(loading && loading->isShowing());
  };
  if (!game.Services() || !quiet()) return false;
  const int calls = game.Services()->CallsSeen();
  driver.Sleep(1);
  return quiet() && game.Services()->CallsSeen() == calls;
}

// A dead end made on purpose, for a run that shows the check above finds it: over the lobby, a confirmation
// whose buttons do nothing, with the back key blocked for good, or (`asks`) opening a question over it whose
// buttons only close the question. Empty when planted, else why not.
std::string PlantDeadEnd(Driver& driver, bool asks) {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = "Planted";
  info.message = "Nothing here leads anywhere.";
  info.confirm = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Confirm);
  info.cancel = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Cancel);
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, info);
  driver.Sleep(1);
  View* popup = ViewController::GetPopupView<View>(ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
  if (!popup) return "the confirmation did not open";
  for (auto* button : popup->GetNode()->GetComponentsInChildren<engine::ui::Button>(true)) {
    button->RemoveAllListeners();
    button->onClick = engine::Call();
  }
  ViewServices::Main().setBackBlocked = [](bool) { BackKeyStack::Main().isBlocked = true; };
  ViewServices::Main().SetBackBlocked(true);
  if (asks) {
    engine::Ref<View> planted(popup);
    engine::ui::EventSystem::Main().onBack.Add(popup, [planted] {
      const auto& popups = ViewController::GetAllPopupView();
      if (popups.empty() || popups.back() != planted) return;
      General_PopupView_V2::General_PopupView_V2_Data question;
      question.title = "Planted";
      question.message = "Leave?";
      (void)ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, question);
    });
  }
  return {};
}

}  // namespace

int RunMonkey(Driver& driver, Game& game, const MonkeyOptions& options) {
  // Links open nowhere: the run must not start the desktop's browser.
  auto systemBrowser = engine::Browser::Replace(std::make_unique<engine::RecordingBrowser>());
  engine::LogCapture log(true);
  std::mt19937 random(options.seed);
  std::deque<std::string> history;
  double lastTouchable = engine::World::Main().RealTime();
  int relaunches = 0, driftChecks = 0, restarts = 0;
  // The game's own restarts (a sign-out, a failed download's retry): each mounts the content again.
  int startsSeen = QvStarter::Instance() ? QvStarter::Instance()->Starts() : 0;
  // What the message popup on top said before the last action: a restart of the game's own mostly follows a
  // notice's confirmation, whose words name the refusal.
  std::string noticeBefore;
  // Each restart is named with the actions before it, so that it can be traced while the run goes on.
  const auto noteRestarts = [&](int action) {
    const int starts = QvStarter::Instance() ? QvStarter::Instance()->Starts() : startsSeen;
    if (starts > startsSeen) {
      restarts += starts - startsSeen;
      std::printf(
          "korvex-drive monkey: seed %u, action %d: the game restarted itself (restart %d); the actions "
          "before it:\n",
          options.seed, action, restarts);
      for (const auto& line : history) std::printf("  %s\n", line.c_str());
      std::printf("The message shown before the last action:\n%s",
                  noticeBefore.empty() ? "  none\n" : noticeBefore.c_str());
      std::fflush(stdout);
    }
    startsSeen = starts;
  };
  bool planted = false, deadEndPlanted = false;
  Stay stay;
  bool driftDue = options.driftEvery > 0;
  std::set<std::string> views;
  const auto runStarted = std::chrono::steady_clock::now();
  // The last time the overlay went up: the action that put it there (a tapped path names the view's control)
  // and what was open then.
  bool overlayUp = false;
  std::string overlayWentUp = "never";

  auto fail = [&](int action, const std::string& why) {
    std::fprintf(stderr, "korvex-drive monkey: seed %u, action %d: %s\nThe actions before it:\n", options.seed, action,
                 why.c_str());
    for (const auto& line : history) std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "Views: %s\nLoading overlay: %s; it last went up %s\n", ViewsNow().c_str(),
                 OverlayNow().c_str(), overlayWentUp.c_str());
    std::fprintf(stderr, "On screen:\n%s%s", driver.Dump().c_str(), driver.Blocked().c_str());
    engine::Browser::Replace(std::move(systemBrowser));
    return 1;
  };

  int actionsDone = 0;
  for (int action = 1; action <= options.actions; ++action) {
    const auto started = std::chrono::steady_clock::now();
    if (options.wallMinutes > 0 &&
        std::chrono::duration<double>(started - runStarted).count() >= options.wallMinutes * 60) {
      break;
    }
    actionsDone = action;
    if (game.HasQuit()) {
      // A player who never starts the game again has left it.
      if (options.neverRestart) break;
      // A quit button was pressed: a player starts the game again.
      history.push_back("relaunch");
      game.Relaunch();
      ++relaunches;
      startsSeen = QvStarter::Instance() ? QvStarter::Instance()->Starts() : 0;
    }
    std::vector<Driver::Target> targets = driver.Touchable();
    if (options.neverRestart) {
      std::erase_if(targets, [](const Driver::Target& target) { return RestartsTheGame(target.path); });
    }
    const double now = engine::World::Main().RealTime();
    if (!targets.empty()) lastTouchable = now;
    if (now - lastTouchable > kStuckSeconds) {
      return fail(action, "nothing took a touch for " + std::to_string(static_cast<int>(kStuckSeconds)) + " seconds");
    }

    noticeBefore.clear();
    if (ViewController::instance && !ViewController::GetAllPopupView().empty() &&
        NameOf(ViewController::GetAllPopupView().back().Get()) == "General_PopupView_V2") {
      const std::string screen = driver.Dump();
      for (const std::string_view line : engine::Split(screen, '\n')) {
        if (line.starts_with("text  ") && line.find("General_PopupView_V2") != std::string_view::npos)
          noticeBefore += "  " + std::string(line.substr(6)) + "\n";
      }
    }
    std::string done;
    const int roll = static_cast<int>(random() % 100);
    const glm::ivec2 size = driver.GetHost().GetWindow().Size();
    auto anywhere = [&] {
      return glm::vec2(static_cast<float>(random() % size.x), static_cast<float>(random() % size.y));
    };
    auto named = [](glm::vec2 at) {
      return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    };
    if (targets.empty()) {
      // Nothing is a control: a band that closes on a tap anywhere, a scene that wants a swipe, or a wait.
      if (roll < 25) {
        driver.RunStep("back");
        done = "back";
      } else if (roll < 55) {
        const glm::vec2 at = anywhere();
        driver.TapAt(at);
        done = "tap at " + named(at);
      } else if (roll < 85) {
        const glm::vec2 from = anywhere(), to = anywhere();
        driver.DragBetween(from, to);
        done = "drag from " + named(from) + " to " + named(to);
      } else {
        driver.Sleep(1);
        done = "sleep 1";
      }
      driver.Sleep(0.5);
    } else if (roll < 5) {
      const double seconds = 0.5 + (random() % 30) / 10.0;
      driver.Sleep(seconds);
      done = "sleep " + engine::Format("{0:F1}", seconds);
    } else if (roll < 9) {
      // A field on screen (a name, a code) is tapped first unless it has the focus, as a player does before
      // typing; with none, the keys go wherever the focus is.
      std::string into;
      std::vector<const Driver::Target*> fields;
      for (const auto& target : targets) {
        if (target.node->GetComponent<engine::ui::TextField>()) fields.push_back(&target);
      }
      if (!fields.empty()) {
        const Driver::Target& field = *fields[random() % fields.size()];
        if (!field.node->GetComponent<engine::ui::TextField>()->IsFocused()) driver.TapAt(field.at);
        into = " into " + field.path;
      }
      if (roll < 7) {
        std::string word;
        for (int letters = 3 + static_cast<int>(random() % 8); letters > 0; --letters) {
          word += static_cast<char>('a' + random() % 26);
        }
        driver.RunStep("type " + word);
        done = "type " + word + into;
      } else {
        // Taking back what was typed: a name refused as too long keeps its field until it is shortened, which
        // typing alone never does.
        const int letters = 1 + static_cast<int>(random() % 20);
        for (int left = letters; left > 0; --left) driver.RunStep("key Backspace");
        done = "erase " + std::to_string(letters) + into;
      }
    } else if (roll < 14) {
      driver.RunStep("back");
      driver.Sleep(0.3);
      done = "back";
    } else if (roll < 20 && targets.size() > 1) {
      const Driver::Target& from = targets[random() % targets.size()];
      const Driver::Target& to = targets[random() % targets.size()];
      driver.DragBetween(from.at, to.at);
      driver.Sleep(0.3);
      done = "drag " + from.path + " " + to.path;
    } else {
      const Driver::Target& target = targets[random() % targets.size()];
      if (target.drag) {
        // Along one axis, as a list is scrolled or a handle pulled: up to 800 points either way, as far as the
        // draw scene's launch handle must be pulled (about 500), which a shorter drag never launched.
        const float length = static_cast<float>(static_cast<int>(random() % 1601) - 800);
        const glm::vec2 to = target.at + (random() % 2 ? glm::vec2(length, 0) : glm::vec2(0, length));
        driver.DragBetween(target.at, to);
        done = "drag " + target.path + " by " + named(to - target.at);
      } else {
        driver.TapAt(target.at);
        done = "tap " + target.path;
      }
      driver.Sleep(0.2 + (random() % 8) / 10.0);
    }
    NoteViews(views);
    history.push_back(done);
    if (history.size() > kHistory) history.pop_front();
    noteRestarts(action);
    const LoadingLayer* loading = LoadingLayer::instance.Get();
    if (const bool up = loading && loading->isShowing(); up != overlayUp) {
      overlayUp = up;
      if (up) {
        overlayWentUp =
            engine::Format("at action {0} ({1}): {2}; views then: {3}", action, done, OverlayNow(), ViewsNow());
      }
    }
    stay.Note(action, done == "back", engine::World::Main().RealTime());
    if (stay.Shut(options.shutActions, options.shutMinutes * 60)) return fail(action, stay.Describe());

    if (options.memoryEvery > 0 && action % options.memoryEvery == 0) {
      const double wallNow = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStarted).count();
      std::printf(
          "korvex-drive monkey: memory at action %d: %ld MB resident, %.0f s played, %.0f s wall; heap in use %ld MB, "
          "%zu nodes, %zu cached assets (%zu MB of pictures), %d restarts, %s; %s\n",
          action, ResidentKb() / 1024, engine::World::Main().RealTime(), wallNow, HeapInUseKb() / 1024, NodeCount(),
          engine::Assets::Main().CachedCount(), engine::Assets::Main().CachedPictureBytes() >> 20, restarts,
          PlayerHolds().c_str(), ViewsNow().c_str());
      std::fflush(stdout);
    }
    if (std::string error = FirstError(log); !error.empty() && !options.allowErrors) {
      return fail(action, "an error was logged: " + error);
    }
    // Every line of the game passes through the capture: kept over a long run, they would be the run's own
    // growing memory and a longer search after every action.
    log.Clear();
    // Due every so many actions; taken at the first quiet moment in the lobby after that.
    if (options.driftEvery > 0 && action % options.driftEvery == 0) driftDue = true;
    const bool driftChecked =
        !options.allowErrors || (options.driftAfterFaults && game.Services() && !game.Services()->FaultsPending());
    if (driftDue && driftChecked && QuietInTheLobby(driver, game)) {
      driftDue = false;
      ++driftChecks;
      if (driftChecks == 1 && !options.plantDrift.empty()) {
        if (std::string why = PlantDrift(game, options.plantDrift); !why.empty()) {
          return fail(action, "the drift could not be planted: " + why);
        }
        planted = true;
      }
      if (std::string drift = PlayerDrift(game); !drift.empty()) {
        return fail(action, "the client's copy of the player drifted from the stored one: " + drift);
      }
    }
    if (options.plantDeadEnd && !deadEndPlanted && QuietInTheLobby(driver, game)) {
      if (std::string why = PlantDeadEnd(driver, options.deadEndAsks); !why.empty()) {
        return fail(action, "the dead end could not be planted: " + why);
      }
      deadEndPlanted = true;
      history.push_back("(a dead end planted)");
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (wall > kStallSeconds) return fail(action, "the action took " + std::to_string(wall) + " s of wall time");
  }
  bool sawOne = options.mustSee.empty();
  for (const std::string& wanted : options.mustSee) sawOne = sawOne || views.contains(wanted);
  if (!sawOne) return fail(actionsDone, "none of the views it had to reach showed");
  // A planted drift ends the run at its check, unless it is one the check must let pass.
  if (!options.plantDrift.empty() && (!planted || (options.plantDrift != "refilled" && options.plantDrift != "ahead" &&
                                                   options.plantDrift != "preset-team"))) {
    return fail(actionsDone, planted ? "the planted drift passed the check" : "the planted drift was never checked");
  }
  if (options.plantDeadEnd) {
    return fail(actionsDone, deadEndPlanted ? "the planted dead end was not caught" : "the dead end was never planted");
  }
  engine::Browser::Replace(std::move(systemBrowser));
  std::string names;
  for (const auto& name : views) names += (names.empty() ? "" : " ") + name;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStarted).count();
  std::printf(
      "korvex-drive monkey: seed %u, %d actions, %d relaunches, %d restarts, no error, %d drift checks passed, %.0f "
      "s (%.0f s of play), peak resident %ld MB; %s; %zu views seen: %s\n",
      options.seed, actionsDone, relaunches, restarts, driftChecks, seconds, engine::World::Main().RealTime(),
      PeakResidentKb() / 1024, stay.Longest().c_str(), views.size(), names.c_str());
  return 0;
}

}  // namespace drive
