/*
 * Turns keys into file names in one folder and stores values there, as they are or encrypted. Save
 * encrypts on request and passes the bytes to the atomic writer; Load reads the file and looks at
 * its first bytes to learn whether to decrypt. Both ask the password function at that moment, so
 * an encoded save opens only while the function still gives the password it was written with. The
 * layout built in Encrypt and the offsets used in Decrypt must change together.
 */
#include "platform/storage/SaveStore.h"

#include <array>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/storage/Files.h"

namespace engine {
namespace {

// Encoded file: magic, salt, nonce, tag, then the ciphertext (AES-256-GCM, key from PBKDF2-HMAC-SHA256).
constexpr std::string_view kMagic = "KVXSAVE1";
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kKeySize = 32;
// The count is not stored in the file, so changing it gives another key and earlier encoded saves
// no longer decode.
constexpr int kIterations = 20000;
constexpr std::string_view kSuffix = ".save";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::array<unsigned char, kKeySize>> DeriveKey(const std::string& password, const unsigned char* salt) {
  const std::optional<std::string> derived =
      Pbkdf2Sha256(password, std::string_view(reinterpret_cast<const char*>(salt), kSaltSize), kIterations, kKeySize);
  if (!derived) return std::nullopt;
  std::array<unsigned char, kKeySize> key{};
  // The array holds kKeySize bytes, so the derived text must not be longer than that.
  std::copy(derived->begin(), derived->end(), key.begin());
  return key;
}

std::optional<std::string> Encrypt(std::string_view plain, const std::string& password) {
  std::string out(kMagic);
  unsigned char salt[kSaltSize];
  unsigned char nonce[kNonceSize];
  // Both are drawn anew for each save. GCM loses its protection when a nonce repeats under one
  // key, and the new salt also changes the key, even for the same password and value.
  if (RAND_bytes(salt, kSaltSize) != 1 || RAND_bytes(nonce, kNonceSize) != 1) return std::nullopt;
  const auto key = DeriveKey(password, salt);
  if (!key) return std::nullopt;
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // The 16 bytes are slack; GCM output is as long as its input. For 100 bytes of text the buffer
  // is 116, the two lengths add up to 100, and the finished file has 8 + 16 + 12 + 16 + 100 = 152
  // bytes.
  std::string cipher(plain.size() + 16, '\0');
  int length = 0;
  int finalLength = 0;
  unsigned char tag[kTagSize];
  // The order matters: the tag exists only after the final step. The nonce length is not set
  // because 12 bytes is the GCM default.
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
      EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &length,
                        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(cipher.data()) + length, &finalLength) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1) {
    return std::nullopt;
  }
  cipher.resize(static_cast<size_t>(length + finalLength));
  out.append(reinterpret_cast<const char*>(salt), kSaltSize);
  out.append(reinterpret_cast<const char*>(nonce), kNonceSize);
  out.append(reinterpret_cast<const char*>(tag), kTagSize);
  out += cipher;
  return out;
}

std::optional<std::string> Decrypt(std::string_view file, const std::string& password) {
  const size_t header = kMagic.size() + kSaltSize + kNonceSize + kTagSize;
  // The header is 8 + 16 + 12 + 16 = 52 bytes. This check must come before the pointers below,
  // which reach into it.
  if (file.size() < header) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const unsigned char* salt = bytes + kMagic.size();
  const unsigned char* nonce = salt + kSaltSize;
  unsigned char tag[kTagSize];
  std::copy(nonce + kNonceSize, nonce + kNonceSize + kTagSize, tag);
  const auto key = DeriveKey(password, salt);
  if (!key) return std::nullopt;
  const std::string_view cipher = file.substr(header);
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::string plain(cipher.size() + 16, '\0');
  int length = 0;
  int finalLength = 0;
  // The tag must be set before the final step, which compares it and fails on a mismatch. What
  // DecryptUpdate has put in plain is unverified until then, so a failure drops it all.
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) != 1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length,
                        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1 ||
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &finalLength) != 1) {
    return std::nullopt;
  }
  plain.resize(static_cast<size_t>(length + finalLength));
  return plain;
}

// A file name that stands for exactly one key and can hold no separator or "..": letters, digits, "-" and
// "_" stay, every other byte becomes "%XX".
std::string FileNameFor(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name;
  // Unsigned, so that a byte from 0x80 up gives a shift result between 8 and 15 and not a negative
  // index into kHex.
  for (unsigned char c : key) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      name += static_cast<char>(c);
    } else {
      // "a/b" becomes "a%2Fb.save", since "/" is 0x2F. "%" is itself written as "%25", so the key
      // "a%2Fb" gets a different file, "a%252Fb.save".
      name += '%';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  return name + std::string(kSuffix);
}

}  // namespace

// The folder is made absolute once, so a later change of the working directory does not move the
// store. The password function is only kept here, not called.
SaveStore::SaveStore(std::filesystem::path folder, std::function<std::string()> password)
    : _folder(std::filesystem::absolute(folder).lexically_normal()), _password(std::move(password)) {}

std::filesystem::path SaveStore::FileFor(std::string_view key) const {
  const std::string prefix = _folder.string() + "/";
  // With the folder "/h/data", the key "/h/data/Cache" is cut to "Cache" and both give
  // "/h/data/Cache.save". Without the cut, the slashes would be escaped and the two would be
  // separate entries.
  if (key.starts_with(prefix)) key.remove_prefix(prefix.size());
  return _folder / FileNameFor(key);
}

bool SaveStore::Has(std::string_view key) const {
  std::error_code error;
  // The overload with an error code does not throw on a file system error; the answer is then
  // false.
  return std::filesystem::is_regular_file(FileFor(key), error);
}

bool SaveStore::Save(std::string_view key, std::string_view value, SaveEncoding encoding) {
  std::string content(value);
  if (encoding == SaveEncoding::Encoded) {
    const std::string password = _password ? _password() : std::string();
    // An encoded save is never written as plain text for want of a password. Returning here leaves
    // an earlier file under the key as it was.
    if (password.empty()) {
      Log::Error("save \"" + std::string(key) + "\" not written: no save password is set");
      return false;
    }
    std::optional<std::string> encoded = Encrypt(value, password);
    if (!encoded) {
      Log::Error("save \"" + std::string(key) + "\" not written: encoding failed");
      return false;
    }
    content = std::move(*encoded);
  }
  if (FileResult written = WriteFileAtomically(FileFor(key), content); !written) {
    Log::Error("save \"" + std::string(key) + "\" not written: " + written.error);
    return false;
  }
  return true;
}

std::optional<std::string> SaveStore::Load(std::string_view key) const {
  std::optional<std::string> content = ReadFile(FileFor(key));
  // The magic alone decides, as the caller does not say how the value was saved. Content without
  // it is returned unchanged, and a missing file gives nothing without a warning.
  if (!content || !content->starts_with(kMagic)) return content;
  const std::string password = _password ? _password() : std::string();
  std::optional<std::string> plain = password.empty() ? std::nullopt : Decrypt(*content, password);
  if (!plain) Log::Warning("save \"" + std::string(key) + "\" cannot be decoded (changed, or another password)");
  return plain;
}

void SaveStore::Delete(std::string_view key) {
  std::error_code error;
  // Deleting an absent key is not an error, and a failed removal is not reported to the caller.
  std::filesystem::remove(FileFor(key), error);
}

}  // namespace engine
