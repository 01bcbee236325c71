// Where the maze and dungeon screens find their pictures: an address in the content, or "" when the content
// has none (an image then keeps what it showed).
#pragma once

#include <string>
#include <string_view>

namespace DungeonArt {

// The level page's picture of a maze wing.
std::string MazeBackground(std::string_view groupId, std::string_view subGroupId);
// The select page's side picture of a maze wing.
std::string MazeSide(std::string_view groupId, std::string_view subGroupId);

// A character's battle figure; "" when the content has none.
std::string BattleFigure(std::string_view characterId);

}  // namespace DungeonArt
