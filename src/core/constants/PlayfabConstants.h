// The shared vocabulary of the game: fixed ids of currencies, stores, quests and special items, a few
// limits, two lookup maps and the enumerations that type the static tables, the player records and the
// backend's messages. Everything here is constant for the life of the process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/reflect/Describe.h"
#include "platform/reflect/OrderedMap.h"

namespace Ulmar::Korvex {

// A holder of constants and types; every data member and function is static, so no object of it is
// needed. The enumerations have fixed numbers and int32_t as underlying type, which means a number
// cast to one is kept even when no member has it; a switch over such a value needs a default
// branch, as GetChipIdByColor has. A new member goes into the enum and into the DESCRIBE list
// under it, because that list is written out by hand and FlagOfSkillType works from the described
// names.
class PlayfabConstants {
 public:
  // inline lets the class define its strings right here, with one object shared by all sources
  // that include the header. Without it, a static std::string member could not have its
  // initialiser inside the class.
  inline static const std::string DefaultCharacterName = "Korvex_User";
  inline static const std::string DefaultCharacterType = "Korvex";
  inline static const std::string FriendlyId = "FriendlyId";
  inline static const std::string TitleType = "title";
  inline static const std::string CurrencyId_CoinGold = "CUR00001";
  inline static const std::string CurrencyId_PaidCrystal = "CUR00002";
  inline static const std::string CurrencyId_FreeCrystal = "CUR00003";
  // Crystal as a price, paid from paid and free crystal together.
  inline static const std::string CurrencyId_CombinedCrystal = "CUR00004";
  inline static const std::string CurrencyId_Echo = "CUR00005";
  inline static const std::string CurrencyId_ResidualEcho = "CUR00006";
  inline static const std::string CurrencyId_Resin = "CUR80001";
  inline static const std::string CurrencyId_ForgingEnergy = "CUR81001";
  inline static const std::string StoreId_Normal = "S00001";
  inline static const std::string StoreId_IAP = "S00002";
  // The five quest ids are written out again as literals in QuestTypeIDMapping, so a changed id
  // has to be changed in both places.
  inline static const std::string Quest_Daily = "Q00001";
  inline static const std::string Quest_Weekly = "Q00002";
  inline static const std::string Quest_Monthly = "Q00003";
  inline static const std::string Quest_Period = "Q00004";
  inline static const std::string Quest_Achievement = "Q00005";
  inline static const std::string ItemId_GearExp = "I000001";
  // The chip ids do not follow the numbers of ForceColor: Yellow is 4 there but its chip ends in
  // 5, and Purple is 5 but its chip ends in 4. Building the id from the colour number would swap
  // these two, so GetChipIdByColor picks the constant by name.
  inline static const std::string GrayChip = "I600006";
  inline static const std::string GreenChip = "I600003";
  inline static const std::string PurpleChip = "I600004";
  inline static const std::string YellowChip = "I600005";
  inline static const std::string BlueChip = "I600002";
  inline static const std::string RedChip = "I600001";
  inline static const std::string gachaTicketStoreGroupId = "General1";
  inline static const std::string gachaTicketStoreId = "S00027";
  // The item id contains the store id, S00027 in S00027_2, so the two constants belong together
  // and change together.
  inline static const std::string gachaTicketStoreItemId = "S00027_2";
  inline static const std::string freeGemStoreGroupId = "GemStore1";
  inline static const std::string freeGemStoreId = "S00021";
  // Mythos experience items and the experience each gives, in this order.
  static const engine::OrderedMap<std::string, int32_t> ItemId_MythosExp;
  // Although its id also starts with I1000, this item has no entry in ItemId_MythosExp, so
  // GetMythosExp returns nothing for it.
  inline static const std::string ItemId_Mythos_dust = "I100020";
  // Mythos level-cap items: three grades per colour, colours in the order Red, Blue, Green, Purple, Yellow.
  inline static const std::string ItemId_Mythos_lvOneRed = "I300001";
  // The last digits follow colour position times three plus grade, with positions counted from 0.
  // Blue is at position 1, so its second grade is 1 * 3 + 2 = 5, which is I300005.
  inline static const std::string ItemId_Mythos_lvTwoRed = "I300002";
  inline static const std::string ItemId_Mythos_lvThreeRed = "I300003";
  inline static const std::string ItemId_Mythos_lvOneBlue = "I300004";
  inline static const std::string ItemId_Mythos_lvTwoBlue = "I300005";
  inline static const std::string ItemId_Mythos_lvThreeBlue = "I300006";
  inline static const std::string ItemId_Mythos_lvOneGreen = "I300007";
  inline static const std::string ItemId_Mythos_lvTwoGreen = "I300008";
  inline static const std::string ItemId_Mythos_lvThreeGreen = "I300009";
  inline static const std::string ItemId_Mythos_lvOnePurple = "I300010";
  inline static const std::string ItemId_Mythos_lvTwoPurple = "I300011";
  inline static const std::string ItemId_Mythos_lvThreePurple = "I300012";
  // Yellow comes after Purple here but before it in ForceColor. Taking the position as ForceColor
  // minus one would give Yellow 3 * 3 + 1 = 10, which is the first Purple item and not I300013.
  inline static const std::string ItemId_Mythos_lvOneYellow = "I300013";
  inline static const std::string ItemId_Mythos_lvTwoYellow = "I300014";
  inline static const std::string ItemId_Mythos_lvThreeYellow = "I300015";
  // Experience scale of the player-level curve.
  static constexpr float PlayerExpCap = 2000000.0f;
  // Divisor of PlayerExpCap in the character level curve.
  static constexpr float PlayerExpFactor = 10000.0f;
  static constexpr int32_t MaxSkillLv = 7;
  static constexpr int32_t maxNumOfRaid = 10;
  static constexpr int32_t minNumOfRaid = 1;
  static constexpr int32_t numOfPiecesToUnlockCharacter = 60;
  static constexpr int32_t resinSoftCap = 160;
  static constexpr int32_t resinHardCap = 1000;
  // The constant carries the item id in its name. I000001 is the value of ItemId_GearExp, and
  // nothing but the spelling ties the two together, so a new id there leaves this name behind.
  static constexpr int32_t Exp_I000001 = 1000;
  static constexpr int32_t Exp_I000011 = 1000;
  // Equal to numOfPiecesToUnlockCharacter but a separate constant; changing one leaves the other
  // at 60.
  static constexpr int32_t costForUnlockCharacter = 60;
  // A prefix and not a full id, to be compared with the start of an item id. The item ids spelled
  // out in this class begin with I0, I1, I3 or I6, so none of them matches it.
  inline static const std::string CharacterPiecesPrefix = "I9";

