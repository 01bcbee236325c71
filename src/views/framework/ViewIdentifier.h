// The number of a screen or popup. Code everywhere opens and closes views by this number through the view
// controller, never by class or asset. A value type: converts to and from int, compares and hashes by its id.
#pragma once

#include <cstdint>
#include <functional>

// Wraps one int32_t and gives it a type of its own, so that functions can ask for a view id while
// callers pass a plain constant. The constants are int32_t because a struct can't hold constexpr
// members of its own type while it is still being defined; the converting constructor turns them
// into ids at the call. The conversion back lets an id serve as a switch value or as a key of an
// int32_t map. Equality and the hash at the end both read only the number, and must go on
// agreeing.
struct ViewIdentifier {
  // Starts at 0, the value of NONE, so an id nobody has set means "no view" rather than garbage.
  int32_t id = 0;

  constexpr ViewIdentifier() = default;
  // Deliberately not explicit: passing Lobby_View where a ViewIdentifier is expected depends on
  // it. It accepts any number, including ones with no constant below.
  constexpr ViewIdentifier(int32_t value) : id(value) {}
  // Ordering comes from here too: there is no operator<, so comparing two ids with < compares
  // their numbers.
  constexpr operator int32_t() const { return id; }
  constexpr bool Equals(ViewIdentifier other) const { return id == other.id; }
  friend constexpr bool operator==(ViewIdentifier a, ViewIdentifier b) { return a.id == b.id; }
  // Needed beside the overload above. With both conversions implicit, `id == Lobby_View` could
  // otherwise convert either side, and the compiler would reject it as ambiguous; this exact match
  // settles it.
  friend constexpr bool operator==(ViewIdentifier a, int32_t b) { return a.id == b; }

  // No view, and no next view (the default next view of a dismissal).
  static constexpr int32_t NONE = 0;
  // Distinct from NONE: a test against NONE doesn't catch -1, and a default id never equals it.
  static constexpr int32_t NULL_VIEW = -1;

