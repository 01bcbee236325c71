// The Skill page of the portfolio: the character's skills as cells (basic attack, rage and soul skill on one
// tab, the passives on the other), one selected; the skill-point bar with the extra-level purchase, the
// level-up button and its flow through "CharacterSkillLvUp", the result popup (2031), and the info panel
// that reads the selected skill's description at each level.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/BattleViewEnum.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "screens/character/CharacterPortfolio.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/QvButton.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class CharacterSharedAssets;
class CP_CharSkillInfoPanel;
class CP_LevelAndExp;
class CP_Respec;
class CP_SkillLvUp;
class CP_SkillPage;
struct QvRequirementItemData;

// How a level of a skill stands against the player's level of it.
enum class CP_SkillState { Active = 0, BreakThrough = 1, Lock = 2, MaxLevel = 3 };
DESCRIBE_ENUM(CP_SkillState, Active, BreakThrough, Lock, MaxLevel)

// What the info panel shows of one skill; team formation's skill detail builds it too.
struct SkillInfoPanelData {
  std::string characterId, skillId, skillName, skillDesc;
  CP_SkillState skillState = CP_SkillState::Active;
  int curskillLv = 0;
  std::map<int, std::vector<float>> lvValDict;
};

// One skill cell: the name, the kind, one pip per level (attained white, current glowing, above grey) and
// the selected frame. Its looks by kind and its pip pictures by stage are listed on the cell.
class CP_SkillCellUpgrade : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  enum class SkillLvCellStage { white = 0, gray = 1, glow = 2 };
  DESCRIBE_NESTED_ENUM(SkillLvCellStage, white, gray, glow)

  struct SkillCellImage {
    SkillLvCellStage skillCellStage = SkillLvCellStage::white;
    std::string image;
    DESCRIBE_STRUCT(SkillCellImage, skillCellStage, image)
  };
  // A kind's look: the frames' pictures and colours, the icon and the type label, selected and not. The frames
  // take a picture where they are pictures; drawn frames take the colour alone.
  struct SkillClassAppearance {
    PC::SkillType skillClass = PC::SkillType::BasicAttack;
    engine::Color SkillTypeTextColor = engine::Color::White();
    std::string SelectedImage;
    engine::Color SelectedImageColor = engine::Color::White();
    std::string SelectedIcon;
    engine::Color SelectedIconColor = engine::Color::White();
    engine::Color UnselectedSkillTypeTextColor = engine::Color::White();
    std::string UnselectedImage;
    engine::Color UnselectedImageColor = engine::Color::White();
    std::string UnselectedIcon;
    engine::Color UnselectedIconColor = engine::Color::White();
    DESCRIBE_STRUCT(SkillClassAppearance, skillClass, SkillTypeTextColor, SelectedImage, SelectedImageColor,
                    SelectedIcon, SelectedIconColor, UnselectedSkillTypeTextColor, UnselectedImage,
                    UnselectedImageColor, UnselectedIcon, UnselectedIconColor)
  };

  engine::Ref<QvButton> btn;
  std::function<void(const std::string&)> onBtnClickAction;
  BattleViewEnum::SkillType skillType = BattleViewEnum::SkillType::Passive;
  PC::SkillType battleSkillType = PC::SkillType::BasicAttack;
  std::vector<SkillClassAppearance> skillClassesAppearance;
  engine::Ref<engine::ui::Label> skillTypeText, skillName;
  std::string skillID = "test";
  engine::Ref<engine::ui::Image> skillIcon;
  engine::Ref<engine::Node> skillLvCellParent;
  int skillLevel = 2, maxSkillLevel = 2;
  engine::Ref<engine::ui::Image> selectedImage, unselectedImage;
  std::vector<SkillCellImage> skillCellImages;
  bool isSelected = false;

  void Init(PC::SkillType newBattleSkillType, BattleViewEnum::SkillType newSkillType, const std::string& id, int lv,
            int maxLv, std::function<void(const std::string&)> onClickAction);
  void UpdateSkillLvCells();
  void ToggleSelection(bool isSelect);
  void UpdateMaxSkillLv();
  void UpdateCellBySkillClass();
  // The stage each pip shows, for tests.
  std::vector<SkillLvCellStage> PipStages() const;

  DESCRIBE(CP_SkillCellUpgrade, engine::Component, btn, skillType, battleSkillType, skillClassesAppearance,
           skillTypeText, skillName, skillID, skillIcon, skillLvCellParent, skillLevel, maxSkillLevel, selectedImage,
           unselectedImage, skillCellImages)
};