  enum class AuthType : int32_t { None = 0, Guest = 1, GooglePlayGameServices = 2, SignInWithApple = 3, Facebook = 4 };
  // Zero is None here, so a zero-initialised value names no sign-in method. Several enums further
  // down have a real member at zero, where an unset value can't be told from a chosen one.
  DESCRIBE_NESTED_ENUM(AuthType, None, Guest, GooglePlayGameServices, SignInWithApple, Facebook)

  enum class IAPPlatform : int32_t { None = 0, GooglePlay = 1, AppleAppStore = 2 };
  DESCRIBE_NESTED_ENUM(IAPPlatform, None, GooglePlay, AppleAppStore)

  enum class Rarity : int32_t { C = 0, N = 1, R = 3, SR = 4, SSR = 5, UR = 6, EX = 7, UR5Star = 20 };
  // The numbers have gaps: 2 is unused and UR5Star jumps from 7 to 20. They can be compared, which
  // puts UR5Star above EX, but an array indexed by them would need 21 slots for 8 members.
  DESCRIBE_NESTED_ENUM(Rarity, C, N, R, SR, SSR, UR, EX, UR5Star)

  enum class Organization : int32_t {
    // There is no neutral member; a zero-initialised value means Crows.
    Crows = 0,
    FireChurch = 1,
    Gate = 2,
    Korvex = 3,
    Adventurer = 4,
    KnightsOfCamelot = 5,
    Rebels = 6,
    Vanguard = 7,
    Pirate = 8,
    // The number 9 is skipped, so a loop from 0 to 10 meets one value without a member.
    Enemy = 10
  };
  DESCRIBE_NESTED_ENUM(Organization, Crows, FireChurch, Gate, Korvex, Adventurer, KnightsOfCamelot, Rebels, Vanguard,
                       Pirate, Enemy)

  enum class GearType : int32_t { sword = 0, chalice = 1, coins = 2, wand = 3, none = 99 };
  // The neutral member is 99 and not 0. A zero-initialised value is a sword, so a field that may
  // be empty has to be set to none explicitly.
  DESCRIBE_NESTED_ENUM(GearType, sword, chalice, coins, wand, none)

  // A trailing P marks a percentage.
  enum class GearStatsType : int32_t {
    // These numbers agree with BreakThroughStatsType only from hp to atkP. After that the same
    // names have other numbers, so a cast between the two enums silently changes the stat.
    hp = 0,
    hpP = 1,
    atk = 2,
    atkP = 3,
    critChanceP = 4,
    healBonusP = 5,
    critDmgP = 6,
    spd = 7,
    def = 8,
    defP = 9
  };
  DESCRIBE_NESTED_ENUM(GearStatsType, hp, hpP, atk, atkP, critChanceP, healBonusP, critDmgP, spd, def, defP)

  enum class BreakThroughStatsType : int32_t {
    // For example, def is 4 here, while 4 in GearStatsType is critChanceP; in the other direction,
    // spd is 7 there and 7 here is critChanceP. Converting between the two has to go member by
    // member or by name.
    hp = 0,
    hpP = 1,
    atk = 2,
    atkP = 3,
    def = 4,
    defP = 5,
    spd = 6,
    critChanceP = 7,
    critDmgP = 8,
    healBonusP = 9
  };
  DESCRIBE_NESTED_ENUM(BreakThroughStatsType, hp, hpP, atk, atkP, def, defP, spd, critChanceP, critDmgP, healBonusP)

