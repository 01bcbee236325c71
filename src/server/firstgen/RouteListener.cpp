#include "server/firstgen/RouteListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace Ulmar::Korvex::Server {

namespace {

constexpr size_t kMaximumHeaders = 16 * 1024;
constexpr size_t kMaximumBody = 1 << 20;
constexpr int kReadSeconds = 10;

std::string Lower(std::string text) {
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
    default:
      return "Error";
  }
}

void WriteAll(int connection, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t count = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += static_cast<size_t>(count);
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
  address.sin_port = 0;
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return "cannot listen on " + host;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(socket_, 64) != 0)
    return "cannot listen on " + host + ": no free port";
  socklen_t length = sizeof(address);
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  running_ = true;
  acceptor_ = std::thread([this] { Accept(); });
  return {};
}

void RouteListener::Stop() {
  if (!running_.exchange(false)) return;
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
  if (acceptor_.joinable()) acceptor_.join();
  std::unique_lock lock(mutex_);
  for (int connection : open_) ::shutdown(connection, SHUT_RDWR);
  served_.wait(lock, [this] { return open_.empty(); });
}

void RouteListener::Accept() {
  while (running_) {
    const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (!running_) return;
      continue;
    }
    timeval limit{kReadSeconds, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    std::lock_guard lock(mutex_);
    open_.push_back(connection);
    std::thread([this, connection] { Serve(connection); }).detach();
  }
}

void RouteListener::Serve(int connection) {
  std::string received;
  char buffer[4096];
  size_t headerEnd = std::string::npos;
  while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos && received.size() <= kMaximumHeaders) {
    const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
    if (count <= 0) break;
    received.append(buffer, static_cast<size_t>(count));
  }
  Request request;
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
        readable = error == std::errc() && end == value.data() + value.size();
      }
    }
  }
  if (readable && contentLength > kMaximumBody) {
    response = {413, R"({"message":"Payload Too Large"})"};
  } else if (readable) {
    request.body = received.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
      const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
      if (count <= 0) break;
      request.body.append(buffer, static_cast<size_t>(count));
    }
    if (request.body.size() >= contentLength) {
      request.body.resize(contentLength);
      response = handler_(request);
    }
  }
  Answer(connection, response);
  ::shutdown(connection, SHUT_WR);
  std::lock_guard lock(mutex_);
  open_.erase(std::remove(open_.begin(), open_.end(), connection), open_.end());
  ::close(connection);
  served_.notify_all();
}

}  // namespace Ulmar::Korvex::Server
