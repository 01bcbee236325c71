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
  return ScreenArt::FirstPresent({Address("BG", groupId, subGroupId), Address("BG", groupId, "0")});
}

std::string MazeSide(std::string_view groupId, std::string_view subGroupId) {
  return ScreenArt::FirstPresent({Address("Side", groupId, subGroupId), Address("BG", groupId, subGroupId)});
}

}  // namespace DungeonArt
