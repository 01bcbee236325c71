#include "platform/services/GameServices.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/async/Scheduler.h"
#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/services/ServiceSlot.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr const char* kAccountFile = "game-services-account";
constexpr const char* kCodesFile = "game-services-codes";
constexpr int64_t kCodeLifetimeSeconds = 300;

struct IssuedCode {
  std::string code;
  std::string account;
  int64_t expires = 0;
};

std::vector<IssuedCode> ReadCodes(const std::filesystem::path& folder) {
  std::vector<IssuedCode> codes;
  std::istringstream lines(ReadFile(folder / kCodesFile).value_or(""));
  IssuedCode entry;
  while (lines >> entry.code >> entry.account >> entry.expires) codes.push_back(entry);
  return codes;
}

void WriteCodes(const std::filesystem::path& folder, const std::vector<IssuedCode>& codes) {
  std::string text;
  for (const IssuedCode& entry : codes) {
    text += entry.code + " " + entry.account + " " + std::to_string(entry.expires) + "\n";
  }
  if (FileResult written = WriteFileAtomically(folder / kCodesFile, text); !written) {
    Log::Error("the local game services cannot keep their codes: " + written.error);
  }
}

}  // namespace

GameServicesSignIn& GameServicesSignIn::Current() {
  return ServiceSlot<GameServicesSignIn>::Current(
      [] { return std::make_unique<LocalGameServicesSignIn>(Paths::Home()); });
}

std::unique_ptr<GameServicesSignIn> GameServicesSignIn::Replace(std::unique_ptr<GameServicesSignIn> service) {
  return ServiceSlot<GameServicesSignIn>::Replace(std::move(service));
}

struct LocalGameServicesSignIn::State {
  std::filesystem::path folder;
  SignInStatus nextStatus = SignInStatus::Success;
  bool signedIn = false;
  std::string account;

  // Whether someone has signed in on this device before.
  bool HasAccount() {
    if (!account.empty()) return true;
    std::optional<std::string> kept = ReadFile(folder / kAccountFile);
    return kept && !kept->empty();
  }
  // The device's account: one per home folder, made the first time someone signs in.
  std::string Account() {
    if (!account.empty()) return account;
    if (std::optional<std::string> kept = ReadFile(folder / kAccountFile); kept && !kept->empty()) {
      account = *kept;
      return account;
    }
    std::string made = "g" + NewSecretHex(10);
    if (FileResult written = WriteFileAtomically(folder / kAccountFile, made); !written) {
      Log::Error("the local game services cannot keep their account: " + written.error);
    }
    account = made;
    return account;
  }
};

LocalGameServicesSignIn::LocalGameServicesSignIn(std::filesystem::path folder) : _state(std::make_shared<State>()) {
  _state->folder = std::move(folder);
}

LocalGameServicesSignIn::~LocalGameServicesSignIn() = default;

Task<SignInStatus> LocalGameServicesSignIn::Authenticate(bool interactive) {
  auto source = std::make_shared<TaskSource<SignInStatus>>();
  Task<SignInStatus> task = source->GetTask();
  const SignInStatus status = std::exchange(_state->nextStatus, SignInStatus::Success);
  AnswerLater(_state, [source, status, interactive](State& state) {
    // A silent sign-in needs an account that a sign-in by hand made on this device.
    SignInStatus outcome = status;
    if (outcome == SignInStatus::Success && !interactive && !state.HasAccount()) outcome = SignInStatus::Canceled;
    state.signedIn = outcome == SignInStatus::Success;
    if (state.signedIn) state.Account();
    Log::Debug(std::string("game services ") + (interactive ? "interactive" : "silent") +
               " sign-in: " + std::to_string(static_cast<int>(outcome)));
    source->Complete(outcome);
  });
  return task;
}

Task<std::string> LocalGameServicesSignIn::RequestServerSideAccess(bool /*forceRefreshToken*/) {
  auto source = std::make_shared<TaskSource<std::string>>();
  Task<std::string> task = source->GetTask();
  AnswerLater(_state, [source](State& state) {
    if (!state.signedIn) {
      source->Complete(std::string());
      return;
    }
    const int64_t now = WallClock::NowSeconds();
    std::vector<IssuedCode> codes = ReadCodes(state.folder);
    std::erase_if(codes, [now](const IssuedCode& entry) { return entry.expires <= now; });
    IssuedCode issued{"4/" + NewSecretHex(22), state.Account(), now + kCodeLifetimeSeconds};
    codes.push_back(issued);
    WriteCodes(state.folder, codes);
    source->Complete(issued.code);
  });
  return task;
}

bool LocalGameServicesSignIn::IsSignedIn() const {
  return _state->signedIn;
}

std::string LocalGameServicesSignIn::UserId() const {
  return _state->signedIn ? _state->Account() : std::string();
}

void LocalGameServicesSignIn::SetNextStatus(SignInStatus status) {
  _state->nextStatus = status;
}

std::optional<std::string> LocalGameServicesSignIn::RedeemServerAuthCode(const std::filesystem::path& folder,
                                                                         std::string_view code) {
  std::vector<IssuedCode> codes = ReadCodes(folder);
  const int64_t now = WallClock::NowSeconds();
  std::optional<std::string> account;
  const size_t before = codes.size();
  std::erase_if(codes, [&](const IssuedCode& entry) {
    if (entry.code == code && entry.expires > now && !account) {
      account = entry.account;
      return true;
    }
    return entry.expires <= now;
  });
  if (codes.size() != before) WriteCodes(folder, codes);
  return account;
}

LocalGameServicesSignIn::PlayerProfile LocalGameServicesSignIn::DescribePlayer(const std::string& playerId) {
  std::string tag = playerId.substr(playerId.starts_with('g') ? 1 : 0, 6);
  std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return {"", tag.empty() ? std::string("Player") : "Player " + tag, playerId};
}

}  // namespace engine
