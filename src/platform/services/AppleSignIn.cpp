/*
 * Answers Apple sign-ins locally, from one account file and one signing key in a folder. Both the
 * sheet and the quick log-in go through `Answer`, which returns a task at once and completes it
 * later from the shared state; they differ only in whether a missing account may be made. A
 * success carries a token signed with the folder's key, so whoever verifies it must be given the
 * same folder. The same account file decides whether a user's credential is authorized.
 */
#include "platform/services/AppleSignIn.h"

#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/services/ServiceSlot.h"
#include "platform/services/SignedTokens.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr const char* kAccountFile = "apple-account";

// The device's sign-in signs with a key of its own, apart from every other signer in the home folder.
SignedTokens Signer(const std::filesystem::path& folder) {
  return SignedTokens(folder / "apple-signing.key", LocalAppleSignIn::kTokenLifetimeSeconds);
}

}  // namespace

AppleSignIn& AppleSignIn::Current() {
  return ServiceSlot<AppleSignIn>::Current([] { return std::make_unique<LocalAppleSignIn>(Paths::Home()); });
}

std::unique_ptr<AppleSignIn> AppleSignIn::Replace(std::unique_ptr<AppleSignIn> service) {
  return ServiceSlot<AppleSignIn>::Replace(std::move(service));
}

// What the delayed answers work on: their lambdas are handed this state and capture no pointer to
// the service.
struct LocalAppleSignIn::State {
  std::filesystem::path folder;
  AppleSignInStatus nextStatus = AppleSignInStatus::Success;

  // The account a sign-in by hand made on this device, or empty.
  std::string Account() const {
    std::optional<std::string> kept = ReadFile(folder / kAccountFile);
    // A file whose content cannot serve as a token's subject counts as no account, so the next
    // sign-in by hand writes a new one over it.
    return kept && SignedTokens::CanName(*kept) ? *kept : std::string();
  }
  // The device's account, made the first time someone signs in by hand; empty when it cannot be kept.
  std::string MakeAccount() {
    if (std::string kept = Account(); !kept.empty()) return kept;
    std::optional<std::string> made = SecureRandomHex(16);
    if (!made) return {};
    const std::string account = "001" + *made;
    // The account is handed out only once it is on disk. Otherwise the player would get a user id
    // that the next quick log-in or credential check could not find.
    if (FileResult written = WriteFileAtomically(folder / kAccountFile, account); !written) {
      Log::Error("the local Apple sign-in cannot keep its account: " + written.error);
      return {};
    }
    return account;
  }
  AppleSignInResult CredentialFor(const std::string& account) {
    AppleSignInResult result;
    // The result starts out as `Failed`, so each early return here reports a failure with an empty
    // credential.
    if (account.empty()) return result;
    std::string token = IssueIdentityToken(folder, account, WallClock::NowSeconds());
    std::optional<std::string> code = SecureRandomHex(16);
    // The credential is filled in only when both parts exist, so a success never comes with a
    // token or a code missing.
    if (token.empty() || !code) return result;
    result.status = AppleSignInStatus::Success;
    result.credential = {account, std::move(token), "c" + *code};
    return result;
  }
};

LocalAppleSignIn::LocalAppleSignIn(std::filesystem::path folder) : _state(std::make_shared<State>()) {
  _state->folder = std::move(folder);
}

LocalAppleSignIn::~LocalAppleSignIn() = default;

Task<AppleSignInResult> LocalAppleSignIn::SignIn() {
  return Answer(true);
}

Task<AppleSignInResult> LocalAppleSignIn::QuickLogin() {
  return Answer(false);
}

// The sheet makes the device's account the first time; without a sheet there is no way to agree, so only an
// account made by hand on this device signs in.
Task<AppleSignInResult> LocalAppleSignIn::Answer(bool sheet) {
  auto source = std::make_shared<TaskSource<AppleSignInResult>>();
  Task<AppleSignInResult> task = source->GetTask();
  // Taken when the call is made, not when the answer runs, and reset at once, so a set status
  // affects one call only. After `SetNextStatus(Canceled)`, a `SignIn` followed by a `QuickLogin`
  // gives `Canceled` for the first, while the second looks for the account as usual.
  const AppleSignInStatus status = std::exchange(_state->nextStatus, AppleSignInStatus::Success);
  AnswerLater(_state, [source, status, sheet](State& state) {
    AppleSignInResult result;
    result.status = status;
    // A canceled or refused sheet never reaches `MakeAccount`, so it leaves no account behind. A
    // planned `Success` can still end as `Failed`, when there is no account or no token can be
    // issued.
    if (status == AppleSignInStatus::Success)
      result = state.CredentialFor(sheet ? state.MakeAccount() : state.Account());
    // Only the status number is logged, since the credential holds secrets. This comes before
    // `Complete`, which moves the result away.
    Log::Debug(std::string(sheet ? "Apple sign-in: " : "Apple quick log-in: ") +
               std::to_string(static_cast<int>(result.status)));
    source->Complete(std::move(result));
  });
  return task;
}

Task<bool> LocalAppleSignIn::IsCredentialAuthorized(std::string userId) {
  auto source = std::make_shared<TaskSource<bool>>();
  Task<bool> task = source->GetTask();
  AnswerLater(_state, [source, userId = std::move(userId)](State& state) {
    const std::string account = state.Account();
    // Without the check for an empty account, an empty user id would count as authorized on a
    // device where nobody has signed in.
    source->Complete(!account.empty() && account == userId);
  });
  return task;
}

std::string LocalAppleSignIn::DeviceUserId() const {
  return _state->Account();
}

void LocalAppleSignIn::SetNextStatus(AppleSignInStatus status) {
  _state->nextStatus = status;
}

// The time is passed in, so issuing and verifying can be run against any chosen moment.
std::string LocalAppleSignIn::IssueIdentityToken(const std::filesystem::path& folder, const std::string& subject,
                                                 int64_t now) {
  return Signer(folder).Issue(subject, now);
}

std::optional<std::string> LocalAppleSignIn::VerifyIdentityToken(const std::filesystem::path& folder,
                                                                 const std::string& token, int64_t now) {
  return Signer(folder).Verify(token, now);
}

}  // namespace engine
