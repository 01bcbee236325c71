// The services' HTTP serving against slow and idle clients: a request has one deadline for the whole of it,
// idle connections make room when many are open, and neither kind keeps the other calls from an answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/beast/http.hpp>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ServerHarness.h"
#include "server/HttpServer.h"

namespace Ulmar::Korvex::Server {
namespace {

using Clock = std::chrono::steady_clock;

int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

// Whether the server ended the connection within the time (a read that ends, or fails).
bool ClosedWithin(int socket, std::chrono::milliseconds time) {
  const auto until = Clock::now() + time;
  char buffer[256];
  while (Clock::now() < until) {
    pollfd ready{socket, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (::poll(&ready, 1, static_cast<int>(std::max<int64_t>(left, 1))) <= 0) continue;
    if (::recv(socket, buffer, sizeof buffer, 0) <= 0) return true;
  }
  return false;
}

class HttpServingTest : public ::testing::Test {
 protected:
  void Serve(HttpServer::Limits limits) {
    http = std::make_unique<HttpServer>(limits);
    http->Post("/echo", [](const HttpServer::Request& request, HttpServer::Response& response) {
      response.set_content(request.body, "text/plain");
    });
    std::string error;
    port = http->Bind("127.0.0.1", 0, &error);
    ASSERT_GT(port, 0) << error;
    http->Start();
  }
  std::unique_ptr<HttpServer> http;
  int port = 0;
};

// A client that sends a byte now and then renews no deadline: its request has so long in all, then its
// connection is closed.
TEST_F(HttpServingTest, ARequestHasOneDeadlineHoweverSlowlyItsBytesCome) {
  HttpServer::Limits limits;
  limits.requestTime = std::chrono::milliseconds(1000);
  Serve(limits);
  const int slow = Connect(port);
  ASSERT_GE(slow, 0);
  const std::string request = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n";
  const auto started = Clock::now();
  std::string answer;
  bool closed = false;
  for (size_t sent = 0; Clock::now() - started < std::chrono::seconds(4) && !closed; ++sent) {
    if (sent < request.size()) ::send(slow, request.data() + sent, 1, MSG_NOSIGNAL);
    pollfd ready{slow, POLLIN, 0};
    if (::poll(&ready, 1, 100) > 0) {
      char buffer[512];
      const ssize_t count = ::recv(slow, buffer, sizeof buffer, 0);
      if (count <= 0) closed = true;
      if (count > 0) answer.append(buffer, static_cast<size_t>(count));
    }
  }
  EXPECT_TRUE(closed);
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2500));
  EXPECT_EQ(answer, "");
  ::close(slow);
}

// Whether the server has ended the connection already (without waiting).
bool Closed(int socket) {
  pollfd ready{socket, POLLIN, 0};
  if (::poll(&ready, 1, 0) <= 0) return false;
  char buffer[256];
  return ::recv(socket, buffer, sizeof buffer, MSG_PEEK) <= 0;
}

// Waits (a long time at most, for a loaded machine) until the server holds the connections counted.
bool ServerHolds(const HttpServer& http, size_t open, size_t idle) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (http.OpenConnections() != open || http.IdleConnections() != idle) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The whole answer to one request on the connection: its head and as much body as it announces.
std::string Answer(int socket) {
  std::string answer;
  char buffer[512];
  for (;;) {
    if (const size_t head = answer.find("\r\n\r\n"); head != std::string::npos) {
      const size_t length = answer.find("Content-Length: ");
      if (length != std::string::npos && length < head &&
          answer.size() >= head + 4 + std::stoul(answer.substr(length + 16))) {
        return answer;
      }
    }
    pollfd ready{socket, POLLIN, 0};
    if (::poll(&ready, 1, 10000) <= 0) return answer;
    const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) return answer;
    answer.append(buffer, static_cast<size_t>(count));
  }
}

const std::string kRequest = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nok";