  enum class CharacterInitStatsType : int32_t {
    hp = 0,
    atk = 1,
    def = 2,
    spd = 3,
    critRate = 4,
    critDmg = 5,
    // Members 0 to 5 stand at the same numbers as their counterparts in CharacterFullStats, though
    // some are spelled differently, such as atk and attack. This one breaks the match: 6 is
    // critResistance there, and healBonus is 14.
    healBonus = 6
  };
  DESCRIBE_NESTED_ENUM(CharacterInitStatsType, hp, atk, def, spd, critRate, critDmg, healBonus)

  enum class CharacterFullStats : int32_t {
    // An unfilled PSStatsExchangePair names hp on both of its sides, so the stat alone does not
    // show whether a pair was filled; its amounts of 0 are what keep it without effect when added.
    hp = 0,
    attack = 1,
    defend = 2,
    speed = 3,
    critChance = 4,
    critDmg = 5,
    critResistance = 6,
    effectiveness = 7,
    resistance = 8,
    hitChance = 9,
    evadeChance = 10,
    dmgIncrease = 11,
    dmgReduction = 12,
    penetrate = 13,
    healBonus = 14,
    healTargetBonus = 15,
    // From here on the stats come in pairs for each colour, damage from it at an even number and
    // damage to it at the next odd one. The colour order is Red, Blue, Green, Purple, Yellow, not
    // that of ForceColor. Yellow is at position 4 and so starts at 16 + 2 * 4 = 24, whereas
    // ForceColor minus one would give 22, which is Purple.
    damageFromRedAdapt = 16,
    damageToRedAdapt = 17,
    damageFromBlueAdapt = 18,
    damageToBlueAdapt = 19,
    damageFromGreenAdapt = 20,
    damageToGreenAdapt = 21,
    damageFromPurpleAdapt = 22,
    damageToPurpleAdapt = 23,
    damageFromYellowAdapt = 24,
    // The numbers run from 0 to 25 without a gap, which lets CharacterFullStatsCount serve as an
    // array size with the stat as index. The count is a literal, so a stat added after this one
    // needs it raised too.
    damageToYellowAdapt = 25
  };
  DESCRIBE_NESTED_ENUM(CharacterFullStats, hp, attack, defend, speed, critChance, critDmg, critResistance,
                       effectiveness, resistance, hitChance, evadeChance, dmgIncrease, dmgReduction, penetrate,
                       healBonus, healTargetBonus, damageFromRedAdapt, damageToRedAdapt, damageFromBlueAdapt,
                       damageToBlueAdapt, damageFromGreenAdapt, damageToGreenAdapt, damageFromPurpleAdapt,
                       damageToPurpleAdapt, damageFromYellowAdapt, damageToYellowAdapt)
  static constexpr int32_t CharacterFullStatsCount = 26;

  enum class CharacterVO : int32_t {
    join = 0,
    lobbySecretary = 1,
    chitchat = 2,
    chitchatTitan = 3,
    joinTeam = 4,
    victory = 5,
    retreat = 6,
    soulSkill = 7
  };
  DESCRIBE_NESTED_ENUM(CharacterVO, join, lobbySecretary, chitchat, chitchatTitan, joinTeam, victory, retreat,
                       soulSkill)

  // The static tables; a member's name is its table's name.
  enum class TitleDataType : int32_t {
    // Because the name identifies the table, renaming a member makes it stand for a different
    // table, even if its number stays the same.
    BundleItemStatic = 0,
    CharacterStatic = 1,
    DispatchMissionStatic = 2,
    DispatchMissionInfoStatic = 3,
    EventStatic = 4,
    GachaStatic = 5,
    GearStatic = 6,
    GearStatsStatic = 7,
    GearUpgradeExpReferenceStatic = 8,
    InventoryStatic = 9,
    MainQuestDungeonStatic = 10,
    OpsScheduleStatic = 11,
    PlayerLvReferenceStatic = 12,
    SkillStatic = 13,
    StatsReferenceStatic = 14,
    StoreStatic = 15,
    ClassPotentialStatic = 16,
    MythosStatic = 17,
    MythosSkillStatic = 18,
    GearSetSkillStatic = 19,
    RefreshItemStatic = 20,
    ForgingItemStatic = 21,
    ForgingGearStatic = 22,
    QuestStatic = 23,
    QuestTaskStatic = 24,
    LoginBonusStatic = 25,
    MythosConfigStatic = 26,
    // The last of 28 members numbered 0 to 27. TitleDataTypeCount is a separate literal and has to
    // grow with the list, or a loop up to it would miss the new table.
    MailStatic = 27
  };
  DESCRIBE_NESTED_ENUM(TitleDataType, BundleItemStatic, CharacterStatic, DispatchMissionStatic,
                       DispatchMissionInfoStatic, EventStatic, GachaStatic, GearStatic, GearStatsStatic,
                       GearUpgradeExpReferenceStatic, InventoryStatic, MainQuestDungeonStatic, OpsScheduleStatic,
                       PlayerLvReferenceStatic, SkillStatic, StatsReferenceStatic, StoreStatic, ClassPotentialStatic,
                       MythosStatic, MythosSkillStatic, GearSetSkillStatic, RefreshItemStatic, ForgingItemStatic,
                       ForgingGearStatic, QuestStatic, QuestTaskStatic, LoginBonusStatic, MythosConfigStatic,
                       MailStatic)
  static constexpr int32_t TitleDataTypeCount = 28;

