/*
 * Writes a record as JSON through its runtime type, handing the writer the address of the most
 * derived object.
 */
#include "core/static_data/PlayfabCommonStaticData.h"

#include "core/helpers/RecordJson.h"

namespace Ulmar::Korvex::StaticData {

std::string PlayfabCommonStaticData::ToJson() const {
  return WriteRecordJson(GetType(), dynamic_cast<const void*>(this));
}

}  // namespace Ulmar::Korvex::StaticData

DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::PlayfabCommonStaticData)
