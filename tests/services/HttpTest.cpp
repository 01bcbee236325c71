#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/Log.h"
#include "platform/net/Http.h"

namespace engine {
namespace {

// A reply large enough that the server compresses it.
std::string LargeJson() {
  std::string json = "[";
  for (int i = 0; i < 5000; ++i) json += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"name\":\"Char\"}";
  return json + "]";
}

// A loopback server on a free port, for the length of a test.
class LoopbackServer {
 public:
  LoopbackServer() {
    _server.Get("/hello", [](const httplib::Request&, httplib::Response& reply) {
      reply.set_header("X-Reply", "yes");
      reply.set_content("hi", "text/plain");
    });
    const auto echo = [](const httplib::Request& request, httplib::Response& reply) {
      reply.set_content(request.method + "|" + request.body + "|" + request.get_header_value("X-Test") + "|" +
                            request.get_header_value("Content-Type"),
                        "text/plain");
    };
    _server.Post("/echo", echo);
    _server.Get("/echo", echo);
    _server.Get("/missing", [](const httplib::Request&, httplib::Response& reply) {
      reply.status = 404;
      reply.set_content("not here", "text/plain");
    });
    _server.Get("/large", [](const httplib::Request&, httplib::Response& reply) {
      reply.set_content(LargeJson(), "application/json");
    });
    _server.Get("/slow", [](const httplib::Request&, httplib::Response& reply) {
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      reply.set_content("late", "text/plain");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    _server.stop();
    _thread.join();
  }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};

// A loopback port with nobody listening on it.
int ClosedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

// A socket listening on a free loopback port, closed with it. `Wake` connects to it once, which ends a
// server's wait in `accept`.
struct LoopbackListener {
  LoopbackListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket, 4);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~LoopbackListener() { ::close(socket); }
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;
  void Wake() const {
    const int wake = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::connect(wake, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(wake);
  }
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  int port = 0;
};

// Takes one request as raw bytes and answers it with those bytes: the server library above reads no body
// on a GET, so a GET with a body is checked on the wire.
class RawEchoServer {
 public:
  RawEchoServer() {
    _thread = std::thread([this] {
      const int connection = ::accept(_listener.socket, nullptr, nullptr);
      std::string request;
      char buffer[4096];
      size_t expected = std::string::npos;
      while (request.size() < expected) {
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        request.append(buffer, static_cast<size_t>(count));
        const size_t end = request.find("\r\n\r\n");
        const size_t length = request.find("Content-Length: ");
        if (end != std::string::npos) {
          expected = end + 4 + (length == std::string::npos ? 0 : std::stoul(request.substr(length + 16)));
        }
      }
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(request.size()) +
                                "\r\nConnection: close\r\n\r\n" + request;
      ::send(connection, reply.data(), reply.size(), 0);
      ::close(connection);
    });
  }
  ~RawEchoServer() { _thread.join(); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_listener.port) + "/echo"; }

 private:
  LoopbackListener _listener;
  std::thread _thread;
};

// Reads each request and closes the connection without a word for the first `drops` connections, then
// answers "ok": a server shutting a kept-alive connection just as a request arrives.
class DroppingServer {
 public:
  explicit DroppingServer(int drops) {
    _thread = std::thread([this, drops] {
      for (int served = 0;; ++served) {
        const int connection = ::accept(_listener.socket, nullptr, nullptr);
        if (connection < 0) return;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
          const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
          if (count <= 0) break;
          request.append(buffer, static_cast<size_t>(count));
        }
        if (request.empty()) {  // the stop signal: a connection that says nothing
          ::close(connection);
          return;
        }
        ++connections;
        if (served >= drops) {
          const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
          ::send(connection, reply.data(), reply.size(), 0);
        }
        ::close(connection);
      }
    });
  }
  ~DroppingServer() {
    _listener.Wake();
    _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_listener.port) + "/x"; }
  std::atomic<int> connections = 0;

 private:
  LoopbackListener _listener;
  std::thread _thread;
};

// Keeps each connection open and answers every request with its body, but the `drop`-th (counted over all
// connections), which it reads whole and then closes its connection on without a word: a server stopped
// after it acted on a request and before it answered.
class KeptAliveDroppingServer {
 public:
  explicit KeptAliveDroppingServer(int drop) {
    _thread = std::thread([this, drop] {
      for (;;) {
        const int connection = ::accept(_listener.socket, nullptr, nullptr);
        if (connection < 0) return;
        std::string pending;
        bool spoke = false;
        for (;;) {
          std::string request = ReadRequest(connection, pending);
          if (request.empty()) break;
          spoke = true;
          if (++requests == drop) break;
          const std::string body = request.substr(request.find("\r\n\r\n") + 4);
          const std::string reply =
              "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
          ::send(connection, reply.data(), reply.size(), 0);
        }
        ::close(connection);
        if (!spoke) return;  // the stop signal: a connection that says nothing
      }
    });
  }
  ~KeptAliveDroppingServer() {
    _listener.Wake();
    _thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_listener.port) + "/x"; }
  std::atomic<int> requests = 0;

