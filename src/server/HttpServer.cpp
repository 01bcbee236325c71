#include "server/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace Ulmar::Korvex::Server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// After accepting fails for want of descriptors: the connection waits in the backlog meanwhile.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// What a refused request may still send before its connection is closed under it.
constexpr auto kDrainTime = std::chrono::milliseconds(1000);

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX decoded (and '+' as a space in a query).
std::string Decoded(std::string_view text, bool query) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += query && text[i] == '+' ? ' ' : text[i];
  }
  return out;
}

struct Route {
  http::verb method;
  // The whole pattern when it is a plain path (then `pattern` is unused), else the start every match has.
  std::string literal;
  bool plain = false;
  std::regex pattern;
  HttpServer::Handler handler;
  HttpServer::Run run = HttpServer::Run::OnWorker;
};

Route MakeRoute(http::verb method, const std::string& pattern, HttpServer::Handler handler, HttpServer::Run run) {
  Route route{method, {}, false, {}, std::move(handler), run};
  const size_t special = pattern.find_first_of("\\^$.|?*+()[]{}");
  route.plain = special == std::string::npos;
  if (route.plain) {
    route.literal = pattern;
    return route;
  }
  route.pattern = std::regex(pattern);
  // The plain characters before the first special one, less the last when that one may be repeated no times; none
  // when the pattern has alternatives.
  if (pattern.find('|') == std::string::npos) {
    route.literal = pattern.substr(0, special);
    if (!route.literal.empty() && (pattern[special] == '?' || pattern[special] == '*' || pattern[special] == '{'))
      route.literal.pop_back();
  }
  return route;
}

