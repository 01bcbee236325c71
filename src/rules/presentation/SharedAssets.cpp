/*
 * Turns a rarity, force colour or class into the sprite address or colour that a screen draws, and
 * keeps the one shared instance of each asset behind those lookups. Each Shared() goes through
 * SharedAsset, which reads the JSON at a content address and answers from memory once that has
 * worked. Most lookups are switches over the instance's own fields, so those that return a
 * reference point into that instance. The rarity lookups do not all fall back to the same tier, so
 * one cannot stand in for another.
 */
#include "rules/presentation/SharedAssets.h"

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "rules/general/GameCommonEnumUtil.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Rarity = PC::Rarity;

// C and N share the R badge. A value outside the listed ones gets the plain R badge even when glow
// is asked for. For example, UR5Star with glow and bt gives rarityUR_BT_Glow, while SSR with the
// same flags gives raritySSR_Glow.
const std::string& CharacterSharedAssets::GetCharacterRaritySprite(Rarity rarity, bool glow, bool bt) const {
  switch (rarity) {
    case Rarity::C:
    case Rarity::N:
    case Rarity::R:
      return glow ? rarityR_Glow : rarityR;
    case Rarity::SR:
      return glow ? raritySR_Glow : raritySR;
    case Rarity::SSR:
      return glow ? raritySSR_Glow : raritySSR;
    case Rarity::EX:
      return glow ? rarityEX_Glow : rarityEX;
    case Rarity::UR:
    case Rarity::UR5Star:
      if (bt) return glow ? rarityUR_BT_Glow : rarityUR_BT;
      return glow ? rarityUR_Glow : rarityUR;
    default:
      return rarityR;
  }
}

const std::string& CharacterSharedAssets::GetTenacitySprite(PC::ForceColor forceColor) const {
  switch (forceColor) {
    case PC::ForceColor::Red:
      return tenacityRed;
    case PC::ForceColor::Blue:
      return tenacityBlue;
    case PC::ForceColor::Green:
      return tenacityGreen;
    case PC::ForceColor::Yellow:
      return tenacityYellow;
    case PC::ForceColor::Purple:
      return tenacityPurple;
    default:
      return tenacityNA;
  }
}

const std::string& CharacterSharedAssets::GetCharacterClassSprite(PC::Duty duty) const {
  switch (duty) {
    case PC::Duty::Tank:
      return classTank;
    case PC::Duty::Healer:
      return classHealer;
    case PC::Duty::Ranger:
      return classRanger;
    case PC::Duty::Caster:
      return classNerf;
    default:
      return classAttacker;
  }
}

namespace {

// Opacity of each tier's second background, applied in the RaritySharedAssets constructor.
constexpr float FaintAlpha = 0.33f;

// The shared asset at a content address. It is read once it can be: until content is mounted the asset's
// defaults stand in, so that a screen made before the content never keeps them.
template <class Asset>
const Asset& SharedAsset(std::string_view address) {
  // These statics exist once per Asset type, not per address: a second address used with the same
  // type would get the asset already loaded from the first.
  static const Asset defaults;
  static std::optional<Asset> loaded;
  if (loaded) return *loaded;
  const std::optional<std::string> text = engine::Assets::Main().Read(address);
  // Nothing is remembered here, so the next call tries again. A reference kept from this return
  // goes on showing the defaults after the content has loaded, so callers should ask again rather
  // than hold it.
  if (!text) return defaults;
  Asset asset;
  try {
    engine::ReadJson(asset, *text);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string(address) + " cannot be read: " + error.what());
    // The reader may have filled some fields before it threw, so a fresh asset replaces the
    // partial one. It is stored like a good one, which means unreadable text is logged once and
    // not read again.
    asset = Asset{};
  }
  // Filled once and not reassigned, which keeps the references handed out from here valid.
  loaded = std::move(asset);
  return *loaded;
}

}  // namespace

const CharacterSharedAssets& CharacterSharedAssets::Shared() {
  return SharedAsset<CharacterSharedAssets>("presentation/CharacterSharedAssets");
}

const RaritySharedAssets& RaritySharedAssets::Shared() {
  return SharedAsset<RaritySharedAssets>("presentation/RaritySharedAssets");
}

const ForceColorData& ForceColorData::Shared() {
  return SharedAsset<ForceColorData>("presentation/ForceColorData");
}

// The dictionary is empty while the defaults stand in, so every colour throws until the content
// has been read.
std::string ForceColorData::BattleTeamColorImage(Ulmar::Korvex::PlayfabConstants::ForceColor color) const {
  return forceColorDict.at(color).battleTeamColorImage;
}

