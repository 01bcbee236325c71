// One cloud-function call as the functions see it: the checked parameters, the caller's player record
// (loaded at the start of the call's transaction and saved at its end), the static tables and the clock.
// A function refuses by throwing a Refusal: the transaction is rolled back and the caller gets the error
// body, so a refused call changes nothing. Only the server's function files include this header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"
#include "server/Database.h"
#include "server/Seasons.h"

namespace Ulmar::Korvex::Server {

using Json = nlohmann::ordered_json;
using PC = PlayfabConstants;
using Message = PlayfabPlayer::PlayerData;
using Pool = StaticData::PlayfabStaticDataPool;

struct Refusal : std::exception {
  Refusal(PC::ErrorCode code, std::string message) : code(code), message(std::move(message)) {}
  const char* what() const noexcept override { return message.c_str(); }
  PC::ErrorCode code;
  std::string message;  // a text key of the hot-patch texts
};

class Call {
 public:
  Call(const Json& parameters, Account account, Message& player, const Pool& pool, Database& database, int64_t now,
       std::filesystem::path home)
      : account(std::move(account)),
        player(player),
        pool(pool),
        database(database),
        now(now),
        parameters_(parameters),
        home_(std::move(home)) {}
  // The home folder, where the local platform services keep what the server verifies.
  const std::filesystem::path& home() const { return home_; }

  // ---- Parameters: each checks its type and range, and refuses otherwise ----------------------------------
  std::string Text(const char* key) const;
  int32_t Int(const char* key, int32_t minimum = std::numeric_limits<int32_t>::min(),
              int32_t maximum = std::numeric_limits<int32_t>::max()) const;
  bool Bool(const char* key) const;
  // A parameter that carries JSON as its text; `allowEmpty` accepts "" (as null).
  Json JsonText(const char* key, bool allowEmpty = false) const;
  const Json& Raw(const char* key) const;
  // A record read from a JSON-text parameter.
  template <class T>
  T Record(const char* key) const {
    return RecordFrom<T>(JsonText(key));
  }
  // A record read from a parameter's JSON value; a value of another shape refuses the call. Read from the
  // value where it stands, through the record's description, which goes no deeper than the record does.
  template <class T>
  static T RecordFrom(const Json& value) {
    try {
      T record{};
      engine::ReadJsonValue(engine::reflect::OpsOf<T>(), &record, value, engine::JsonReadContext{}, "$");
      return record;
    } catch (const std::exception&) {
      throw Refusal(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
    }
  }

  [[noreturn]] static void Refuse(PC::ErrorCode code, std::string key) { throw Refusal(code, std::move(key)); }

  // A new unique instance id.
  static std::string NewInstanceId();

  // When the schedule record's current run opened: the start of its season when the services roll it on
  // seasons, else the start of its own window.
  int64_t OpenedAt(std::string_view list, std::string_view id, int64_t start, int64_t end) const {
    return seasons ? seasons->OpenedAt(list, id, start, end, now) : start;
  }

  Account account;
  Message& player;
  const Pool& pool;
  Database& database;
  int64_t now;
  // The seasons the schedules roll on; none when the services have none.
  const Seasons* seasons = nullptr;

 private:
  const Json& parameters_;
  std::filesystem::path home_;
};

using Function = std::function<Json(Call&)>;

// Functions register themselves by name from their own files.
struct FunctionRegistration {
  FunctionRegistration(const char* name, Function function);
};
const Function* FindFunction(const std::string& name);
// The names of every registered function, in name order.
std::vector<std::string> FunctionNames();

// A record as JSON, through its description.
template <class T>
Json ToJsonValue(const T& record) {
  return Json::parse(engine::ToJson(record));
}

}  // namespace Ulmar::Korvex::Server
