/*
 * Runs the real game under the test driver, against services started inside this process or a
 * gateway given by address, and teaches the driver the steps that scripts use. Start brings the
 * services up, seeds the player and launches the game in that order, because the first log-in
 * already reads the seeded data. The steps then act on the running game through the view
 * controller, the battle director and the services, and give their result back as a StepResult.
 * Waiting steps share one pattern: look at the state, give up if the game has quit, and otherwise
 * run one more driver frame until a deadline. The quit flag links them: the game's quit handler
 * sets it and each launch clears it.
 */
#include "Game.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Battles.h"
#include "Children.h"
#include "app/AppScreens.h"
#include "app/GameLaunch.h"
#include "backend/PlayfabManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/BattleRunner.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvSkill.h"
#include "core/character/CharacterData.h"
#include "core/constants/PlayfabConstants.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/host/Host.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Purchases.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/Canvas.h"
#include "rules/general/GameState.h"
#include "screens/team/TD_CharTeamDeployCell.h"
#include "server/LocalServer.h"
#include "server/PlayerStore.h"
#include "server/admin/Grants.h"
#include "server/functions/StartingPlayer.h"
#include "server/gateway/Gateway.h"
#include "views/framework/ViewController.h"

namespace drive {

namespace {
// How long a waiting step looks before it fails when its line gives no number of its own, in
// seconds of the world's real time.
constexpr double kWaitSeconds = 120;

// A view still listed can be destroyed already, or sit under an inactive parent, so the id alone
// does not prove that it is on screen.
bool Shown(View* view, int id) {
  return view && !view->IsDestroyed() && view->viewIdentifier.id == id && view->GetNode()->ActiveInHierarchy();
}
}  // namespace

// Looks at the current view first, then at the static views and popups, so a page beneath a popup
// still counts as shown. Before the controller exists the answer is false, which lets a wait begin
// during start-up.
bool ViewIsShown(int id) {
  if (!ViewController::instance) return false;
  if (Shown(ViewController::GetCurrentView(), id)) return true;
  for (const auto& view : ViewController::GetAllStaticView()) {
    if (Shown(view.Get(), id)) return true;
  }
  for (const auto& view : ViewController::GetAllPopupView()) {
    if (Shown(view.Get(), id)) return true;
  }
  return false;
}

// An empty gateway makes Start bring up its own services. An empty player leaves the device's
// sign-in settings as they are.
Game::Game(Driver& driver, std::string gateway, std::string player)
    : driver_(driver), gateway_(std::move(gateway)), player_(std::move(player)) {}

Game::~Game() {
  // Stop resets services_, so after an earlier Stop the services are not stopped a second time
  // here.
  Stop();
}

// On failure this returns false with the reason in *error, which must not be null. The game has
// not been launched in that case, though services already started stay up until Stop.
bool Game::Start(std::string* error) {
  if (gateway_.empty()) {
    Ulmar::Korvex::Server::ServerOptions options;
    options.home = engine::Paths::Home();
    options.content = engine::Assets::DefaultFolder();
    options.tables = options.content / "tables";
    try {
      services_ = std::make_unique<Ulmar::Korvex::Server::LocalServer>(options);
      services_->KeepCallNames(keepCallNames_);
      if (repeatAccountIds_) {
        // The constant seed makes each run give out the same account ids in the same order. The
        // lambda shares ownership of the generator, which therefore lives on after this block for
        // as long as the database keeps the source.
        auto ids = std::make_shared<engine::Random>(uint64_t{20261231});
        services_->database().SetAccountIdSource([ids] {
          // The two draws are separate statements to fix their order. As arguments of one call
          // they could be evaluated in either order, and the ids could differ between compilers.
          const uint32_t high = ids->NextUInt();
          const uint32_t low = ids->NextUInt();
          // Two 32-bit numbers of eight hex digits each make 16 characters, and the 17th holds the
          // closing null.
          char id[17];
          std::snprintf(id, sizeof id, "%08X%08X", high, low);
          return std::string(id);
        });
      }
    } catch (const std::runtime_error& problem) {
      *error = problem.what();
      return false;
    }
    // Port 0 conventionally asks the system for a free port, so the address is known only after
    // this call. Launch reads it from GatewayUrl. An empty reply means the services started.
    if (std::string why = services_->Start("127.0.0.1", 0); !why.empty()) {
      *error = why;
      return false;
    }
  }
  // This has to come before Launch: the starting player and the guest setting are read when the
  // game signs in.
  if (!player_.empty() && !SeedPlayer(error)) return false;
  Launch();
  return true;
}

// A device that has played before: it signs in as a guest at once, and the services give its first log-in
// the content's starting player of that name (the veteran owns something of everything).
bool Game::SeedPlayer(std::string* error) {
  // Another gateway's player data cannot be set from here, so there only "new" is accepted, which
  // needs nothing but the sign-in setting below.
  if (!services_ && player_ != "new") {
    *error = "--player " + player_ + " needs the local services";
    return false;
  }
  // "new" skips the content's player file but still goes on to the guest setting, so it differs
  // from an empty player name.
  if (services_ && player_ != "new") {
    auto file = engine::Assets::DefaultFolder() / "players" / (player_ + ".json");
    if (!team_.empty()) {
      // The same path is both input and output. That works because TeamPlayer has finished with
      // `from` before it assigns `*made`; reading `from` after that assignment would open the new
      // file instead.
      std::string why = TeamPlayer(file, &file);
      if (!why.empty()) {
        *error = why;
        return false;
      }
    }
    try {
      Ulmar::Korvex::Server::UseStartingPlayer(&services_->pool(), file);
    } catch (const std::runtime_error& problem) {
      *error = problem.what();
      return false;
    }
  }
  // The setting's key ends in the title id, so it must be the one the game will use: that of the
  // running services, or the default options' when the gateway is elsewhere.
  const std::string titleId = services_ ? services_->options().titleId : Ulmar::Korvex::Server::ServerOptions{}.titleId;
  engine::SettingsStore::Shared().SetInt("KEY_AUTH_TYPE_" + titleId,
                                         static_cast<int>(Ulmar::Korvex::PlayfabConstants::AuthType::Guest));
  return true;
}

// The starting player with its first team (id "0") made of `team_`: "Char_79:0,Char_4:1" puts character 79
// at position 0 and 4 at 1, without gear; written beside the home folder's other files.
std::string Game::TeamPlayer(const std::filesystem::path& from, std::filesystem::path* made) {
  using Ulmar::Korvex::PlayfabPlayer::PlayerData;
  using Ulmar::Korvex::PlayfabPlayer::Team;
  std::ifstream in(from);
  std::stringstream text;
  text << in.rdbuf();
  PlayerData data;
  try {
    data = engine::FromJson<PlayerData>(text.str());
  } catch (const std::exception& problem) {
    return std::string("the player cannot be read: ") + problem.what();
  }
  // The whole formation is checked before the player is touched, so a bad entry returns its
  // message and no file is written.
  std::vector<Team::Formation> formation;
  std::istringstream entries(team_);
  for (std::string entry; std::getline(entries, entry, ',');) {
    const size_t colon = entry.find(':');
    const std::string id = entry.substr(0, colon);
    // Without a colon the position is the number of entries already read: "Char_79,Char_4" gives 0
    // and 1, and "Char_79:3,Char_4" gives 3 and 1.
    int position = static_cast<int>(formation.size());
    if (colon != std::string::npos) position = std::atoi(entry.c_str() + colon + 1);
    if (position < 0 || position > 5) return "--team: a position is 0 to 5: " + entry;
    // The character list is optional and may hold null entries, so both are tested. A player
    // without a list owns nothing and any name is refused.
    const bool owned = data.character && std::any_of(data.character->begin(), data.character->end(),
                                                     [&](const auto& owned) { return owned && owned->ID() == id; });
    if (!owned) return "--team: the player does not own " + id;
    formation.emplace_back(id, position);
  }
  if (formation.empty()) return "--team names no character";
  // The team list is optional too; it is created here so that the search below has a list to run
  // on.
  if (!data.team) data.team.emplace();
  auto first =
      std::find_if(data.team->begin(), data.team->end(), [](const auto& team) { return team && team->teamId == "0"; });
  if (first == data.team->end()) {
    data.team->push_back(std::make_shared<Team>());
    // push_back may move the vector's storage and leave the old iterator invalid, so `first` is
    // taken again from the new end.
    first = std::prev(data.team->end());
    (*first)->teamId = "0";
    (*first)->teamName = "Team 1";
  }
  (*first)->formation = formation;
  (*first)->equippedGearList.clear();
  *made = engine::Paths::Home() / ("starting-" + player_ + ".json");
  std::ofstream out(*made);
  out << engine::ToJson(data);
  return out ? std::string() : "cannot write " + made->string();
}

void Game::Launch() {
  // Without this reset, a quit in an earlier run would make the first wait after a relaunch fail
  // at once.
  quit_ = false;
  // Quitting ends the run, not the driver: a later `relaunch` starts the game again.
  AppScreens::SetQuitHandler([this] { quit_ = true; });
  // The running services take precedence; the address given to the constructor is used only when
  // there are none.
  const std::string gateway = services_ ? services_->GatewayUrl() : gateway_;
  GameLaunch::Start({gateway, {}});
}

void Game::Stop() {
  // The game stops before the services, so it is not left running against a server that has gone.
  GameLaunch::Stop();
  if (services_) services_->Stop();
  services_.reset();
}

void Game::AddSteps() {
  // The handlers hold `this`, so this object must outlive any step the driver still runs. Each one
  // receives the whole line, verb included, which is why the parsers read a verb first.
  driver_.AddStep("wait", [this](const std::string& line) {
    std::istringstream in(line);
    std::string verb, view;
    // Reading past the end of the line leaves this default in place, so "wait Lobby_View_V3" waits
    // 120 seconds and "wait StoryDialog_View_V2 30" waits 30.
    double seconds = kWaitSeconds;
    in >> verb >> view >> seconds;
    return Wait(view, seconds);
  });
  driver_.AddStep("open-stage", [this](const std::string& line) {
    std::istringstream in(line);
    std::string verb, stage;
    in >> verb >> stage;
    return OpenStage(stage);
  });
  driver_.AddStep("open", [this](const std::string& line) {
    std::istringstream in(line);
    std::string verb, view;
    in >> verb >> view;
    return Open(view);
  });
  driver_.AddStep("quits", [this](const std::string&) {
    // The quit may come some frames after the tap that asked for it, so up to 120 frames are run.
    // A flag already set passes without running one.
    for (int frame = 0; frame < 120 && !quit_; ++frame) driver_.Frame();
    return quit_ ? StepResult{} : StepResult{false, "the game did not quit"};
  });
  driver_.AddStep("relaunch", [this](const std::string&) { return Relaunch(); });
  driver_.AddStep("fail", [this](const std::string& line) { return Fail(line); });
  driver_.AddStep("switch", [this](const std::string& line) { return Switch(line); });
  driver_.AddStep("purchase", [this](const std::string& line) { return Purchase(line); });
  driver_.AddStep("give", [this](const std::string& line) { return Give(line); });
  driver_.AddStep("battle-report", [](const std::string&) { return BattleReport(); });
  driver_.AddStep("battle-replay", [](const std::string& line) { return BattleReplay(line); });
  driver_.AddStep("save-player", [this](const std::string& line) { return SavePlayer(line); });
  // The battle waits share one handler, which reads the verb from the line again to choose its
  // condition. A new verb needs both a line here and a branch in WaitBattle.
  driver_.AddStep("wait-hit", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-status", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-no-status", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-fallen", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-turn", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-icons", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-last-stand", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-one-hp", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-cast", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("wait-orphan-kill", [this](const std::string& line) { return WaitBattle(line); });
  driver_.AddStep("expect-card", [this](const std::string& line) { return ExpectCard(line); });
}

// Checks which character a formation card shows, starting from the name of any visible node in
// that card.
StepResult Game::ExpectCard(const std::string& line) {
  std::istringstream in(line);
  std::string verb, name, wanted;
  in >> verb >> name;
  // Takes the rest of the line rather than one word, so that a character's name may contain
  // spaces.
  std::getline(in >> std::ws, wanted);
  if (name.empty() || wanted.empty()) return {false, "expect-card takes a name and a character"};
  std::string why;
  engine::Node* node = driver_.FindVisible(name, &why);
  if (!node) return {false, why};
  // The named node may be the card itself or something inside it, so its own component is tried
  // first and then its parents'.
  auto* content = node->GetComponent<TD_CharDeployContent>();
  if (!content) content = node->GetComponentInParent<TD_CharDeployContent>();
  if (!content) return {false, name + " is no part of a formation card"};
  // A card faded to alpha 0 can still have its node and data in place, so it is refused before its
  // character is read.
  if (content->m_canvasGroup && content->m_canvasGroup->alpha <= 0) return {false, name + " shows no card"};
  const TD_CharTeamDeployCell* cell = content->deployCell();
  if (!cell || !cell->characterExist()) return {false, name + " holds no character"};
  const auto& character = cell->characterData();
  const std::string shown = character->characterName(), id = character->staticID();
  // Either the displayed name or the static id will do. The message gives both, so a failed script
  // shows what the card really held.
  if (shown != wanted && id != wanted) return {false, name + " holds " + shown + " (" + id + "), not " + wanted};
  return {};
}

StepResult Game::Wait(const std::string& view, double seconds) {
  // FindViewId answers 0 for an unknown name. Failing here reports a misspelt view at once instead
  // of after the full wait.
  const int id = GameLaunch::FindViewId(view);
  if (id == 0) return {false, "no view is called " + view};
  const double end = engine::World::Main().RealTime() + seconds;
  while (engine::World::Main().RealTime() < end) {
    if (quit_) return {false, "the game quit while waiting for " + view};
    if (ViewIsShown(id)) {
      // The view has appeared: let its showing settle.
      driver_.Sleep(0.5);
      return {};
    }
    driver_.Frame();
  }
  return {false, view + " did not appear within " + std::to_string(static_cast<int>(seconds)) + " seconds"};
}

StepResult Game::Open(const std::string& view) {
  const int id = GameLaunch::FindViewId(view);
  if (id == 0) return {false, "no view is called " + view};
  // OpenView only begins the opening; Wait below tells whether the view really appeared.
  if (!GameLaunch::OpenView(id)) return {false, view + " cannot be opened here"};
  return Wait(view, kWaitSeconds);
}

// As the stage popup's play button does: the team screen of the stage, whose launch starts its battle. For
// stages that no chapter or panel lists.
StepResult Game::OpenStage(const std::string& stageId) {
  if (stageId.empty()) return {false, "open-stage takes a stage id"};
  if (!ViewController::instance) return {false, "no view is open yet"};
  // Find gives a pointer to a shared pointer, and either may be null, so both are tested before
  // the stage is copied.
  const auto* found = GameState::CurrentPool().StaticDungeons().Find(stageId);
  if (!found || !*found) return {false, "no stage " + stageId};
  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> stage = *found;
  // The returned task is dropped on purpose: the step learns of the view's arrival from Wait. The
  // enumerator here and the name passed to Wait are spelled differently, as Wait looks views up by
  // name.
  static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::TeamDeployView_V2, stage, false, true, true));
  return Wait("TeamDeploy_View_V2", kWaitSeconds);
}

