// korvex-drive: test support. Plays the real game headless through real pointer events.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Battles.h"
#include "Children.h"
#include "Driver.h"
#include "Faults.h"
#include "Gallery.h"
#include "Game.h"
#include "Kill.h"
#include "Monkey.h"
#include "battle/engine/director/BattleManager.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/host/Host.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/Paths.h"
#include "platform/ui/core/Canvas.h"
#include "server/Database.h"
#include "server/LocalServer.h"

namespace {

// The instant at which headless driven play starts: 2026-12-31 09:00 UTC, past every stored player's dates.
constexpr int64_t kDrivenStart = int64_t{1798707600} * 1000;

// Plays the script until the fault at that call has fallen, then random play that must get back to the
// title or the lobby (errors logged on the way are the fault's own).
int PlayUntilFaulted(drive::Driver& driver, drive::Game& game, const std::string& script, int call,
                     const std::string& kind, int recover, const std::string& plantDrift) {
  using Ulmar::Korvex::Server::Fault;
  Fault fault;
  // `skip` counts the calls let through first, and calls count from 0: `--fault-at 3` lets calls
  // 0, 1 and 2 pass and fails the fourth.
  fault.skip = call;
  // "error" has no arm of its own and takes the last branch, as would an unknown word; the check
  // on `--fault-kind` turns such words away while the arguments are parsed.
  fault.kind = kind == "lost"         ? Fault::Kind::LostReply
               : kind == "delay"      ? Fault::Kind::Delay
               : kind == "unreadable" ? Fault::Kind::Unreadable
                                      : Fault::Kind::Error;
  fault.delayMilliseconds = 8000;
  // Services() is used here without a test for null, so a caller must have made sure that the
  // services run in this process; main does so before it calls. The fault goes in before the first
  // step because the loop below plays on only while a fault is pending.
  game.Services()->InjectFault(fault);
  std::istringstream lines(script);
  // The pending test comes before the read, so no further line is taken once the fault has fallen
  // and the rest of the journey stays unplayed. A script that runs out first ends the loop too,
  // with the fault still waiting for a call made in the random play.
  for (std::string line; game.Services()->FaultsPending() && std::getline(lines, line);) {
    // A failed step just ends the script, since the fault may well be what broke it; its message
    // is dropped and the verdict is left to the random play below.
    if (!driver.RunStep(line).ok) break;
  }
  drive::MonkeyOptions options;
  // Each faulted call gets its own recovery, the same on a repeat: call 0 plays seed 1, call 41
  // plays seed 42. The cast is sound because main comes here only with a call of 0 or more.
  options.seed = static_cast<uint32_t>(call) + 1;
  options.actions = recover;
  options.allowErrors = true;
  // Whatever the fault cut short, the player the client holds is the stored one at every quiet moment in the lobby.
  options.driftAfterFaults = true;
  // The usual gap of 250 actions is longer than the default recovery of 150, which would leave
  // room for the first check alone; a gap of 25 leaves room for several more.
  options.driftEvery = 25;
  options.plantDrift = plantDrift;
  // Somewhere a player plays: the title, the lobby, or the first launch's tutorial battle and its stories.
  options.mustSee = {"Lobby_View_V3", "Landing_View", "GamePlay_View", "StoryDialog_View_V2"};
  // The random play's result becomes the result of the whole run: 0 when the client got back to
  // the game, 1 with a report when it did not.
  return drive::RunMonkey(driver, game, options);
}

}  // namespace

