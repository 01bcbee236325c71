/*
 * Works out the client's addresses and the device's credentials anew on each call, from the
 * settings store first and from fallbacks otherwise. Addresses fall back to paths under the
 * gateway's origin, while credentials are made and stored at first use. The only state held here
 * is the API base given to UseApiBase.
 */
#include "legacy/client/ServiceSettings.h"

#include <random>

#include "app/start/MainGameManager.h"
#include "platform/storage/SettingsStore.h"

namespace legacy::ServiceSettings {

namespace {

// The origin of the gateway's address ("http://host:port/"), which the local services share.
std::string LocalOrigin() {
  std::string gateway = MainGameManager::GATE_URL;
  const std::string suffix = "gateway/";
  if (gateway.size() >= suffix.size() && gateway.compare(gateway.size() - suffix.size(), suffix.size(), suffix) == 0)
    gateway.resize(gateway.size() - suffix.size());
  if (gateway.empty() || gateway.back() != '/') gateway += '/';
  return gateway;
}

std::string Setting(const char* key, const std::string& fallback) {
  std::string value = engine::SettingsStore::Shared().GetText(key);
  return value.empty() ? fallback : value;
}

// A text of lower-case letters and digits from the system's random source.
std::string MadeSecret(size_t length) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  // Both bounds are included: 0 to 35 covers the 26 letters and 10 digits and leaves out the
  // array's closing null.
  std::uniform_int_distribution<int> pick(0, 35);
  std::string made;
  while (made.size() < length) made += kAlphabet[pick(source)];
  return made;
}

std::string KeptSetting(const char* key, size_t length) {
  auto& store = engine::SettingsStore::Shared();
  std::string value = store.GetText(key);
  // The new value is stored before it is returned, so later calls give the same one. An empty
  // stored text counts as absent.
  if (value.empty()) {
    value = MadeSecret(length);
    store.SetText(key, value);
  }
  return value;
}

}  // namespace

namespace {
// The base that the local services told in this process.
std::string& ToldApiBase() {
  // Kept in memory only, so a new process starts without it.
  static std::string told;
  return told;
}
}  // namespace

std::string ApiBase() {
  return Setting(kApiBaseKey, ToldApiBase().empty() ? LocalOrigin() + "lambda/Dev/" : ToldApiBase());
}

void UseApiBase(std::string base) {
  ToldApiBase() = std::move(base);
}

std::string ApiBaseQuery() {
  return LocalOrigin() + "lambda/";
}

std::string IdentityEndpoint() {
  return Setting(kIdentityEndpointKey, LocalOrigin() + "identity/");
}

std::string Region() {
  return Setting(kRegionKey, "ap-east-1");
}

std::string UserPoolId() {
  return Setting(kUserPoolKey, kLocalUserPoolId);
}

std::string AppClientId() {
  return Setting(kAppClientKey, kLocalAppClientId);
}

std::string DevicePassword() {
  return KeptSetting(kDevicePasswordKey, 12);
}

std::string DeviceIdentifier() {
  return KeptSetting(kDeviceIdentifierKey, 32);
}

std::string PlatformName() {
  return "LinuxPlayer";
}

}  // namespace legacy::ServiceSettings
