// The in-battle character sheet (shown by popup 2028): the unit's name, level, breakthrough stars, stats and
// figure, the lists of the player's and the enemy's units (tap one to inspect it), and four tabs: statuses,
// skills, gear and mythos. While it is open the battle stands still; closing it gives the speed back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "screens/team/widgets/LimitBreakUI.h"
#include "screens/team/widgets/StatLines.h"
#include "views/framework/View.h"
#include "views/popups/GeneralPopups.h"

namespace engine {
class Animator;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class BlurredBackdrop;
class Button;
class Image;
class Label;
class Toggle;
}  // namespace engine::ui
class CharacterUnitBase;
class CharacterStatusDetailSlot;
class CharacterEquippedGearHandle;
class CharacterMythos;
class CharStatesCellUI;
class CharSkillDetailObj;
class GearSkillDescOneLineController;
class InventoryRewardItemController;
class MD_MythosCard;
class QvStatusBase;
namespace engine::ui {
class RectTransform;
}

// The common base of the four tab contents.
class CD_DetailContent : public engine::Component {
 public:
  DESCRIBE(CD_DetailContent, engine::Component)
};

class CD_ContentToggle : public engine::Component {
 public:
  void ContentToggleSetUp(std::function<void(int, bool)> changeDetailAction);
  std::vector<engine::Ref<engine::ui::Toggle>> toggleUIs;
  DESCRIBE(CD_ContentToggle, engine::Component)
};

class CD_BattleCharInfoTeamListItem : public engine::Component {
 public:
  void InitItem(CharacterUnitBase* unit, int index, bool on,
                std::function<void(CD_BattleCharInfoTeamListItem*)> onToggleOn);
  engine::Ref<engine::ui::Image> imgCharacterIcon;
  engine::Ref<engine::Node> goCover;
  engine::Ref<engine::Node> goSelected;
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<CharacterUnitBase> charUnit;
  int idx = -1;
  DESCRIBE(CD_BattleCharInfoTeamListItem, engine::Component, imgCharacterIcon, goCover, goSelected, toggle)

 private:
  engine::Task<> LoadHeadIcon(std::string characterId);
};

class CD_StatusContent : public CD_DetailContent {
 public:
  void CharacterStatusDetailUISetup(CharacterUnitBase* unit);
  void Dismiss();
  std::string statusSlotTemple = "battle/StatusDetailSlot";
  engine::Ref<engine::Node> goNoStatus;
  engine::Ref<engine::Node> goScroll;
  engine::Ref<engine::Node> slotParent;
  engine::Ref<engine::ui::Label> txtBuff;
  engine::Ref<engine::ui::Label> txtDebuff;
  int buffCount = 0;
  int debuffCount = 0;
  std::vector<engine::Ref<CharacterStatusDetailSlot>> slotList;
  DESCRIBE(CD_StatusContent, CD_DetailContent, statusSlotTemple, goNoStatus, goScroll, slotParent, txtBuff, txtDebuff)
};

// A bare status line: the status's kind by its class name and its icon. The status tab shows the fuller
// `CharacterStatusDetailSlot`; this one is for layouts that only list what a unit carries.
class CharStatusDetailSlot : public engine::Component {
 public:
  void StatusDetailSlotSetup(QvStatusBase* status);
  engine::Ref<engine::ui::Label> statusName;
  // Not written: the line has no description.
  engine::Ref<engine::ui::Label> statusDetail;
  engine::Ref<engine::ui::Image> statusIcon;
  DESCRIBE(CharStatusDetailSlot, engine::Component, statusName, statusDetail, statusIcon)
};

// The skill tab: the unit's basic attack, rage, soul skill or passives, one card each.
class CD_SkillContent : public CD_DetailContent {
 public:
  void SkillContentSetup(class CharDetailPanel* panel);
  void SwitchCharacterSkill(int toggleVal, bool isOn);
  void Reset();
  // A staged reveal of the cards: the list's animation, then every card marked to show with its own. Nothing
  // starts it.
  engine::Routine RefreshSkillAnim();
  std::vector<engine::Ref<engine::ui::Toggle>> skillToggle;
  engine::Ref<engine::Node> skillContainer;
  engine::Ref<engine::ui::RectTransform> containerRect;
  std::string skillCardTemplate = "battle/SkillCard";
  // Every card made so far; a hidden one is used again.
  std::vector<engine::Ref<CharSkillDetailObj>> skillDetailObj;
  int curSelect = -1;
  engine::Ref<class CharDetailPanel> charDetailPanel;
  DESCRIBE(CD_SkillContent, CD_DetailContent, skillContainer, skillCardTemplate)