// The request as a handler reads it, from the message as read.
std::unique_ptr<HttpServer::Request> RequestOf(http::request<http::string_body>& message) {
  auto request = std::make_unique<HttpServer::Request>();
  request->method = std::string(message.method_string());
  const std::string_view target(message.target().data(), message.target().size());
  const size_t query = target.find('?');
  request->path = Decoded(target.substr(0, query), false);
  if (query != std::string_view::npos) {
    std::string_view rest = target.substr(query + 1);
    while (!rest.empty()) {
      const size_t end = rest.find('&');
      const std::string_view pair = rest.substr(0, end);
      const size_t equals = pair.find('=');
      request->params.emplace(Decoded(pair.substr(0, equals), true),
                              equals == std::string_view::npos ? "" : Decoded(pair.substr(equals + 1), true));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  for (const auto& field : message) {
    request->headers.emplace(Lower(std::string(field.name_string())), std::string(field.value()));
  }
  request->body = std::move(message.body());
  return request;
}

// An answer as it goes out: its head, in the bytes and the order of fields the HTTP library writes for such a
// message (without building one and serialising it field by field), and its body.
struct Answer {
  std::string head;
  std::string body;
  bool keepAlive = true;
};
using Reply = std::shared_ptr<Answer>;

Reply ReplyOf(HttpServer::Response answer, unsigned version, bool keepAlive) {
  auto reply = std::make_shared<Answer>();
  std::string& head = reply->head;
  const beast::string_view reason = http::obsolete_reason(static_cast<http::status>(answer.status));
  head.reserve(64 + reason.size() + answer.contentType.size());
  head += "HTTP/";
  head += static_cast<char>('0' + version / 10);
  head += '.';
  head += static_cast<char>('0' + version % 10);
  head += ' ';
  head += std::to_string(answer.status);
  head += ' ';
  head.append(reason.data(), reason.size());
  head += "\r\nContent-Type: ";
  head += answer.contentType;
  // HTTP/1.1 keeps a connection open unless told otherwise, HTTP/1.0 closes it unless told.
  if (version >= 11 && !keepAlive) head += "\r\nConnection: close";
  if (version < 11 && keepAlive) head += "\r\nConnection: keep-alive";
  head += "\r\nContent-Length: ";
  head += std::to_string(answer.body.size());
  head += "\r\n\r\n";
  reply->body = std::move(answer.body);
  reply->keepAlive = keepAlive;
  return reply;
}

}  // namespace

class ServedConnection;

struct HttpServer::State {
  explicit State(Limits limits) : limits(limits), acceptor(io) {}
  Limits limits;
  asio::io_context io;
  tcp::acceptor acceptor;
  std::unique_ptr<asio::thread_pool> workers;
  std::vector<std::thread> threads;
  std::vector<Route> routes;
  ExceptionHandler onException;
  mutable std::mutex mutex;
  std::list<std::weak_ptr<ServedConnection>> connections;
  std::atomic<bool> stopping{false};
  std::unique_ptr<asio::steady_timer> acceptPause;

  void Accept();
  void Crowded(const ServedConnection* newcomer);
  // The route for the request, its matches set; none: no route has the method and the path.
  const Route* Find(HttpServer::Request& request) const;
  HttpServer::Response Handle(const Route* route, HttpServer::Request& request) const;
};

// One connection: waits for a request (idle), reads it whole under one deadline, has it handled on a worker,
// writes the answer, and waits again while the client keeps it alive.
class ServedConnection : public std::enable_shared_from_this<ServedConnection> {
 public:
  ServedConnection(tcp::socket socket, HttpServer::State* state) : stream_(std::move(socket)), state_(state) {}

  void Begin(std::list<std::weak_ptr<ServedConnection>>::iterator entry) {
    entry_ = entry;
    WaitForRequest();
  }
  // From any thread: ends the connection when it waits for its next request.
  void CloseIfIdle() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
      if (self->idle_) self->Close();
    });
  }
  // On a stopped server only (no thread serves the connection any more).
  void CloseNow() { Close(); }
  bool Idle() const { return idle_; }
  // Connected less than `time` before `now`.
  bool Fresh(Clock::time_point now, Clock::duration time) const { return now - connected_ < time; }

 private:
  void WaitForRequest() {
    idle_ = true;
    if (buffer_.size() > 0) return StartRequest();
    stream_.expires_after(state_->limits.idleTime);
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code error, size_t read) {
      if (error) return self->Finish();
      self->buffer_.commit(read);
      self->StartRequest();
    });
  }

  void StartRequest() {
    idle_ = false;
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(state_->limits.maximumHeaders));
    parser_->body_limit(state_->limits.maximumBody);
    // One deadline for the whole request from its first byte: a client sending a byte at a time gets no more.
    stream_.expires_after(state_->limits.requestTime);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) { self->Received(error); });
  }

  void Received(beast::error_code error) {
    if (error == http::error::body_limit) return Refuse(http::status::payload_too_large);
    if (error == http::error::header_limit) return Refuse(http::status::request_header_fields_too_large);
    // Out of time (the stream has closed the socket already), or the client went.
    if (error == beast::error::timeout) return Finish();
    if (error == http::error::end_of_stream || error == asio::error::eof || error == asio::error::operation_aborted ||
        error == asio::error::connection_reset) {
      return Finish();
    }
    if (error) return Refuse(http::status::bad_request);
    http::request<http::string_body> message = parser_->release();
    const unsigned version = message.version();
    const bool keepAlive = message.keep_alive();
    std::unique_ptr<HttpServer::Request> request = RequestOf(message);
    const Route* route = state_->Find(*request);
    if (!route || route->run == HttpServer::Run::OnConnection) {
      return Write(ReplyOf(state_->Handle(route, *request), version, keepAlive));
    }
    asio::post(*state_->workers,
               [self = shared_from_this(), route, request = std::move(request), version, keepAlive]() mutable {
                 Reply reply = ReplyOf(self->state_->Handle(route, *request), version, keepAlive);
                 asio::post(self->stream_.get_executor(), [self, reply] { self->Write(reply); });
               });
  }

  void Write(Reply reply) {
    stream_.expires_after(state_->limits.requestTime);
    const std::array<asio::const_buffer, 2> buffers{asio::buffer(reply->head), asio::buffer(reply->body)};
    asio::async_write(stream_, buffers, [self = shared_from_this(), reply](beast::error_code error, size_t) {
      if (error) return self->Finish();
      if (!reply->keepAlive) return self->EndAfterAnswer();
      self->WaitForRequest();
    });
  }

  // A request that cannot be served: its answer, then the connection ends.
  void Refuse(http::status status) {
    auto reply = std::make_shared<http::response<http::string_body>>(status, 11);
    reply->set(http::field::content_type, "text/plain");
    reply->body() = std::string(http::obsolete_reason(status));
    reply->keep_alive(false);
    reply->prepare_payload();
    stream_.expires_after(state_->limits.requestTime);
    http::async_write(stream_, *reply, [self = shared_from_this(), reply](beast::error_code error, size_t) {
      if (error) return self->Finish();
      self->EndAfterAnswer();
    });
  }

  // Sends the end and reads what the client still sends for a moment, so that the answer is not lost to a reset.
  void EndAfterAnswer() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    drainUntil_ = Clock::now() + kDrainTime;
    Drain();
  }
  void Drain() {
    const auto left = drainUntil_ - Clock::now();
    if (left <= Clock::duration::zero()) return Finish();
    stream_.expires_after(left);
    buffer_.consume(buffer_.size());
    stream_.async_read_some(buffer_.prepare(16384), [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) return self->Finish();
      self->Drain();
    });
  }

  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
  }

  void Finish() {
    Close();
    std::lock_guard lock(state_->mutex);
    if (listed_) state_->connections.erase(entry_);
    listed_ = false;
  }

  beast::tcp_stream stream_;
  HttpServer::State* state_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::list<std::weak_ptr<ServedConnection>>::iterator entry_;
  bool listed_ = true;
  std::atomic<bool> idle_{true};
  const Clock::time_point connected_ = Clock::now();
  Clock::time_point drainUntil_;
};

