/*
 * Turns ids of characters, currencies and items into asset addresses. Each lookup lists candidates
 * from most specific to most general, and FirstPresent returns the first that the main asset store
 * has. An empty string means no candidate exists, so callers must be ready for it.
 */
#include "screens/ScreenArt.h"

#include "platform/assets/Assets.h"

namespace ScreenArt {

namespace {
std::string Join(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
  std::string text(a);
  text += b;
  text += c;
  return text;
}
// "Char_7" and "7" are figure number "007"; longer numbers stay as they are.
std::string Number(std::string_view characterId) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // padding then turns "12" into "012".
  std::string number(characterId.rfind("Char_", 0) == 0 ? characterId.substr(5) : characterId);
  while (number.size() < 3) number.insert(number.begin(), '0');
  return number;
}

std::string FigurePicture(std::string_view characterId, std::string_view skin, std::string_view kind) {
  const std::string number = Number(characterId);
  // Join takes at most three parts, hence the nesting. Char_7 with skin 0 and kind CharList gives
  // art/characters/Character_007/Sprites/0/CharList_007.
  return Join("art/characters/Character_", number, Join("/Sprites/", skin, Join("/", kind, Join("_", number))));
}

}  // namespace

// The order of the list is the order of preference, so a generic picture placed early would hide
// the specific ones after it.
std::string FirstPresent(std::initializer_list<std::string> addresses) {
  for (const auto& address : addresses) {
    if (engine::Assets::Main().Has(address)) return address;
  }
  return "";
}

// A skin without a picture of its own falls back to skin 0, then to the generic figure. The
// portrait and head icon follow the same steps.
std::string CharacterListSprite(std::string_view characterId, std::string_view skin) {
  return FirstPresent(
      {FigurePicture(characterId, skin, "CharList"), FigurePicture(characterId, "0", "CharList"), "art/kit/figure"});
}

std::string CharacterPortrait(std::string_view characterId, std::string_view skin) {
  return FirstPresent({FigurePicture(characterId, skin, "CharFullBody"),
                       FigurePicture(characterId, "0", "CharFullBody"), "art/kit/figure"});
}

std::string CharacterHeadIcon(std::string_view characterId, std::string_view skin) {
  return FirstPresent({FigurePicture(characterId, skin, "CharHeadIcon"),
                       FigurePicture(characterId, "0", "CharHeadIcon"), "art/kit/figure"});
}

// Has a single candidate and no fallback to another skin, so a skin without a skeleton gives an
// empty string. For Char_7 and skin 0 the folder is char_007_@SpinePortrait.
std::string PortraitSkeleton(std::string_view characterId, std::string_view skin) {
  const std::string number = Number(characterId);
  return FirstPresent(
      {Join("art/characters/Character_", number,
            Join("/Sprites/", skin,
                 Join("/char_", number, Join("_@SpinePortrait/char_", number, "_SpinePortrait_SkeletonData"))))});
}

// Two currencies have their own last resort in the kit; the others try a single icon, then the
// atlas, then the crystal.
std::string CurrencyIcon(std::string_view currencyId) {
  if (currencyId == "CUR80001") return FirstPresent({"art/icons/currency/CUR80001", "art/kit/resin"});
  if (currencyId == "CUR00001") return FirstPresent({"art/icons/currency/CUR00001", "art/kit/coin"});
  return FirstPresent(
      {Join("art/icons/currency/", currencyId), Join("art/atlases/CurrencyAtlas/", currencyId), "art/kit/crystal"});
}

std::string IconByItemType(std::string_view itemId, PC::ItemType itemType) {
  switch (itemType) {
    case PC::ItemType::Currency:
      return CurrencyIcon(itemId);
    case PC::ItemType::Character:
      return CharacterHeadIcon(itemId);
    case PC::ItemType::Exp:
      // Experience has one shared icon, so itemId plays no part here.
      return FirstPresent({"art/icons/items/EXP", "art/atlases/MiscIconAtlas/ExpIcon", "art/kit/crystal"});
    case PC::ItemType::Item:
      return FirstPresent(
          {Join("art/icons/items/", itemId), Join("art/atlases/ItemSpriteAtlas/", itemId), "art/kit/crystal"});
    case PC::ItemType::Gear:
      // Gear tries the atlas before the single icon, the reverse of the order used for items.
      return FirstPresent(
          {Join("art/atlases/GearSpriteAtlas/", itemId), Join("art/icons/gear/", itemId), "art/kit/crystal"});
    default:
      return "";
  }
}

}  // namespace ScreenArt