// Every subcommand's options are parsed into locals first, then the subcommands part ways in a
// fixed order. Faults and kill leave before a home or the content is set up here, battles leave
// once the content is mounted, and gallery, monkey and run go on to share one host, driver and
// game. Set-up that fails here returns 2, so that it can be told from a play that failed, which
// returns 1.
int main(int argc, char** argv) {
  CLI::App app{"korvex-drive: plays the game headless through real pointer events"};
  // Both kinds of battle share these two. With `--stage` the count is a number of seeds: the
  // defaults play the stage with seeds 1 to 200.
  int battleCount = 200, battleSeed = 1;
  CLI::App* battles = app.add_subcommand("battles", "Play headless battles of random teams, twice, and compare");
  battles->add_option("--count", battleCount, "How many battles");
  battles->add_option("--seed", battleSeed, "The seed of the first");
  bool genericFighters = false, everyKit = false, shippedKits = false;
  battles->add_flag("--generic", genericFighters,
                    "Generic fighters with a few plain skills instead of the shipped characters with their kits, "
                    "skill levels, gear, potentials and mythos");
  battles->add_flag("--kits", shippedKits, "The shipped characters with their kits (the default)");
  battles->add_flag("--every-kit", everyKit, "Fail unless every kit fought on both sides");
  std::string stageId, playerFile, teamId = "0";
  battles->add_option("--stage", stageId,
                      "Play this stage as the game sets it up, with a stored player's team, once per seed");
  battles->add_option("--player-file", playerFile, "The stored player for --stage (as the step save-player writes it)");
  battles->add_option("--team", teamId, "The player's team for --stage (default 0)");
  // Exactly one subcommand must be given, so the branches further down exclude each other and
  // options of two subcommands may write to the same variable.
  app.require_subcommand(1);
  // These feed the path that run, gallery and monkey share. `home` and `gateway` are bound by both
  // run and monkey, while `out`, `size` and `player` are overwritten later for the subcommands
  // that keep their own defaults. An empty `player` stands for a fresh device.
  std::string script, home, out = "drive-out", size = "1920x1080", screen, gateway, player;
  CLI::App* run = app.add_subcommand("run", "Run a script of steps, one a line");
  run->add_option("SCRIPT", script, "The script")->required()->check(CLI::ExistingFile);
  run->add_option("--home", home, "Home folder of the game (default: a fresh one)");
  run->add_option("--out", out, "Where pictures go");
  run->add_option("--size", size, "Window size, WxH");
  run->add_option("--template", screen, "Drive this template on a screen canvas instead of the game");
  run->add_option("--gateway", gateway, "The game's gateway (default: the local services in this process)");
  run->add_option("--player", player,
                  "Start as this player: new, veteran or ungrown (the new team at chapter 3; default: a fresh device)")
      ->check(CLI::IsMember({"new", "veteran", "ungrown"}));
  std::string teamOption;
  run->add_option("--team", teamOption,
                  "The starting player's first team instead, without gear: CHARACTER:POSITION,... (with --player)");
  bool inWindow = false;
  run->add_flag("--window", inWindow,
                "Play in a real window on the display, in real time, instead of headless (the taps are still the "
                "driver's pointer events)");
  // -1 means that no seed was given; 0 is a seed like any other.
  int battleSeedOption = -1;
  run->add_option("--battle-seed", battleSeedOption, "Every battle of the run draws from this seed");
  bool countCalls = false;
  // A negative `faultAt` means no fault, since call 0 can itself be the one to fail.
  int faultAt = -1, recover = 150;
  std::string faultKind = "error";
  run->add_flag("--count-calls", countCalls, "Say at the end how many log-ins and cloud-function calls were made");
  run->add_option("--fault-at", faultAt, "Fail this call (0 is the first); play ends when it has failed");
  run->add_option("--fault-kind", faultKind, "How it fails")
      ->check(CLI::IsMember({"error", "lost", "delay", "unreadable"}));
  run->add_option("--recover", recover, "Random actions after the fault, which must get back to the game");
  std::string recoveryDrift;
  run->add_option("--plant-drift", recoveryDrift,
                  "After the fault, make this drift (as the monkey's option) just before the recovery's first drift "
                  "check, which must then fail the run: the check's own test");
  drive::FaultOptions faultOptions;
  CLI::App* faults = app.add_subcommand("faults", "Play a journey with each of its calls failed in turn");
  faults->add_option("SCRIPT", faultOptions.script, "The journey")->required()->check(CLI::ExistingFile);
  faults
      ->add_option("--player", faultOptions.player,
                   "Start as this player: new, veteran or ungrown (default: the journey's own \"#!\" line, else a "
                   "fresh device)")
      ->check(CLI::IsMember({"new", "veteran", "ungrown"}));
  // The delimiter splits one argument into several, and the check looks at each part: `--kinds
  // error,lost` gives two kinds, while `--kinds error,late` is refused.
  faults->add_option("--kinds", faultOptions.kinds, "Kinds of fault: error, lost, delay, unreadable")
      ->delimiter(',')
      ->check(CLI::IsMember({"error", "lost", "delay", "unreadable"}));
  faults->add_option("--recover", faultOptions.recover, "Random actions after each fault");
  faults->add_option("--every", faultOptions.every, "Fail only every n-th call");
  faults->add_option("--from", faultOptions.from, "Fail the calls from this one on (0 is the first)");
  faults
      ->add_option("--only", faultOptions.only,
                   "Fail only the calls whose names begin so: login, title-data or a cloud function's name")
      ->delimiter(',');
  std::string galleryOut = "gallery", gallerySize = "1920x1080";
  CLI::App* gallery = app.add_subcommand("gallery", "A picture of every view, filled with a veteran's data");
  gallery->add_option("--out", galleryOut, "Where the pictures go")->required();
  gallery->add_option("--size", gallerySize, "Window size, WxH");
  std::vector<int32_t> galleryOnly;
  gallery->add_option("--only", galleryOnly, "Picture only these view numbers")->delimiter(',');
  drive::MonkeyOptions monkeyOptions;
  // The monkey keeps its own defaults here, because `size` and `player` already hold those of run:
  // bound to them directly, it would play at 1920x1080 on a fresh device.
  std::string monkeyPlayer = "veteran", monkeySize = "1280x720";
  CLI::App* monkey = app.add_subcommand("monkey", "Random taps, drags, back keys and waits over the running game");
  // The options write straight into the struct, so a default is changed in MonkeyOptions and not
  // here: without `--actions` the run keeps the 2000 set there.
  monkey->add_option("--seed", monkeyOptions.seed, "The seed of the choices");
  monkey->add_option("--actions", monkeyOptions.actions, "How many actions");
  monkey
      ->add_option("--player", monkeyPlayer,
                   "Start as this player: new, veteran, ungrown (the new team at chapter 3) or fresh (a fresh device)")
      ->check(CLI::IsMember({"new", "veteran", "ungrown", "fresh"}));
  monkey->add_option("--size", monkeySize, "Window size, WxH");
  monkey->add_option(
      "--memory-every", monkeyOptions.memoryEvery,
      "Print the resident memory, the time played, the wall time, the heap in use, the nodes, the cached "
      "assets and the open views every this many actions");
  monkey->add_option("--drift-every", monkeyOptions.driftEvery,
                     "Compare the client's player with the stored one every this many actions, in a quiet lobby (0: "
                     "never)");
  monkey->add_option("--home", home, "Home folder of the game (default: a fresh one)");
  monkey->add_option("--gateway", gateway,
                     "The game's gateway, such as a korvex-server's (default: the local services in this process; "
                     "players new or fresh)");
  monkey->add_option("--minutes", monkeyOptions.wallMinutes, "End after this many minutes of wall time at the latest");
  monkey
      ->add_option("--plant-drift", monkeyOptions.plantDrift,
                   "Make the client's copy and the stored player differ before the first drift check, which must "
                   "then fail the run: held, missing or stored; or refilled, a stored player one refill behind, "
                   "ahead, one refill ahead, or preset-team, a stage's preset team only the client holds, which it "
                   "must let pass")
      ->check(CLI::IsMember({"held", "missing", "stored", "refilled", "ahead", "preset-team"}));
  monkey->add_option("--shut-actions", monkeyOptions.shutActions,
                     "A run shut in one place for this many actions (and --shut-minutes of play) fails as a dead end");
  monkey->add_option("--shut-minutes", monkeyOptions.shutMinutes,
                     "A run shut in one place for this many minutes of the player's time (and --shut-actions) fails");
  monkey->add_flag("--never-restart", monkeyOptions.neverRestart,
                   "Play as a player who never starts the game again: no sign-out, no deleting the downloads, and a "
                   "quit ends the run");
  monkey->add_flag("--plant-dead-end", monkeyOptions.plantDeadEnd,
                   "Make a dead end over the lobby (a confirmation whose buttons do nothing, the back key blocked), "
                   "which must then fail the run");
  monkey->add_flag("--dead-end-asks", monkeyOptions.deadEndAsks,
                   "The planted dead end's back key opens a question over it, which closes and leaves it there");
  // This takes effect only when the services run in this process, as the hook that writes it sits
  // on their database.
  std::string journal;
  monkey->add_option("--journal", journal,
                     "Append the services' database digest to this file before each write commits");
  drive::KillOptions killOptions;
  // Kept apart from `home` because kill returns before the shared path that makes, uses and
  // removes that folder.
  std::string killHome;
  CLI::App* kill = app.add_subcommand("kill", "Kill the game and its services at random moments of play");
  kill->add_option("--seed", killOptions.seed, "The seed of the moments and of the play");
  kill->add_option("--rounds", killOptions.rounds, "How many kills");
  kill->add_option("--shortest", killOptions.shortest, "Shortest play before a kill (seconds)");
  kill->add_option("--longest", killOptions.longest, "Longest play before a kill (seconds)");
  kill->add_option("--player", killOptions.player,
                   "Start as this player: new, veteran, ungrown (the new team at chapter 3) or fresh (a fresh device)")
      ->check(CLI::IsMember({"new", "veteran", "ungrown", "fresh"}));
  kill->add_flag("--server", killOptions.server,
                 "Kill a separate korvex-server alone, while one game plays against it, and start it again");
  kill->add_option("--server-program", killOptions.serverProgram,
                   "The korvex-server to run (default: the one beside this program)");
  kill->add_option("--home", killHome, "Home folder of the game (default: a fresh one, kept when a round fails)");
  try {
    // A call for `--help` also leaves through the exception; exit() prints the help or the error
    // and gives the matching code, 0 for help.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }

  if (*faults) {
    // Made absolute so that the path still finds the script from another working folder.
    faultOptions.script = std::filesystem::absolute(faultOptions.script).string();
    return drive::RunFaults(faultOptions);
  }
  if (*kill) {
    // Noted before the folder is chosen, since afterwards a fresh home and a named one look alike,
    // and only a fresh one may be deleted.
    const bool fresh = killHome.empty();
    killOptions.home = fresh ? drive::NewTemporaryFolder("korvex-kill-") : std::filesystem::path(killHome);
    if (killOptions.home.empty()) {
      std::fprintf(stderr, "korvex-drive kill: no folder can be made for the game's home\n");
      return 2;
    }
    // The veteran and ungrown players are refused only together with `--server`; kills of the
    // whole game take all four.
    if (killOptions.server && killOptions.player != "new" && killOptions.player != "fresh") {
      std::fprintf(stderr, "korvex-drive kill: --server plays a new player or a fresh device\n");
      return 2;
    }
    const int code = killOptions.server ? drive::RunServerKills(killOptions) : drive::RunKills(killOptions);
    std::error_code ignored;
    // A failed round keeps its home so that the stored state can be looked into, and the line
    // below names it. The error code overload keeps a failed deletion from throwing or changing
    // the result.
    if (fresh && code == 0) std::filesystem::remove_all(killOptions.home, ignored);
    if (code != 0) std::fprintf(stderr, "korvex-drive kill: the home folder is %s\n", killOptions.home.c_str());
    return code;
  }

  // A fresh home is the run's own and goes with it; one that was named is kept.
  struct RemovedAtExit {
    std::filesystem::path folder;
    // The object lives outside the try block below, so the host, the driver and the game are gone
    // before their folder is removed. It also covers each early return from here on. An empty
    // `folder` means that the home was named by the user, and nothing is deleted. The error code
    // overload matters here, as an exception leaving a destructor would end the process.
    ~RemovedAtExit() {
      std::error_code ignored;
      if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
  } freshHome;
  if (home.empty()) {
    freshHome.folder = drive::NewTemporaryFolder("korvex-drive-");
    if (freshHome.folder.empty()) {
      std::fprintf(stderr, "korvex-drive: no folder can be made for the game's home\n");
      return 2;
    }
    // From here on both cases read `home`; whether `freshHome.folder` is empty stays the mark of
    // whose home it is, and the choice of clock below rests on it.
    home = freshHome.folder.string();
  }
  if (auto chosen = engine::Paths::UseHome(std::filesystem::path(home)); !chosen) {
    std::fprintf(stderr, "korvex-drive: %s\n", chosen.error.c_str());
    return 2;
  }
  std::string error;
  if (!engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) {
    std::fprintf(stderr, "korvex-drive: %s\n", error.c_str());
    return 2;
  }
  // A stage takes precedence over battles of random teams: with `--stage` given, `--generic` and
  // `--every-kit` are not passed on.
  if (*battles && !stageId.empty()) {
    if (playerFile.empty()) {
      std::fprintf(stderr, "korvex-drive: --stage needs --player-file\n");
      return 2;
    }
    return drive::RunStageBattles(stageId, playerFile, teamId, battleCount, battleSeed);
  }
  // The flag is turned round, since the parameter asks for the shipped kits: without `--generic`
  // it is true.
  if (*battles) return drive::RunBattles(battleCount, battleSeed, !genericFighters, everyKit);
  // Only run offers `--battle-seed`, so for the gallery and the monkey the value is still -1 and
  // nothing is preset.
  if (battleSeedOption >= 0) BattleManager::PresetSeed(battleSeedOption);
  // Looks (particles, shakes, number offsets) draw from one fixed sequence in every driven play, so that a
  // journey's pictures repeat run to run; they never shift a rule's draw.
  engine::Random::Looks().Seed(uint64_t{20261231});
  const bool picturing = gallery->parsed();
  if (picturing || run->parsed()) {
    // Every roll outside a battle (the starting gear's rarity and stats, draws, drops, a battle's seed) comes
    // from one fixed sequence, so two runs of a journey or two galleries are the same pictures. A battle seeds
    // its own rolls and gives the sequence back when it ends.
    auto rolls = std::make_shared<engine::Random>(uint64_t{20261231});
    // The lambda holds its own share of the generator, which must outlive this block because seeds
    // are asked for during play. Two draws make one 64-bit seed, one of them shifted up by 32
    // bits. The monkey does not come through here.
    engine::SetShuffleSeedSource([rolls] { return (uint64_t(rolls->NextUInt()) << 32) | rolls->NextUInt(); });
    // The rules' own generator too (a dungeon run's map), until a battle seeds it.
    engine::Random::Global().Seed(uint64_t{20261231});
  }
  if (picturing) {
    out = galleryOut;
    size = gallerySize;
    player = "veteran";
    // An empty `screen` is what makes the game get created below, and the gallery uses `*game`
    // without a test; the monkey relies on the same.
    screen.clear();
  }
  const bool monkeying = monkey->parsed();
  if (monkeying) {
    size = monkeySize;
    // The word "fresh" exists for the command line only; further on, a fresh device is the empty
    // name.
    player = monkeyPlayer == "fresh" ? "" : monkeyPlayer;
    screen.clear();
  }
  engine::HostOptions options;
  options.headless = !(run->parsed() && inWindow);
  // Both numbers must be read: "1280x720" gives 2 and passes, "1280" gives 1 and is refused.
  if (std::sscanf(size.c_str(), "%dx%d", &options.size.x, &options.size.y) != 2) {
    std::fprintf(stderr, "korvex-drive: a size is WIDTHxHEIGHT\n");
    return 2;
  }
  try {
    engine::Host host(options);
    // With `--template` no game is made and `game` stays null, which is why the code after this
    // tests it before use.
    if (!screen.empty()) {
      auto made = engine::Template::Find(screen);
      if (!made) {
        std::fprintf(stderr, "korvex-drive: no template %s\n", screen.c_str());
        return 2;
      }
      engine::Node* canvas = engine::World::Main().NewScene("Drive")->AddRoot("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      made->Instantiate(canvas);
    }
    drive::Driver driver(host, out);
    // A journey or a gallery played headless, with its own services in a home of its own, starts every run at
    // one instant, and its wall clock moves only with the frames; a window plays in real time, another
    // process's services read their own clock, and a named home may hold a later instant already.
    const bool ownHome =
        (run->parsed() || picturing) && options.headless && gateway.empty() && !freshHome.folder.empty();
    // Set before the game is made and started, so that its services see the driven instant from
    // their first reading of the clock. Monkey runs, windowed runs and runs with `--home` or
    // `--gateway` do not get here.
    if (ownHome) driver.WallClockFollowsFrames(kDrivenStart);
    std::unique_ptr<drive::Game> game;
    if (screen.empty()) {
      game = std::make_unique<drive::Game>(driver, gateway, player);
      // Called even without `--team`, with an empty text. The team, the account ids and the
      // keeping of call names are all settled before Start, so that they hold from the first call
      // on.
      game->SetTeam(teamOption);
      if (ownHome) game->RepeatAccountIds();
      if (countCalls) game->KeepCallNames();
      game->AddSteps();
      std::string why;
      if (!game->Start(&why)) {
        std::fprintf(stderr, "korvex-drive: the services cannot start: %s\n", why.c_str());
        return 2;
      }
      // Services() can be null, and there is then no database in this process to hook.
      if (!journal.empty() && game->Services()) {
        auto& database = game->Services()->database();
        // The path is copied into the hook but the database is held by reference, so the hook must
        // not outlive the services. It runs before the commit, so a process that ends between the
        // two leaves a digest in the journal for a write that was not stored.
        database.SetBeforeCommit([&database, journal] { drive::JournalDigest(journal, database.ContentHash()); });
      }
    }
    host.Frame();
    if (picturing || monkeying) {
      const int code = picturing ? drive::RunGallery(driver, *game, out, galleryOnly)
                                 : drive::RunMonkey(driver, *game, monkeyOptions);
      // The game is stopped before the scenes are cleared, and every way out after play keeps this
      // order; a new exit should do the same.
      game->Stop();
      engine::World::Main().Clear();
      return code;
    }
    std::ifstream file(script);
    std::stringstream text;
    text << file.rdbuf();
    // The fault is put into the services themselves, so this path needs them in this process. It
    // returns without the list of calls that `--count-calls` prints below.
    if (faultAt >= 0 && game && game->Services()) {
      const int code = PlayUntilFaulted(driver, *game, text.str(), faultAt, faultKind, recover, recoveryDrift);
      game->Stop();
      engine::World::Main().Clear();
      return code;
    }
    const drive::StepResult result = driver.RunScript(text.str());
    if (!result.ok) {
      // The dump is taken before the game stops and the world is cleared, so it shows the screen
      // as the failed step left it.
      std::fprintf(stderr, "korvex-drive: %s\nOn screen:\n%s", result.message.c_str(), driver.Dump().c_str());
      if (game) game->Stop();
      engine::World::Main().Clear();
      return 1;
    }
    if (countCalls && game && game->Services()) {
      const std::vector<std::string> names = game->Services()->CallNames();
      // The numbers start at 0 as those of `--fault-at` do, so a call listed as "call 7" is the
      // one that `--fault-at 7` fails when the same journey is played again.
      for (size_t call = 0; call < names.size(); ++call)
        std::printf("korvex-drive: call %zu %s\n", call, names[call].c_str());
      std::printf("korvex-drive: calls %d\n", game->Services()->CallsSeen());
    }
    if (game) game->Stop();
    engine::World::Main().Clear();
  } catch (const engine::DisplayError& problem) {
    // Only a display problem is caught here, and it counts as failed set-up. The fresh home is
    // still removed on this return.
    std::fprintf(stderr, "korvex-drive: %s\n", problem.what());
    return 2;
  }
  // Only a script that run played to its end gets here; the other subcommands and the faulted run
  // have returned their own codes.
  std::puts("korvex-drive: every step passed");
  return 0;
}