StepResult Game::Relaunch() {
  // Only the game is stopped. The services keep running with their accounts, so the new run meets
  // the same server state, as a restarted device would.
  GameLaunch::Stop();
  driver_.Frame();
  // A new run starts from the installed content, as the program does, and reads the device's settings again.
  // Left on the downloaded bundles, the next start would take them for the installed ones and have nothing
  // to fall back on once they are deleted.
  std::string error;
  if (!engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) {
    return {false, "the installed content cannot be mounted: " + error};
  }
  // The reload comes before Launch, so the new run does not start on settings still held in memory
  // from the last one.
  engine::SettingsStore::Shared().Reload();
  Launch();
  driver_.Frame();
  return {};
}

StepResult Game::Fail(const std::string& line) {
  if (!services_) return {false, "fail needs the local services"};
  std::istringstream in(line);
  // Both may be left out: a line with only a call fails it once with an HTTP error, while "damaged
  // 2" after the call damages its next replies with a count of 2.
  std::string verb, call, kind = "http";
  int count = 1;
  in >> verb >> call >> kind >> count;
  if (call.empty()) return {false, "fail takes a call"};
  using Gateway = Ulmar::Korvex::Server::Gateway;
  // Calls the gateway answers itself take their faults there, with a kind. Other names are treated
  // as cloud functions, whose fault carries just the name and the count.
  const bool gatewayCall = call == Gateway::kEntry || call == Gateway::kCatalogue || call == Gateway::kBundle ||
                           call == Gateway::kStaticData || call == Gateway::kHotPatch;
  if (gatewayCall) {
    // A kind other than the two named below stays an HTTP error.
    Gateway::FaultKind fault = Gateway::FaultKind::HttpError;
    if (kind == "not-json") fault = Gateway::FaultKind::NotJson;
    if (kind == "damaged") fault = Gateway::FaultKind::Damaged;
    services_->gateway().Fail(call, fault, count);
    return {};
  }
  Ulmar::Korvex::Server::Fault fault;
  fault.function = call;
  fault.count = count;
  services_->InjectFault(fault);
  return {};
}

