/*
 * Turns ids and enum values into localization keys and looks up their text. Keys are built by
 * joining parts with Cat or by filling numbered marks with Fill, then go to one of two lookups:
 * Direct reads the key as it is, while GetHotPatchLoc first tries a patched text and falls back to
 * Direct. A key without text gives an empty string, which several methods use to try another key.
 * Which lookup a method uses decides whether a hot patch can change its text.
 */
#include "views/localization/LocalizationUtils.h"

#include "platform/localization/Localization.h"
#include "rules/equipment/GearUtils.h"

namespace {

// Joins up to three parts with no separator, so slashes and underscores must be in the parts
// themselves.
std::string Cat(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string text(a);
  text += b;
  text += c;
  return text;
}

}  // namespace

// Puts the values in place of the marks {0}, {1} and {2}, wherever and however often they occur.
// With "1", "2" and "3", the format "ChapterStage_{0}_{1}_{2}" becomes "ChapterStage_1_2_3". An
// empty format stays empty.
std::string LocalizationUtils::Fill(std::string_view format, std::string_view a, std::string_view b,
                                    std::string_view c) {
  std::string text(format);
  const std::string_view values[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted value, so a value that itself contains the mark
    // cannot make the loop endless.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size())) {
      text.replace(at, mark.size(), values[i]);
    }
  }
  return text;
}

std::string LocalizationUtils::Direct(std::string_view key) {
  // A missing key becomes an empty string, so callers cannot tell it from a text that is present
  // but empty.
  return engine::Localization::Main().Find(key).value_or(std::string());
}

// A hot-patched text counts only in the language shown: a patch written for English alone must not put English
// in place of another language's own translation.
std::string LocalizationUtils::GetHotPatchLoc(std::string_view key) {
  const size_t slash = key.find('/');
  // The part before the first slash is replaced, not extended: "Currency/CUR00003" is looked for
  // as "HotPatchLoc/CUR00003". A key without a slash is tried unchanged.
  const std::string candidate =
      slash == std::string_view::npos ? std::string(key) : Cat("HotPatchLoc/", key.substr(slash + 1));
  const engine::Localization& localization = engine::Localization::Main();
  std::string patched = localization.Find(candidate, localization.CurrentLanguageCode()).value_or(std::string());
  // An empty patch counts as no patch, so it cannot blank out the regular text.
  if (!patched.empty()) return patched;
  return Direct(key);
}

std::string LocalizationUtils::GetLanguageCode(LanguageCode code) {
  switch (code) {
    case LanguageCode::zhHK:
      return std::string(LANGUAGE_CODE_zhHK);
    case LanguageCode::ja:
      return std::string(LANGUAGE_CODE_Japan);
    case LanguageCode::vi:
      return std::string(LANGUAGE_CODE_Vietnam);
    // Every code without a case of its own is answered with English.
    default:
      return std::string(LANGUAGE_CODE_EN);
  }
}

std::string LocalizationUtils::GetI2CurrenctLanguageCode() {
  return engine::Localization::Main().CurrentLanguageCode();
}

std::string LocalizationUtils::GetCharacterName(std::string_view characterId) {
  return GetHotPatchLoc(Cat("Character/", characterId));
}
// Builds the id from the number, so 7 gives "Character/Char_7". Unlike the overload that takes an
// id, it does not consult hot patches.
std::string LocalizationUtils::GetCharacterName(int32_t characterNumber) {
  return Direct(Fill("Character/Char_{0}", std::to_string(characterNumber)));
}
std::string LocalizationUtils::GetCharacterDesc(std::string_view id) {
  return GetHotPatchLoc(Cat("CharacterIntroduction/", id));
}
// The suffix also separates the patches: with the category dropped, an id S1 is looked for as
// "HotPatchLoc/S1_Name" here and as "HotPatchLoc/S1_Desc" for the description.
std::string LocalizationUtils::GetCharacterSkillName(std::string_view id) {
  return GetHotPatchLoc(Cat("CharacterSKill/", id, "_Name"));
}
std::string LocalizationUtils::GetCharacterSkillDesc(std::string_view id) {
  return GetHotPatchLoc(Cat("CharacterSKill/", id, "_Desc"));
}
std::string LocalizationUtils::GetCharacterSkillShortDesc(std::string_view id) {
  return GetHotPatchLoc(Cat("CharacterSkillShortDesc/", id, "_ShortDesc"));
}
std::string LocalizationUtils::GetCharacterProfile(std::string_view key) {
  return Direct(Cat("CharacterProfile/", key));
}
std::string LocalizationUtils::GetCharacterVO(std::string_view key) {
  return Direct(Cat("CharacterVO/", key));
}

