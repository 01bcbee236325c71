/*
 * Serialises a record from the address of its most derived object, which the cast to void finds,
 * using GetType().
 */
#include "core/player/PlayfabCommonDynamicData.h"

#include "core/helpers/RecordJson.h"

namespace Ulmar::Korvex::PlayfabPlayer {

std::string PlayfabCommonDynamicData::ToJson() const {
  return WriteRecordJson(GetType(), dynamic_cast<const void*>(this));
}

}  // namespace Ulmar::Korvex::PlayfabPlayer

DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::PlayfabCommonDynamicData)
