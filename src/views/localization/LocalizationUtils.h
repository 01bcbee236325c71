// Every text the game shows is a term ("Category/Name") looked up in the current language. These helpers turn
// ids and enumeration values into texts, apply the hot-patch rule (a downloaded "HotPatchLoc/<Name>" term wins
// over the built-in "<Category>/<Name>") and never show a key: a missing term gives the empty text.
#pragma once

#include <string>
#include <string_view>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/BattleViewEnum.h"

// Turns ids and enumeration values into display text through static functions, so callers need no
// object. The functions with a body here end in either Direct or GetHotPatchLoc. Each text comes
// back as a string of the caller's own, so it does not follow a later language change and has to
// be asked for again. LanguageCode names a language in component fields, the code strings name it
// in comparisons and loads, and GetLanguageCode leads from the first to the second.
enum class LanguageCode { en = 0, zhHK = 1, ja = 2, vi = 3 };
DESCRIBE_ENUM(LanguageCode, en, zhHK, ja, vi)

class LocalizationUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  // The strings are not the enumerator names: a C++ name cannot hold a hyphen, so zhHK stands
  // beside "zh-HK", and a described enumerator name cannot replace the code. The views point at
  // literals and stay valid for the whole run.
  static constexpr std::string_view LANGUAGE_CODE_EN = "en";
  static constexpr std::string_view LANGUAGE_CODE_zhHK = "zh-HK";
  static constexpr std::string_view LANGUAGE_CODE_Japan = "ja";
  static constexpr std::string_view LANGUAGE_CODE_Vietnam = "vi";

#include "views/localization/LocalizationTerms.inc"

  // The translation of one key in the current language; empty when absent.
  static std::string Direct(std::string_view key);
  static std::string GetHotPatchLoc(std::string_view key);
  // Hands the term on unchanged, so a full term with its category is looked up under the hot-patch
  // rule.
  static std::string GetLocaleByTerm(std::string_view term) { return GetHotPatchLoc(term); }
  // Existence is judged by the text: a term whose translation is itself empty counts as absent.
  // The term goes to Direct exactly as given.
  static bool CheckTermExist(std::string_view term) { return !Direct(term).empty(); }
  // The image and object components compare this result with GetI2CurrenctLanguageCode by plain
  // string equality. Both must spell a language alike; a difference in case or hyphen would make
  // its entries miss.
  static std::string GetLanguageCode(LanguageCode code);
  // This is the short code, not the language's name. I2LocTextMaterialHandle maps names such as
  // "English" instead, so the two kinds of string cannot be exchanged.
  static std::string GetI2CurrenctLanguageCode();

  static std::string GetCharacterName(std::string_view characterId);
  // The argument's type picks the overload: 12 comes here, while "12" goes to the text id version
  // above.
  static std::string GetCharacterName(int32_t characterNumber);
  static std::string GetCharacterDesc(std::string_view characterId);
  static std::string GetCharacterSkillName(std::string_view skillId);
  static std::string GetCharacterSkillDesc(std::string_view skillId);
  static std::string GetCharacterSkillShortDesc(std::string_view skillId);
  static std::string GetCharacterProfile(std::string_view key);
  static std::string GetCharacterVO(std::string_view key);
  static std::string GetSkillType(PC::SkillType skillType);
  static std::string GetGearName(std::string_view gearId, PC::GearType gearType);
  static std::string GetGearSetName(std::string_view gearSetId);
  static std::string GetGearSkillName(std::string_view gearSkillId);
  static std::string GetGearSkillDesc(std::string_view gearSkillId);
  static std::string GetGearTypeName(PC::GearType gearType);
  static std::string GetGeartatsTerms(PC::GearStatsType gearStatsType);
  static std::string GetGearStatsText(PC::GearStatsType statsType, PC::ModifyType modifyType);
  static std::string GetCharacterStatsText(BattleViewEnum::CharacterFullStats stats);
  static std::string GetItemName(std::string_view itemId);
  static std::string GetItemDesc(std::string_view itemId);
  static std::string GetBundleName(std::string_view bundleId);
  static std::string GetCurrencyName(std::string_view currencyId);
  static std::string GetNameByItemType(std::string_view itemId, PC::ItemType itemType);
  static std::string GetMythosName(std::string_view mythosId);
  static std::string GetMythosDesc(std::string_view mythosId);
  static std::string GetMythosSkillDesc(std::string_view mythosId);
  static std::string GetMainQuestChapterNumber(std::string_view chapter);
  static std::string GetMainQuestChapterName(std::string_view chapter);
  static std::string GetMainQuestChapterDesc(std::string_view chapter);
  static std::string GetMainQuestChapterStageTitle(std::string_view chapter, std::string_view episode,
                                                   std::string_view stage);
  static std::string GetMainQuestChapterStageDesc(std::string_view chapter, std::string_view episode,
                                                  std::string_view stage);
  static std::string GetChapterStageAchievement(std::string_view key);
  // Takes the full key and asks Direct, whereas GetLocaleByTerm and GetShopOverrideCustomTerms go
  // through GetHotPatchLoc.
  static std::string GetChapterInfo(std::string_view key) { return Direct(key); }
  static std::string GetMazeGearTypeDesc(PC::GearType gearType);
  static std::string GetGearMazeTypeName(std::string_view groupId, std::string_view subgroupId);
  static std::string GetMazeName(std::string_view startName, std::string_view id);
  static std::string GetResourceDungeonGroupName(std::string_view resourceGroupId);
  static std::string GetAchievementTitle(std::string_view key);
  static std::string GetAchievementDesc(std::string_view key);
  static std::string GetGachaTitle(std::string_view gachaPoolId);
  static std::string GetGeneralGachaPickupGuarant();
  // This and the three below return the translated term as it stands. They take no amounts, so
  // putting the days, hours or minutes in is left to the caller.
  static std::string GetTimeDaysHoursLocalize() { return Direct("Other/Time_DaysHours"); }
  static std::string GetTimeDaysHoursShortLocalize() { return Direct("Other/Time_DaysHoursShort"); }
  static std::string GetTimeHoursMinsLocalize() { return Direct("Other/Time_HoursMins"); }
  static std::string GetTimeHoursMinsShortLocalize() { return Direct("Other/Time_HoursMinsShort"); }
  static std::string GetEventCatalogListItemTitleLocalize(std::string_view eventCatalogId);
  static std::string GetMailTemplatedSender(std::string_view mailTemplateId);
  static std::string GetMailTemplatedTitle(std::string_view mailTemplateId);
  static std::string GetMailTemplatedBody(std::string_view mailTemplateId);
  static std::string GetShopLocalizedText(std::string_view key);
  static std::string GetShopGroupTitle(std::string_view shopGroupId);
  static std::string GetShopSubCatagoryTitle(std::string_view subCategoryId);
  static std::string GetShopOverrideCustomTerms(std::string_view key) { return GetHotPatchLoc(key); }

  // "{0}", "{1}"... filled into a key format.
  static std::string Fill(std::string_view format, std::string_view a, std::string_view b = {},
                          std::string_view c = {});
};
