// korvex-server: the local services alone, for a game started with --gateway.
#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/assets/Assets.h"
#include "platform/storage/Paths.h"
#include "server/Database.h"
#include "server/LocalServer.h"

namespace {

// Runs the local server in the foreground until SIGINT or SIGTERM. main checks the address,
// settles the home folder, then builds, starts and at last stops the server; the signal handler
// does no more than set this flag, which the waiting loop polls. With --journal, a hook on the
// database writes a digest to a file ahead of each commit. A malformed --listen gives exit code 2,
// while a home folder, server or start that fails gives 1.
volatile std::sig_atomic_t stopping = 0;
void Stop(int) {
  stopping = 1;
}

// "host:port" into its parts; false when it is not one.
bool SplitAddress(const std::string& address, std::string& host, int& port) {
  // The last colon splits the text, so "a:b:80" gives host "a:b" and port 80, and ":80" is refused
  // for its empty host.
  const size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = address.substr(0, colon);
  try {
    size_t used = 0;
    port = std::stoi(address.substr(colon + 1), &used);
    // stoi stops at the first character that is not a digit: for "80x" it uses 2 of 3, so the
    // lengths differ and the address is refused. Host and port may already have been overwritten
    // when this returns false.
    return used == address.size() - colon - 1 && port >= 0 && port <= 65535;
  } catch (const std::exception&) {
    return false;
  }
}

// Appends the digest to the journal as a line, on disk before it returns.
void Journal(const std::string& journal, uint64_t digest) {
  const int file = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return;
  // A 64-bit digest takes at most 16 hex digits, so with the newline and the terminator 18 bytes
  // are enough.
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%llx\n", static_cast<unsigned long long>(digest));
  if (::write(file, line, static_cast<size_t>(length)) == length) ::fsync(file);
  ::close(file);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The Korvex local services: gateway, backend, player data and downloads over one database."};
  std::string listen = "127.0.0.1:7350";
  std::string home;
  // The packed content of this build: the tables and the downloads.
  std::string content = engine::Assets::DefaultFolder().string();
  std::string tables;
  app.add_option("--listen", listen, "HOST:PORT to listen on (loopback by default; port 0 takes a free one)");
  app.add_option("--home", home, "folder of the database (default: the game's data folder)");
  app.add_option("--content", content, "the packed content folder, which the downloads serve (default: the build's)");
  app.add_option("--tables", tables, "folder of the static tables (default: CONTENT/tables)");
  std::string journal;
  app.add_option("--journal", journal,
                 "append the database's digest to this file before each write commits (what a test that kills the "
                 "server checks the database against)");
  CLI11_PARSE(app, argc, argv);

  std::string host;
  int port = 0;
  if (!SplitAddress(listen, host, port)) {
    std::fprintf(stderr, "korvex-server: --listen wants HOST:PORT, not \"%s\"\n", listen.c_str());
    return 2;
  }
  if (auto chosen = engine::Paths::UseHome(home.empty() ? std::nullopt : std::optional<std::filesystem::path>(home));
      !chosen) {
    std::fprintf(stderr, "korvex-server: %s\n", chosen.error.c_str());
    return 1;
  }
  Ulmar::Korvex::Server::ServerOptions options;
  options.home = engine::Paths::Home();
  options.content = content;
  options.tables = tables.empty() ? std::filesystem::path(content) / "tables" : std::filesystem::path(tables);
  try {
    Ulmar::Korvex::Server::LocalServer server(options);
    if (!journal.empty()) {
      auto& database = server.database();
      // The hook is set before Start so that it is in place once the server listens. It holds the
      // database by reference and its own copy of the path.
      database.SetBeforeCommit([&database, journal] { Journal(journal, database.ContentHash()); });
    }
    if (std::string error = server.Start(host, port); !error.empty()) {
      std::fprintf(stderr, "korvex-server: %s\n", error.c_str());
      return 1;
    }
    std::printf("korvex-server: the gateway is %s\n", server.GatewayUrl().c_str());
    // Output to a pipe is buffered, so without the flush a parent process waiting for the address
    // might not see it while the server runs.
    std::fflush(stdout);
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The loop looks at the flag every 100 ms, so stopping begins about that long after a signal
    // at the latest.
    server.Stop();
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "korvex-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
