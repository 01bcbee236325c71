/*
 * Builds one JSON object from the type's described fields and writes it without line breaks;
 * invalid UTF-8 is replaced instead of raising an error.
 */
#include "core/helpers/RecordJson.h"

#include "platform/reflect/JsonTree.h"

namespace Ulmar::Korvex {

std::string WriteRecordJson(const engine::TypeInfo& type, const void* object) {
  engine::Json json = engine::Json::object();
  type.ForEachField([&](const engine::FieldInfo& field) {
    json[std::string(field.name)] = engine::WriteJsonValue(*field.type, field.Get(object));
  });
  return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace Ulmar::Korvex