 private:
  // One request, head and body, from what is buffered and the connection; empty when it closed.
  static std::string ReadRequest(int connection, std::string& pending) {
    char buffer[4096];
    for (;;) {
      const size_t end = pending.find("\r\n\r\n");
      if (end != std::string::npos) {
        const size_t field = pending.find("Content-Length: ");
        const size_t body = field != std::string::npos && field < end ? std::stoul(pending.substr(field + 16)) : 0;
        if (pending.size() >= end + 4 + body) {
          std::string request = pending.substr(0, end + 4 + body);
          pending.erase(0, end + 4 + body);
          return request;
        }
      }
      const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
      if (count <= 0) return {};
      pending.append(buffer, static_cast<size_t>(count));
    }
  }

  LoopbackListener _listener;
  std::thread _thread;
};

void PollUntilDone(HttpClient& client, const HttpOperation& operation) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!operation.done() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(Http, GetDeliversInPollInOrder) {
  LoopbackServer server;
  HttpClient client;
  auto operation = client.Get(server.Url("/hello"));
  std::vector<int> calls;
  operation->OnComplete(Detached([&](const HttpOperation& done) {
    EXPECT_TRUE(done.done());
    calls.push_back(1);
  }));
  operation->OnComplete(Detached([&](const HttpOperation&) { calls.push_back(2); }));
  EXPECT_FALSE(operation->done());  // never inside the call that starts it
  client.WaitForAll(5);
  EXPECT_TRUE(calls.empty());  // waiting delivers nothing; the next poll does
  EXPECT_EQ(client.Pending(), 1u);
  client.Poll();
  ASSERT_TRUE(operation->done());
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(operation->succeeded());
  EXPECT_EQ(operation->status(), 200);
  EXPECT_EQ(operation->body(), "hi");
  EXPECT_EQ(operation->Header("x-reply"), "yes");
  EXPECT_EQ(client.Pending(), 0u);
  // A callback added after the end runs at once.
  bool late = false;
  operation->OnComplete(Detached([&](const HttpOperation&) { late = true; }));
  EXPECT_TRUE(late);
}

TEST(Http, PostAndGetCarryBodyAndHeaders) {
  LoopbackServer server;
  HttpClient client;
  auto post = client.Post(server.Url("/echo"), R"({"playerId":"p1"})",
                          {{"Content-Type", "application/json"}, {"X-Test", "header-value"}});
  RawEchoServer raw;
  auto get = client.Get(raw.Url(), {{"X-Test", "on-get"}, {"Content-Type", "application/json"}}, "{\"a\":1}");
  auto emptyPost = client.Post(server.Url("/echo"), "");
  PollUntilDone(client, *post);
  PollUntilDone(client, *get);
  PollUntilDone(client, *emptyPost);
  EXPECT_EQ(post->body(), R"(POST|{"playerId":"p1"}|header-value|application/json)");
  EXPECT_TRUE(get->body().starts_with("GET /echo HTTP/1.1\r\n")) << get->body();
  EXPECT_NE(get->body().find("X-Test: on-get\r\n"), std::string::npos);
  EXPECT_TRUE(get->body().ends_with("\r\n\r\n{\"a\":1}"));
  EXPECT_TRUE(emptyPost->succeeded());
  EXPECT_EQ(emptyPost->body().substr(0, 6), "POST||");
}

TEST(Http, ALargeReplyComesGzippedAndIsReadWhole) {
  // Not brotli: the server's library compresses that at its slowest quality, longer than a frame for a large reply.
  LoopbackServer server;
  HttpClient client;
  auto get = client.Get(server.Url("/large"));
  PollUntilDone(client, *get);
  ASSERT_TRUE(get->succeeded());
  EXPECT_EQ(get->Header("content-encoding"), "gzip");
  EXPECT_EQ(get->body(), LargeJson());
}

TEST(Http, FailuresAreReportedAsFailures) {
  LoopbackServer server;
  HttpClient client;
  auto missing = client.Get(server.Url("/missing"));
  PollUntilDone(client, *missing);
  EXPECT_EQ(missing->status(), 404);
  EXPECT_EQ(missing->body(), "not here");
  EXPECT_TRUE(missing->error().empty());
  EXPECT_FALSE(missing->succeeded());

  // A port that nobody listens on.
  auto refused = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
  bool called = false;
  refused->OnComplete(Detached([&](const HttpOperation& done) { called = !done.succeeded(); }));
  PollUntilDone(client, *refused);
  EXPECT_TRUE(called);
  EXPECT_EQ(refused->status(), 0);
  EXPECT_FALSE(refused->error().empty());

  HttpRequest slow;
  slow.url = server.Url("/slow");
  slow.timeoutSeconds = 0.2;
  auto timedOut = client.Send(slow);
  PollUntilDone(client, *timedOut);
  EXPECT_FALSE(timedOut->succeeded());
  EXPECT_FALSE(timedOut->error().empty());

  auto badScheme = client.Get("file:///etc/passwd");
  PollUntilDone(client, *badScheme);
  EXPECT_FALSE(badScheme->succeeded());
  EXPECT_TRUE(badScheme->body().empty());
}