StepResult Game::Switch(const std::string& line) {
  if (!services_) return {false, "switch needs the local services"};
  std::istringstream in(line);
  std::string verb, name, value;
  in >> verb >> name >> value;
  const bool on = value == "on";
  // The value is checked before the name is looked at, so a mistyped value changes no switch.
  if (value != "on" && value != "off") return {false, "switch takes on or off"};
  if (name == "force-update") {
    services_->gateway().SetForceUpdate(on);
  } else if (name == "download") {
    services_->gateway().SetFreshDownload(on);
  } else {
    return {false, "no switch " + name};
  }
  return {};
}

StepResult Game::Purchase(const std::string& line) {
  // The cast gives null when another purchase service is current, and the step then fails without
  // touching that store.
  auto* store = dynamic_cast<engine::LocalPurchaseService*>(&engine::PurchaseService::Current());
  if (!store) return {false, "purchase needs the stand-in store"};
  std::istringstream in(line);
  std::string verb, outcome;
  in >> verb >> outcome;
  static const std::map<std::string, engine::PurchaseOutcome> outcomes{{"deliver", engine::PurchaseOutcome::Deliver},
                                                                       {"cancel", engine::PurchaseOutcome::Cancel},
                                                                       {"decline", engine::PurchaseOutcome::Decline},
                                                                       {"defer", engine::PurchaseOutcome::Defer}};
  auto found = outcomes.find(outcome);
  if (found == outcomes.end()) return {false, "purchase takes deliver, cancel, decline or defer"};
  // This only sets how the next purchase will end; the script still has to make the purchase in
  // the game.
  store->SetNextOutcome(found->second);
  return {};
}

