// Where the road's screens find their pictures: each kind of picture is looked for at its address in the
// content, and a missing one is an empty address (an image then keeps what it showed). The character pictures
// are crops of one figure; until a character has its own, its card, portrait and head icon fall back to the
// shared figure so that no cell is left blank.
#pragma once

#include <string>
#include <string_view>

#include "core/constants/PlayfabConstants.h"

namespace ScreenArt {

using PC = Ulmar::Korvex::PlayfabConstants;

// The first of the addresses that the content holds; "" when none.
std::string FirstPresent(std::initializer_list<std::string> addresses);

std::string CharacterListSprite(std::string_view characterId, std::string_view skin = "0");
std::string CharacterPortrait(std::string_view characterId, std::string_view skin = "0");
std::string CharacterHeadIcon(std::string_view characterId, std::string_view skin = "0");
// The animated portrait's figure data; "" when the character has none.
std::string PortraitSkeleton(std::string_view characterId, std::string_view skin = "0");
std::string CurrencyIcon(std::string_view currencyId);
std::string IconByItemType(std::string_view itemId, PC::ItemType itemType);

}  // namespace ScreenArt
