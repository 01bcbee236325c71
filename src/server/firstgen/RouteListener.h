// A small HTTP/1.1 listener for the first-generation API, whose clients send GET requests that carry a
// body. It reads one request per connection (headers up to 16 KB, a body up to 1 MB by Content-Length),
// answers it and closes; each connection has a thread of its own and a ten-second read limit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ulmar::Korvex::Server {

class RouteListener {
 public:
  struct Request {
    std::string method, path, authorization, body;
  };
  struct Response {
    int status = 200;
    std::string body;
  };
  using Handler = std::function<Response(const Request&)>;

  explicit RouteListener(Handler handler) : handler_(std::move(handler)) {}
  ~RouteListener();

  // Listens on a free port of the host; empty on success, else why not.
  std::string Start(const std::string& host);
  void Stop();
  int Port() const { return port_; }

 private:
  void Accept();
  void Serve(int connection);

  Handler handler_;
  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> running_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  // Connections being served, each by a thread of its own; Stop waits until none is left.
  std::vector<int> open_;
  std::condition_variable served_;
};

}  // namespace Ulmar::Korvex::Server
