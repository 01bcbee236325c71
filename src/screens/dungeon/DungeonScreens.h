// How the rules' raid flow and page redirects open the screens of this folder: the raid
// popup, the rewards-got popup and the dungeon-run ladder. Each returns at once; the screen opens on a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/RewardItem.h"

#include "rules/general/RulesClient.h"

namespace Ulmar::Korvex {
class RaidDungeonResponse;
}

namespace DungeonScreens {

void ShowRaidPopup(const RulesClient::DungeonStaticData& stage, RulesClient::RaidConfirm onConfirm);
void ShowRaidResult(RulesClient::RaidReply reply, std::function<void()> onShown);
// Opens the dungeon-run ladder of a group.
void ShowDungeonRun(std::string dungeonGroupId);

}  // namespace DungeonScreens