  // The keys of player data; a member's name is the key asked of the backend.
  enum class PlayerData : int32_t {
    // A separate key from the member name further down, which has number 22. The spelling is what
    // the backend receives, so tidying up a name here would ask for other data.
    playerName = 0,
    playerId = 1,
    playerDisplayId = 2,
    thirdPartyAuthInfo = 3,
    uniqueItem = 4,
    gear = 5,
    team = 6,
    character = 7,
    exp = 8,
    currency = 9,
    buff = 10,
    secretary = 11,
    dungeonCompleted = 12,
    currentDungeon = 13,
    shielder = 14,
    mail = 15,
    lastLoginTimestamp = 16,
    loginDay = 17,
    loginBonus = 18,
    mission = 19,
    store = 20,
    achievement = 21,
    name = 22,
    missionPrimeAccess = 23,
    gachaHistory = 24,
    inventory = 25,
    dispatchMission = 26,
    playerJournal = 27,
    mythos = 28,
    refreshItemRecords = 29,
    questAchievement = 30,
    playerBreakthroughLv = 31,
    tutorial = 32,
    // The numbers run from 0 to 33 without a gap, and PlayerDataCount repeats the total as a
    // literal. A key appended here needs 34 as its number and a count of 35.
    dungeonRunHistories = 33
  };
  DESCRIBE_NESTED_ENUM(PlayerData, playerName, playerId, playerDisplayId, thirdPartyAuthInfo, uniqueItem, gear, team,
                       character, exp, currency, buff, secretary, dungeonCompleted, currentDungeon, shielder, mail,
                       lastLoginTimestamp, loginDay, loginBonus, mission, store, achievement, name, missionPrimeAccess,
                       gachaHistory, inventory, dispatchMission, playerJournal, mythos, refreshItemRecords,
                       questAchievement, playerBreakthroughLv, tutorial, dungeonRunHistories)
  static constexpr int32_t PlayerDataCount = 34;

  // The only pool type has number 0, so a zero-initialised field already holds it.
  enum class GachaPoolType : int32_t { CharacterPremium = 0 };
  DESCRIBE_NESTED_ENUM(GachaPoolType, CharacterPremium)

  enum class GachaRewardType : int32_t { main = 0, add = 1 };
  DESCRIBE_NESTED_ENUM(GachaRewardType, main, add)

  enum class ItemType : int32_t {
    None = 0,
    Crystal = 1,
    Coin = 2,
    UpgradeItem = 3,
    Material = 4,
    Box = 5,
    SoulCard = 6,
    DispatchMissionBoostingItem = 7,
    Item = 8,
    Currency = 9,
    Exp = 10,
    Gear = 11,
    Character = 12,
    Bundle = 13,
    Mythos = 14
  };
  DESCRIBE_NESTED_ENUM(ItemType, None, Crystal, Coin, UpgradeItem, Material, Box, SoulCard, DispatchMissionBoostingItem,
                       Item, Currency, Exp, Gear, Character, Bundle, Mythos)

  enum class DungeonUnlockCondition : int32_t { complete = 0, chosenStoryLine = 1, playerLv = 2 };
  DESCRIBE_NESTED_ENUM(DungeonUnlockCondition, complete, chosenStoryLine, playerLv)

  enum class DungeonResult : int32_t { win = 0, lose = 1, finish = 2, inProgress = 3 };
  // Zero is win, so a result that was never set reads as a victory; a dungeon still being played
  // has to be marked inProgress explicitly.
  DESCRIBE_NESTED_ENUM(DungeonResult, win, lose, finish, inProgress)

  enum class Duty : int32_t { None = 0, Attacker = 1, Tank = 2, Healer = 3, Ranger = 4, Caster = 5 };
  DESCRIBE_NESTED_ENUM(Duty, None, Attacker, Tank, Healer, Ranger, Caster)

