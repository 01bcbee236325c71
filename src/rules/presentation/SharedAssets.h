// The presentation data that many screens share: the character badges and icons by rarity, force colour
// and class, the rarity frames and colours, the names of the standard interface sounds, the first
// generation's colour, icon and material tables, the lobby banner records and the first generation's
// reward line. The assets are authored content: their pictures, sounds and materials are asset addresses
// set in the content files, and one instance of each is shared by every screen that shows them:
//
//   image->sprite = RaritySharedAssets::Shared().GetRaritySprite(rarity);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/OpsScheduleStaticData.h"
#include "platform/reflect/Describe.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Vectors.h"

// Badges, tenacity icons and class icons of characters (sprite addresses).
class CharacterSharedAssets {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  virtual ~CharacterSharedAssets() = default;

  std::string affinityTopMask;
  std::string affinityBackYellow, affinityBackRed, affinityBackPurple, affinityBackGreen, affinityBackBlue,
      affinityBackNA;
  std::string affinityFrontYellow, affinityFrontRed, affinityFrontPurple, affinityFrontGreen, affinityFrontBlue,
      affinityFrontNA;
  std::string affinityColorNameYellow, affinityColorNameRed, affinityColorNamePurple, affinityColorNameGreen,
      affinityColorNameBlue, affinityColorNameNA;
  std::string affinity_V4_R_Bg;
  std::string affinity_V4_R_FrontB, affinity_V4_R_FrontG, affinity_V4_R_FrontP, affinity_V4_R_FrontR,
      affinity_V4_R_FrontY, affinity_V4_R_FrontNA;
  std::string affinityColorName_V4_R_B, affinityColorName_V4_R_G, affinityColorName_V4_R_P, affinityColorName_V4_R_R,
      affinityColorName_V4_R_Y, affinityColorName_V4_R_NA;
  std::string affinityColorName_V4_L_B, affinityColorName_V4_L_G, affinityColorName_V4_L_P, affinityColorName_V4_L_R,
      affinityColorName_V4_L_Y, affinityColorName_V4_L_NA;
  std::string tenacityYellow, tenacityRed, tenacityPurple, tenacityGreen, tenacityBlue, tenacityNA;
  std::string rarityR, rarityR_Glow, raritySR, raritySR_Glow, raritySSR, raritySSR_Glow, rarityUR, rarityUR_Glow,
      rarityUR_BT, rarityUR_BT_Glow, rarityEX, rarityEX_Glow;
  std::string classAttacker, classTank, classSupport, classRanger, classNerf, classHealer;

  // bt (breakthrough) matters for UR and UR5Star only.
  const std::string& GetCharacterRaritySprite(PC::Rarity rarity, bool glow, bool bt) const;
  const std::string& GetTenacitySprite(PC::ForceColor forceColor) const;
  const std::string& GetCharacterClassSprite(PC::Duty duty) const;

  // The one asset every screen shows, read from the content ("presentation/CharacterSharedAssets") when it is
  // first asked for; empty pictures while no content is mounted.
  static const CharacterSharedAssets& Shared();

  DESCRIBE(CharacterSharedAssets, void, affinityTopMask, affinityBackYellow, affinityBackRed, affinityBackPurple,
           affinityBackGreen, affinityBackBlue, affinityBackNA, affinityFrontYellow, affinityFrontRed,
           affinityFrontPurple, affinityFrontGreen, affinityFrontBlue, affinityFrontNA, affinityColorNameYellow,
           affinityColorNameRed, affinityColorNamePurple, affinityColorNameGreen, affinityColorNameBlue,
           affinityColorNameNA, affinity_V4_R_Bg, affinity_V4_R_FrontB, affinity_V4_R_FrontG, affinity_V4_R_FrontP,
           affinity_V4_R_FrontR, affinity_V4_R_FrontY, affinity_V4_R_FrontNA, affinityColorName_V4_R_B,
           affinityColorName_V4_R_G, affinityColorName_V4_R_P, affinityColorName_V4_R_R, affinityColorName_V4_R_Y,
           affinityColorName_V4_R_NA, affinityColorName_V4_L_B, affinityColorName_V4_L_G, affinityColorName_V4_L_P,
           affinityColorName_V4_L_R, affinityColorName_V4_L_Y, affinityColorName_V4_L_NA, tenacityYellow, tenacityRed,
           tenacityPurple, tenacityGreen, tenacityBlue, tenacityNA, rarityR, rarityR_Glow, raritySR, raritySR_Glow,
           raritySSR, raritySSR_Glow, rarityUR, rarityUR_Glow, rarityUR_BT, rarityUR_BT_Glow, rarityEX, rarityEX_Glow,
           classAttacker, classTank, classSupport, classRanger, classNerf, classHealer)
};

