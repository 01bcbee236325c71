/*
 * Keeps the table of callable functions and reads the parameters of a call. Registrations fill the
 * table by name during static initialization, and lookups then read from it. The typed readers all
 * go through Raw, so a missing key, a wrong type and a value out of range end in the same refusal.
 */
#include "server/functions/Call.h"

#include <map>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "server/ClientJson.h"

namespace Ulmar::Korvex::Server {

namespace {
// A static inside the function is built on first use, so registrations from other files work
// whatever order their initializers run in.
std::map<std::string, Function>& Registry() {
  static std::map<std::string, Function> functions;
  return functions;
}
[[noreturn]] void BadParameter(const char* key) {
  // The player is shown one text for any unreadable parameter; its name is for the services' log.
  engine::Log::Debug(std::string("invalid parameter ") + key);
  throw Refusal(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
}
}  // namespace

FunctionRegistration::FunctionRegistration(const char* name, Function function) {
  // A second registration under the same name replaces the first.
  Registry()[name] = std::move(function);
}

// Returns null for an unknown name. The pointer stays valid as more functions register, since map
// nodes do not move.
const Function* FindFunction(const std::string& name) {
  auto found = Registry().find(name);
  return found == Registry().end() ? nullptr : &found->second;
}

std::vector<std::string> FunctionNames() {
  std::vector<std::string> names;
  for (const auto& [name, function] : Registry()) names.push_back(name);
  return names;
}

const Json& Call::Raw(const char* key) const {
  auto found = parameters_.find(key);
  if (found == parameters_.end()) BadParameter(key);
  return *found;
}

std::string Call::Text(const char* key) const {
  const Json& value = Raw(key);
  if (!value.is_string()) BadParameter(key);
  return value.get<std::string>();
}

int32_t Call::Int(const char* key, int32_t minimum, int32_t maximum) const {
  const Json& value = Raw(key);
  if (!value.is_number_integer()) BadParameter(key);
  // Compared at 64 bits before narrowing, so 3000000000 fails the range check instead of wrapping
  // to a negative int32_t.
  const int64_t number = value.get<int64_t>();
  if (number < minimum || number > maximum) BadParameter(key);
  return static_cast<int32_t>(number);
}

bool Call::Bool(const char* key) const {
  const Json& value = Raw(key);
  if (!value.is_boolean()) BadParameter(key);
  return value.get<bool>();
}

Json Call::JsonText(const char* key, bool allowEmpty) const {
  const std::string text = Text(key);
  if (text.empty() && allowEmpty) return nullptr;
  bool tooDeep = false;
  Json value = ParseClientJson(text, &tooDeep);
  if (tooDeep) engine::Log::Debug(std::string("parameter ") + key + " nests deeper than the services read");
  if (value.is_discarded()) BadParameter(key);
  return value;
}

std::string Call::NewInstanceId() {
  return engine::NewGuidText();
}

}  // namespace Ulmar::Korvex::Server
