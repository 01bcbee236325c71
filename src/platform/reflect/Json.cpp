/*
 * Converts between JSON trees and C++ values in memory, steered at run time by TypeOps
 * descriptions instead of by static types. ReadJson parses text into a tree and hands it to
 * ReadJsonValue, which switches on the kind and calls itself for fields, elements and pointees,
 * lengthening a path that its errors quote. WriteJsonValue walks the same kinds the other way and
 * WriteJson turns its tree into text. Values travel as untyped pointers, so a description must
 * match the object it is paired with. The one piece of shared state is the colour name table.
 */
#include "platform/reflect/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/reflect/JsonTree.h"

namespace engine {
namespace {

// Signedness plays no part in storing: 200 goes into one byte as int8_t -56, the same bits as
// uint8_t 200. Only the low bytes are kept, so 300 in a one-byte field becomes 44.
void SetInt(const TypeOps& type, void* at, int64_t value) {
  switch (type.size) {
    case 1:
      *static_cast<int8_t*>(at) = static_cast<int8_t>(value);
      break;
    case 2:
      *static_cast<int16_t*>(at) = static_cast<int16_t>(value);
      break;
    case 4:
      *static_cast<int32_t*>(at) = static_cast<int32_t>(value);
      break;
    default:
      *static_cast<int64_t*>(at) = value;
      break;
  }
}

int64_t GetInt(const TypeOps& type, const void* at) {
  switch (type.size) {
    case 1:
      // Both arms promote to int, so the byte 0xC8 comes out as -56 for a signed type and 200 for
      // an unsigned one.
      return type.isSigned ? *static_cast<const int8_t*>(at) : *static_cast<const uint8_t*>(at);
    case 2:
      return type.isSigned ? *static_cast<const int16_t*>(at) : *static_cast<const uint16_t*>(at);
    case 4:
      return type.isSigned ? *static_cast<const int32_t*>(at) : *static_cast<const uint32_t*>(at);
    default:
      return *static_cast<const int64_t*>(at);
  }
}

// Being noreturn lets the readers end in a call to this without a return value. A typical text is
// "$.size: expected an integer, found string".
[[noreturn]] void Fail(const std::string& path, std::string_view expected, const Json& json) {
  throw JsonError(path + ": expected " + std::string(expected) + ", found " + json.type_name());
}

int64_t ReadInteger(const Json& json, const std::string& path) {
  if (json.is_number_integer()) return json.get<int64_t>();
  if (json.is_number_float()) {
    // A fraction is cut toward zero; a number no 64-bit integer holds (or not a number at all) reads as
    // nothing: converting it would be undefined.
    const double number = json.get<double>();
    // The upper bound is exclusive because 2^63 is exactly representable as a double but is one
    // more than the largest int64_t.
    if (std::isfinite(number) && number >= -0x1p63 && number < 0x1p63) return static_cast<int64_t>(number);
    Fail(path, "an integer", json);
  }
  if (json.is_boolean()) return json.get<bool>() ? 1 : 0;
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be consumed: "12" gives 12, while "12a", " 12" and the empty string
    // fall through to the error.
    if (error == std::errc() && end == text.data() + text.size()) return number;
  }
  Fail(path, "an integer", json);
}

double ReadNumber(const Json& json, const std::string& path) {
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // With empty text strtod stops at the start, which is also the end, so without the first test
    // "" would read as 0.
    if (!text.empty() && end == text.c_str() + text.size()) return number;
  }
  Fail(path, "a number", json);
}