// The rarity frames (sprite addresses) and the background, faint background and divider colours of each
// tier, and of an empty slot.
class RaritySharedAssets {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  // The defaults a new asset starts with; stored values replace them.
  RaritySharedAssets();
  virtual ~RaritySharedAssets() = default;

  std::string sRarityOrange;
  engine::Color cRarityOrangeBg, cRarityOrangeBg2, cRarityOrangeDiv;
  std::string sRarityYellow;
  engine::Color cRarityYellowBg, cRarityYellowBg2, cRarityYellowDiv;
  std::string sRarityViolet;
  engine::Color cRarityVioletBg, cRarityVioletBg2, cRarityVioletDiv;
  std::string sRarityBlue;
  engine::Color cRarityBlueBg, cRarityBlueBg2, cRarityBlueDiv;
  std::string sRarityGreen;
  engine::Color cRarityGreenBg, cRarityGreenBg2, cRarityGreenDiv;
  std::string sRarityRainbow;
  engine::Color cRarityRainbowBg, cRarityRainbowBg2, cRarityRainbowDiv;
  engine::Color cRarityEmptyBg, cRarityEmptyBg2, cRarityEmptyDiv;

  engine::Color GetRarityColor(PC::Rarity rarity) const;
  const std::string& GetRaritySprite(PC::Rarity rarity) const;
  engine::Color GetRarityDivColor(PC::Rarity rarity) const;

  // How an item cell or popup dresses a tier: its frame, divider, background and faint background. R is blue, SR
  // violet, SSR yellow, UR and EX orange, and every other tier green.
  struct TierLook {
    const std::string* frame;
    engine::Color div, bg, bg2;
  };
  TierLook LookOf(PC::Rarity rarity) const;

  // The one asset every screen shows ("presentation/RaritySharedAssets"), read as CharacterSharedAssets is.
  static const RaritySharedAssets& Shared();

  DESCRIBE(RaritySharedAssets, void, sRarityOrange, cRarityOrangeBg, cRarityOrangeBg2, cRarityOrangeDiv, sRarityYellow,
           cRarityYellowBg, cRarityYellowBg2, cRarityYellowDiv, sRarityViolet, cRarityVioletBg, cRarityVioletBg2,
           cRarityVioletDiv, sRarityBlue, cRarityBlueBg, cRarityBlueBg2, cRarityBlueDiv, sRarityGreen, cRarityGreenBg,
           cRarityGreenBg2, cRarityGreenDiv, sRarityRainbow, cRarityRainbowBg, cRarityRainbowBg2, cRarityRainbowDiv,
           cRarityEmptyBg, cRarityEmptyBg2, cRarityEmptyDiv)
};

// One named interface sound (the clip is an asset address).
struct SFXItem {
  std::string SFXName;
  std::string SFXFile;
  DESCRIBE_STRUCT(SFXItem, SFXName, SFXFile)
};

// The names of the standard interface sounds, and the clips of a set of sounds.
class SFXData {
 public:
  virtual ~SFXData() = default;

  std::string DefaultClick = "DefaultClick";
  std::string FancyClick = "FancyClick";
  std::string BackClick = "BackClick";
  std::string ClickItem = "ClickItem";
  std::string ClickCharacter = "ClickCharacter";
  std::string ConfirmClick = "ConfirmClick";
  std::string ScrollView = "ScrollView";
  std::string DefaultChangePage_S = "DefaultChangePage_S";
  std::string DefaultChangePage_L = "DefaultChangePage_L";
  std::string FancyChangePage = "FancyChangePage";
  std::string Tick = "Tick";
  std::string BreakThroughClick = "BreakThroughClick";
  std::string BreakThroughSuccessful = "BreakThroughSuccessful";
  std::string Star = "Star";
  std::string Claim = "Claim";
  std::string Block = "Block";
  std::vector<SFXItem> SFXs;