// Up to the crowding mark, idle connections wait; a connection past it closes those that wait idle. One in the
// middle of a request stays, and so does the newcomer.
TEST_F(HttpServingTest, IdleConnectionsMakeRoomWhenManyAreOpen) {
  HttpServer::Limits limits;
  limits.crowded = 21;
  limits.idleTime = std::chrono::minutes(1);
  limits.freshTime = std::chrono::milliseconds(0);
  Serve(limits);
  std::vector<int> idle;
  for (int i = 0; i < 20; ++i) idle.push_back(Connect(port));
  const int busy = Connect(port);
  ::send(busy, kRequest.data(), 21, MSG_NOSIGNAL);
  ASSERT_TRUE(ServerHolds(*http, 21, 20)) << http->OpenConnections() << " open, " << http->IdleConnections() << " idle";
  for (int socket : idle) EXPECT_FALSE(Closed(socket));

  const int newcomer = Connect(port);
  for (int socket : idle) EXPECT_TRUE(ClosedWithin(socket, std::chrono::seconds(10)));
  EXPECT_TRUE(ServerHolds(*http, 2, 1));
  EXPECT_FALSE(Closed(busy));
  EXPECT_FALSE(Closed(newcomer));

  ::send(busy, kRequest.data() + 21, kRequest.size() - 21, MSG_NOSIGNAL);
  EXPECT_EQ(Answer(busy).substr(0, 15), "HTTP/1.1 200 OK");
  ::send(newcomer, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
  const std::string answer = Answer(newcomer);
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_EQ(answer.substr(answer.size() - 2), "ok");
  for (int socket : idle) ::close(socket);
  ::close(busy);
  ::close(newcomer);
}

// A newcomer whose request is read before the crowding is looked at is no longer idle, and spares no idle
// connection in its place (the newest idle one used to stay open). That takes another thread to be quick, so
// the round is played a few times, each with many idle connections before the newcomer.
TEST_F(HttpServingTest, ANewcomerAlreadyInItsRequestSparesNoIdleConnection) {
  constexpr size_t kIdle = 400;
  HttpServer::Limits limits;
  limits.crowded = kIdle;
  limits.idleTime = std::chrono::minutes(1);
  limits.freshTime = std::chrono::milliseconds(0);
  limits.connectionThreads = 4;
  Serve(limits);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<int> idle;
    for (size_t i = 0; i < kIdle; ++i) idle.push_back(Connect(port));
    ASSERT_TRUE(ServerHolds(*http, kIdle, kIdle));
    const int newcomer = Connect(port);
    ::send(newcomer, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
    EXPECT_EQ(Answer(newcomer).substr(0, 15), "HTTP/1.1 200 OK");
    ASSERT_TRUE(ServerHolds(*http, 1, 1)) << http->OpenConnections() << " open";
    size_t open = 0;
    for (int socket : idle) open += ClosedWithin(socket, std::chrono::seconds(10)) ? 0 : 1;
    EXPECT_EQ(open, 0u);
    for (int socket : idle) ::close(socket);
    ::close(newcomer);
    ASSERT_TRUE(ServerHolds(*http, 0, 0));
  }
}

// A flood of connections past the crowding mark closes the idle ones, but not one made a moment before whose
// request has not come yet: a player who connects as others flood in is still answered (it used to be closed
// before a byte of its request was read).
TEST_F(HttpServingTest, AConnectionJustMadeIsNotClosedForCrowdingBeforeItsRequestComes) {
  HttpServer::Limits limits;
  limits.crowded = 4;
  limits.idleTime = std::chrono::minutes(1);
  limits.freshTime = std::chrono::seconds(2);
  Serve(limits);
  std::vector<int> old;
  for (int i = 0; i < 4; ++i) old.push_back(Connect(port));
  ASSERT_TRUE(ServerHolds(*http, 4, 4));
  std::this_thread::sleep_for(limits.freshTime + std::chrono::milliseconds(200));

  const int player = Connect(port);
  std::vector<int> flood;
  for (int i = 0; i < 20; ++i) flood.push_back(Connect(port));
  for (int socket : old) EXPECT_TRUE(ClosedWithin(socket, std::chrono::seconds(10)));
  ::send(player, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
  const std::string answer = Answer(player);
  EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK");
  for (int socket : flood) EXPECT_FALSE(Closed(socket));
  for (int socket : old) ::close(socket);
  for (int socket : flood) ::close(socket);
  ::close(player);
}

// Routes are matched whole, in the order they were added, plain paths as they stand and patterns as regular
// expressions (their plain start only narrows the search); a handler run on the connection's thread answers as
// one run on a worker does, requests sent back to back on one connection included.
TEST(HttpRoutesTest, EachPathReachesTheRouteThatMatchesItWholeWhereverItsHandlerRuns) {
  HttpServer http(HttpServer::Limits{});
  auto named = [](std::string name) {
    return [name](const HttpServer::Request& request, HttpServer::Response& response) {
      std::string text = name;
      for (size_t i = 1; i < request.matches.size(); ++i) text += ":" + request.matches[i].str();
      response.set_content(text + "|" + request.body, "text/plain");
    };
  };
  http.Post("/plain", named("plain"), HttpServer::Run::OnConnection);
  http.Post("/plain.", named("dot"));
  http.Post(R"(/items?)", named("items"), HttpServer::Run::OnConnection);
  http.Post(R"(/(one|two)/x)", named("either"));
  http.Post(R"(/backend/([^/]+)/function)", named("function"), HttpServer::Run::OnConnection);
  http.Post(R"(/backend/([^/]+)/[a-z]+)", named("backend"));
  http.Get("/plain", named("got"), HttpServer::Run::OnConnection);
  std::string error;
  const int port = http.Bind("127.0.0.1", 0, &error);
  ASSERT_GT(port, 0) << error;
  http.Start();

  const struct {
    const char* method;
    const char* path;
    const char* answer;
  } cases[] = {
      {"POST", "/plain", "200 plain|b"},
      {"POST", "/plainx", "200 dot|b"},
      {"POST", "/plain/", "200 dot|b"},
      {"POST", "/Plain", "404"},
      {"POST", "/item", "200 items|b"},
      {"POST", "/items", "200 items|b"},
      {"POST", "/itemss", "404"},
      {"POST", "/two/x", "200 either:two|b"},
      {"POST", "/three/x", "404"},
      {"POST", "/backend/K0RVX/function", "200 function:K0RVX|b"},
      {"POST", "/backend/K0RVX/login", "200 backend:K0RVX|b"},
      {"POST", "/backend/K0RVX/function/more", "404"},
      {"POST", "/back%65nd/K0RVX/function", "200 function:K0RVX|b"},
      {"GET", "/plain", "200 got|b"},
      {"GET", "/items", "404"},
  };
  const int socket = Connect(port);
  ASSERT_GE(socket, 0);
  // All at once on one kept-alive connection, then the answers in turn.
  std::string requests;
  for (const auto& test : cases) {
    requests += std::string(test.method) + " " + test.path + " HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nb";
  }
  ASSERT_EQ(::send(socket, requests.data(), requests.size(), MSG_NOSIGNAL), static_cast<ssize_t>(requests.size()));
  std::string pending;
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.method) + " " + test.path);
    char buffer[512];
    size_t head;
    while ((head = pending.find("\r\n\r\n")) == std::string::npos) {
      pollfd ready{socket, POLLIN, 0};
      ASSERT_GT(::poll(&ready, 1, 10000), 0);
      const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
      ASSERT_GT(count, 0);
      pending.append(buffer, static_cast<size_t>(count));
    }
    const size_t length = pending.find("Content-Length: ");
    ASSERT_LT(length, head);
    const size_t total = head + 4 + std::stoul(pending.substr(length + 16));
    while (pending.size() < total) {
      pollfd ready{socket, POLLIN, 0};
      ASSERT_GT(::poll(&ready, 1, 10000), 0);
      const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
      ASSERT_GT(count, 0);
      pending.append(buffer, static_cast<size_t>(count));
    }
    const std::string status = pending.substr(9, 3);
    const std::string body = pending.substr(head + 4, total - head - 4);
    EXPECT_EQ(status == "200" ? status + " " + body : status, test.answer);
    pending.erase(0, total);
  }
  ::close(socket);
}

