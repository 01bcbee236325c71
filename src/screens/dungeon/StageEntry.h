// Entering a stage that costs a currency (a resource dungeon, a floor of the dungeon run): team formation opens
// when the player holds enough, else a popup says which currency is short. With `directTexts` the popup's texts
// are the translations themselves, never a downloaded patch of them.
#pragma once

#include <memory>

#include "platform/async/Task.h"

namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}

namespace StageEntry {

engine::Task<void> DeployOrSayShort(std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> stage,
                                    bool directTexts = false);

}  // namespace StageEntry