  enum class ForceColor : int32_t { None = 0, Red = 1, Blue = 2, Green = 3, Yellow = 4, Purple = 5, Count = 6 };
  // Count is not a colour but the size of an array indexed by ForceColor, with slot 0 for None and
  // slots 1 to 5 for the colours. It is listed as a member all the same, so a loop over the
  // described entries meets it and has to skip it. GetChipIdByColor answers both None and Count
  // with GrayChip, through its default branch.
  DESCRIBE_NESTED_ENUM(ForceColor, None, Red, Blue, Green, Yellow, Purple, Count)

  enum class Morality : int32_t { Good = 0, Evil = 1 };
  DESCRIBE_NESTED_ENUM(Morality, Good, Evil)

  enum class DungeonType : int32_t {
    MainQuest = 0,
    CharacterSideQuest = 1,
    MazeQuest = 2,
    ResourceQuest = 3,
    DungeonQuest = 4,
    SideQuest = 5,
    EventQuest = 6,
    DungeonRun = 7,
    Tutor = 8,
    Other = 99
  };
  // Other is 99, well apart from the run of 0 to 8, so the number can't be used as an index into a
  // table sized by the count of members.
  DESCRIBE_NESTED_ENUM(DungeonType, MainQuest, CharacterSideQuest, MazeQuest, ResourceQuest, DungeonQuest, SideQuest,
                       EventQuest, DungeonRun, Tutor, Other)

  enum class DungeonRewardType : int32_t { OneTime = 0, Repeatable = 1 };
  DESCRIBE_NESTED_ENUM(DungeonRewardType, OneTime, Repeatable)

  enum class StoryType : int32_t { BeforeBattle = 0, Battlewave = 1, AfterBattle = 2 };
  DESCRIBE_NESTED_ENUM(StoryType, BeforeBattle, Battlewave, AfterBattle)

  enum class DungeonRunWinCondition : int32_t { Win = 0, HPHigherThanOrEqualTo = 1 };
  DESCRIBE_NESTED_ENUM(DungeonRunWinCondition, Win, HPHigherThanOrEqualTo)

  enum class DispatchMissionType : int32_t { Assistance = 0, Chase = 1, Investigation = 2, Protection = 3 };
  DESCRIBE_NESTED_ENUM(DispatchMissionType, Assistance, Chase, Investigation, Protection)

  enum class CharacterStatsModifierReference : int32_t { Add = 0, Multiple = 1 };
  DESCRIBE_NESTED_ENUM(CharacterStatsModifierReference, Add, Multiple)

  // Skill kinds switched off on a battle unit. Several members share a bit on purpose: switching one off
  // switches off every member of its bit.
  enum class SkillTypeFlags : int32_t {
    // No bit at all, and also what FlagOfSkillType returns when it finds no match. HasAllFlags
    // finds None in every set, so a caller that joins the two has to deal with None first.
    None = 0,
    // Bit 10 is shared with MindPassiveEnd and GearSkill2. Once it is set, HasAllFlags answers
    // true for all three, and the number alone no longer tells which of them was meant.
    BasicAttack = 1 << 10,
    Rage = 1 << 20,
    // Bit 30 is the highest used here, shared with GearSkill4. It is the last one below the sign
    // bit of int32_t, so every combination of these flags stays a positive number.
    SoulSkill = 1 << 30,
    Affiliation = 1 << 8,
    Passive1 = 1 << 18,
    Passive2 = 1 << 28,
    Passive3 = 1 << 6,
    Passive4 = 1 << 16,
    CorePassive = 1 << 26,
    Passive5 = 1 << 4,
    ExtraAction1 = 1 << 8,
    ExtraAction2 = 1 << 18,
    ExtraAction3 = 1 << 28,
    ExtraAction4 = 1 << 6,
    MindPassive1 = 1 << 16,
    MindPassive2 = 1 << 26,
    MindPassive3 = 1 << 4,
    // Among the members with a bit, only this one, MindRageGain, MindTalent and MindAdaptability
    // have it to themselves; switching one of these four off affects no other skill kind.
    MindStatsExchange = 1 << 24,
    MindRageGain = 1 << 2,
    MindTalent = 1 << 12,
    MindAdaptability = 1 << 22,
    MindResistance = 1 << 0,
    MindPassiveEnd = 1 << 10,
    GearSkill1 = 1 << 0,
    GearSkill2 = 1 << 10,
    GearSkill3 = 1 << 20,
    GearSkill4 = 1 << 30,
    MythosSkill = 1 << 8,
    Tenacity = 1 << 16
  };
  // FlagOfSkillType searches this list by name, so each name in SkillType has to appear here with
  // exactly the same spelling. A kind that is missing or spelled differently would get None and
  // could not be switched off through its flag.
  DESCRIBE_NESTED_FLAGS(SkillTypeFlags, None, BasicAttack, Rage, SoulSkill, Affiliation, Passive1, Passive2, Passive3,
                        Passive4, CorePassive, Passive5, ExtraAction1, ExtraAction2, ExtraAction3, ExtraAction4,
                        MindPassive1, MindPassive2, MindPassive3, MindStatsExchange, MindRageGain, MindTalent,
                        MindAdaptability, MindResistance, MindPassiveEnd, GearSkill1, GearSkill2, GearSkill3,
                        GearSkill4, MythosSkill, Tenacity)