namespace {
// A file named by a step: a relative name lies in the game's home folder.
std::filesystem::path StepFile(const std::string& name) {
  const std::filesystem::path path(name);
  return path.is_absolute() ? path : engine::Paths::Home() / path;
}

// The ended battle's stage and line, or why there is none.
std::string EndedBattle(std::string* stage, std::string* line) {
  // An empty reply means success, and only then are `stage` and `line` filled in. Callers must
  // test the reply before using them.
  BattleManager* director = BattleManager::instance();
  if (!director) return "no battle is open";
  if (!director->outcome) return "the battle has not ended";
  *stage = director->CurrentDungeonStaticData ? director->CurrentDungeonStaticData->dungeonId : "";
  *line = BattleLine(director->randomSeed, BattleRunner::Digest(*director));
  return {};
}
}  // namespace

StepResult Game::BattleReport() {
  std::string stage, line;
  if (std::string why = EndedBattle(&stage, &line); !why.empty()) return {false, why};
  // BattleReplay builds its expected line in this same form, so a change to the wording here
  // belongs there too.
  std::printf("korvex-drive: %s %s\n", stage.c_str(), line.c_str());
  return {};
}

StepResult Game::BattleReplay(const std::string& line) {
  // Plays the ended battle again in a child process of this program, with the same stage, seed and
  // player file, and passes only when both outcome lines are identical.
  std::istringstream in(line);
  std::string verb, file;
  in >> verb >> file;
  if (file.empty()) return {false, "battle-replay needs the player file that save-player wrote"};
  std::string stage, played;
  if (std::string why = EndedBattle(&stage, &played); !why.empty()) return {false, why};
  // "battle seed " is 12 characters long, so the seed runs from there to the first colon: in
  // "battle seed 42:" the colon is at 14, and 14 - 12 = 2 characters give "42". The cut depends on
  // the form BattleLine writes.
  const std::string seed = played.substr(12, played.find(':') - 12);
  const auto output = engine::Paths::Home() / "battle-replay.txt";
  const auto child = SpawnSelf(
      {"battles", "--stage", stage, "--player-file", StepFile(file).string(), "--seed", seed, "--count", "1"}, output);
  if (!child) return {false, "the headless battle cannot start"};
  const auto status = WaitFor(*child, 300);
  if (!status) return {false, "the headless battle did not end"};
  std::ifstream text(output);
  const std::string expected = "korvex-drive: " + stage + " " + played;
  for (std::string got; std::getline(text, got);) {
    // The child may print other lines as well. The first one that names this stage and a battle
    // seed decides the result.
    if (got.rfind("korvex-drive: " + stage + " battle seed", 0) != 0) continue;
    if (got == expected) {
      std::printf("korvex-drive: %s %s, the same headless\n", stage.c_str(), played.c_str());
      return {};
    }
    return {false, "the game played \"" + played + "\", headless \"" + got + "\""};
  }
  return {false, "the headless battle printed no outcome (" + DescribeStatus(*status) + ")\n" + TailOf(output, 8)};
}

