#include "platform/net/Http.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include <curl/curl.h>

#include "platform/base/Log.h"

namespace engine {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

constexpr long kMaximumRedirects = 5;

// A connection that closed before a reply (a kept-alive one the server was just shutting, say): the request may
// never have been read, so a repeatable one is worth a second try on a fresh connection.
bool DiedBeforeAReply(CURLcode result) {
  return result == CURLE_GOT_NOTHING || result == CURLE_SEND_ERROR || result == CURLE_RECV_ERROR;
}

}  // namespace

std::string HttpOperation::Header(std::string_view name) const {
  for (const HttpHeader& header : _headers) {
    if (EqualsIgnoringCase(header.name, name)) return header.value;
  }
  return {};
}

void HttpOperation::Cancel() {
  _completed.Clear();
  if (_done) return;
  _done = true;
  _cancelled = true;
  _error = "cancelled";
}

// One transfer in flight: the easy handle with what it reads into.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::shared_ptr<HttpOperation> operation;
  std::string request;      // the request body, which must outlive the transfer
  size_t sent = 0;          // how much of the body the library has taken
  std::string description;  // method and masked address, for the log
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::string body;
  std::vector<HttpHeader> replyHeaders;
  char errorText[CURL_ERROR_SIZE] = {};
  bool finished = false;
  bool repeatable = false;  // sent again once when the connection dies before any reply
  bool sentAgain = false;
  CURLcode result = CURLE_OK;

  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

struct HttpClient::Transfers {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> active;

  static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
  }

  static size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      transfer->replyHeaders.clear();  // a new reply after a redirect or "100 Continue"
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      transfer->replyHeaders.push_back(
          {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return size * count;
  }

  static size_t ReadBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t length = std::min(size * count, transfer->request.size() - transfer->sent);
    std::memcpy(data, transfer->request.data() + transfer->sent, length);
    transfer->sent += length;
    return length;
  }

  // The library goes back to the start of a body to send it again: after a redirect, which answered it, and
  // on a fresh connection when a kept-alive one died before any reply. The server may have acted on a
  // request whose reply it never sent, so only a repeatable one goes again; the rest fail as sent.
  static int RewindBody(void* user, curl_off_t offset, int origin) {
    auto* transfer = static_cast<Transfer*>(user);
    if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    if (transfer->replyHeaders.empty() && !transfer->repeatable) return CURL_SEEKFUNC_FAIL;
    transfer->sent = 0;
    return CURL_SEEKFUNC_OK;
  }

  void Remove(Transfer& transfer) { curl_multi_remove_handle(multi, transfer.easy); }

  // Collects the transfers the library has finished.
  void Collect() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (auto& transfer : active) {
        if (transfer->easy == message->easy_handle) {
          transfer->finished = true;
          transfer->result = message->data.result;
        }
      }
    }
  }

  void Perform() {
    int running = 0;
    curl_multi_perform(multi, &running);
    Collect();
  }
};