  DESCRIBE(SFXData, void, DefaultClick, FancyClick, BackClick, ClickItem, ClickCharacter, ConfirmClick, ScrollView,
           DefaultChangePage_S, DefaultChangePage_L, FancyChangePage, Tick, BreakThroughClick, BreakThroughSuccessful,
           Star, Claim, Block, SFXs)
};

// The pictures of a force colour on the first-generation screens.
struct ForceImageAssets {
  std::string battleTeamColorImage;
  std::string cardColorImage;
  DESCRIBE_STRUCT(ForceImageAssets, battleTeamColorImage, cardColorImage)
};

using ForceColorForceImageAssetsDictionary =
    engine::OrderedMap<Ulmar::Korvex::PlayfabConstants::ForceColor, ForceImageAssets>;
using StringSpriteAssetsDictionary = engine::OrderedMap<std::string, std::string>;
using RarityColorImageAssetsDictionary = engine::OrderedMap<Ulmar::Korvex::PlayfabConstants::Rarity, std::string>;

class ForceColorData {
 public:
  virtual ~ForceColorData() = default;
  // The one asset the first-generation screens share (content "presentation/ForceColorData").
  static const ForceColorData& Shared();
  // The team bar picture of a force colour. The asset holds every colour a shown character can have: a colour
  // it does not hold fails the reader (std::out_of_range).
  std::string BattleTeamColorImage(Ulmar::Korvex::PlayfabConstants::ForceColor color) const;

  ForceColorForceImageAssetsDictionary forceColorDict;
  DESCRIBE(ForceColorData, void, forceColorDict)
};

class InGameIconData {
 public:
  virtual ~InGameIconData() = default;
  StringSpriteAssetsDictionary InGameIconDict;
  DESCRIBE(InGameIconData, void, InGameIconDict)
};

class RarityColorData {
 public:
  virtual ~RarityColorData() = default;
  // Rarity to a material address.
  RarityColorImageAssetsDictionary rarityColorDict;
  DESCRIBE(RarityColorData, void, rarityColorDict)
};

// The lobby banners of the first lobby.
class LobbyBannerData {
 public:
  struct BannerData {
    std::string localizeTerm;
    std::string redirect;
    std::string info;
    float startTs = 0;
    float endTs = 0;
    DESCRIBE_STRUCT(BannerData, localizeTerm, redirect, info, startTs, endTs)
  };
  virtual ~LobbyBannerData() = default;

  std::vector<BannerData> bannerList;
  // The template of a localised banner.
  std::string localizeBannerSource;

  // The redirect of the first banner of that term; nothing when none has it.
  std::optional<std::string> GetRedirectString(std::string_view term) const;

  DESCRIBE(LobbyBannerData, void, bannerList, localizeBannerSource)
};

// One scheduled banner of the lobby's carousel.
struct LobbyBannerData_V2 {
  // The loaded picture.
  engine::Sprite bannerSprite;
  Ulmar::Korvex::StaticData::OpsScheduleStaticData::BannerSchedule bannerSchedule;
  std::function<void(LobbyBannerData_V2&)> onClick;
};

// The reward line of the first-generation records. Its callers hand it one reward element of a reply,
// which it does not read: every field starts at its default.
struct RewardData {
  // Also made empty by the reader of the first-generation mail records (keys equal the field names).
  RewardData() = default;
  explicit RewardData(std::string_view json) { static_cast<void>(json); }
  int32_t itemID = 0;
  Ulmar::Korvex::PlayfabConstants::ItemType itemType = Ulmar::Korvex::PlayfabConstants::ItemType::None;
  int32_t quantity = 0;
  std::string quantityText;
  std::string info;
  DESCRIBE_STRUCT(RewardData, itemID, itemType, quantity, quantityText, info)
};
using StringVector2Dictionary = engine::OrderedMap<std::string, glm::vec2>;
using RewardDataArrayStorage = std::vector<RewardData>;
using IntRewardDataDictionary = std::unordered_map<int32_t, RewardDataArrayStorage>;
