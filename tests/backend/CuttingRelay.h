// A loopback relay in front of the services: it passes each request to them and their reply back, but cuts
// off the reply of one chosen request. That request reaches the services whole and is carried out; the
// relay reads the services' answer and then closes the client's connection without a word, as the
// services' connection does when they are killed between a commit and its reply.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ulmar::Korvex {

class CuttingRelay {
 public:
  // Cuts off the reply of the `cut`-th request (from 1) whose request line holds `path`.
  CuttingRelay(int servicesPort, std::string path, int cut)
      : servicesPort_(servicesPort), path_(std::move(path)), cut_(cut) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
      for (;;) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0 || stopping_) {
          if (client >= 0) ::close(client);
          return;
        }
        std::lock_guard lock(mutex_);
        relays_.emplace_back([this, client] { Relay(client); });
      }
    });
  }
  ~CuttingRelay() {
    stopping_ = true;
    const int wake = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(port_);
    ::connect(wake, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(wake);
    acceptor_.join();
    std::lock_guard lock(mutex_);
    for (int socket : open_) ::shutdown(socket, SHUT_RDWR);
    for (auto& relay : relays_) relay.join();
    for (int socket : open_) ::close(socket);
    ::close(listener_);
  }

  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Requests on the path passed to the services, the cut one too.
  std::atomic<int> passed = 0;

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
  }

  // One message, head and body (by its length), from what is buffered and the socket; empty once it closed.
  static std::string ReadMessage(int socket, std::string& pending) {
    char buffer[16384];
    for (;;) {
      const size_t end = pending.find("\r\n\r\n");
      if (end != std::string::npos) {
        size_t body = 0;
        std::string head = pending.substr(0, end);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (const size_t field = head.find("content-length:"); field != std::string::npos) {
          body = std::stoul(head.substr(field + 15));
        }
        if (pending.size() >= end + 4 + body) {
          std::string message = pending.substr(0, end + 4 + body);
          pending.erase(0, end + 4 + body);
          return message;
        }
      }
      const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
      if (count <= 0) return {};
      pending.append(buffer, static_cast<size_t>(count));
    }
  }

  void Track(int socket) {
    std::lock_guard lock(mutex_);
    open_.push_back(socket);
  }

  void Relay(int client) {
    Track(client);
    const int services = ::socket(AF_INET, SOCK_STREAM, 0);
    Track(services);
    sockaddr_in address = Loopback(servicesPort_);
    if (::connect(services, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    std::string fromClient, fromServices;
    for (;;) {
      const std::string request = ReadMessage(client, fromClient);
      if (request.empty()) break;
      const bool onPath = request.substr(0, request.find("\r\n")).find(path_) != std::string::npos;
      const bool cut = onPath && ++passed == cut_;
      if (::send(services, request.data(), request.size(), MSG_NOSIGNAL) < 0) break;
      const std::string reply = ReadMessage(services, fromServices);
      if (reply.empty() || cut) break;
      if (::send(client, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) break;
    }
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(services, SHUT_RDWR);
  }

  int servicesPort_;
  std::string path_;
  int cut_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> relays_;
  std::vector<int> open_;
};

}  // namespace Ulmar::Korvex