HttpClient::HttpClient() : _transfers(std::make_unique<Transfers>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _transfers->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  CancelAll();
  Poll();
  curl_multi_cleanup(_transfers->multi);
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request) {
  std::shared_ptr<HttpOperation> operation(new HttpOperation());
  auto transfer = std::make_unique<Transfer>();
  transfer->operation = operation;
  transfer->easy = curl_easy_init();
  if (!transfer->easy) {
    operation->_done = true;
    operation->_error = "cannot start a request";
    return operation;
  }
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaximumRedirects);
  // Replies may come gzipped, but not brotli-compressed: the services' library compresses brotli at its slowest
  // quality, which took longer than a frame for a large reply and a fifth of a played game's time.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfers::WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfers::WriteHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());

  transfer->request = std::move(request.body);
  const bool hasBody = !transfer->request.empty() || request.method == "POST" || request.method == "PUT";
  if (hasBody) {
    // Read through a callback rather than handed over whole, so that the library asks before sending it again.
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Transfers::ReadBody);
    curl_easy_setopt(easy, CURLOPT_READDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Transfers::RewindBody);
    curl_easy_setopt(easy, CURLOPT_SEEKDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->request.size()));
  }
  if (request.method != (hasBody ? "POST" : "GET")) {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");  // no wait for "100 Continue"
  for (const HttpHeader& header : request.headers) {
    transfer->headers = curl_slist_append(transfer->headers, (header.name + ": " + header.value).c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

  transfer->repeatable = request.repeatable || (!hasBody && request.method == "GET");
  transfer->description = request.method + " " + MaskUrlQuery(request.url);
  Log::Debug("HTTP " + transfer->description);
  if (curl_multi_add_handle(_transfers->multi, easy) != CURLM_OK) {
    operation->_done = true;
    operation->_error = "cannot start a request";
    return operation;
  }
  _transfers->active.push_back(std::move(transfer));
  _transfers->Perform();  // sends at once where it can
  return operation;
}

std::shared_ptr<HttpOperation> HttpClient::Get(std::string url, std::vector<HttpHeader> headers, std::string body) {
  HttpRequest request;
  request.url = std::move(url);
  request.headers = std::move(headers);
  request.body = std::move(body);
  return Send(std::move(request));
}

std::shared_ptr<HttpOperation> HttpClient::Post(std::string url, std::string body, std::vector<HttpHeader> headers) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.headers = std::move(headers);
  request.body = std::move(body);
  return Send(std::move(request));
}

void HttpClient::Poll() {
  _transfers->Perform();
  // Take every finished or cancelled transfer out first: a callback may start new requests.
  std::vector<std::shared_ptr<HttpOperation>> delivered;
  auto& active = _transfers->active;
  for (auto it = active.begin(); it != active.end();) {
    Transfer& transfer = **it;
    HttpOperation& operation = *transfer.operation;
    if (!transfer.finished && !operation._cancelled) {
      ++it;
      continue;
    }
    _transfers->Remove(transfer);
    if (!operation._cancelled && transfer.repeatable && !transfer.sentAgain && DiedBeforeAReply(transfer.result) &&
        transfer.replyHeaders.empty() && transfer.body.empty()) {
      Log::Debug("HTTP " + transfer.description + ": " + curl_easy_strerror(transfer.result) + ", sent again");
      transfer.sentAgain = true;
      transfer.sent = 0;
      transfer.finished = false;
      transfer.result = CURLE_OK;
      transfer.errorText[0] = '\0';
      curl_easy_setopt(transfer.easy, CURLOPT_FRESH_CONNECT, 1L);
      if (curl_multi_add_handle(_transfers->multi, transfer.easy) == CURLM_OK) {
        ++it;
        continue;
      }
      transfer.finished = true;
      transfer.result = CURLE_FAILED_INIT;
    }
    if (!operation._cancelled) {
      operation._done = true;
      if (transfer.result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        operation._status = static_cast<int>(status);
        operation._body = std::move(transfer.body);
        operation._headers = std::move(transfer.replyHeaders);
      } else {
        operation._error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(transfer.result);
      }
      const auto elapsed =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - transfer.started);
      Log::Debug("HTTP " + transfer.description + ": " +
                 (operation._error.empty() ? std::to_string(operation._status) : operation._error) + " in " +
                 std::to_string(elapsed.count()) + " ms");
      delivered.push_back(transfer.operation);
    }
    it = active.erase(it);
  }
  for (const auto& operation : delivered) {
    Event<const HttpOperation&> completed = std::move(operation->_completed);
    operation->_completed.Clear();
    completed.Raise(*operation);
  }
}

void HttpClient::WaitForAll(double maximumSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maximumSeconds);
  for (;;) {
    _transfers->Perform();
    bool running = false;
    for (const auto& transfer : _transfers->active)
      running = running || (!transfer->finished && !transfer->operation->_cancelled);
    if (!running) return;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    constexpr int kSlice = 50;
    curl_multi_poll(_transfers->multi, nullptr, 0, static_cast<int>(std::min<int64_t>(left.count(), kSlice)), nullptr);
  }
}

size_t HttpClient::Pending() const {
  return _transfers->active.size();
}

void HttpClient::CancelAll() {
  for (auto& transfer : _transfers->active) transfer->operation->Cancel();
}

}  // namespace engine