namespace {
// The units of the running battle that are this character, on either side.
std::vector<CharacterUnitBase*> UnitsOf(BattleManager& director, const std::string& characterId) {
  // A list, because the same character can stand on both sides at once. A side that is missing
  // adds nothing.
  std::vector<CharacterUnitBase*> units;
  for (TeamController* side : {director.playerTeam.Get(), director.enemyTeam.Get()}) {
    for (int slot = 0; side && slot < TeamController::NUM_TEAM_CHAR; ++slot) {
      CharacterUnitBase* unit = side->UnitAt(slot);
      if (unit && unit->CharacterID() == characterId) units.push_back(unit);
    }
  }
  return units;
}
}  // namespace

// Waits on the running battle, so that a picture catches its moment whatever the timing:
//   wait-hit NAME [SECONDS]            a new hit of the skill NAME ("char_301_Rage") or of the kind of record
//                                      NAME ("Poison_Damage", with "_" for a space) shows its number
//   wait-status CHAR KIND [SECONDS]    a unit of the character holds a status of that kind ("Char_84 Stun")
//   wait-no-status CHAR KIND [SECONDS] none of its units holds one any more
//   wait-fallen CHAR [SECONDS]         a unit of the character has fallen
//   wait-turn CHAR [SECONDS]           the turn of a unit of the character has begun
//   wait-icons CHAR N [SECONDS]        a unit of the character holds at least N statuses that show an icon
//   wait-last-stand CHAR [SECONDS]     a unit of the character is at 0 HP with its death held back for a last cast
//   wait-one-hp CHAR [SECONDS]         a unit of the character stands at 1 HP or less (a killing blow survived)
//   wait-cast SKILL [SECONDS]          a cast of the skill SKILL ("char_029_SoulSkill") waits in the queue or runs
//   wait-orphan-kill NAME [SECONDS]    a new hit of NAME (as for wait-hit) whose attacker has already fallen
//                                      leaves its target at 0 HP (a poison outliving its caster kills)
StepResult Game::WaitBattle(const std::string& line) {
  std::istringstream in(line);
  std::string verb, name, kindName;
  double seconds = kWaitSeconds;
  size_t icons = 0;
  in >> verb >> name;
  // The kind is read for these two verbs only. Elsewhere the next word may be the time, as in
  // "wait-fallen Char_84 30", and must be left for it.
  if (verb == "wait-status" || verb == "wait-no-status") in >> kindName;
  if (verb == "wait-icons" && !(in >> icons)) return {false, "wait-icons takes a character and a count"};
  in >> seconds;
  if (name.empty()) return {false, verb + " needs a name"};
  std::optional<BattleViewEnum::StatusEnum> kind;
  if (!kindName.empty()) {
    // The null pointer is there for its type alone, to select the description of this enum.
    const auto value = DescribeEnum(static_cast<BattleViewEnum::StatusEnum*>(nullptr)).Parse(kindName);
    if (!value) return {false, "no status kind " + kindName};
    kind = static_cast<BattleViewEnum::StatusEnum>(*value);
  } else if (verb == "wait-status" || verb == "wait-no-status") {
    return {false, verb + " needs a status kind"};
  }
  // Steps are split at spaces, so a record's name is written with "_" and turned back here. Skill
  // ids contain real underscores and are compared with the unchanged `name`.
  std::string recordName = name;
  std::replace(recordName.begin(), recordName.end(), '_', ' ');
  BattleManager* director = BattleManager::instance();
  // Hits recorded before the step began do not count: with 40 records already there, the search
  // starts at index 40. With no battle open yet it starts at 0.
  size_t seen = director ? director->battleRecord.size() : 0;
  // Remembers that the character has been on the field, so that an empty list can mean "fallen and
  // removed" and not "has not arrived yet".
  bool present = false;
  std::set<const CharacterUnitBase*> fallenBefore;  // the units dead as the last frame ended
  const double end = engine::World::Main().RealTime() + seconds;
  while (engine::World::Main().RealTime() < end) {
    // Fetched again each frame, since a battle may open or close while the step waits.
    director = BattleManager::instance();
    if (director) {
      bool met = false;
      if (verb == "wait-hit" || verb == "wait-orphan-kill") {
        // For an orphan kill the attacker must have died before the hit: by the last frame, or by an earlier
        // record of this frame (two poisons ticking in one frame kill in their order).
        std::set<const CharacterUnitBase*> struck;
        for (; seen < director->battleRecord.size() && !met; ++seen) {
          const QvDamageData& hit = *director->battleRecord[seen];
          QvSkill* skill = hit.skill.Get();
          // The name may match the skill's id or the record's display name, which also covers hits
          // that have no skill.
          met = (skill && skill->SkillID() == name) || hit.recordDisplayName == recordName;
          const CharacterUnitBase* attacker = hit.atkSrc.Get();
          const CharacterUnitBase* target = hit.target.Get();
          if (met && verb == "wait-orphan-kill") {
            // An attacker whose object is gone counts as fallen. So does one dead at the last
            // frame's end, or one struck down by an earlier record read in this pass.
            const bool fallen = !attacker || fallenBefore.contains(attacker) || struck.contains(attacker);
            met = fallen && target && target->IsHpZero();
          }
          // Added after the test above, so a hit that brings down its own attacker does not count
          // as coming from one already fallen. If A falls in the first record and A's poison kills
          // B in the second, the second one matches.
          if (target && target->IsHpZero()) struck.insert(target);
        }
        // Rebuilt only after the records have been read, so that in the next pass the set still
        // describes the frame before the new hits.
        fallenBefore.clear();
        for (const auto& unit : director->GetAllCharacters(false)) {
          if (unit && unit->IsDead()) fallenBefore.insert(unit.Get());
        }
      } else if (verb == "wait-cast") {
        auto isCast = [&name](const CharacterActiveSkillEvent* cast) {
          return cast && cast->activeSkill() && cast->activeSkill()->SkillID() == name;
        };
        CharacterEventManager* events = director->charEventManager.Get();
        // The current event may be absent or of another kind; the cast then gives null, and isCast
        // answers false for it.
        met = events && isCast(dynamic_cast<CharacterActiveSkillEvent*>(events->CurrentEvent()));
        // A cast that has not started yet waits in one of these two lists, so both are searched as
        // well as the running event.
        for (const auto* waiting : {&director->skillWaitingToExecuteList, &director->soulSkillWaitingToExecuteList}) {
          for (const auto& cast : *waiting) met = met || isCast(cast.get());
        }
      } else {
        const std::vector<CharacterUnitBase*> units = UnitsOf(*director, name);
        // Each flag becomes true as soon as one unit of the character fits, so the units need not
        // agree.
        bool holds = false, fallen = false, turn = false, many = false, standing = false, oneHp = false;
        for (CharacterUnitBase* unit : units) {
          // A status removed in this frame is still listed until the frame ends; it is held no more.
          if (kind && !unit->IsDead()) {
            for (const auto& status : unit->GetStatuses(*kind)) holds = holds || (status && !status->IsRemoved());
          }
          if (unit->IsDead()) fallen = true;
          if (unit->IsHpZero() && unit->DieDelay()) standing = true;
          // Zero HP is left out here, because that is the fallen or last-stand case, not a blow
          // survived.
          if (!unit->IsHpZero() && unit->hp() <= 1) oneHp = true;
          if (director->currentTurnCharacter.Is(unit)) turn = true;
          // Removed statuses, those without an icon and shields are not counted. Of four statuses
          // with one removed and one a shield, at most two count, so a wait for three goes on.
          size_t shown = 0;
          for (const auto& status : unit->GetAllStatusList()) {
            if (status && !status->IsRemoved() && status->showIcon &&
                status->status != BattleViewEnum::StatusEnum::Shield)
              ++shown;
          }
          many = many || (!unit->IsDead() && shown >= icons);
        }
        if (verb == "wait-turn") met = turn;
        if (verb == "wait-last-stand") met = standing;
        if (verb == "wait-one-hp") met = oneHp;
        if (verb == "wait-icons") met = many;
        if (verb == "wait-status") met = holds;
        // Dead units are passed over above, so this is also met when the character has no living
        // unit on the field.
        if (verb == "wait-no-status") met = !holds;
        // A fallen unit's object goes with its fade.
        if (verb == "wait-fallen") met = fallen || (units.empty() && present);
        present = present || !units.empty();
      }
      // Returns before another frame runs, so the next step, such as a picture, finds the game
      // still at this moment.
      if (met) return {};
    }
    if (quit_) return {false, "the game quit during " + verb};
    driver_.Frame();
  }
  return {false, line + ": not within " + std::to_string(static_cast<int>(seconds)) + " seconds"};
}