// The answer's head is written by hand: it is, byte for byte, what the HTTP library writes for the same message,
// for each version, keep-alive or not, and for answers with and without a body.
TEST(HttpAnswerTest, AnAnswerIsWrittenAsTheHttpLibraryWritesIt) {
  namespace http = boost::beast::http;
  HttpServer server(HttpServer::Limits{});
  // The path says the status, the body and the type of the answer.
  server.Post(
      R"(/answer/(\d+)/([a-z]*)/([a-z/]+))",
      [](const HttpServer::Request& request, HttpServer::Response& response) {
        response.status = std::stoi(request.matches[1].str());
        response.set_content(request.matches[2].str(), request.matches[3].str());
      },
      HttpServer::Run::OnConnection);
  std::string error;
  const int port = server.Bind("127.0.0.1", 0, &error);
  ASSERT_GT(port, 0) << error;
  server.Start();
  const struct {
    int status;
    const char* body;
    const char* type;
    unsigned version;
    const char* connection;  // the request's Connection field, if any
  } cases[] = {
      {200, "hello", "application/json", 11, nullptr},
      {404, "", "text/plain", 11, nullptr},
      {401, "no", "application/json", 11, "close"},
      {500, "failed", "text/plain", 10, nullptr},
      {400, "bad", "application/json", 10, "keep-alive"},
      {503, "", "text/plain", 10, "keep-alive"},
      {200, "x", "application/octet/stream", 11, "keep-alive"},
  };
  for (const auto& test : cases) {
    const std::string path = "/answer/" + std::to_string(test.status) + "/" + test.body + "/" + test.type;
    SCOPED_TRACE(path + " HTTP/" + std::to_string(test.version));
    http::request<http::string_body> request(http::verb::post, path, test.version);
    if (test.connection) request.set(http::field::connection, test.connection);
    http::response<http::string_body> expected(static_cast<http::status>(test.status), test.version);
    expected.set(http::field::content_type, test.type);
    expected.body() = test.body;
    expected.keep_alive(request.keep_alive());
    expected.prepare_payload();
    std::ostringstream written;
    written << expected;

    const int socket = Connect(port);
    ASSERT_GE(socket, 0);
    const std::string sent = "POST " + path + " HTTP/1." + std::to_string(test.version % 10) + "\r\nHost: x\r\n" +
                             (test.connection ? std::string("Connection: ") + test.connection + "\r\n" : "") +
                             "Content-Length: 0\r\n\r\n";
    ::send(socket, sent.data(), sent.size(), MSG_NOSIGNAL);
    EXPECT_EQ(Answer(socket), written.str());
    ::close(socket);
  }
}

class CrowdedServicesTest : public ServerHarness {};

// Two hundred connections sending a byte at a time and two hundred idle ones, more than the services have
// workers: a player's call is still answered (the services used to hold a worker for each connection).
TEST_F(CrowdedServicesTest, SlowAndIdleConnectionsLeaveTheOtherCallsAnswered) {
  LogIn();
  std::vector<int> slow, idle;
  for (int i = 0; i < 200; ++i) {
    slow.push_back(Connect(server->Port()));
    idle.push_back(Connect(server->Port()));
    ::send(slow.back(), "P", 1, MSG_NOSIGNAL);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int socket : slow) ::send(socket, "O", 1, MSG_NOSIGNAL);
  http->set_connection_timeout(3);
  http->set_read_timeout(3);
  const Reply reply = Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":["T_1"]})"}});
  EXPECT_EQ(reply.status, 200);
  for (int socket : slow) ::close(socket);
  for (int socket : idle) ::close(socket);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
