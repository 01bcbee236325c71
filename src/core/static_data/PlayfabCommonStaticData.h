// The base of every record of the static tables. A record of a keyed table answers its key (UID); the
// records of single-object tables keep the empty key.
#pragma once

#include <string>

#include "platform/reflect/Describe.h"

namespace Ulmar::Korvex::StaticData {

class PlayfabCommonStaticData {
 public:
  virtual ~PlayfabCommonStaticData() = default;
  virtual std::string _UID() const { return {}; }
  // The record's JSON text, enumerations as numbers.
  virtual std::string ToJson() const;
  std::string UID() const { return _UID(); }

#pragma clang diagnostic push

#pragma clang diagnostic ignored "-Wunused-local-typedef"

  DESCRIBE(PlayfabCommonStaticData, void)  // no fields of its own

#pragma clang diagnostic pop
};

}  // namespace Ulmar::Korvex::StaticData