StepResult Game::SavePlayer(const std::string& line) {
  std::istringstream in(line);
  std::string verb, path;
  in >> verb >> path;
  if (path.empty()) return {false, "save-player needs a file"};
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  // SharedPlayer is tested before Player() is used, and an empty id means that nobody has signed
  // in yet.
  if (!services_ || !backend || !backend->SharedPlayer() || backend->Player().PlayerId().empty())
    return {false, "no signed-in player of the local services"};
  // The player is read from the services' database, not from the game's own copy, so the file
  // holds what the server has stored. Load must come before Player() is written out.
  Ulmar::Korvex::Server::PlayerStore store(services_->database(), backend->Player().PlayerId());
  store.Load();
  std::ofstream file(StepFile(path));
  file << engine::ToJson(store.Player());
  return file ? StepResult{} : StepResult{false, "cannot write " + path};
}

StepResult Game::Give(const std::string& line) {
  if (!services_) return {false, "give needs the local services"};
  std::istringstream in(line);
  std::string verb, item;
  int64_t amount = 1;
  in >> verb >> item;
  if (item.empty()) return {false, "give takes an item, currency or character and a count"};
  // Nothing after the item leaves the amount at 1, even with trailing spaces. If something
  // follows, it must start as a number: "ten" is refused instead of quietly becoming 1.
  if (!(in >> std::ws).eof() && !(in >> amount)) return {false, "give takes a whole count"};
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend || !backend->SharedPlayer() || backend->Player().PlayerId().empty()) {
    return {false, "give needs a signed-in player"};
  }
  // The grant is made on the server's side, and an empty reply means it succeeded.
  const std::string problem =
      Ulmar::Korvex::Server::GrantToPlayer(*services_, backend->Player().PlayerId(), item, amount);
  if (!problem.empty()) return {false, problem};
  return {};
}

}  // namespace drive
