// Sign-in with the device's game-services account: a silent or an interactive sign-in, then a one-time
// server auth code that the game hands to its backend, which exchanges it for the account. The local form
// keeps one account for the home folder, made by the first interactive sign-in there (until then a silent
// sign-in fails, as it does for a player who never agreed on the device), and issues codes that the local
// server redeems once.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"

namespace engine {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

class GameServicesSignIn {
 public:
  virtual ~GameServicesSignIn() = default;
  // Both answer in a later frame.
  virtual Task<SignInStatus> Authenticate(bool interactive) = 0;
  // The code, or empty when the player is not signed in or no code could be had.
  virtual Task<std::string> RequestServerSideAccess(bool forceRefreshToken) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual std::string UserId() const = 0;

  // The service the game uses, a local one in the home folder unless replaced. Main thread only.
  static GameServicesSignIn& Current();
  static std::unique_ptr<GameServicesSignIn> Replace(std::unique_ptr<GameServicesSignIn> service);
};

class LocalGameServicesSignIn : public GameServicesSignIn {
 public:
  explicit LocalGameServicesSignIn(std::filesystem::path folder);
  ~LocalGameServicesSignIn() override;

  Task<SignInStatus> Authenticate(bool interactive) override;
  Task<std::string> RequestServerSideAccess(bool forceRefreshToken) override;
  bool IsSignedIn() const override;
  std::string UserId() const override;

  // The outcome of the next sign-in (Success unless set).
  void SetNextStatus(SignInStatus status);

  // For the local server: the account a code was issued for, once; nothing for an unknown, used or
  // expired code.
  static std::optional<std::string> RedeemServerAuthCode(const std::filesystem::path& folder, std::string_view code);

  // How the game services describe one of their players to a backend. A local account is named after its id
  // ("Player 3FA9C1" for "g3fa9c1..."); it has no picture, so its picture's address is empty.
  struct PlayerProfile {
    std::string avatarUrl;
    std::string displayName;
    std::string playerId;
  };
  static PlayerProfile DescribePlayer(const std::string& playerId);

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace engine