// The cells' chevron: the middle cell (odd count) at `startPos`, each pair further out than the one inside it.
class CP_SkillButtonLayout : public engine::ui::LayoutGroup {
 public:
  engine::Vector2 startPos{0, 0}, cellOffset{0, 0}, cellSize{100, 100};
  // The position of child `index` of `count`, measured from the group's top-left edges.
  engine::Vector2 Place(int index, int count) const;
  engine::ui::LayoutSizes GetLayoutSizes(float width) override;
  DESCRIBE(CP_SkillButtonLayout, engine::ui::LayoutGroup, startPos, cellOffset, cellSize)

 protected:
  void Arrange(const std::vector<engine::ui::RectTransform*>& children, const engine::ui::UiRect& rect) override;
};

class CP_SkillPage : public CP_CharPortfolioPage {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  // The page's fade, by its triggers "FadeIn" and "FadeOut".
  engine::Ref<engine::Animator> pageAnimator;
  engine::Ref<CP_LevelAndExp> levelAndUsage;
  // The cells, in display order; eight hold every slot shown.
  std::vector<engine::Ref<CP_SkillCellUpgrade>> skillBtns;
  bool IsShowSkills = true;
  int totalSkillPoints = 0, maxSkillPoints = 1, maxSkillPointsBase = 25;
  std::string curSkillID;
  SkillInfoPanelData curSkillData;
  engine::Ref<CP_CharSkillInfoPanel> skillInfoPanel;
  engine::Ref<CP_Respec> respec;
  engine::Ref<CP_SkillLvUp> skillLvUp;
  // The portfolio's bottom-right row, under the page's resets and level-up: it takes no touch while the page
  // is on. `affiliation`: an object of the portfolio hidden meanwhile.
  engine::Ref<engine::ui::CanvasGroup> bottomRightCanvasGroup;
  engine::Ref<engine::Node> affiliation;
  bool isOn = false;

  void CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager) override;
  void RenewPage() override;
  void OnPageToggle(bool on) override;
  void FadeOutPage() override;
  void OnSkillButtonClick(const std::string& skillID);
  void SetupSkillLevelUpButton();
  bool IsEnoughItemsForSkillLvUp() const;
  void ShowSkillLvUpPopup();
  void ShowFailSkillLvUpPopup();
  void LevelUpSkill(std::vector<QvRequirementItemData> requiredEnchantments);
  void OnLevelUpResponse();
  // The cost of raising the selected skill from its level: the entry at that position of its list.
  const std::vector<Ulmar::Korvex::StaticData::CharacterStaticData::RequiredEnchantment>* CostList() const;
  int CurrentLevel(const std::string& skillId) const;
  // Keeps the selection across a renewal of the pages.
  void RenewKeepingSelection();

  DESCRIBE(CP_SkillPage, CP_CharPortfolioPage, pageAnimator, levelAndUsage, skillBtns, IsShowSkills, skillInfoPanel,
           respec, skillLvUp, bottomRightCanvasGroup, affiliation)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<void> LevelUp(std::vector<QvRequirementItemData> requiredEnchantments);
  engine::Task<void> OpenCostPopup(std::string message, bool withConfirm);
};

// The level-up button, in one of three states, each with its look listed on the button.
class CP_SkillLvUp : public engine::Component {
 public:
  enum class State { Able = 0, Unable = 1, Max = 2 };
  DESCRIBE_NESTED_ENUM(State, Able, Unable, Max)
  // A state's look. The font fields are not applied: the font follows the label's terms.
  struct SkillUpgradeBtnAppearance {
    State state = State::Able;
    std::string btnImage;
    engine::Color textColor = engine::Color::White();
    std::string fontAsset, fontMaterial;
    DESCRIBE_STRUCT(SkillUpgradeBtnAppearance, state, btnImage, textColor, fontAsset, fontMaterial)
  };

  engine::Ref<engine::ui::Button> btnLvUp;
  engine::Ref<engine::ui::Image> imgUpgradeIcon;
  engine::Ref<engine::ui::Label> txtConfirm, i2ResourceText;
  State state = State::Able;
  std::vector<SkillUpgradeBtnAppearance> skillUpgradeBtnAppearances;
  engine::Ref<CP_SkillPage> skillPage;

  void InitButton(const std::string& characterId, bool isMax, std::function<void()> onClick,
                  std::function<void()> onClickNotEnough, CP_SkillPage* page);
  void ChangeState(State newState);
  void FadeIn() {}
  void FadeOut() {}
  DESCRIBE(CP_SkillLvUp, engine::Component, btnLvUp, imgUpgradeIcon, txtConfirm, i2ResourceText,
           skillUpgradeBtnAppearances)
};