void HttpServer::State::Accept() {
  acceptor.async_accept(asio::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
    if (stopping || error == asio::error::operation_aborted) return;
    if (error) {
      // Out of descriptors or memory: accepting again at once would fail again as fast as the processor allows.
      acceptPause = std::make_unique<asio::steady_timer>(io, kAcceptPause);
      acceptPause->async_wait([this](beast::error_code) {
        if (!stopping) Accept();
      });
      return;
    }
    beast::error_code ignored;
    // An answer goes out in more than one write: without this each waits for the client's delayed acknowledgement.
    socket.set_option(tcp::no_delay(true), ignored);
    auto connection = std::make_shared<ServedConnection>(std::move(socket), this);
    std::list<std::weak_ptr<ServedConnection>>::iterator entry;
    {
      std::lock_guard lock(mutex);
      entry = connections.insert(connections.end(), connection);
    }
    connection->Begin(entry);
    Crowded(connection.get());
    Accept();
  });
}

// Many connections open: those waiting idle for their next request make room for the ones that want serving.
// The newcomer stays, idle or not: it has only just connected, and its request is on its way (or read already,
// when another thread has taken it up meanwhile; then it spares no idle connection in its place). So do the
// others made within `freshTime`, whose first request may not have come yet.
void HttpServer::State::Crowded(const ServedConnection* newcomer) {
  std::vector<std::shared_ptr<ServedConnection>> idle;
  {
    std::lock_guard lock(mutex);
    if (connections.size() <= limits.crowded) return;
    const auto now = Clock::now();
    for (const auto& entry : connections) {
      auto connection = entry.lock();
      if (connection && connection.get() != newcomer && connection->Idle() &&
          !connection->Fresh(now, limits.freshTime)) {
        idle.push_back(std::move(connection));
      }
    }
  }
  for (const auto& connection : idle) connection->CloseIfIdle();
}