  enum class SkillType : int32_t {
    // A zero-initialised value is a basic attack, not an absent skill; the absent one is None at
    // 9999.
    BasicAttack = 0,
    Rage = 1,
    // The number 2 is unused. Cast to SkillType it has no described name, and FlagOfSkillType then
    // returns SkillTypeFlags::None.
    SoulSkill = 3,
    Affiliation = 4,
    Passive1 = 5,
    Passive2 = 6,
    Passive3 = 7,
    Passive4 = 8,
    CorePassive = 9,
    Passive5 = 10,
    ExtraAction1 = 20,
    ExtraAction2 = 21,
    ExtraAction3 = 22,
    ExtraAction4 = 23,
    Tenacity = 29,
    MindPassive1 = 30,
    MindPassive2 = 31,
    MindPassive3 = 32,
    MindStatsExchange = 33,
    MindRageGain = 34,
    MindTalent = 35,
    MindAdaptability = 36,
    MindResistance = 37,
    MindPassiveEnd = 38,
    // Gear skills have a range of their own starting at 1000, so the numbers are too sparse for an
    // array index. Nor can they serve as shift counts for the flags: GearSkill1 is 1000 here and
    // bit 0 there.
    GearSkill1 = 1000,
    GearSkill2 = 1001,
    GearSkill3 = 1002,
    GearSkill4 = 1003,
    MythosSkill = 2000,
    // The name also exists in SkillTypeFlags, so FlagOfSkillType finds a match for it and returns
    // the flag value 0, the same result as for an unknown kind.
    None = 9999
  };
  DESCRIBE_NESTED_ENUM(SkillType, BasicAttack, Rage, SoulSkill, Affiliation, Passive1, Passive2, Passive3, Passive4,
                       CorePassive, Passive5, ExtraAction1, ExtraAction2, ExtraAction3, ExtraAction4, Tenacity,
                       MindPassive1, MindPassive2, MindPassive3, MindStatsExchange, MindRageGain, MindTalent,
                       MindAdaptability, MindResistance, MindPassiveEnd, GearSkill1, GearSkill2, GearSkill3, GearSkill4,
                       MythosSkill, None)

  enum class CharacterPotentialType : int32_t {
    StatsExchange = 0,
    RageGain = 1,
    Talent = 2,
    // Has no single counterpart in SkillType, which splits it into MindPassive1 to MindPassive3.
    // Adding 33 turns StatsExchange, RageGain and Talent into their SkillType numbers, but 3 + 33
    // = 36 is MindAdaptability, so the step from one enum to the other needs a case for each
    // member.
    MindPassive = 3,
    Adaptability = 4,
    Resistance = 5
  };
  DESCRIBE_NESTED_ENUM(CharacterPotentialType, StatsExchange, RageGain, Talent, MindPassive, Adaptability, Resistance)

  enum class ModifyType : int32_t { Add = 0, Subtract = 1, Update = 2, Remove = 3 };
  DESCRIBE_NESTED_ENUM(ModifyType, Add, Subtract, Update, Remove)

  enum class ForgingCatalogue : int32_t { Default = 0 };
  DESCRIBE_NESTED_ENUM(ForgingCatalogue, Default)

  enum class ForgingUnlockCondition : int32_t { None = 0 };
  DESCRIBE_NESTED_ENUM(ForgingUnlockCondition, None)

  enum class ShopType : int32_t { NormalS = 0, NormalM = 1, NormalL = 2, NormalXL = 3 };
  DESCRIBE_NESTED_ENUM(ShopType, NormalS, NormalM, NormalL, NormalXL)

  enum class ShopItemGiftCondition : int32_t { EveryPurchase = 0, EveryPurchaseExceptFirst = 1, FirstPurchase = 2 };
  DESCRIBE_NESTED_ENUM(ShopItemGiftCondition, EveryPurchase, EveryPurchaseExceptFirst, FirstPurchase)

  enum class ShopAutoRefreshType : int32_t { None = 0, Daily = 1, Weekly = 2, Monthly = 3 };
  // None takes 0, which shifts the periods by one against QuestType: Daily is 1 here and 0 there.
  // A cast from one to the other would turn a daily refresh into a weekly quest.
  DESCRIBE_NESTED_ENUM(ShopAutoRefreshType, None, Daily, Weekly, Monthly)