// The skill-point bar: points in use against the budget, the extra levels bought, the tab buttons and the
// purchase of one more extra level with memory chips. The numbers' looks by state and the tabs' looks are listed
// on the panel.
class CP_LevelAndExp : public engine::Component {
 public:
  enum class LvAndExpType { normal = 0, orange = 1, max = 2 };
  DESCRIBE_NESTED_ENUM(LvAndExpType, normal, orange, max)
  // The look of the numbers in one state. The platform's labels have no font material: `fontMaterial` is kept
  // and not applied.
  struct LVTextAppearance {
    LvAndExpType lvAndExpType = LvAndExpType::normal;
    std::string fontAsset, fontMaterial;
    engine::Color textColor = engine::Color::White();
    std::string memoryChipIcon;
    engine::Color memoryChipIconColor = engine::Color::White();
    DESCRIBE_STRUCT(LVTextAppearance, lvAndExpType, fontAsset, fontMaterial, textColor, memoryChipIcon,
                    memoryChipIconColor)
  };
  // A tab button's look, chosen (`isActive`) or not.
  struct SkillBtnAppearance {
    bool isActive = false;
    engine::Color btnColor = engine::Color::White(), iconColor = engine::Color::White(),
                  textColor = engine::Color::White();
    DESCRIBE_STRUCT(SkillBtnAppearance, isActive, btnColor, iconColor, textColor)
  };

  engine::Ref<CP_SkillPage> skillPage;
  engine::Ref<engine::ui::Label> curLV, maxLV;
  engine::Ref<engine::ui::Image> memoryChipIcon;
  std::vector<LVTextAppearance> LVTextAppearanceList;
  LvAndExpType lvAndExpType = LvAndExpType::normal;
  engine::Ref<engine::Node> levelUsageBar, levelUsageMask, levelUsageEndIcon;
  engine::Ref<engine::ui::Label> breakThroughLVText;
  engine::Ref<engine::Node> maxLvEndText, maxLvBar;
  engine::Ref<QvButton> plusBtn;
  engine::Ref<QvButton> skillsBtn;
  engine::Ref<engine::ui::Label> skillsBtnText;
  engine::Ref<engine::ui::Image> skillsBtnIcon;
  engine::Ref<QvButton> passiveBtn;
  engine::Ref<engine::ui::Label> passiveBtnText;
  engine::Ref<engine::ui::Image> passiveBtnIcon;
  std::vector<SkillBtnAppearance> skillBtnAppearanceList;
  bool isShowSkill = false;
  // The chip and the cost of the purchase last confirmed.
  std::string confirmedChip;
  int confirmedCost = 0;

  void Init(CP_SkillPage* page);
  void UpdateLvUsageBar();
  void UpdateLVText(bool isTest);
  void UpdateSkillBtns();
  std::string GetMemoryClipItemIDByCharacterColor() const;
  void OnClickPlusBtn();
  void IncreaseSkillMaxSkillLv();
  // Lays the component's rectangle out at once, when it has one.
  static void ForceRebuildUi(engine::Component* component);

  DESCRIBE(CP_LevelAndExp, engine::Component, curLV, maxLV, memoryChipIcon, LVTextAppearanceList, levelUsageBar,
           levelUsageMask, levelUsageEndIcon, breakThroughLVText, maxLvEndText, maxLvBar, plusBtn, skillsBtn,
           skillsBtnText, skillsBtnIcon, passiveBtn, passiveBtnText, passiveBtnIcon, skillBtnAppearanceList)

 private:
  engine::Task<void> BuyExtraLevel(std::string chip, int cost);
  engine::Task<void> OpenExtraLevelPopup(std::string chip, int cost, int64_t held);
};

// The result of a level-up: the skill's name, its new level and the description with that level's numbers.
class SkillLevelUp_PopupView : public BlurBg_PopupView_V2 {
 public:
  struct SkillLevelUp_PopupView_Data {
    int level = 0;
    std::string skillName, skillDesc;
    std::function<void()> onClose;
    std::map<int, std::vector<float>> lvValDict;
  };
  engine::Ref<engine::ui::Label> skillNameText, skillLevel, skillDescText;
  // The shared character looks, held and not read.
  const CharacterSharedAssets* characterSharedAssets = nullptr;
  SkillLevelUp_PopupView_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void InitPopup(const std::string& name, const std::string& desc, int level,
                 const std::map<int, std::vector<float>>& lvValDict);
  void BackButtonClick() override;
  // Lets the back button be pressed; for the popup's animation to call.
  void PlayAnimation();
  DESCRIBE(SkillLevelUp_PopupView, BlurBg_PopupView_V2, skillNameText, skillLevel, skillDescText)
  OPERATIONS(SkillLevelUp_PopupView, PlayAnimation)
  VIEW_INFO(SkillLevelUp_PopupView, ViewIdentifier::SkillLevelUp_PopupView, "SkillLevelUp_PopupView")

 protected:
  // Pauses the figures behind it, in place of the blurred popup's own wake-up step.
  void Awake() override;
  void OnDestroy() override;
};

// Fills a skill description: every placeholder coloured, its numbers from the level's values, or 0.1 for each
// when the values do not match the placeholders.
std::string FillSkillDescription(const std::string& desc, const std::string& colour, const std::vector<float>* values);
