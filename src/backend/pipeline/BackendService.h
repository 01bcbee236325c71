// The game backend's client library: log-ins, account links and cloud-function calls over HTTP to the
// backend of one title. It keeps the current authentication context (the entity of the last log-in) and
// calls its handlers on the main thread, from the HTTP client's poll. Every call returns the transfer, which
// the caller may cancel (its handlers then never run). A cloud-function call carries a request id of its own
// ("Idempotency-Key"), so that one sent again after its reply was lost is not carried out twice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpOperation;
class HttpClient;
}  // namespace engine

namespace Ulmar::Korvex {

class FunctionParameters;

// What the backend (or the transfer) reports when a call fails.
struct BackendError {
  int32_t code = 0;          // the backend's numeric code; 0 when no reply came
  std::string errorMessage;  // may hold a JSON error body inside its text
  std::string report;        // a longer description for logs
};

struct EntityKey {
  std::string id;
  std::string type;
};

// The game-services account linked to a backend account, as the game services describe their player.
struct GameServicesAccountInfo {
  std::string avatarUrl;
  std::string displayName;
  std::string playerId;
};

struct LoginResult {
  std::string sessionTicket;
  std::string playFabId;  // the backend's id of the account
  bool newlyCreated = false;
  EntityKey entity;
  // The identities linked to the account: the ids empty and the game-services record absent when not linked.
  std::string customId;
  std::optional<GameServicesAccountInfo> gameServicesInfo;
  std::string appleSubjectId;
};

struct ExecuteFunctionRequest {
  EntityKey entity;
  std::string functionName;
  std::shared_ptr<FunctionParameters> functionParameter;
  bool generatePlayStreamEvent = false;
};

struct ExecuteFunctionResult {
  std::string functionName;
  std::string functionResult;  // the function's JSON reply, as text
  int32_t executionTimeMilliseconds = 0;
  bool functionResultTooLarge = false;
};

class BackendService {
 public:
  using Operation = std::shared_ptr<engine::HttpOperation>;
  template <class T>
  using Handler = std::function<void(T)>;
  using ErrorHandler = std::function<void(const BackendError&)>;

  explicit BackendService(engine::HttpClient& http);
  // The library of the running game.
  static BackendService& Shared();

  // The backend's root address ("http://host:port/"); the title's calls go below it.
  void SetRoot(std::string root) { root_ = std::move(root); }
  void SetTitleId(std::string titleId) { titleId_ = std::move(titleId); }
  const std::optional<EntityKey>& AuthenticationContext() const { return entity_; }

  Operation LoginWithCustomId(const std::string& customId, bool createAccount, Handler<LoginResult> success,
                              ErrorHandler failure);
  Operation LoginWithGameServices(const std::string& serverAuthCode, bool createAccount, Handler<LoginResult> success,
                                  ErrorHandler failure);
  Operation LoginWithIdentityToken(const std::string& identityToken, bool createAccount, Handler<LoginResult> success,
                                   ErrorHandler failure);
  // Links a game-services account to the logged-in one; error 1012 when it belongs to another player.
  Operation LinkGameServices(const std::string& sessionTicket, const std::string& serverAuthCode,
                             std::optional<bool> forceLink, Handler<bool> success, ErrorHandler failure);
  Operation LinkIdentityToken(const std::string& sessionTicket, const std::string& identityToken,
                              std::optional<bool> forceLink, Handler<bool> success, ErrorHandler failure);
  Operation ExecuteFunction(const std::string& sessionTicket, const ExecuteFunctionRequest& request,
                            Handler<ExecuteFunctionResult> success, ErrorHandler failure);
  // Title data by key: key to text.
  Operation GetTitleData(const std::string& sessionTicket, const std::vector<std::string>& keys,
                         Handler<std::vector<std::pair<std::string, std::string>>> success, ErrorHandler failure);

 private:
  // `requestId`, when given, names the call to the backend, which carries out a call it has answered once
  // only and gives its answer again: such a call is sent again when its connection dies before a reply.
  Operation Post(const std::string& path, std::string body, std::function<void(const std::string&)> onReply,
                 ErrorHandler failure, const std::string& requestId = {});
  Operation Login(const std::string& path, const std::string& field, const std::string& credential, bool createAccount,
                  Handler<LoginResult> success, ErrorHandler failure);

  engine::HttpClient& http_;
  std::string root_;
  std::string titleId_;
  std::optional<EntityKey> entity_;
};

}  // namespace Ulmar::Korvex
