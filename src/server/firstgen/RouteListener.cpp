/*
 * Takes TCP connections on one thread and passes them through a bounded queue to worker threads,
 * each of which reads a request, calls the handler and writes its answer. One mutex guards the
 * queue and the list of connections being served, and no request is read or handled while it is
 * held. A worker closes the connections it served; Join closes the listening socket and whatever
 * is left in the queue. Clearing the running flag ends the threads, but blocked ones must also be
 * woken, which is why Stop shuts the sockets down and notifies before it joins.
 */
#include "server/firstgen/RouteListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/base/Log.h"

namespace Ulmar::Korvex::Server {

namespace {

constexpr size_t kMaximumHeaders = 16 * 1024;
constexpr size_t kMaximumBody = 1 << 20;
// The whole request, however slowly its bytes come.
constexpr auto kRequestTime = std::chrono::seconds(10);
// After a failed accept for want of descriptors or memory: the connection stays in the backlog meanwhile.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

std::string Lower(std::string text) {
  // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 404:
      return "Not Found";
    case 413:
      return "Payload Too Large";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

void WriteAll(int connection, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    // The kernel may take only part of the text, hence the loop. MSG_NOSIGNAL turns a write to a
    // departed client into an error return instead of a SIGPIPE that would end the process.
    const ssize_t count = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += static_cast<size_t>(count);
  }
}

// Receives what has come by the deadline; 0 at its end or the peer's, negative on failure.
ssize_t ReceiveBy(int connection, char* buffer, size_t size, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // The time left is worked out anew on each pass, so retries do not extend the deadline. This
    // check also keeps a negative timeout from poll, which would wait without end.
    if (left <= 0) return 0;
    pollfd ready{connection, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return polled;
    // Readiness from poll is no promise that data is still there. A blocking read could then
    // outlast the deadline; this one returns EAGAIN and goes back to poll.
    const ssize_t count = ::recv(connection, buffer, size, MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return count;
  }
}

void Answer(int connection, const RouteListener::Response& response) {
  WriteAll(connection, "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n" + response.body);
}

}  // namespace

RouteListener::~RouteListener() {
  Stop();
}

std::string RouteListener::Start(const std::string& host) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return "cannot open a socket";
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  // Only a numeric IPv4 address is accepted; a name such as "localhost" fails here.
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return "cannot listen on " + host;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(socket_, 64) != 0)
    return "cannot listen on " + host + ": no free port";
  socklen_t length = sizeof(address);
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Set before any thread starts, since Work and Accept both return when they find it false.
  running_ = true;
  try {
    for (size_t i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
    acceptor_ = std::thread([this] { Accept(); });
  } catch (const std::system_error& error) {
    // Some threads may already be running, and destroying a joinable std::thread would terminate
    // the process.
    Stop();
    return std::string("cannot start the first-generation API's threads: ") + error.what();
  }
  return {};
}

void RouteListener::Stop() {
  // Only the call that clears the flag does the waking. Any other call, also one after a failed
  // Start, just joins and closes what is left.
  if (!running_.exchange(false)) {
    Join();
    return;
  }
  ::shutdown(socket_, SHUT_RDWR);
  {
    // Taking the lock after the flag has changed also means that a worker which saw the old value
    // is already waiting, so the notification below reaches it.
    std::lock_guard lock(mutex_);
    // Shut down, not closed: the descriptor still belongs to the worker serving it, whose wait for
    // data ends at once.
    for (int connection : open_) ::shutdown(connection, SHUT_RDWR);
  }
  queued_.notify_all();
  Join();
}

void RouteListener::Join() {
  // The acceptor goes first because it alone fills the queue. The mutex is not held during the
  // joins, as the workers need it to finish.
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  workers_.clear();
  std::lock_guard lock(mutex_);
  for (int connection : waiting_) ::close(connection);
  waiting_.clear();
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

void RouteListener::Accept() {
  bool starved = false;
  while (running_) {
    const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (!running_) return;
      // Out of descriptors or memory: the pending connection stays queued in the backlog, and accepting at
      // once again would only fail again, as fast as the processor allows.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Warns once per shortage; the next accepted connection resets the flag.
        if (!starved) {
          engine::Log::Warning(std::string("the first-generation API cannot accept connections for now: ") +
                               std::strerror(errno));
        }
        starved = true;
        std::this_thread::sleep_for(kAcceptPause);
      }
      continue;
    }
    starved = false;
    std::unique_lock lock(mutex_);
    if (waiting_.size() >= kWaiting) {
      // Released before answering, so a slow client does not keep workers from the queue.
      lock.unlock();
      Answer(connection, {503, R"({"message":"Service Unavailable"})"});
      ::close(connection);
      continue;
    }
    waiting_.push_back(connection);
    lock.unlock();
    queued_.notify_one();
  }
}