// A GET whose connection dies before any reply is sent once more on a fresh one; a POST is not, as the server
// may have acted on it; and a second death is the failure.
TEST(Http, AGetIsSentAgainOnceWhenItsConnectionDiesBeforeAReply) {
  HttpClient client;
  {
    DroppingServer server(1);
    auto get = client.Get(server.Url());
    PollUntilDone(client, *get);
    EXPECT_TRUE(get->succeeded()) << get->error();
    EXPECT_EQ(get->body(), "ok");
    EXPECT_EQ(server.connections, 2);
  }
  {
    DroppingServer server(1);
    auto post = client.Post(server.Url(), "{}");
    PollUntilDone(client, *post);
    EXPECT_FALSE(post->succeeded());
    EXPECT_EQ(server.connections, 1);
  }
  {
    DroppingServer server(2);
    auto get = client.Get(server.Url());
    PollUntilDone(client, *get);
    EXPECT_FALSE(get->succeeded());
    EXPECT_FALSE(get->error().empty());
    EXPECT_EQ(server.connections, 2);
  }
}

// The transfer library on its own sends a request again when the kept-alive connection it went out on dies
// before any reply: a POST the server acted on would be carried out twice. Only a repeatable one goes again.
TEST(Http, APostWhoseKeptConnectionDiesBeforeAReplyIsSentAgainOnlyWhenRepeatable) {
  for (const bool repeatable : {false, true}) {
    SCOPED_TRACE(repeatable ? "repeatable" : "not repeatable");
    KeptAliveDroppingServer server(2);
    HttpClient client;  // ends before the server, closing the connection the server waits on
    auto first = client.Post(server.Url(), "{\"n\":1}");
    PollUntilDone(client, *first);
    ASSERT_TRUE(first->succeeded()) << first->error();
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url();
    request.body = "{\"n\":2}";
    request.repeatable = repeatable;
    auto second = client.Send(request);
    PollUntilDone(client, *second);
    EXPECT_EQ(second->succeeded(), repeatable) << second->error();
    EXPECT_EQ(server.requests, repeatable ? 3 : 2);
    if (repeatable) EXPECT_EQ(second->body(), request.body);  // sent again whole
  }
}

TEST(Http, CancelDropsTheCallbacksAndFailingCallbacksAreLogged) {
  LoopbackServer server;
  HttpClient client;
  auto cancelled = client.Get(server.Url("/hello"));
  bool called = false;
  cancelled->OnComplete(Detached([&](const HttpOperation&) { called = true; }));
  cancelled->Cancel();
  client.WaitForAll(1);
  client.Poll();
  EXPECT_FALSE(called);
  EXPECT_TRUE(cancelled->cancelled());
  EXPECT_EQ(client.Pending(), 0u);

  // A callback whose owner (a view) was destroyed before the reply is dropped with it.
  struct View : Object {};
  Pin<View> view = New<View>();
  auto orphaned = client.Get(server.Url("/hello"));
  bool viewCalled = false;
  orphaned->OnComplete(view.get(), [&](const HttpOperation&) { viewCalled = true; });
  view->DestroyNow();
  PollUntilDone(client, *orphaned);
  EXPECT_TRUE(orphaned->succeeded());
  EXPECT_FALSE(viewCalled);
  view.reset();
  Lifetime::Collect();

  std::vector<std::string> failures;
  SetFailureHandler([&](std::string_view, std::string_view what) { failures.emplace_back(what); });
  auto operation = client.Get(server.Url("/hello"));
  bool second = false;
  operation->OnComplete(Detached([](const HttpOperation&) { throw std::runtime_error("view gone"); }));
  operation->OnComplete(Detached([&](const HttpOperation&) { second = true; }));
  PollUntilDone(client, *operation);
  SetFailureHandler(nullptr);
  EXPECT_TRUE(second);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("view gone"), std::string::npos);

  // A callback may start the next request.
  std::shared_ptr<HttpOperation> next;
  auto first = client.Get(server.Url("/hello"));
  first->OnComplete(Detached([&](const HttpOperation&) { next = client.Get(server.Url("/echo")); }));
  PollUntilDone(client, *first);
  ASSERT_TRUE(next);
  PollUntilDone(client, *next);
  EXPECT_TRUE(next->succeeded());
}

}  // namespace
}  // namespace engine
