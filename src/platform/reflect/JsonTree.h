// The JSON-tree side of descriptions, for the few sources that already hold a parsed tree
// (templates, the content check). Including this pulls in the JSON library: keep it out of headers.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/reflect/Describe.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct JsonReadContext {
  // Called for a key that names no field; the default skips it.
  std::function<void(const TypeInfo& type, const std::string& key, const std::string& path)> onUnknownField;
  // Resolves a reference field from its JSON value; the default leaves references unset.
  std::function<void(const FieldInfo& field, void* ref, const Json& value, const std::string& path)> onReference;
};

void ReadJsonValue(const TypeOps& type, void* value, const Json& json, const JsonReadContext& context,
                   const std::string& path);
Json WriteJsonValue(const TypeOps& type, const void* value, bool topLevel = false);

}  // namespace engine
