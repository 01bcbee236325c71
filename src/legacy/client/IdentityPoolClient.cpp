/*
 * Turns each request to the identity provider into one JSON post and its reply into either a value
 * or a named failure. The public methods build a body and hand it to Call, which sorts out
 * transport errors, unreadable replies and refusals; what is left for them is to pick their fields
 * out of a readable object. Both authentication flows use the same action and share
 * AuthenticationAnswer. No state is kept between calls, and the parameters are taken by value so
 * that each coroutine owns its copies while it is suspended.
 */
#include "legacy/client/IdentityPoolClient.h"

#include <memory>

#include "core/scene_helpers/GoogleSheetUtil.h"
#include "platform/net/Http.h"
#include "platform/reflect/JsonTree.h"

namespace legacy {

namespace {

using engine::Json;

// Call sets the body only on success and the failure only otherwise, so the body has to be tested
// before either is used.
struct Reply {
  std::optional<Json> body;
  ProviderFailure failure;
};

// One call of the provider: a JSON object posted to "<endpoint><action>", answered with a JSON object, or
// a failure named by the reply's "__type" (a web failure when no reply came or it cannot be read).
engine::Task<Reply> Call(std::string endpoint, std::string action, std::string region, Json body) {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = endpoint + action;
  request.headers = {{"Content-Type", "application/json"}, {"X-Region", region}};
  request.body = body.dump();
  auto operation = engine::HttpClient::Shared().Send(std::move(request));
  co_await GoogleSheetUtil::GetAwaiter(operation);
  Reply reply;
  // The order of the checks matters: a transport error leaves no reply worth parsing, and the body
  // is parsed before the status is judged because a refusal names its kind in that body.
  if (!operation->error().empty()) {
    reply.failure = {ProviderFailure::kWeb, operation->error()};
    co_return reply;
  }
  Json parsed = Json::parse(operation->body(), nullptr, false);
  // Text that is not JSON parses to a discarded value instead of throwing, and it fails this test
  // too, as does an array. An HTML page sent with status 502 thus becomes a web failure, "the
  // provider's answer (502) cannot be read", and not a refusal.
  if (!parsed.is_object()) {
    reply.failure = {ProviderFailure::kWeb,
                     "the provider's answer (" + std::to_string(operation->status()) + ") cannot be read"};
    co_return reply;
  }
  if (!operation->succeeded()) {
    // A refusal that does not name its kind is reported as "ProviderException", which keeps it
    // apart from the web failures.
    reply.failure = {parsed.value("__type", std::string("ProviderException")),
                     parsed.value("message", std::string("refused"))};
    co_return reply;
  }
  reply.body = std::move(parsed);
  co_return reply;
}

// Gives nothing only when the result object itself is missing. A token left out of it becomes an
// empty text, so a caller must test refreshToken before putting it in the place of one it already
// holds.
std::optional<AuthenticationResult> ReadAuthentication(const Json& body) {
  auto found = body.find("AuthenticationResult");
  if (found == body.end() || !found->is_object()) return std::nullopt;
  AuthenticationResult result;
  result.idToken = found->value("IdToken", std::string());
  result.accessToken = found->value("AccessToken", std::string());
  result.refreshToken = found->value("RefreshToken", std::string());
  return result;
}

ProviderAnswer<AuthenticationResult> AuthenticationAnswer(const Reply& reply) {
  ProviderAnswer<AuthenticationResult> answer;
  if (!reply.body) {
    answer.failure = reply.failure;
  } else if (auto result = ReadAuthentication(*reply.body)) {
    answer.value = *result;
  } else {
    // A readable, successful reply can still lack the result; it is turned into a failure so that
    // a set value means the provider did send one.
    answer.failure = {"ProviderException", "the answer has no authentication result"};
  }
  return answer;
}

}  // namespace

engine::Task<ProviderAnswer<std::string>> IdentityPoolClient::SignUp(IdentityPoolClient client, std::string clientId,
                                                                     std::string username, std::string password,
                                                                     Attributes attributes) {
  // Made as an array from the start, so that no attributes are posted as [] and not as null. The
  // pair ("locale", "en") becomes {"Name": "locale", "Value": "en"}.
  Json list = Json::array();
  for (const auto& [name, value] : attributes) list.push_back({{"Name", name}, {"Value", value}});
  Reply reply =
      co_await Call(client.endpoint, "SignUp", client.region,
                    {{"ClientId", clientId}, {"Username", username}, {"Password", password}, {"UserAttributes", list}});
  ProviderAnswer<std::string> answer;
  if (reply.body) {
    // Success follows from the reply alone: without a "UserSub" the answer holds an empty id and
    // still tests true.
    answer.value = reply.body->value("UserSub", std::string());
  } else {
    answer.failure = reply.failure;
  }
  co_return answer;
}

engine::Task<ProviderAnswer<AuthenticationResult>> IdentityPoolClient::StartPasswordAuth(
    IdentityPoolClient client, std::string poolId, std::string clientId, std::string username, std::string password) {
  Reply reply = co_await Call(client.endpoint, "InitiateAuth", client.region,
                              {{"UserPoolId", poolId},
                               {"ClientId", clientId},
                               {"AuthFlow", "USER_PASSWORD_AUTH"},
                               {"AuthParameters", {{"USERNAME", username}, {"PASSWORD", password}}}});
  co_return AuthenticationAnswer(reply);
}

engine::Task<ProviderAnswer<AuthenticationResult>> IdentityPoolClient::StartRefreshTokenAuth(IdentityPoolClient client,
                                                                                             std::string poolId,
                                                                                             std::string clientId,
                                                                                             std::string refreshToken) {
  // Differs from the password flow only in the flow's name and its parameters: the refresh token
  // stands in for the user name and password.
  Reply reply = co_await Call(client.endpoint, "InitiateAuth", client.region,
                              {{"UserPoolId", poolId},
                               {"ClientId", clientId},
                               {"AuthFlow", "REFRESH_TOKEN_AUTH"},
                               {"AuthParameters", {{"REFRESH_TOKEN", refreshToken}}}});
  co_return AuthenticationAnswer(reply);
}

engine::Task<ProviderAnswer<IdentityPoolClient::Attributes>> IdentityPoolClient::GetUser(IdentityPoolClient client,
                                                                                         std::string accessToken) {
  // The access token alone tells the provider which user is meant, so neither pool nor client id
  // is sent.
  Reply reply = co_await Call(client.endpoint, "GetUser", client.region, {{"AccessToken", accessToken}});
  ProviderAnswer<Attributes> answer;
  if (!reply.body) {
    answer.failure = reply.failure;
    co_return answer;
  }
  Attributes attributes;
  // A reply without the array is a success with no attributes. Entries that are not objects are
  // skipped; the others keep their order, repeated names included.
  if (auto found = reply.body->find("UserAttributes"); found != reply.body->end() && found->is_array()) {
    for (const auto& attribute : *found) {
      if (!attribute.is_object()) continue;
      attributes.emplace_back(attribute.value("Name", std::string()), attribute.value("Value", std::string()));
    }
  }
  answer.value = std::move(attributes);
  co_return answer;
}

}  // namespace legacy