RaritySharedAssets::RaritySharedAssets() {
  // Derives a tier's three colours from two inputs: the faint background is the background at
  // FaintAlpha, and the divider is given on its own.
  auto tier = [](engine::Color& bg, engine::Color& bg2, engine::Color& div, engine::Color background,
                 uint32_t divider) {
    bg = background;
    bg2 = background.WithAlpha(FaintAlpha);
    div = engine::Color::Hex(divider);
  };
  tier(cRarityOrangeBg, cRarityOrangeBg2, cRarityOrangeDiv, GameCommonEnumUtil::GetRarityColor(Rarity::UR), 0xFFE6A3);
  tier(cRarityYellowBg, cRarityYellowBg2, cRarityYellowDiv, GameCommonEnumUtil::GetRarityColor(Rarity::SSR), 0xFFF49E);
  tier(cRarityVioletBg, cRarityVioletBg2, cRarityVioletDiv, GameCommonEnumUtil::GetRarityColor(Rarity::SR), 0xE1DAFF);
  tier(cRarityBlueBg, cRarityBlueBg2, cRarityBlueDiv, GameCommonEnumUtil::GetRarityColor(Rarity::R), 0x9DFBFF);
  tier(cRarityGreenBg, cRarityGreenBg2, cRarityGreenDiv, GameCommonEnumUtil::GetRarityColor(Rarity::N), 0xB6FDB2);
  tier(cRarityRainbowBg, cRarityRainbowBg2, cRarityRainbowDiv, GameCommonEnumUtil::GetRarityColor(Rarity::C), 0xFFFFFF);
  tier(cRarityEmptyBg, cRarityEmptyBg2, cRarityEmptyDiv, engine::Color::Hex(0x9F9F9F), 0x666666);
}

// UR, EX and C take the orange default here, whereas GetRaritySprite and GetRarityDivColor give
// those tiers rainbow.
engine::Color RaritySharedAssets::GetRarityColor(Rarity rarity) const {
  switch (rarity) {
    case Rarity::N:
      return cRarityGreenBg;
    case Rarity::R:
      return cRarityBlueBg;
    case Rarity::SR:
      return cRarityVioletBg;
    case Rarity::SSR:
      return cRarityYellowBg;
    case Rarity::UR5Star:
      return cRarityRainbowBg;
    default:
      return cRarityOrangeBg;
  }
}

const std::string& RaritySharedAssets::GetRaritySprite(Rarity rarity) const {
  switch (rarity) {
    case Rarity::N:
      return sRarityGreen;
    case Rarity::R:
      return sRarityBlue;
    case Rarity::SR:
      return sRarityViolet;
    case Rarity::SSR:
      return sRarityYellow;
    default:
      return sRarityRainbow;
  }
}

engine::Color RaritySharedAssets::GetRarityDivColor(Rarity rarity) const {
  switch (rarity) {
    case Rarity::N:
      return cRarityGreenDiv;
    case Rarity::R:
      return cRarityBlueDiv;
    case Rarity::SR:
      return cRarityVioletDiv;
    case Rarity::SSR:
      return cRarityYellowDiv;
    default:
      return cRarityRainbowDiv;
  }
}

// The frame is a pointer into this asset, so a look must not outlive it; the colours are copies.
// The initialisers go by position (frame, div, bg, bg2), and the three colours have one type, so a
// swapped pair would still compile.
RaritySharedAssets::TierLook RaritySharedAssets::LookOf(Rarity rarity) const {
  switch (rarity) {
    case Rarity::R:
      return {&sRarityBlue, cRarityBlueDiv, cRarityBlueBg, cRarityBlueBg2};
    case Rarity::SR:
      return {&sRarityViolet, cRarityVioletDiv, cRarityVioletBg, cRarityVioletBg2};
    case Rarity::SSR:
      return {&sRarityYellow, cRarityYellowDiv, cRarityYellowBg, cRarityYellowBg2};
    case Rarity::UR:
    case Rarity::EX:
      return {&sRarityOrange, cRarityOrangeDiv, cRarityOrangeBg, cRarityOrangeBg2};
    default:
      return {&sRarityGreen, cRarityGreenDiv, cRarityGreenBg, cRarityGreenBg2};
  }
}

// A matching banner with an empty redirect gives an empty string, not nullopt, and ends the
// search.
std::optional<std::string> LobbyBannerData::GetRedirectString(std::string_view term) const {
  for (const BannerData& banner : bannerList) {
    if (banner.localizeTerm == term) return banner.redirect;
  }
  return std::nullopt;
}

// One line for each type that declares a description in the header; LobbyBannerData_V2 declares
// none and has no line here.
DEFINE_DESCRIPTION(CharacterSharedAssets)
DEFINE_DESCRIPTION(RaritySharedAssets)
DEFINE_DESCRIPTION(SFXItem)
DEFINE_DESCRIPTION(SFXData)
DEFINE_DESCRIPTION(ForceImageAssets)
DEFINE_DESCRIPTION(ForceColorData)
DEFINE_DESCRIPTION(InGameIconData)
DEFINE_DESCRIPTION(RarityColorData)
DEFINE_DESCRIPTION(LobbyBannerData::BannerData)
DEFINE_DESCRIPTION(LobbyBannerData)
DEFINE_DESCRIPTION(RewardData)
