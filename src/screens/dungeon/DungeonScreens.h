// How the rules' raid flow opens the screens of this folder: the raid popup and
// the rewards-got popup. Each returns at once; the screen opens on a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rules/general/RulesClient.h"

namespace DungeonScreens {

void ShowRaidPopup(const RulesClient::DungeonStaticData& stage, RulesClient::RaidConfirm onConfirm);
void ShowRaidResult(RulesClient::RaidReply reply, std::function<void()> onShown);

}  // namespace DungeonScreens
