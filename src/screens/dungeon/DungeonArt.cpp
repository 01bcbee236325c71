/*
 * Builds content addresses from ids and lets ScreenArt::FirstPresent choose among the candidates.
 */
#include "screens/dungeon/DungeonArt.h"

#include "screens/ScreenArt.h"

namespace DungeonArt {

namespace {
std::string Address(std::string_view kind, std::string_view groupId, std::string_view subGroupId) {
  std::string address = "art/maze/MAZE_ITEM_";
  address.append(kind).append("_").append(groupId).append("_").append(subGroupId);
  return address;
}
}  // namespace

std::string MazeBackground(std::string_view groupId, std::string_view subGroupId) {
  // For group "3" and subgroup "2" the candidates end in BG_3_2, then BG_3_0.
  return ScreenArt::FirstPresent({Address("BG", groupId, subGroupId), Address("BG", groupId, "0")});
}

std::string MazeSide(std::string_view groupId, std::string_view subGroupId) {
  // The second candidate is the same wing's background, not the group's "0" one.
  return ScreenArt::FirstPresent({Address("Side", groupId, subGroupId), Address("BG", groupId, subGroupId)});
}

std::string BattleFigure(std::string_view characterId) {
  const size_t underscore = characterId.rfind('_');
  std::string digits(underscore == std::string_view::npos ? characterId : characterId.substr(underscore + 1));
  // Pads to three digits: "a_7" gives "007". The size check keeps the unsigned subtraction from
  // wrapping on longer numbers.
  const std::string number = digits.size() < 3 ? std::string(3 - digits.size(), '0') + digits : digits;
  return ScreenArt::FirstPresent(
      {"art/characters/Character_" + number + "/@SDSpine/char_" + number + "/char_" + number + "_SkeletonData"});
}

}  // namespace DungeonArt