 protected:
  // Shown again, the tab shows the cards of the toggle chosen last (the basic attack at first).
  void OnEnable() override;

 private:
  void RenewSkill(class QvSkill* skill);
};

// One gear set of the gear tab: the set's name and a line per set skill that the worn pieces switch on.
class BattleCharInfoGearSkillDescItemController : public engine::Component {
 public:
  void InitItem(const std::string& setId, const engine::OrderedMap<std::string, int>& activeSkillDict);
  engine::Ref<engine::ui::Label> txtSetName;
  std::vector<engine::Ref<engine::Node>> skillDescOneLines;
  std::string skillDescOneLineTemplate = "views/equipment/SetSkillLine";
  DESCRIBE(BattleCharInfoGearSkillDescItemController, engine::Component, txtSetName, skillDescOneLineTemplate)
};

// The gear tab: the four worn pieces by slot, what they add to the unit's stats, and the set skills they
// switch on; an empty look when the unit wears nothing.
class CD_GearContent : public CD_DetailContent {
 public:
  void GearContentSetup(class CharDetailPanel* panel);
  void SetupStats(const CharacterEquippedGearHandle& gear);
  void SetupSkill(const CharacterEquippedGearHandle& gear);
  void OnGearIconClick(int holder, int gearType);

  // The four slots (children of `gearRoot`, by gear type) and the objects shown only with gear (children of
  // `turnOnRoot`).
  engine::Ref<engine::Node> gearRoot;
  engine::Ref<engine::Node> turnOnRoot;
  std::vector<engine::Ref<InventoryRewardItemController>> gearUI;
  // The set-skill lines shown for the unit before; hidden when the tab is filled again.
  std::vector<engine::Ref<GearSkillDescOneLineController>> gearSkillDescOneLineControllers;
  std::vector<engine::Ref<engine::Node>> turnOns;
  engine::Ref<class CharDetailPanel> charDetailPanel;
  engine::Ref<engine::ui::Label> gearName;
  engine::Ref<engine::Node> gearSkillDescContent;
  engine::Ref<engine::Node> goNoGear;
  engine::Ref<CharStatesCellUI> cellHp, cellSpd, cellDef, cellAtk, cellCritRate, cellCritDmg;
  std::string skillDescTemplate = "battle/GearSetSkills";

  DESCRIBE(CD_GearContent, CD_DetailContent, gearRoot, turnOnRoot, gearName, gearSkillDescContent, goNoGear, cellHp,
           cellSpd, cellDef, cellAtk, cellCritRate, cellCritDmg, skillDescTemplate)

 private:
  void Collect();
};

// The mythos tab: the worn mythos's card, level, name, skill text, breakthrough pips and stats.
class CD_MythosContent : public CD_DetailContent {
 public:
  void MythosContentSetup(class CharDetailPanel* panel);
  void SetEmpty();
  void SetupMythosStats();
  engine::Task<> MythosCardSetup();