  // Each number must be unique, and the compiler doesn't check it: two names with one number would
  // compare equal and share a single entry in the asset name map. Gaps such as 8 and 27 are
  // harmless.
  static constexpr int32_t GamePlay_View = 1;
  static constexpr int32_t Landing_View = 2;
  static constexpr int32_t Background_View = 3;
  static constexpr int32_t MainMenu_View = 4;
  static constexpr int32_t Lobby_View = 5;
  static constexpr int32_t StageSelect_View = 6;
  static constexpr int32_t BattleTeam_View = 7;
  static constexpr int32_t CharacterPage_View = 9;
  static constexpr int32_t CharacterAddExp_View = 10;
  static constexpr int32_t CharacterLevelUp_PopupView = 11;
  static constexpr int32_t Mail_View = 12;
  static constexpr int32_t Announcement_View = 13;
  static constexpr int32_t Reward_Popup = 14;
  static constexpr int32_t Dialogue_Panel = 15;
  static constexpr int32_t CharacterLimitBreak_View = 16;
  static constexpr int32_t ItemQuantity_PopupView = 17;
  static constexpr int32_t BattleResult_View = 18;
  static constexpr int32_t ImageFrame_View = 19;
  static constexpr int32_t NameInput_Panel = 20;
  static constexpr int32_t DailyReward_View = 21;
  static constexpr int32_t SevenDailyLogin_View = 22;
  static constexpr int32_t Inventory_View = 23;
  static constexpr int32_t ItemDesc_View = 24;
  static constexpr int32_t GearPage_View = 25;
  static constexpr int32_t Chapter_View = 26;
  static constexpr int32_t CharacterCardLevelUp_View = 28;
  static constexpr int32_t Team_View = 29;
  static constexpr int32_t DispatchRewardSuccess_Popup = 30;
  static constexpr int32_t DispatchRewardGreatSuccess_Popup = 31;
  static constexpr int32_t Shop_View = 32;
  static constexpr int32_t ItemDetail_View = 33;
  static constexpr int32_t GameSettingMenu_PopupView_V2 = 40;
  static constexpr int32_t GearInfoMessageBox_V2 = 80;
  static constexpr int32_t ItemInfo_MessageBox_V2 = 85;
  static constexpr int32_t GeneralConfirmButton_Popup_View_V2 = 500;
  // A variant needs its own number because the map holds one asset name per id.
  static constexpr int32_t GeneralConfirmButton_Popup_View_V2_Orange = 501;
  static constexpr int32_t GeneralInput_Popup_View_V2 = 510;
  static constexpr int32_t GeneralInput_Popup_View_V2_Orange = 511;
  static constexpr int32_t MissionDungeonInfo_PopupView_V2 = 1004;
  // A later version is a separate view: one opened as 1005 doesn't match 5 or 1105. Its number
  // can't be worked out from the older one: Shop goes from 32 to 1032, but Inventory from 23 to
  // 1009.
  static constexpr int32_t Lobby_View_V2 = 1005;
  static constexpr int32_t Mission_View_V2 = 1006;
  static constexpr int32_t Mission_MainQuest_Stage_View_V2 = 1007;
  static constexpr int32_t Gacha_View_V2 = 1008;
  static constexpr int32_t Inventory_View_V2 = 1009;
  static constexpr int32_t GearMythosUpgrade_View_V2 = 1010;
  static constexpr int32_t GearEquip_View_V2 = 1011;
  static constexpr int32_t Mission_Maze_Stage_View_V2 = 1018;
  static constexpr int32_t MythosDetail_View_V2 = 1020;
  static constexpr int32_t Shop_View_V2 = 1032;
  static constexpr int32_t Shop_View_V3 = 1033;
  static constexpr int32_t TeamDeployView_V2 = 1040;
  static constexpr int32_t TD_CharacterSelectPanel = 1045;
  static constexpr int32_t Lobby_View_V3 = 1105;
  static constexpr int32_t Forger_View_V2 = 1500;
  // Neither number nor name picks the layer; that follows from the controller operation called.
  static constexpr int32_t GetRewardItemPopup_View_V2 = 2000;
  static constexpr int32_t BundleContent_PopupView_V2 = 2001;
  static constexpr int32_t General_PopupView_V2 = 2002;
  static constexpr int32_t BulkPurchase_PopupView_V2 = 2003;
  static constexpr int32_t GachaConfirm_PopupView_V2 = 2004;
  static constexpr int32_t RaidDungeon_PopupView_V2 = 2005;
  static constexpr int32_t RaidResult_PopupView_V2 = 2006;
  static constexpr int32_t FilterSorting_PopupView_V2 = 2007;
  static constexpr int32_t CP_Transition_PopupView_V2 = 2008;
  static constexpr int32_t Playback_PopupView_V2 = 2009;
  static constexpr int32_t ComingSoon_PopupView_V2 = 2010;
  static constexpr int32_t GameSettingPopupView_V2 = 2015;
  static constexpr int32_t Reward_PopupView_V2 = 2016;
  static constexpr int32_t MailBox_View_V2 = 2017;
  static constexpr int32_t Achievement_View_V2 = 2018;
  static constexpr int32_t DispatchMission_View_V2 = 2020;
  static constexpr int32_t NoticeAnnouncement_View_V2 = 2021;
  static constexpr int32_t LoginBonus_View_V2 = 2022;
  static constexpr int32_t Quest_View_V2 = 2023;
  static constexpr int32_t EventCatalog_View_V2 = 2024;
  static constexpr int32_t QuestReward_PopupView_V2 = 2025;
  static constexpr int32_t AffinityDetailPopupView_V2 = 2026;
  static constexpr int32_t BreakthroughAchieve_PopupView_V2 = 2027;
  static constexpr int32_t UI_CharDetail_PopupView_V2 = 2028;
  static constexpr int32_t ConfirmConsume_Popup_View = 2029;
  static constexpr int32_t GeneralShortMessage_PopupView = 2030;
  static constexpr int32_t SkillLevelUp_PopupView = 2031;
  static constexpr int32_t MythosLevelingPopup_View = 2032;
  static constexpr int32_t MythosLVBreakPopup_View = 2033;
  static constexpr int32_t AccountProfile_View_V2 = 2040;
  static constexpr int32_t CharacterPortfolioView_V2 = 2100;
  static constexpr int32_t CP_CharacterSelectPanel = 2101;
  static constexpr int32_t SkillUpgradeConfirm_PopupView_V2 = 2102;
  static constexpr int32_t ShowTutorialDeck_PopupView_V2 = 2103;
  static constexpr int32_t StageIntel_PopupView_V2 = 2104;
  static constexpr int32_t Mission_EnemyInfo_PopupView_V2 = 2105;
  static constexpr int32_t BattleResult_View_V2 = 2106;
  static constexpr int32_t GearUpgradePopup_View_V2 = 2107;
  static constexpr int32_t MythosLevelUpSuccess_PopupView = 2108;
  static constexpr int32_t MythosDetail_View_V3 = 2109;
  static constexpr int32_t MythosResonateSuccess_PopupView = 2110;
  static constexpr int32_t MythosLVBreakSuccess_PopupView = 2111;
  static constexpr int32_t GachaBannerDetails_PopupView = 2120;
  static constexpr int32_t DungeonRun_View_V2 = 2130;
  static constexpr int32_t Login_PopupView_V1 = 3000;
  static constexpr int32_t StoryDialog_View_V2 = 5000;
  static constexpr int32_t EnterName_View = 5001;
  // From here on the ids no longer fit in 16 bits: stored in a uint16_t, 80000 would come back as
  // 14464.
  static constexpr int32_t BlurBg_PopupView_V2 = 80000;
  static constexpr int32_t Dungeon_View = 899999;
  static constexpr int32_t Mode_View = 999999;
};

// Lets ids be keys of unordered containers, which don't fall back on the conversion to int. It
// must be visible wherever such a container is used.
template <>
struct std::hash<ViewIdentifier> {
  // Equal ids must hash equally, so a field added to operator== has to be weighed here as well.
  size_t operator()(ViewIdentifier value) const { return std::hash<int32_t>()(value.id); }
};
