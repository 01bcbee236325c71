// HTTP requests without threads: a request starts at once and goes on in the background of the transfer
// library; Poll(), called once a frame on the main thread, moves transfers on and runs the completion
// callbacks of those that finished. Each request gives back a shared record of its outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Failure.h"

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";  // GET may carry a body too
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;
  double timeoutSeconds = 30;
  // Sent once more, on a fresh connection, when its connection dies before any reply. A GET always is; a
  // request with a body only when the server knows it again (by its request id) and does not act twice.
  bool repeatable = false;
};

// The outcome of one request. `done` is set once, when the reply has come, the transfer failed or the
// request was cancelled; only then are status, body and error meaningful.
class HttpOperation {
 public:
  bool done() const { return _done; }
  bool cancelled() const { return _cancelled; }
  // The reply's status code; 0 when no reply came (no connection, timeout, cancelled).
  int status() const { return _status; }
  const std::string& body() const { return _body; }
  const std::vector<HttpHeader>& headers() const { return _headers; }
  // Empty when a reply came, whatever its status; otherwise why none came.
  const std::string& error() const { return _error; }
  // A reply with a 2xx status.
  bool succeeded() const { return _done && _error.empty() && _status >= 200 && _status < 300; }
  // The reply's header of that name (ignoring case), or empty.
  std::string Header(std::string_view name) const;

  // Runs once the request is done, on the main thread from Poll(), in the order added; at once when it
  // is done already. The callback names its owner and is dropped with it, or is marked Detached.
  template <class F>
  void OnComplete(Object* owner, F&& function) {
    if (_cancelled) return;
    if (!_done) {
      _completed.Add(owner, std::forward<F>(function));
    } else if (owner && !owner->IsDestroyed()) {
      Guarded("HTTP completion", owner, [&] { function(*this); });
    }
  }
  template <class F>
  void OnComplete(DetachedCallback<F> callback) {
    if (_cancelled) return;
    if (!_done) {
      _completed.Add(std::move(callback));
    } else {
      Guarded("HTTP completion", nullptr, [&] { callback.function(*this); });
    }
  }
  // Stops the transfer and drops every callback: none of them will run.
  void Cancel();

 private:
  friend class HttpClient;
  HttpOperation() = default;

  bool _done = false;
  bool _cancelled = false;
  int _status = 0;
  std::string _body;
  std::vector<HttpHeader> _headers;
  std::string _error;
  Event<const HttpOperation&> _completed;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();  // cancels what is still running
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The game's client, which the frame loop polls.
  static HttpClient& Shared();

  std::shared_ptr<HttpOperation> Send(HttpRequest request);
  std::shared_ptr<HttpOperation> Get(std::string url, std::vector<HttpHeader> headers = {}, std::string body = {});
  std::shared_ptr<HttpOperation> Post(std::string url, std::string body, std::vector<HttpHeader> headers = {});

  // Moves transfers on and runs the callbacks of finished ones. Never blocks.
  void Poll();
  // Blocks until every transfer has finished or the time is up, without running callbacks: a headless
  // frame waits so that replies land on fixed frames. The next Poll() delivers them.
  void WaitForAll(double maximumSeconds);
  // Requests started and not yet delivered by Poll().
  size_t Pending() const;
  void CancelAll();

 private:
  struct Transfers;
  std::unique_ptr<Transfers> _transfers;
};

}  // namespace engine