  engine::Ref<class CharDetailPanel> charDetailPanel;
  engine::Ref<MD_MythosCard> mythosCard;
  engine::Ref<engine::ui::Label> mythosName;
  engine::Ref<engine::ui::Label> mythosSkillDesc;
  engine::Ref<engine::ui::Label> txtLv;
  // The breakthrough pips: the images among the children of `breakthroughRoot`.
  engine::Ref<engine::Node> breakthroughRoot;
  std::vector<engine::Ref<engine::ui::Image>> goBreakthroughs;
  engine::Color m_ActiveColor{1, 1, 1, 1};
  engine::Color m_DeactiveColor{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<CharStatesUI> charStatesUI;
  engine::Ref<engine::Node> content;
  engine::Ref<engine::Node> emptyContent;
  std::shared_ptr<CharacterMythos> characterMythos;

  DESCRIBE(CD_MythosContent, CD_DetailContent, mythosCard, mythosName, mythosSkillDesc, txtLv, breakthroughRoot,
           m_ActiveColor, m_DeactiveColor, charStatesUI, content, emptyContent)

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class CharDetailPanel : public engine::Component {
 public:
  void Setup(CharacterUnitBase* character, std::function<void()> onDismiss);
  // Opens the sheet; the battle pauses once the hosting popup's blurred picture of it is shown.
  void Show(engine::ui::BlurredBackdrop* blurPanel);
  void Hide();
  void ChangeCharacterDetailContent(int i, bool value);
  CharacterUnitBase* curCharacter() const { return _curCharacter.Get(); }

  engine::Ref<engine::Node> characterInfoGroup;
  engine::Ref<engine::ui::Label> charNameText;
  engine::Ref<engine::ui::Label> charLevelext;
  engine::Ref<CharStatesUI> charStates;
  engine::Ref<LimitBreakUI> limitBreakUI;
  engine::Ref<engine::Node> contentRoot;
  std::vector<engine::Ref<CD_DetailContent>> detailContentList;
  engine::Ref<CD_StatusContent> statusContent;
  engine::Ref<CD_SkillContent> skillContent;
  engine::Ref<CD_GearContent> gearContent;
  engine::Ref<CD_MythosContent> mythosContent;
  // Not used: the sheet shows the unit's figure.
  engine::Ref<engine::ui::Image> charImg;
  engine::Ref<engine::SkeletonGraphic> charSpine;
  engine::Ref<CD_ContentToggle> detailToggle;
  engine::Ref<engine::Node> goGear;
  engine::Ref<engine::Node> goMythos;
  engine::Ref<engine::Node> goPlayerTeam;
  engine::Ref<engine::Node> goEnemyTeam;
  std::vector<engine::Ref<CD_BattleCharInfoTeamListItem>> playerTeamList;
  std::vector<engine::Ref<CD_BattleCharInfoTeamListItem>> enemyTeamList;
  engine::Ref<engine::ui::Toggle> tgPlayerTeam;
  engine::Ref<engine::ui::Toggle> tgEnemyTeam;
  int lastSelectedPlayerCharacterIdx = 0;
  int lastSelectedEnemyCharacterIdx = 0;
  engine::Ref<engine::ui::Button> btnClose;
  // The sheet's coming and going: triggers `tShow` and `tDismiss`; the sheet closes when the animator leaves
  // the state `aDismiss`, as its `EmptyStateEventsBehaviour` reports.
  engine::Ref<engine::Animator> animator;
  std::string tShow = "Show";
  std::string tIdle = "Idle";
  std::string tDismiss = "Dismiss";
  std::string aShow = "UI_CharDetail_Show";
  std::string aDismiss = "UI_CharDetail_Dismiss";
  float animDirection = 1;
  bool isShowing = false;
  float resumeTimeScale = 1;
  int curIdx = 0;
  std::function<void()> onDismissAnimationEnd;
  float showSeconds = 1;
  // Without an animator the sheet fades out over this long.
  float dismissSeconds = 0.3f;

  DESCRIBE(CharDetailPanel, engine::Component, characterInfoGroup, charNameText, charLevelext, charStates, limitBreakUI,
           contentRoot, charSpine, detailToggle, goGear, goMythos, goPlayerTeam, goEnemyTeam, tgPlayerTeam, tgEnemyTeam,
           btnClose, animator, tShow, tIdle, tDismiss, aShow, aDismiss)

 private:
  void SetupTeamList(CharacterUnitBase* character);
  void SetupInfo(CharacterUnitBase* character, std::function<void()> onDismiss, bool init);
  void ListenForDismissEnd(bool listen);
  void OnDismissEnd();
  engine::Routine Dismissing();
  engine::Ref<CharacterUnitBase> _curCharacter;
};

// Popup 2028 over the battle: the sheet of a unit, over a blurred picture of the paused battle.
class UI_CharDetail_PopupView_V2 : public BlurBg_PopupView_V2 {
 public:
  engine::Task<void> SetupAsync(ViewData obj) override;
  // Closes the popup: the sheet's own dismiss ends here.
  void BackButtonClick() override;
  // The back key plays the sheet's closing, which gives the battle back its speed and then closes the popup.
  void OnBackButtonClick() override;
  engine::Ref<CharDetailPanel> charDetailPanel;
  // The unit shown.
  engine::Ref<CharacterUnitBase> charBase;
  DESCRIBE(UI_CharDetail_PopupView_V2, BlurBg_PopupView_V2, charDetailPanel)
  VIEW_INFO(UI_CharDetail_PopupView_V2, ViewIdentifier::UI_CharDetail_PopupView_V2, "UI_CharDetail_PopupView_V2")

 protected:
  // The blurred popup's own creation step (the touch effect) is not this sheet's.
  void Awake() override { View::Awake(); }
};
