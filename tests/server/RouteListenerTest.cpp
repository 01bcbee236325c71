// The first-generation API's listener under a flood: its threads are a fixed pool, a process out of
// descriptors pauses its accepting instead of spinning, and one that cannot make its threads says so.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server/firstgen/RouteListener.h"

namespace Ulmar::Korvex::Server {
namespace {

int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

// The status line of the answer to one request, or "" when none came.
std::string Ask(int port) {
  const int socket = Connect(port);
  if (socket < 0) return {};
  timeval limit{5, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  const std::string request = "GET /ping HTTP/1.1\r\nContent-Length: 0\r\n\r\n";
  ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string received;
  char buffer[512];
  ssize_t count = 0;
  while ((count = ::recv(socket, buffer, sizeof(buffer), 0)) > 0) received.append(buffer, static_cast<size_t>(count));
  ::close(socket);
  return received.substr(0, received.find("\r\n"));
}

size_t Threads() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

RouteListener::Handler Pong() {
  return [](const RouteListener::Request&) { return RouteListener::Response{200, "{}"}; };
}

// Three hundred connections that send nothing hold no more threads than the pool has, and those beyond its
// queue are answered at once; once they go, a request is answered.
TEST(RouteListenerTest, AFloodOfConnectionsTakesNoThreadsBeyondThePool) {
  RouteListener listener(Pong());
  ASSERT_EQ(listener.Start("127.0.0.1"), "");
  const size_t before = Threads();
  std::vector<int> silent;
  for (int i = 0; i < 300; ++i) {
    const int socket = Connect(listener.Port());
    ASSERT_GE(socket, 0);
    silent.push_back(socket);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_LE(Threads(), before);
  for (int socket : silent) ::close(socket);
  EXPECT_EQ(Ask(listener.Port()), "HTTP/1.1 200 OK");
}

// With every descriptor taken, accepting fails with EMFILE: the listener waits between tries rather than
// retrying as fast as it can, and answers again once descriptors are free.
TEST(RouteListenerTest, AProcessOutOfDescriptorsIsNotSpunOn) {
  RouteListener listener(Pong());
  ASSERT_EQ(listener.Start("127.0.0.1"), "");
  rlimit kept{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &kept), 0);
  rlimit low = kept;
  low.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  // Connections until only one descriptor is left: the next is connected but cannot be accepted.
  std::vector<int> taken;
  for (;;) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) break;
    taken.push_back(socket);
  }
  ASSERT_GE(taken.size(), 2u);
  ::close(taken.back());
  taken.pop_back();
  ::close(taken.back());
  taken.pop_back();
  const int pending = Connect(listener.Port());
  ASSERT_GE(pending, 0);
  const double before = CpuSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  const double spent = CpuSeconds() - before;
  for (int socket : taken) ::close(socket);
  ::close(pending);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &kept), 0);
  EXPECT_LT(spent, 0.3) << "seconds of processor time in one second out of descriptors";
  EXPECT_EQ(Ask(listener.Port()), "HTTP/1.1 200 OK");
}

// Starts a listener with room for little more than what is mapped already, so that no thread stack fits, and
// exits 3 when the start gave its reason back.
[[noreturn]] void StartWithoutRoomForThreads() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t mapped = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
  const rlimit room{mapped + (1 << 20), mapped + (1 << 20)};
  ::setrlimit(RLIMIT_AS, &room);
  RouteListener listener(Pong());
  const std::string error = listener.Start("127.0.0.1");
  listener.Stop();
  std::_Exit(error.find("cannot start") != std::string::npos ? 3 : 4);
}

// A process that cannot make the listener's threads gets the reason back, and is not aborted.
TEST(RouteListenerTest, ThreadsThatCannotStartAreReportedNotFatal) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP()
      << "the address sanitizer maps memory of its own for every thread, and aborts when the limit leaves none";
#endif
#endif
  EXPECT_EXIT(StartWithoutRoomForThreads(), ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
