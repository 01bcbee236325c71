/*
 * Turns log-ins, account links, title data requests and server function calls into JSON POST
 * requests and hands the answers to callbacks. Each of them builds a body and goes through Post,
 * which sends it and, on completion, runs either the reply handler or the failure handler with a
 * BackendError made from the response. A log-in stores the entity it receives in entity_ and gives
 * the session ticket to the caller, who passes it to the later calls.
 */
#include "backend/pipeline/BackendService.h"

#include <nlohmann/json.hpp>

#include "backend/pipeline/FunctionParameters.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/net/Http.h"

namespace Ulmar::Korvex {

namespace {

using Json = nlohmann::ordered_json;

// An absent key and a value of another type, such as 5, both give an empty string, so callers
// cannot tell a missing field from an empty one. Without the is_string test, get would throw on
// another type.
std::string Text(const Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Uses the transfer error if there is one, otherwise the response body. A 502 with an HTML body
// leaves errorMessage empty and reports HTTP 502; a 404 whose body has only the errorMessage "not
// found" reports HTTP 404 not found.
BackendError ErrorOf(const engine::HttpOperation& operation) {
  BackendError error;
  if (!operation.error().empty()) {
    error.errorMessage = operation.error();
    error.report = "transfer failed: " + operation.error();
    return error;
  }
  // The false argument turns off exceptions: text that does not parse gives a discarded value,
  // which is_object rejects.
  Json body = Json::parse(operation.body(), nullptr, false);
  if (body.is_object()) {
    if (auto code = body.find("code"); code != body.end() && code->is_number_integer())
      error.code = code->get<int32_t>();
    error.errorMessage = Text(body, "errorMessage");
    error.report = Text(body, "report");
  }
  if (error.report.empty()) error.report = "HTTP " + std::to_string(operation.status()) + " " + error.errorMessage;
  return error;
}

}  // namespace

BackendService::BackendService(engine::HttpClient& http) : http_(http) {}

// The local static is built on the first call and shared by every caller, along with its entity_.
BackendService& BackendService::Shared() {
  static BackendService service(engine::HttpClient::Shared());
  return service;
}

// Nothing is put between root_ and the rest of the address, so root_ has to end in a slash. An
// empty failure handler is allowed and drops the error; onReply is called untested and must be
// set.
BackendService::Operation BackendService::Post(const std::string& path, std::string body,
                                               std::function<void(const std::string&)> onReply, ErrorHandler failure,
                                               const std::string& requestId) {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = root_ + "backend/" + titleId_ + "/" + path;
  request.headers = {{"Content-Type", "application/json"}};
  // Only a request with an id is marked repeatable here: a repeat then carries the same
  // Idempotency-Key, by which the server can recognise it.
  if (!requestId.empty()) {
    request.headers.push_back({"Idempotency-Key", requestId});
    request.repeatable = true;
  }
  request.body = std::move(body);
  auto operation = http_.Send(std::move(request));
  operation->OnComplete(
      engine::Detached([onReply = std::move(onReply), failure = std::move(failure)](const engine::HttpOperation& op) {
        if (op.succeeded()) {
          onReply(op.body());
        } else if (failure) {
          failure(ErrorOf(op));
        }
      }));
  return operation;
}

// Shared by the three log-ins, which differ only in path and in the name and value of the
// credential field. The reply handler captures this, so the service has to outlive the request.
BackendService::Operation BackendService::Login(const std::string& path, const std::string& field,
                                                const std::string& credential, bool createAccount,
                                                Handler<LoginResult> success, ErrorHandler failure) {
  Json body{{field, credential}, {"createAccount", createAccount}, {"infoRequest", {{"getUserAccountInfo", true}}}};
  return Post(
      path, body.dump(),
      [this, success = std::move(success), failure](const std::string& text) {
        Json reply = Json::parse(text, nullptr, false);
        if (!reply.is_object()) {
          if (failure) failure({0, "The backend's log-in reply cannot be read", "unreadable log-in reply"});
          return;
        }
        LoginResult result;
        result.sessionTicket = Text(reply, "sessionTicket");
        result.playFabId = Text(reply, "playFabId");
        result.newlyCreated = reply.value("newlyCreated", false);
        if (auto entity = reply.find("entity"); entity != reply.end() && entity->is_object()) {
          result.entity = {Text(*entity, "id"), Text(*entity, "type")};
        }
        // Account details are optional at each level; whatever is absent keeps its default, and
        // gameServicesInfo is set only when the reply has that object.
        if (auto info = reply.find("accountInfo"); info != reply.end() && info->is_object()) {
          result.customId = Text(*info, "customId");
          if (auto games = info->find("gameServicesInfo"); games != info->end() && games->is_object()) {
            result.gameServicesInfo = GameServicesAccountInfo{Text(*games, "avatarUrl"), Text(*games, "displayName"),
                                                              Text(*games, "playerId")};
          }
          result.appleSubjectId = Text(*info, "appleSubjectId");
        }
        // Both lines read result and so must come before it is moved into success. The log is also
        // given the ticket as a secret before the caller's code can use it.
        entity_ = result.entity;
        engine::Log::AddSecret(result.sessionTicket);
        if (success) success(std::move(result));
      },
      std::move(failure));
}

BackendService::Operation BackendService::LoginWithCustomId(const std::string& customId, bool createAccount,
                                                            Handler<LoginResult> success, ErrorHandler failure) {
  return Login("login/custom-id", "customId", customId, createAccount, std::move(success), std::move(failure));
}

BackendService::Operation BackendService::LoginWithGameServices(const std::string& serverAuthCode, bool createAccount,
                                                                Handler<LoginResult> success, ErrorHandler failure) {
  return Login("login/game-services", "serverAuthCode", serverAuthCode, createAccount, std::move(success),
               std::move(failure));
}

BackendService::Operation BackendService::LoginWithIdentityToken(const std::string& identityToken, bool createAccount,
                                                                 Handler<LoginResult> success, ErrorHandler failure) {
  return Login("login/identity-token", "identityToken", identityToken, createAccount, std::move(success),
               std::move(failure));
}

// The reply text is ignored: an HTTP success is the whole answer, so success only ever gets true.
// A forceLink left unset is sent as false.
BackendService::Operation BackendService::LinkGameServices(const std::string& sessionTicket,
                                                           const std::string& serverAuthCode,
                                                           std::optional<bool> forceLink, Handler<bool> success,
                                                           ErrorHandler failure) {
  Json body{
      {"sessionTicket", sessionTicket}, {"serverAuthCode", serverAuthCode}, {"forceLink", forceLink.value_or(false)}};
  return Post(
      "link/game-services", body.dump(),
      [success = std::move(success)](const std::string&) {
        if (success) success(true);
      },
      std::move(failure));
}

// Keeps the same contract as LinkGameServices, with the identity token as the credential.
BackendService::Operation BackendService::LinkIdentityToken(const std::string& sessionTicket,
                                                            const std::string& identityToken,
                                                            std::optional<bool> forceLink, Handler<bool> success,
                                                            ErrorHandler failure) {
  Json body{
      {"sessionTicket", sessionTicket}, {"identityToken", identityToken}, {"forceLink", forceLink.value_or(false)}};
  return Post(
      "link/identity-token", body.dump(),
      [success = std::move(success)](const std::string&) {
        if (success) success(true);
      },
      std::move(failure));
}

BackendService::Operation BackendService::ExecuteFunction(const std::string& sessionTicket,
                                                          const ExecuteFunctionRequest& request,
                                                          Handler<ExecuteFunctionResult> success,
                                                          ErrorHandler failure) {
  // Assembled as text because the parameters already come as JSON from ToJson and are spliced in
  // unquoted. The strings go through dump so that quotes in them are escaped. A request without
  // parameters sends {}.
  std::string body = "{\"sessionTicket\":" + Json(sessionTicket).dump() +
                     ",\"entity\":" + Json{{"id", request.entity.id}, {"type", request.entity.type}}.dump() +
                     ",\"functionName\":" + Json(request.functionName).dump() + ",\"functionParameter\":" +
                     (request.functionParameter ? request.functionParameter->ToJson() : std::string("{}")) +
                     ",\"generatePlayStreamEvent\":" + (request.generatePlayStreamEvent ? "true" : "false") + "}";
  // Each call gets a fresh id, so two calls with equal arguments count as two requests, while a
  // repeat of one keeps its id.
  return Post(
      "function", std::move(body),
      [success = std::move(success), failure](const std::string& text) {
        Json reply = Json::parse(text, nullptr, false);
        if (!reply.is_object()) {
          if (failure) failure({0, "The backend's reply cannot be read", "unreadable function reply"});
          return;
        }
        ExecuteFunctionResult result;
        result.functionName = Text(reply, "functionName");
        // The result is handed on as JSON text: a string keeps its quotes and a null becomes the
        // text null. Without the field, functionResult keeps its default.
        if (auto found = reply.find("functionResult"); found != reply.end()) result.functionResult = found->dump();
        result.executionTimeMilliseconds = reply.value("executionTimeMilliseconds", 0);
        result.functionResultTooLarge = reply.value("functionResultTooLarge", false);
        if (success) success(std::move(result));
      },
      std::move(failure), engine::NewGuidText());
}

// A reply that does not parse or has no data object gives success an empty list and does not reach
// the failure handler.
BackendService::Operation BackendService::GetTitleData(
    const std::string& sessionTicket, const std::vector<std::string>& keys,
    Handler<std::vector<std::pair<std::string, std::string>>> success, ErrorHandler failure) {
  Json body{{"sessionTicket", sessionTicket}, {"keys", keys}};
  return Post(
      "title-data", body.dump(),
      [success = std::move(success)](const std::string& text) {
        std::vector<std::pair<std::string, std::string>> data;
        Json reply = Json::parse(text, nullptr, false);
        // contains is tested first, since operator[] on a non-const object would insert the
        // missing key.
        if (reply.is_object() && reply.contains("data") && reply["data"].is_object()) {
          for (auto& [key, value] : reply["data"].items()) {
            // Text values are passed without quotes and others as JSON text, so the number 5
            // becomes the string 5.
            data.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
          }
        }
        if (success) success(std::move(data));
      },
      std::move(failure));
}

}  // namespace Ulmar::Korvex