const Route* HttpServer::State::Find(HttpServer::Request& request) const {
  const http::verb method = http::string_to_verb(request.method);
  for (const auto& route : routes) {
    if (route.method != method) continue;
    if (route.plain) {
      if (request.path == route.literal) return &route;
      continue;
    }
    if (request.path.starts_with(route.literal) && std::regex_match(request.path, request.matches, route.pattern))
      return &route;
  }
  return nullptr;
}

HttpServer::Response HttpServer::State::Handle(const Route* route, HttpServer::Request& request) const {
  HttpServer::Response response;
  if (!route) {
    response.status = 404;
    response.body = "not found";
    return response;
  }
  try {
    route->handler(request, response);
  } catch (...) {
    response = {};
    if (onException) {
      onException(request, response, std::current_exception());
    } else {
      response.status = 500;
    }
  }
  return response;
}

std::string HttpServer::Request::get_header_value(const std::string& name) const {
  auto found = headers.find(Lower(name));
  return found == headers.end() ? std::string() : found->second;
}

std::string HttpServer::Request::get_param_value(const std::string& name) const {
  auto found = params.find(name);
  return found == params.end() ? std::string() : found->second;
}

HttpServer::HttpServer(Limits limits) : state_(std::make_shared<State>(limits)) {}

HttpServer::~HttpServer() {
  Stop();
}

void HttpServer::Get(const std::string& pattern, Handler handler, Run run) {
  state_->routes.push_back(MakeRoute(http::verb::get, pattern, std::move(handler), run));
}

void HttpServer::Post(const std::string& pattern, Handler handler, Run run) {
  state_->routes.push_back(MakeRoute(http::verb::post, pattern, std::move(handler), run));
}

void HttpServer::SetExceptionHandler(ExceptionHandler handler) {
  state_->onException = std::move(handler);
}

int HttpServer::Bind(const std::string& host, int port, std::string* error) {
  beast::error_code failure;
  const auto address = asio::ip::make_address(host, failure);
  if (failure) {
    if (error) *error = "not an address";
    return -1;
  }
  const tcp::endpoint endpoint(address, static_cast<uint16_t>(port));
  auto& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol(), failure);
  // Reuse of an address in TIME_WAIT only: a port another socket listens on stays busy.
  if (!failure) acceptor.set_option(tcp::acceptor::reuse_address(true), failure);
  if (!failure) acceptor.bind(endpoint, failure);
  if (!failure) acceptor.listen(asio::socket_base::max_listen_connections, failure);
  if (failure) {
    if (error) *error = failure.message();
    beast::error_code ignored;
    acceptor.close(ignored);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

void HttpServer::Start() {
  State& state = *state_;
  state.workers = std::make_unique<asio::thread_pool>(state.limits.workers);
  asio::post(state.io, [&state] { state.Accept(); });
  for (size_t i = 0; i < state.limits.connectionThreads; ++i) {
    state.threads.emplace_back([&state] { state.io.run(); });
  }
}

void HttpServer::Stop() {
  State& state = *state_;
  if (state.stopping.exchange(true)) return;
  state.io.stop();
  for (auto& thread : state.threads) thread.join();
  state.threads.clear();
  // The handlers running finish; what they post for their connections is never carried out.
  if (state.workers) state.workers->join();
  beast::error_code ignored;
  state.acceptor.close(ignored);
  std::vector<std::shared_ptr<ServedConnection>> open;
  {
    std::lock_guard lock(state.mutex);
    for (const auto& entry : state.connections) {
      if (auto connection = entry.lock()) open.push_back(std::move(connection));
    }
  }
  for (const auto& connection : open) connection->CloseNow();
}

size_t HttpServer::OpenConnections() const {
  std::lock_guard lock(state_->mutex);
  return state_->connections.size();
}

size_t HttpServer::IdleConnections() const {
  std::lock_guard lock(state_->mutex);
  size_t idle = 0;
  for (const auto& entry : state_->connections) {
    if (auto connection = entry.lock(); connection && connection->Idle()) ++idle;
  }
  return idle;
}

}  // namespace Ulmar::Korvex::Server