  // Error numbers of the backend's error reply, in declaration order.
  enum class ErrorCode : int32_t {
    // Zero is an error in this enum and there is no member for success, so success has to be
    // recorded in some other way than by a zero code.
    NetworkError = 0,
    GetServerConfigError = 1001,
    DataOperationError = 1002,
    DataBatchOperationFail = 1003,
    PlayerNotFound = 1004,
    PlayerNameNotValid = 1005,
    MailNotFound = 1010,
    MailTemplateNotFound = 1011,
    MailExpired = 1012,
    MailRewardAlreadyClaimed = 1013,
    PlayerReachMaxLvCap = 1020,
    PlayerReachMaxBreakthough = 1021,
    PlayerLvBreakthroughCapNotReached = 1022,
    CurrencyNotEnough = 2001,
    DungeonConditionNotFulfill = 2002,
    DungeonOperationInvalid = 2003,
    // Declared between 2003 and 2004 although its number is 2014. The list is therefore not sorted
    // by number, and a binary search over the declaration order would go wrong.
    DungeonRaidConditionNotFulfill = 2014,
    ItemNotEnough = 2004,
    ItemDataNotFound = 2005,
    ItemTypeNotSupport = 2006,
    CurrencyOrItemNotEnough = 2007,
    ForgingInvalid = 2008,
    CharacterUnlockInvalid = 2009,
    EditTeamFail = 2011,
    EditTeamGearFail = 2012,
    StoreNotFound = 2021,
    StoreItemNotFound = 2022,
    StoreItemPurchaseLimit = 2023,
    StoreNotAbleToManualRefresh = 2024,
    GearDataNotFound = 2031,
    GearOperationInvalid = 2032,
    CharacterDataNotFound = 2041,
    CharacterOperationFail = 2042,
    DispatchMissionDataNotFound = 2051,
    DispatchMissionDataInValid = 2052,
    DispatchMissionOperationFail = 2053,
    TeamDataNotFound = 2060,
    QuestDataNotFound = 2071,
    QuestBonusPointNotEnough = 2072,
    RemedyLoginBonusInvalid = 2081,
    ClaimLoginBonusInvalid = 2082,
    UpdatePlayerDataFail = 3001,
    AutoRefreshItemFail = 3002,
    AddInventoryItemFail = 4001,
    CharacterStaticDataNotFound = 5001,
    EquipMythosFail = 5010,
    MythosDataNotFound = 5011,
    MythosExpSourceInvalid = 5012,
    MythosReachMaxLv = 5013,
    MythosReachMaxLvCap = 5014,
    MythosReachMaxBreakthough = 5015,
    MythosBreakthroughSourceInvalid = 5016,
    MythosLvBreakthroughCapNotReached = 5017,
    MythosLvCapReached = 5018,
    GachaPoolNotValid = 9001,
    GachaParamsNotValid = 9002,
    SessionTokenInvalid = 10001,
    InvalidAuthType = 10002,
    InvalidIAPPlatform = 10003,
    InvalidIAP = 10004
  };
  DESCRIBE_NESTED_ENUM(ErrorCode, NetworkError, GetServerConfigError, DataOperationError, DataBatchOperationFail,
                       PlayerNotFound, PlayerNameNotValid, MailNotFound, MailTemplateNotFound, MailExpired,
                       MailRewardAlreadyClaimed, PlayerReachMaxLvCap, PlayerReachMaxBreakthough,
                       PlayerLvBreakthroughCapNotReached, CurrencyNotEnough, DungeonConditionNotFulfill,
                       DungeonOperationInvalid, DungeonRaidConditionNotFulfill, ItemNotEnough, ItemDataNotFound,
                       ItemTypeNotSupport, CurrencyOrItemNotEnough, ForgingInvalid, CharacterUnlockInvalid,
                       EditTeamFail, EditTeamGearFail, StoreNotFound, StoreItemNotFound, StoreItemPurchaseLimit,
                       StoreNotAbleToManualRefresh, GearDataNotFound, GearOperationInvalid, CharacterDataNotFound,
                       CharacterOperationFail, DispatchMissionDataNotFound, DispatchMissionDataInValid,
                       DispatchMissionOperationFail, TeamDataNotFound, QuestDataNotFound, QuestBonusPointNotEnough,
                       RemedyLoginBonusInvalid, ClaimLoginBonusInvalid, UpdatePlayerDataFail, AutoRefreshItemFail,
                       AddInventoryItemFail, CharacterStaticDataNotFound, EquipMythosFail, MythosDataNotFound,
                       MythosExpSourceInvalid, MythosReachMaxLv, MythosReachMaxLvCap, MythosReachMaxBreakthough,
                       MythosBreakthroughSourceInvalid, MythosLvBreakthroughCapNotReached, MythosLvCapReached,
                       GachaPoolNotValid, GachaParamsNotValid, SessionTokenInvalid, InvalidAuthType, InvalidIAPPlatform,
                       InvalidIAP)

  enum class IntervalType : int32_t { Minute = 0, Day = 1 };
  DESCRIBE_NESTED_ENUM(IntervalType, Minute, Day)

  enum class QuestType : int32_t { Daily = 0, Week = 1, Month = 2, Period = 3, Achievement = 4, Other = 5 };
  // Daily to Achievement are the keys of QuestTypeIDMapping. Other is not among them, so code that
  // looks up a group id has to handle a miss.
  DESCRIBE_NESTED_ENUM(QuestType, Daily, Week, Month, Period, Achievement, Other)

