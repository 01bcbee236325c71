// The identity provider's client: sign-up into a user pool, password authentication, the user's attributes
// and refresh-token authentication, each one HTTPS call to the provider's endpoint. The answers carry what
// the callers rely on: the user's subject id, the three tokens of an authentication, the attributes, and on
// failure the kind of the failure ("NotAuthorizedException", "WebException" or the provider's own name).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Task.h"

namespace legacy {

struct ProviderFailure {
  static constexpr const char* kNotAuthorized = "NotAuthorizedException";
  static constexpr const char* kWeb = "WebException";
  std::string kind;
  std::string message;
  std::string ToString() const { return kind + ": " + message; }
};

struct AuthenticationResult {
  std::string idToken, accessToken, refreshToken;
};

template <class T>
struct ProviderAnswer {
  std::optional<T> value;
  ProviderFailure failure;
  explicit operator bool() const { return value.has_value(); }
};

struct IdentityPoolClient {
  std::string endpoint;  // ends with "/"
  std::string region;

  using Attributes = std::vector<std::pair<std::string, std::string>>;

  // The new user's subject id.
  static engine::Task<ProviderAnswer<std::string>> SignUp(IdentityPoolClient client, std::string clientId,
                                                          std::string username, std::string password,
                                                          Attributes attributes);
  static engine::Task<ProviderAnswer<AuthenticationResult>> StartPasswordAuth(IdentityPoolClient client,
                                                                              std::string poolId, std::string clientId,
                                                                              std::string username,
                                                                              std::string password);
  static engine::Task<ProviderAnswer<AuthenticationResult>> StartRefreshTokenAuth(IdentityPoolClient client,
                                                                                  std::string poolId,
                                                                                  std::string clientId,
                                                                                  std::string refreshToken);
  static engine::Task<ProviderAnswer<Attributes>> GetUser(IdentityPoolClient client, std::string accessToken);
};

}  // namespace legacy
