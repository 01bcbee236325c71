// Where the first-generation client finds its services, and the device account's credentials. Each value
// is a setting of the settings store; without one the addresses are those of the local services that the
// game runs beside its gateway, and the device's identifier and password are made once and kept.
#pragma once

#include <string>

namespace legacy::ServiceSettings {

inline constexpr const char* kApiBaseKey = "FirstGenerationApiBase";
inline constexpr const char* kIdentityEndpointKey = "IdentityProviderEndpoint";
inline constexpr const char* kRegionKey = "IdentityProviderRegion";
inline constexpr const char* kUserPoolKey = "IdentityUserPoolId";
inline constexpr const char* kAppClientKey = "IdentityAppClientId";
inline constexpr const char* kDevicePasswordKey = "DeviceAccountPassword";
inline constexpr const char* kDeviceIdentifierKey = "DeviceUniqueIdentifier";

// The local services' pool and app client (not secrets: the client is used without a client secret).
inline constexpr const char* kLocalUserPoolId = "ap-east-1_K0rvexPool";
inline constexpr const char* kLocalAppClientId = "k0rvex1stgen0c11ent0000000";

// The API's base address, ending with its stage segment ("…/Dev/"): the setting, else the one that the
// local services told (`UseApiBase`), else the local services' own address.
std::string ApiBase();
void UseApiBase(std::string base);
// Where the local services tell their API's base address.
std::string ApiBaseQuery();
// The identity provider's address, ending with "/".
std::string IdentityEndpoint();
std::string Region();
std::string UserPoolId();
std::string AppClientId();
// The device account's password: the setting, made once (12 lower-case letters and digits) when absent.
std::string DevicePassword();
std::string DeviceIdentifier();
// The running platform as the engine names it.
std::string PlatformName();

}  // namespace legacy::ServiceSettings
