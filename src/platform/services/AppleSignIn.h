// Sign-in with the device's Apple account: the sign-in sheet, a quick log-in without one for an account that
// already agreed on this device, and a check that a user's credential still stands. A sign-in gives the user
// id, a signed identity token that expires, which the game hands to its backend, and a one-time authorization
// code. The local form keeps one account for the home folder, made by the first sign-in by hand there, and
// signs its tokens with a key kept in the same folder, where the local server checks them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"

namespace engine {

enum class AppleSignInStatus { Success = 0, Canceled = 1, Failed = 2 };

struct AppleCredential {
  std::string userId;
  std::string identityToken;      // a secret: never logged or shown
  std::string authorizationCode;  // a secret as well
};

struct AppleSignInResult {
  AppleSignInStatus status = AppleSignInStatus::Failed;
  AppleCredential credential;  // set only on success
};

class AppleSignIn {
 public:
  virtual ~AppleSignIn() = default;
  // The sign-in sheet: makes this device's account the first time and reuses it afterwards. A later frame.
  virtual Task<AppleSignInResult> SignIn() = 0;
  // Without a sheet: succeeds only for the account that a sign-in by hand made on this device. A later frame.
  virtual Task<AppleSignInResult> QuickLogin() = 0;
  // Whether the user's credential is authorized for this game. A later frame.
  virtual Task<bool> IsCredentialAuthorized(std::string userId) = 0;
  // The account that a sign-in by hand made on this device, or empty.
  virtual std::string DeviceUserId() const = 0;

  // The service the game uses, a local one in the home folder unless replaced. Main thread only.
  static AppleSignIn& Current();
  static std::unique_ptr<AppleSignIn> Replace(std::unique_ptr<AppleSignIn> service);
};

class LocalAppleSignIn : public AppleSignIn {
 public:
  static constexpr int64_t kTokenLifetimeSeconds = 600;

  explicit LocalAppleSignIn(std::filesystem::path folder);
  ~LocalAppleSignIn() override;

  Task<AppleSignInResult> SignIn() override;
  Task<AppleSignInResult> QuickLogin() override;
  Task<bool> IsCredentialAuthorized(std::string userId) override;
  std::string DeviceUserId() const override;

  // The outcome of the next sign-in or quick log-in (Success unless set): the player cancels the sheet, or
  // the sign-in is refused.
  void SetNextStatus(AppleSignInStatus status);

  // An identity token for the subject, valid from `now` for the lifetime; empty when no key can be made.
  static std::string IssueIdentityToken(const std::filesystem::path& folder, const std::string& subject, int64_t now);
  // For the local server: the subject of a well-signed token that has not expired; nothing otherwise.
  static std::optional<std::string> VerifyIdentityToken(const std::filesystem::path& folder, const std::string& token,
                                                        int64_t now);

 private:
  // The sheet, or the quick log-in without it.
  Task<AppleSignInResult> Answer(bool sheet);

  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
