// The services' HTTP/1.1 serving, on Boost.Beast: connections are read and written without a thread of their
// own, so slow and idle clients cost a socket, not a worker. A request has one deadline for the whole of it
// from its first byte, however slowly the bytes come; a kept-alive connection waits for its next request
// only so long, and is closed at once when many connections are open and others want serving. Handlers run on
// a pool of workers, beside the connections; a route whose handler never waits may run it on the connection's
// own thread instead, which saves the two hand-offs between threads of every request.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace Ulmar::Korvex::Server {

class HttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;  // percent-decoded, without the query
    std::string body;
    std::map<std::string, std::string> headers;  // by lower-case name
    std::map<std::string, std::string> params;   // the query's
    std::smatch matches;                         // of the route's pattern against `path`; empty for a plain path

    std::string get_header_value(const std::string& name) const;
    std::string get_param_value(const std::string& name) const;
  };
  struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    void set_content(std::string content, std::string type) {
      body = std::move(content);
      contentType = std::move(type);
    }
  };
  using Handler = std::function<void(const Request&, Response&)>;
  using ExceptionHandler = std::function<void(const Request&, Response&, std::exception_ptr)>;

  struct Limits {
    size_t maximumBody = 1 << 20;
    size_t maximumHeaders = 16 * 1024;
    // From a request's first byte to its last, and for writing its answer.
    std::chrono::milliseconds requestTime{10000};
    // The wait for the next request of a kept-alive connection (and for the first of a new one).
    std::chrono::milliseconds idleTime{10000};
    // Open connections past which the idle ones are closed when another connects.
    size_t crowded = 128;
    // So long after it connects a connection is not closed for crowding: its first request is on its way, and
    // a flood of connections would otherwise close a player's before the server has read a byte of it.
    std::chrono::milliseconds freshTime{1000};
    size_t workers = 32;
    size_t connectionThreads = 2;
  };

  explicit HttpServer(Limits limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Where a route's handler runs: on a worker, or on the thread that serves the connection, for handlers that
  // only look things up in memory (one that waits there holds up every connection of that thread).
  enum class Run { OnWorker, OnConnection };
  // Routes, matched whole against the path in the order they were added: a pattern with nothing of a regular
  // expression in it is compared as it stands.
  void Get(const std::string& pattern, Handler handler, Run run = Run::OnWorker);
  void Post(const std::string& pattern, Handler handler, Run run = Run::OnWorker);
  void SetExceptionHandler(ExceptionHandler handler);

  // Listens on the host and port (0: a free one, without port sharing); the port, or -1 with why not in `error`.
  int Bind(const std::string& host, int port, std::string* error);
  // Serves on threads of its own until Stop, which ends every connection and waits for the handlers running.
  void Start();
  void Stop();

  // Connections open now, and how many of them wait idle.
  size_t OpenConnections() const;
  size_t IdleConnections() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace Ulmar::Korvex::Server