// Four types have fixed terms. The numbered passives are recognised by their enumerator names
// instead, so renaming an enumerator can change the text. A type that matches neither way gives an
// empty string.
std::string LocalizationUtils::GetSkillType(PC::SkillType skillType) {
  using S = PC::SkillType;
  std::string text;
  switch (skillType) {
    case S::BasicAttack:
      text = GetHotPatchLoc(TERMS_BasicAttack);
      break;
    case S::Rage:
      text = GetHotPatchLoc(TERMS_Rage);
      break;
    case S::SoulSkill:
      text = GetHotPatchLoc(TERMS_SoulSkill);
      break;
    case S::CorePassive:
      text = GetHotPatchLoc(TERMS_CorePassive);
      break;
    default:
      break;
  }
  // The null pointer is never read; its type alone selects the description of the enum.
  const std::string_view name = DescribeEnum(static_cast<S*>(nullptr)).NameOf(static_cast<int64_t>(skillType));
  // The core passive is left out because it already has its own term, which the numbered text
  // would overwrite.
  if (skillType != S::CorePassive && name.find("Passive") != std::string_view::npos) {
    std::string digits;
    for (char c : name) {
      // Collects the digits in the name, so a name such as "Passive2" yields "2" for the mark {0}.
      if (c >= '0' && c <= '9') digits += c;
    }
    text = Fill(GetHotPatchLoc(TERMS_PassiveNumber), digits);
    // Filling a missing format leaves it empty, and the plain term for a passive, without a
    // number, takes over.
    if (text.empty()) text = GetHotPatchLoc(TERMS_Passive);
  }
  return text;
}

// Offers the gear id as {0} and the type's numeric value as {1}, so renumbering the enum would
// change the keys.
std::string LocalizationUtils::GetGearName(std::string_view gearId, PC::GearType gearType) {
  return Direct(Fill(TERMS_GearName, gearId, std::to_string(static_cast<int32_t>(gearType))));
}
std::string LocalizationUtils::GetGearSetName(std::string_view id) {
  return Direct(Cat("GearSet/", id));
}
std::string LocalizationUtils::GetGearSkillName(std::string_view id) {
  return Direct(Cat("GearSkillName/", id));
}
std::string LocalizationUtils::GetGearSkillDesc(std::string_view id) {
  return Direct(Cat("GearSkillDesc/", id));
}

std::string LocalizationUtils::GetGearTypeName(PC::GearType gearType) {
  // The starting value also serves each type not tested below, including none.
  std::string_view key = TERMS_GearTypeChalice;
  if (gearType == PC::GearType::sword) key = TERMS_GearTypeSword;
  if (gearType == PC::GearType::coins) key = TERMS_GearTypeCoins;
  if (gearType == PC::GearType::wand) key = TERMS_GearTypeWand;
  std::string text = GetHotPatchLoc(key);
  return text.empty() ? Direct(key) : text;
}

// Returns the key of the term, not its text, so the caller still has to look it up. Flat hp and
// unlisted types share the default.
std::string LocalizationUtils::GetGeartatsTerms(PC::GearStatsType type) {
  using G = PC::GearStatsType;
  switch (type) {
    case G::hpP:
      return std::string(TERMS_CharacterHpP);
    case G::atk:
      return std::string(TERMS_CharacterAtk);
    case G::atkP:
      return std::string(TERMS_CharacterAtkP);
    case G::critChanceP:
      return std::string(TERMS_CharacterCritChance);
    case G::healBonusP:
      return std::string(TERMS_CharacterHealP);
    case G::critDmgP:
      return std::string(TERMS_CharacterCritDmg);
    case G::spd:
      return std::string(TERMS_CharacterSpd);
    case G::def:
      return std::string(TERMS_CharacterDef);
    case G::defP:
      return std::string(TERMS_CharacterDefP);
    default:
      return std::string(TERMS_CharacterHp);
  }
}

// Picks a word for the stat and joins it with the direction: atkP with Subtract gives
// "StatsDesc/Stats_AtkP_Decrease". Each modify type other than Subtract reads as an increase.
std::string LocalizationUtils::GetGearStatsText(PC::GearStatsType statsType, PC::ModifyType modifyType) {
  using G = PC::GearStatsType;
  std::string_view word;
  switch (statsType) {
    case G::hp:
      word = "Hp";
      break;
    case G::hpP:
      word = "HpP";
      break;
    case G::atk:
      word = "Atk";
      break;
    case G::atkP:
      word = "AtkP";
      break;
    case G::critChanceP:
      word = "CritP";
      break;
    case G::healBonusP:
      word = "HealBonus";
      break;
    case G::critDmgP:
      word = "CritDmg";
      break;
    case G::spd:
      word = "Spd";
      break;
    case G::def:
      word = "Def";
      break;
    case G::defP:
      word = "DefP";
      break;
    default:
      // Leaves before a key is built, so an unlisted stat gives an empty text without a lookup.
      return {};
  }
  const bool decrease = modifyType == PC::ModifyType::Subtract;
  // This key is spelled differently from the pattern below, and lookups go by the exact key, so it
  // is written out whole.
  if (decrease && statsType == G::critDmgP) return Direct("StatsDesc/Stats_CritDmg_Descrease");
  return Direct(Cat("StatsDesc/Stats_", word, decrease ? "_Decrease" : "_Increase"));
}