  enum class LoginBonusType : int32_t { Week7 = 70, Month28 = 280 };
  // No member is 0, so a zero-initialised value matches neither type and has to be set before it
  // is used.
  DESCRIBE_NESTED_ENUM(LoginBonusType, Week7, Month28)

  // GachaSR and GachaSSR share 2003, as the backend sends and stores them.
  enum class AchievementType : int32_t {
    LoginAccumulate = 1001,
    LoginContinuous = 1002,
    Gacha = 2001,
    GachaR = 2002,
    GachaSR = 2003,
    // Equal numbers make the two members one value: GachaSR == GachaSSR is true, and a switch with
    // a case for both does not compile. Going from 2003 back to a name can't tell which was meant,
    // while going from either name to the number works.
    GachaSSR = 2003,
    GachaUR = 2004,
    GachaEnd = 2005,
    FinishAnyDungeon = 3001,
    FinishGearMaze = 3002,
    FinishDispatchMission = 3003,
    FinishDailyMission = 3004,
    GearGain = 4001,
    GearForge = 4002,
    GearUpgrade = 4003,
    ConsumeCurrencyGold = 5001,
    ConsumeCurrencyResin = 5002,
    ConsumeCurrencyPremiumCurrency = 5003,
    EnterArena = 6001,
    WinArena = 7001,
    MythosUpgrade = 8003,
    PlayerLv = 9001,
    TouchLobbyCharacter = 10001,
    Other = 99999
  };
  DESCRIBE_NESTED_ENUM(AchievementType, LoginAccumulate, LoginContinuous, Gacha, GachaR, GachaSR, GachaSSR, GachaUR,
                       GachaEnd, FinishAnyDungeon, FinishGearMaze, FinishDispatchMission, FinishDailyMission, GearGain,
                       GearForge, GearUpgrade, ConsumeCurrencyGold, ConsumeCurrencyResin,
                       ConsumeCurrencyPremiumCurrency, EnterArena, WinArena, MythosUpgrade, PlayerLv,
                       TouchLobbyCharacter, Other)

  // Declared with the others; no field carries them.
  enum class CharacterClass : int32_t { None = 0, Attacker = 1, Tank = 2, Healer = 3, Ranger = 4, Caster = 5 };
  // Same names and numbers as Duty, yet a type of its own, so passing one for the other takes a
  // cast.
  DESCRIBE_NESTED_ENUM(CharacterClass, None, Attacker, Tank, Healer, Ranger, Caster)
  enum class GearStatsLv : int32_t { Main = 0, Sub_1 = 1, Sub_2 = 2, Sub_3 = 3, Sub_4 = 4 };
  DESCRIBE_NESTED_ENUM(GearStatsLv, Main, Sub_1, Sub_2, Sub_3, Sub_4)
  enum class DungeonRewardGivingType : int32_t { oneTime = 0, repeatable = 1 };
  // The numbers match DungeonRewardType but the names start in lower case, oneTime against
  // OneTime, so a case-sensitive match by name does not carry over between the two.
  DESCRIBE_NESTED_ENUM(DungeonRewardGivingType, oneTime, repeatable)
  enum class ItemEffect : int32_t { SpeedUpDispatchMission = 0, IncreaseDispatchMissionRewardAmount = 1 };
  DESCRIBE_NESTED_ENUM(ItemEffect, SpeedUpDispatchMission, IncreaseDispatchMissionRewardAmount)
  enum class DispatchMissionDifficulty : int32_t { B = 0, A = 1, S = 2, SS = 3 };
  // The numbers rise from B to SS, so sorting by value gives B, A, S, SS, which sorting by name
  // would not.
  DESCRIBE_NESTED_ENUM(DispatchMissionDifficulty, B, A, S, SS)

  // The quest group id of each quest type (Other has none).
  static const engine::OrderedMap<QuestType, std::string> QuestTypeIDMapping;

  // The chip item of a character colour; a colour without a chip of its own gives GrayChip.
  static const std::string& GetChipIdByColor(ForceColor color);
  // Experience of a mythos experience item, or nothing for any other id.
  static std::optional<int32_t> GetMythosExp(const std::string& itemId);
  // True when every bit of `flag` is in `set`.
  static bool HasAllFlags(SkillTypeFlags set, SkillTypeFlags flag) {
    // Comparing with flag instead of testing for nonzero demands all bits when flag combines
    // several: a set of 1 << 10 against a flag of (1 << 10) | (1 << 20) gives 1 << 10, which is
    // not the whole flag, so the answer is false. With None as flag the comparison is 0 == 0 and
    // true for every set, even an empty one.
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
  }
  // The flag named like a skill kind (SkillType and SkillTypeFlags share their names); None when there is none.
  static SkillTypeFlags FlagOfSkillType(SkillType type);
};

}  // namespace Ulmar::Korvex
