#include "platform/services/AppleSignIn.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/services/ServiceSlot.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

constexpr const char* kAccountFile = "apple-account";
constexpr const char* kKeyFile = "apple-signing.key";
constexpr size_t kKeyBytes = 32;
constexpr size_t kMaximumSubject = 128;

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::optional<std::string> RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return std::nullopt;
  return Hex(buffer.data(), bytes);
}

// The signing key, made on first use and kept in the home folder (owner only).
std::optional<std::string> SigningKey(const std::filesystem::path& folder, bool create) {
  const std::filesystem::path file = folder / kKeyFile;
  if (std::optional<std::string> key = ReadFile(file); key && key->size() == kKeyBytes * 2) return key;
  if (!create) return std::nullopt;
  std::optional<std::string> key = RandomHex(kKeyBytes);
  if (!key) return std::nullopt;
  if (FileResult written = WriteFileAtomically(file, *key); !written) {
    Log::Error("the local Apple sign-in cannot keep its key: " + written.error);
    return std::nullopt;
  }
  return key;
}

std::string Sign(const std::string& key, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &length);
  return Hex(digest, length);
}

// Printable, without the token's separator.
bool ValidSubject(const std::string& subject) {
  if (subject.empty() || subject.size() > kMaximumSubject) return false;
  for (char c : subject) {
    if (c == '.' || static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return false;
  }
  return true;
}

// Runs in a later frame, and not at all once the service is gone (the waiting task is then dropped).
template <class State, class F>
void Later(const std::shared_ptr<State>& state, F&& function) {
  std::weak_ptr<State> weak = state;
  Scheduler::Main().Delay(Detached([weak, function = std::forward<F>(function)] {
                            if (auto alive = weak.lock()) function(*alive);
                          }),
                          0, true);
}

}  // namespace

AppleSignIn& AppleSignIn::Current() {
  return ServiceSlot<AppleSignIn>::Current([] { return std::make_unique<LocalAppleSignIn>(Paths::Home()); });
}

std::unique_ptr<AppleSignIn> AppleSignIn::Replace(std::unique_ptr<AppleSignIn> service) {
  return ServiceSlot<AppleSignIn>::Replace(std::move(service));
}

struct LocalAppleSignIn::State {
  std::filesystem::path folder;
  AppleSignInStatus nextStatus = AppleSignInStatus::Success;

  // The account a sign-in by hand made on this device, or empty.
  std::string Account() const {
    std::optional<std::string> kept = ReadFile(folder / kAccountFile);
    return kept && ValidSubject(*kept) ? *kept : std::string();
  }
  // The device's account, made the first time someone signs in by hand; empty when it cannot be kept.
  std::string MakeAccount() {
    if (std::string kept = Account(); !kept.empty()) return kept;
    std::optional<std::string> made = RandomHex(16);
    if (!made) return {};
    const std::string account = "001" + *made;
    if (FileResult written = WriteFileAtomically(folder / kAccountFile, account); !written) {
      Log::Error("the local Apple sign-in cannot keep its account: " + written.error);
      return {};
    }
    return account;
  }
  AppleSignInResult CredentialFor(const std::string& account) {
    AppleSignInResult result;
    if (account.empty()) return result;
    std::string token = IssueIdentityToken(folder, account, WallClock::NowSeconds());
    std::optional<std::string> code = RandomHex(16);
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
  auto source = std::make_shared<TaskSource<AppleSignInResult>>();
  Task<AppleSignInResult> task = source->GetTask();
  const AppleSignInStatus status = std::exchange(_state->nextStatus, AppleSignInStatus::Success);
  Later(_state, [source, status](State& state) {
    AppleSignInResult result;
    result.status = status;
    if (status == AppleSignInStatus::Success) result = state.CredentialFor(state.MakeAccount());
    Log::Debug("Apple sign-in: " + std::to_string(static_cast<int>(result.status)));
    source->Complete(std::move(result));
  });
  return task;
}

Task<AppleSignInResult> LocalAppleSignIn::QuickLogin() {
  auto source = std::make_shared<TaskSource<AppleSignInResult>>();
  Task<AppleSignInResult> task = source->GetTask();
  const AppleSignInStatus status = std::exchange(_state->nextStatus, AppleSignInStatus::Success);
  Later(_state, [source, status](State& state) {
    // Without a sheet there is no way to agree: only an account made by hand on this device signs in.
    AppleSignInResult result;
    result.status = status;
    if (status == AppleSignInStatus::Success) result = state.CredentialFor(state.Account());
    Log::Debug("Apple quick log-in: " + std::to_string(static_cast<int>(result.status)));
    source->Complete(std::move(result));
  });
  return task;
}

Task<bool> LocalAppleSignIn::IsCredentialAuthorized(std::string userId) {
  auto source = std::make_shared<TaskSource<bool>>();
  Task<bool> task = source->GetTask();
  Later(_state, [source, userId = std::move(userId)](State& state) {
    const std::string account = state.Account();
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

std::string LocalAppleSignIn::IssueIdentityToken(const std::filesystem::path& folder, const std::string& subject,
                                                 int64_t now) {
  if (!ValidSubject(subject)) return {};
  std::optional<std::string> key = SigningKey(folder, true);
  if (!key) return {};
  const std::string body = subject + "." + std::to_string(now + kTokenLifetimeSeconds);
  return body + "." + Sign(*key, body);
}

std::optional<std::string> LocalAppleSignIn::VerifyIdentityToken(const std::filesystem::path& folder,
                                                                 const std::string& token, int64_t now) {
  const size_t last = token.rfind('.');
  if (last == std::string::npos || last == 0) return std::nullopt;
  const size_t first = token.rfind('.', last - 1);
  if (first == std::string::npos) return std::nullopt;
  std::optional<std::string> key = SigningKey(folder, false);
  if (!key) return std::nullopt;
  const std::string body = token.substr(0, last);
  const std::string signature = token.substr(last + 1);
  const std::string expected = Sign(*key, body);
  if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
    return std::nullopt;
  int64_t expires = 0;
  const char* begin = token.data() + first + 1;
  const char* end = token.data() + last;
  if (auto [at, error] = std::from_chars(begin, end, expires); error != std::errc() || at != end) return std::nullopt;
  if (expires <= now) return std::nullopt;
  std::string subject = token.substr(0, first);
  if (!ValidSubject(subject)) return std::nullopt;
  return subject;
}

}  // namespace engine