// Covers the six stats listed and gives an empty string for the others. The terms are the keys
// that GetGeartatsTerms returns for gear.
std::string LocalizationUtils::GetCharacterStatsText(BattleViewEnum::CharacterFullStats stats) {
  using C = BattleViewEnum::CharacterFullStats;
  switch (stats) {
    case C::Attack:
      return Direct(TERMS_CharacterAtk);
    case C::Defend:
      return Direct(TERMS_CharacterDef);
    case C::HP:
      return Direct(TERMS_CharacterHp);
    case C::Speed:
      return Direct(TERMS_CharacterSpd);
    case C::CritDmg:
      return Direct(TERMS_CharacterCritDmg);
    case C::CritChance:
      return Direct(TERMS_CharacterCritChance);
    default:
      return {};
  }
}

std::string LocalizationUtils::GetItemName(std::string_view id) {
  return Direct(Cat("Item/", id));
}
std::string LocalizationUtils::GetItemDesc(std::string_view id) {
  return Direct(Cat("ItemDesc/", id));
}
std::string LocalizationUtils::GetBundleName(std::string_view id) {
  return Direct(Cat("Bundle/", id));
}
std::string LocalizationUtils::GetCurrencyName(std::string_view id) {
  return GetHotPatchLoc(Cat("Currency/", id));
}

// Sends an id to the name lookup of its type, so hot patches apply only where that lookup uses
// them: currencies, characters and mythos here, but not items, gear or bundles.
std::string LocalizationUtils::GetNameByItemType(std::string_view itemId, PC::ItemType itemType) {
  switch (itemType) {
    case PC::ItemType::Item:
      return GetItemName(itemId);
    case PC::ItemType::Currency:
      return GetCurrencyName(itemId);
    case PC::ItemType::Gear: {
      // A gear's item id is "<gear id>_<type>"; its name's key names the type once.
      const PC::GearType gearType = GearUtils::GetGearTypeFromId(itemId);
      // With no type recognised in the id, there is no suffix to take off, so the whole id is
      // used.
      if (gearType == PC::GearType::none) return GetGearName(itemId, gearType);
      return GetGearName(GearUtils::GetGearIdFromGearIdWithType(itemId), gearType);
    }
    case PC::ItemType::Character:
      return GetCharacterName(itemId);
    case PC::ItemType::Bundle:
      return GetBundleName(itemId);
    case PC::ItemType::Mythos:
      return GetMythosName(itemId);
    default:
      return {};
  }
}

