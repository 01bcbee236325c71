// A small HTTP/1.1 listener for the first-generation API, whose clients send GET requests that carry a
// body. It reads one request per connection (headers up to 16 KB, a body up to 1 MB by Content-Length),
// answers it and closes. A fixed pool of workers serves the connections accepted, each given ten seconds for
// its whole request; connections beyond what the pool and its queue hold are answered 503 at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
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

  static constexpr size_t kWorkers = 8;
  static constexpr size_t kWaiting = 64;

  // Listens on a free port of the host; empty on success, else why not (also when its threads cannot start).
  std::string Start(const std::string& host);
  void Stop();
  int Port() const { return port_; }

 private:
  void Accept();
  void Work();
  void Serve(int connection);
  void Join();

  Handler handler_;
  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> running_{false};
  std::thread acceptor_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  // Connections accepted and not yet taken by a worker, and those being served; Stop ends them all.
  std::deque<int> waiting_;
  std::vector<int> open_;
  std::condition_variable queued_;
};

}  // namespace Ulmar::Korvex::Server