void RouteListener::Work() {
  for (;;) {
    int connection = -1;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return !waiting_.empty() || !running_; });
      // Stopping wins over queued work: connections still waiting are left for Join to close
      // unanswered.
      if (!running_) return;
      connection = waiting_.front();
      waiting_.pop_front();
      // Moved from queue to list under one lock, so Stop never misses a connection between the
      // two.
      open_.push_back(connection);
    }
    Serve(connection);
    // Held over both the removal and the close, so Stop cannot shut down a descriptor number that
    // has been closed and given to something else.
    std::lock_guard lock(mutex_);
    open_.erase(std::remove(open_.begin(), open_.end(), connection), open_.end());
    ::close(connection);
  }
}

void RouteListener::Serve(int connection) {
  const auto deadline = std::chrono::steady_clock::now() + kRequestTime;
  std::string received;
  char buffer[4096];
  size_t headerEnd = std::string::npos;
  // Searches everything received so far, because the blank line that ends the headers may be split
  // between two reads.
  while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos && received.size() <= kMaximumHeaders) {
    const ssize_t count = ReceiveBy(connection, buffer, sizeof(buffer), deadline);
    if (count <= 0) break;
    received.append(buffer, static_cast<size_t>(count));
  }
  Request request;
  // Stands for every early way out: headers without an end, a malformed request line, an
  // unreadable length or a body cut short.
  Response response{400, R"({"message":"Bad Request"})"};
  size_t contentLength = 0;
  bool readable = headerEnd != std::string::npos;
  if (readable) {
    const std::string head = received.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    readable = firstSpace != std::string::npos && secondSpace != std::string::npos;
    if (readable) {
      request.method = requestLine.substr(0, firstSpace);
      // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the two characters from 4.
      request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    }
    while (readable && lineEnd != std::string::npos) {
      const size_t next = head.find("\r\n", lineEnd + 2);
      const std::string line =
          head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
      lineEnd = next;
      const size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      const std::string name = Lower(Trim(line.substr(0, colon)));
      const std::string value = Trim(line.substr(colon + 1));
      if (name == "authorization") request.authorization = value;
      if (name == "content-length") {
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), contentLength);
        // The whole value must be a number: "12a", "-1" and an empty value all fail, which ends
        // the header loop and leaves the 400.
        readable = error == std::errc() && end == value.data() + value.size();
      }
    }
  }
  if (readable && contentLength > kMaximumBody) {
    response = {413, R"({"message":"Payload Too Large"})"};
  } else if (readable) {
    // The reads above may already have taken in part of the body, or all of it.
    request.body = received.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
      const ssize_t count = ReceiveBy(connection, buffer, sizeof(buffer), deadline);
      if (count <= 0) break;
      request.body.append(buffer, static_cast<size_t>(count));
    }
    if (request.body.size() >= contentLength) {
      // Drops bytes beyond the stated length; without a Content-Length the handler gets an empty
      // body.
      request.body.resize(contentLength);
      response = handler_(request);
    }
  }
  Answer(connection, response);
  ::shutdown(connection, SHUT_WR);
}

}  // namespace Ulmar::Korvex::Server