std::string LocalizationUtils::GetMythosName(std::string_view id) {
  return GetHotPatchLoc(Cat("MythosName/", id));
}
std::string LocalizationUtils::GetMythosDesc(std::string_view id) {
  return GetHotPatchLoc(Cat("MythosDesc/", id));
}
std::string LocalizationUtils::GetMythosSkillDesc(std::string_view id) {
  return GetHotPatchLoc(Cat("MythosSkillDesc/", id));
}
std::string LocalizationUtils::GetMainQuestChapterNumber(std::string_view chapter) {
  return Direct(Cat("Chapter/Chapter_MainQuest_", chapter, "_Title"));
}
std::string LocalizationUtils::GetMainQuestChapterName(std::string_view chapter) {
  return Direct(Cat("Chapter/Chapter_MainQuest_", chapter, "_Name"));
}
std::string LocalizationUtils::GetMainQuestChapterDesc(std::string_view chapter) {
  return Direct(Cat("Chapter/Chapter_MainQuest_", chapter, "_Desc"));
}
// Chapter "1", episode "2" and stage "3" give "ChapterStageTitle/ChapterStage_1_2_3". The
// description below uses the same name under another category.
std::string LocalizationUtils::GetMainQuestChapterStageTitle(std::string_view chapter, std::string_view episode,
                                                             std::string_view stage) {
  return Direct(Fill("ChapterStageTitle/ChapterStage_{0}_{1}_{2}", chapter, episode, stage));
}
std::string LocalizationUtils::GetMainQuestChapterStageDesc(std::string_view chapter, std::string_view episode,
                                                            std::string_view stage) {
  return Direct(Fill("ChapterStageDesc/ChapterStage_{0}_{1}_{2}", chapter, episode, stage));
}
std::string LocalizationUtils::GetChapterStageAchievement(std::string_view key) {
  return Direct(Cat("ChapterStageAchievement/", key));
}
// Fills in the enumerator's name, where GetGearName uses its number, so here renaming an
// enumerator changes the key.
std::string LocalizationUtils::GetMazeGearTypeDesc(PC::GearType gearType) {
  const std::string_view name =
      DescribeEnum(static_cast<PC::GearType*>(nullptr)).NameOf(static_cast<int64_t>(gearType));
  return GetHotPatchLoc(Fill(TERMS_Maze_GearType_Desc, name));
}
std::string LocalizationUtils::GetGearMazeTypeName(std::string_view groupId, std::string_view subgroupId) {
  return GetHotPatchLoc(Fill(TERMS_Maze_NAME, groupId, subgroupId));
}
std::string LocalizationUtils::GetMazeName(std::string_view startName, std::string_view id) {
  // The inner call supplies the underscore, as Cat takes only three parts: "A" and "2" give
  // "MazeName/A_2". Its temporary string lives until the whole expression ends, so the view of it
  // stays valid.
  return Direct(Cat("MazeName/", startName, Cat("_", id)));
}
std::string LocalizationUtils::GetResourceDungeonGroupName(std::string_view id) {
  // The word for each group id not listed below. The id "I400001", for example, leads to
  // "MazeName/Resource_Gem".
  std::string_view word = "Collective";
  if (id == "CUR00003") word = "Assets";
  if (id == "I200001") word = "OldWorld";
  if (id == "I400001") word = "Gem";
  return Direct(Cat("MazeName/Resource_", word));
}
std::string LocalizationUtils::GetAchievementTitle(std::string_view key) {
  return Direct(Cat("AchievementQuest/", key));
}
// Shares its category with the title, so only the suffix tells the two keys apart.
std::string LocalizationUtils::GetAchievementDesc(std::string_view key) {
  return Direct(Cat("AchievementQuest/", key, "_D"));
}
std::string LocalizationUtils::GetGachaTitle(std::string_view poolId) {
  return GetHotPatchLoc(Fill(TERMS_GachaTitle, poolId));
}

// Tries three places in order and stops at the first text found: the bare key, the "Gacha/"
// category, then "EventGacha/". The bare key has no slash, so its hot-patch lookup does not add a
// category.
std::string LocalizationUtils::GetGeneralGachaPickupGuarant() {
  std::string text = GetHotPatchLoc("General_Gacha_PickupGuarant_V2_Text");
  if (text.empty()) text = Direct("Gacha/General_Gacha_PickupGuarant_V2_Text");
  if (text.empty()) text = Direct("EventGacha/General_Gacha_PickupGuarant_V2_Text");
  return text;
}

// Here the regular category comes first and the bare key, with its patch lookup, is only the
// fallback. For an id "E1" the keys are "EventCatalogTitle/E1_Title_Text" and then
// "E1_Title_Text".
std::string LocalizationUtils::GetEventCatalogListItemTitleLocalize(std::string_view id) {
  std::string text = Direct(Cat("EventCatalogTitle/", id, "_Title_Text"));
  return text.empty() ? GetHotPatchLoc(Cat(id, "_Title_Text")) : text;
}
// The mail terms are prefixes to which the id is appended, not formats with marks as in the shop
// titles.
std::string LocalizationUtils::GetMailTemplatedSender(std::string_view id) {
  return GetHotPatchLoc(Cat(TERMS_MailSender, id));
}
std::string LocalizationUtils::GetMailTemplatedTitle(std::string_view id) {
  return GetHotPatchLoc(Cat(TERMS_MailTitle, id));
}
std::string LocalizationUtils::GetMailTemplatedBody(std::string_view id) {
  return GetHotPatchLoc(Cat(TERMS_MailBody, id));
}
std::string LocalizationUtils::GetShopLocalizedText(std::string_view key) {
  // Accepts keys with or without the category: "A" becomes "Shop/A", while "Shop/A" stays as it
  // is. The test looks anywhere in the key, not just at its start.
  return Direct(key.find("Shop/") != std::string_view::npos ? std::string(key) : Cat("Shop/", key));
}
// The id replaces {0} before the lookup, so a hot patch is sought for the finished key of this one
// group.
std::string LocalizationUtils::GetShopGroupTitle(std::string_view id) {
  return GetHotPatchLoc(Fill(TERMS_ShopGroupTitle, id));
}
std::string LocalizationUtils::GetShopSubCatagoryTitle(std::string_view id) {
  return GetHotPatchLoc(Fill(TERMS_ShopSubGroupTitle, id));
}