// A 32-bit float is written as its shortest text, not as the double it widens to.
Json FloatJson(float value) {
  // JSON has no notation for infinities or NaN, so they become null, which ReadJsonValue takes for
  // a float as "leave unchanged".
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  // The float 0.1f widens to 0.10000000149011612; going through the text "0.1" and back yields the
  // double that prints as 0.1. The shortest form of a float is far below 32 characters, which
  // leaves room for the terminator strtod needs.
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

// An enumerator without a name falls back to its number in decimal, a form ReadKey takes back
// through its integer path.
std::string KeyText(const TypeOps& key, const void* at) {
  switch (key.kind) {
    case Kind::String:
      return *static_cast<const std::string*>(at);
    case Kind::Enum: {
      const int64_t value = GetInt(key, at);
      if (key.enumeration) {
        if (auto name = key.enumeration->NameOf(value); !name.empty()) return std::string(name);
      }
      return std::to_string(value);
    }
    case Kind::Int:
      return std::to_string(GetInt(key, at));
    default:
      throw JsonError("map keys must be text, integers or enumerations");
  }
}

void ReadKey(const TypeOps& key, void* at, const std::string& text, const std::string& path) {
  switch (key.kind) {
    case Kind::String:
      *static_cast<std::string*>(at) = text;
      return;
    case Kind::Enum:
    case Kind::Int: {
      std::optional<int64_t> value;
      if (key.enumeration) value = key.enumeration->Parse(text);
      // Object keys are text, so the key is wrapped as a JSON string to reach ReadInteger's text
      // branch: "7" gives 7. For an enumeration this runs only after name lookup has failed, and a
      // key that is neither throws.
      if (!value) value = ReadInteger(Json(text), path);
      SetInt(key, at, *value);
      return;
    }
    default:
      throw JsonError(path + ": map keys must be text, integers or enumerations");
  }
}

void ReadRecord(const TypeInfo& record, void* value, const Json& json, const JsonReadContext& context,
                const std::string& path) {
  // Null leaves the fields as they are, so a nested record keeps its defaults.
  if (json.is_null()) return;
  if (!json.is_object()) Fail(path, "an object", json);
  for (const auto& [key, member] : json.items()) {
    const FieldInfo* field = record.FindField(key);
    if (!field) {
      if (context.onUnknownField) context.onUnknownField(record, key, path);
      continue;
    }
    ReadJsonValue(*field->type, field->address(value), member, context, path + "." + key);
  }
}

// Returns -1 for anything but a hex digit, which ParseColor uses to reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The map is built on the first call and returned by reference, so names added through it are
// found by later ParseColor calls. Lookup is by exact text, including case.
ColorNames& NamedColors() {
  static ColorNames names;
  return names;
}

// `rgba` must have room for four floats. They are written only on success; a false return leaves
// them untouched.
bool ParseColor(const std::string& text, float* rgba) {
  if (!text.empty() && text[0] == '#') {
    const size_t digits = text.size() - 1;
    if (digits != 6 && digits != 8 && digits != 3) return false;
    std::array<int, 8> values{};
    for (size_t i = 0; i < digits; ++i) {
      values[i] = HexDigit(text[i + 1]);
      if (values[i] < 0) return false;
    }
    if (digits == 3) {
      // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88, and F becomes 255.
      for (int i = 0; i < 3; ++i) rgba[i] = values[i] * 17 / 255.0f;
      rgba[3] = 1;
      return true;
    }
    // With six digits the index for alpha is 6, which is not below 6, so alpha becomes 1.
    // "#FF8000" gives 1, 128/255, 0, 1.
    for (size_t i = 0; i < 4; ++i) rgba[i] = i * 2 < digits ? (values[i * 2] * 16 + values[i * 2 + 1]) / 255.0f : 1.0f;
    return true;
  }
  auto found = NamedColors().find(text);
  if (found == NamedColors().end()) return false;
  std::copy(found->second.begin(), found->second.end(), rgba);
  return true;
}

// What null does depends on the kind: numbers, booleans, enumerations, vectors and records stay as
// they were, while strings, lists, maps, optionals and shared pointers are emptied. An error
// thrown midway does not undo the members already written.
void ReadJsonValue(const TypeOps& type, void* value, const Json& json, const JsonReadContext& context,
                   const std::string& path) {
  switch (type.kind) {
    case Kind::Bool:
      if (json.is_null()) return;
      if (json.is_boolean()) {
        *static_cast<bool*>(value) = json.get<bool>();
      } else {
        *static_cast<bool*>(value) = ReadInteger(json, path) != 0;
      }
      return;
    case Kind::Int:
      if (!json.is_null()) SetInt(type, value, ReadInteger(json, path));
      return;
    case Kind::Float:
      if (json.is_null()) return;
      if (type.size == 4) {
        *static_cast<float*>(value) = static_cast<float>(ReadNumber(json, path));
      } else {
        *static_cast<double*>(value) = ReadNumber(json, path);
      }
      return;
    case Kind::String: {
      auto& text = *static_cast<std::string*>(value);
      if (json.is_null()) {
        text.clear();
      } else if (json.is_string()) {
        text = json.get<std::string>();
      } else {
        // Other JSON is kept as its compact text, so the number 5 becomes "5".
        text = json.dump();
      }
      return;
    }
    case Kind::Enum: {
      if (json.is_null()) return;
      if (json.is_string() && type.enumeration) {
        auto parsed = type.enumeration->Parse(json.get_ref<const std::string&>());
        // Unlike a map key, text that Parse rejects is not tried again as a number here.
        if (!parsed) throw JsonError(path + ": " + json.get<std::string>() + " is no " + std::string(type.name));
        SetInt(type, value, *parsed);
      } else {
        SetInt(type, value, ReadInteger(json, path));
      }
      return;
    }
    case Kind::Vector: {
      auto* floats = static_cast<float*>(value);
      if (json.is_null()) return;
      // For a vector, `size` counts floats, not bytes. Only four-float vectors take text, as a
      // colour.
      if (json.is_string() && type.size == 4) {
        if (!ParseColor(json.get_ref<const std::string&>(), floats))
          throw JsonError(path + ": no colour named " + json.get<std::string>());
        return;
      }
      // One number fills every component, so 2 in a three-float vector gives 2, 2, 2. Four-float
      // vectors are left out and report an error for a bare number.
      if (json.is_number() && type.size != 4) {
        const auto number = static_cast<float>(json.get<double>());
        for (size_t i = 0; i < type.size; ++i) floats[i] = number;
        return;
      }
      if (!json.is_array()) Fail(path, "a list of numbers", json);
      // Stops at the shorter length: [1, 2] leaves the third component as it was, and surplus
      // entries are ignored.
      for (size_t i = 0; i < type.size && i < json.size(); ++i) {
        floats[i] = static_cast<float>(ReadNumber(json[i], path + "[" + std::to_string(i) + "]"));
      }
      return;
    }
    case Kind::Record:
      ReadRecord(type.Record(), value, json, context, path);
      return;
    case Kind::List: {
      if (json.is_null()) {
        type.list->clear(value);
        return;
      }
      if (!json.is_array()) Fail(path, "a list", json);
      for (size_t i = 0; i < json.size(); ++i) {
        // Each new element is filled before the next append, so no element pointer is held while
        // the list grows.
        ReadJsonValue(*type.element, type.list->append(value), json[i], context, path + "[" + std::to_string(i) + "]");
      }
      return;
    }
    case Kind::Map: {
      if (json.is_null()) {
        type.map->clear(value);
        return;
      }
      if (!json.is_object()) Fail(path, "an object", json);
      for (const auto& [key, member] : json.items()) {
        // Keys are converted through a temporary of the key type.
        alignas(std::max_align_t) unsigned char scratch[64];
        // ReadKey assigns to an existing std::string, so a text key needs a constructed object;
        // raw bytes will not do.
        if (type.key->kind == Kind::String) {
          std::string keyValue;
          ReadKey(*type.key, &keyValue, key, path);
          ReadJsonValue(*type.element, type.map->insert(value, &keyValue), member, context, path + "." + key);
        } else {
          // SetInt writes only the key's own width, so the remaining bytes are zeroed to keep them
          // from being indeterminate.
          std::memset(scratch, 0, sizeof scratch);
          ReadKey(*type.key, scratch, key, path);
          ReadJsonValue(*type.element, type.map->insert(value, scratch), member, context, path + "." + key);
        }
      }
      return;
    }
    case Kind::Optional:
      if (json.is_null()) {
        type.optional->reset(value);
      } else {
        ReadJsonValue(*type.element, type.optional->emplace(value), json, context, path);
      }
      return;
    case Kind::Shared: {
      if (json.is_null()) {
        type.shared->reset(value);
        return;
      }
      // An object already held is filled in place, so other owners of it see the change; a new one
      // is made only when the pointer is empty.
      void* target = type.shared->get(value);
      if (!target) target = type.shared->make(value);
      ReadJsonValue(*type.element, target, json, context, path);
      return;
    }
    case Kind::Ref:
      return;  // references are resolved by the template loader
    case Kind::Text:
      type.fromText(value, json.is_string() ? json.get<std::string>() : json.is_null() ? std::string() : json.dump());
      return;
  }
}

// Calls for fields, elements and map values leave `topLevel` false, so enumerations there come out
// as numbers. Optional and shared pass it on, so a bare optional enumeration is still written by
// name.
Json WriteJsonValue(const TypeOps& type, const void* value, bool topLevel) {
  switch (type.kind) {
    case Kind::Bool:
      return *static_cast<const bool*>(value);
    case Kind::Int:
      // GetInt returns a signed value, so an unsigned 64-bit number of 2^63 or more would come out
      // negative.
      if (!type.isSigned && type.size == 8) return *static_cast<const uint64_t*>(value);
      return GetInt(type, value);
    case Kind::Float:
      if (type.size == 4) return FloatJson(*static_cast<const float*>(value));
      return std::isfinite(*static_cast<const double*>(value)) ? Json(*static_cast<const double*>(value)) : Json();
    case Kind::String:
      return *static_cast<const std::string*>(value);
    case Kind::Enum: {
      const int64_t number = GetInt(type, value);
      if (topLevel && type.enumeration) {
        if (auto name = type.enumeration->NameOf(number); !name.empty()) return std::string(name);
      }
      return number;
    }
    case Kind::Vector: {
      Json list = Json::array();
      for (size_t i = 0; i < type.size; ++i) list.push_back(FloatJson(static_cast<const float*>(value)[i]));
      return list;
    }
    case Kind::Record: {
      Json object = Json::object();
      // ordered_json keeps keys in insertion order, so the output follows the order in which
      // fields are visited.
      type.Record().ForEachField([&](const FieldInfo& field) {
        object[std::string(field.name)] = WriteJsonValue(*field.type, field.Get(value));
      });
      return object;
    }
    case Kind::List: {
      Json list = Json::array();
      void* mutableList = const_cast<void*>(value);
      for (size_t i = 0, n = type.list->size(value); i < n; ++i) {
        list.push_back(WriteJsonValue(*type.element, type.list->at(mutableList, i)));
      }
      return list;
    }
    case Kind::Map: {
      Json object = Json::object();
      void* mutableMap = const_cast<void*>(value);
      for (size_t i = 0, n = type.map->size(value); i < n; ++i) {
        object[KeyText(*type.key, type.map->keyAt(value, i))] =
            WriteJsonValue(*type.element, type.map->valueAt(mutableMap, i));
      }
      return object;
    }
    case Kind::Optional:
      // This test must come first: emplace is called below merely to reach the held value, and
      // must not fill an empty optional while writing.
      if (!type.optional->has(value)) return nullptr;
      return WriteJsonValue(*type.element, type.optional->emplace(const_cast<void*>(value)), topLevel);
    case Kind::Shared: {
      const void* target = type.shared->get(value);
      return target ? WriteJsonValue(*type.element, target, topLevel) : Json();
    }
    case Kind::Ref:
      return nullptr;
    case Kind::Text:
      return type.toText(value);
  }
  return nullptr;
}

void ReadJson(const TypeOps& type, void* value, std::string_view text) {
  Json json;
  try {
    // The whole text is parsed before `value` is touched, so malformed text changes nothing.
    json = Json::parse(text);
  } catch (const Json::exception& error) {
    // Also a number too large for any type ("1e99999"), which the parser reports apart.
    throw JsonError(std::string("malformed JSON: ") + error.what());
  }
  ReadJsonValue(type, value, json, JsonReadContext{}, "$");
}

std::string WriteJson(const TypeOps& type, const void* value, bool pretty) {
  // An indent of -1 puts everything on one line. The replace handler substitutes U+FFFD for
  // invalid UTF-8, where the default handler would throw.
  return WriteJsonValue(type, value, true).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
