// Breakthrough: the panel of the Physique page that previews the next breakthrough level (rarity before and
// after, the stars it adds, the new multiplier, the HP and attack gains on the stat block), pays for it
// through "CharacterBreakThrough" after the confirm-consume popup, and plays the achievement popup (2027),
// whose closing closes the panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/animation/Animator.h"
#include "platform/async/Routine.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "views/popups/GeneralPopups.h"

namespace Data {
class CharacterData;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class BtnLvUpByPieceController;
class CharacterSharedAssets;
class CP_CharacterPortfolioManager;
class CP_PhysiquePage;
class CharStatesUI;

// One line of the bonus list.
class CPBonusDescItemController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtBonusDesc;
  void InitItem(const std::string& desc);
  DESCRIBE(CPBonusDescItemController, engine::Component, txtBonusDesc)
};

// A stat row of the older breakthrough panel: its set-up shows nothing.
class CP_BreakThroughStatsInc : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> statusName, statusVal;
  void BreakThroughStatsIncSetup(CharacterStatesType statsType, float val);
  DESCRIBE(CP_BreakThroughStatsInc, engine::Component, statusName, statusVal)
};

struct BreakthroughAchieve_PopupView_V2_Data {
  using PC = Ulmar::Korvex::PlayfabConstants;
  int fromStar = 0, toStar = 0;
  PC::Rarity fromRarity = PC::Rarity::R, toRarity = PC::Rarity::R;
  std::function<void()> onClose;
};

class CP_BreakThroughControl : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<CP_CharacterPortfolioManager> portfolioManager;
  engine::Ref<CP_PhysiquePage> physiquePage;
  // The page's objects hidden while the panel is open.
  std::vector<engine::Ref<engine::Node>> disableObj;
  engine::Ref<engine::Animator> breakthroughAnimator;
  std::string aShine = "Shine";
  // The panel's own objects, shown on opening and hidden once it has closed.
  std::vector<engine::Ref<engine::Node>> breakthroughObj;
  engine::Ref<engine::Node> goBreakthroughToRarity;
  engine::Ref<engine::ui::Image> toRarityImg;
  engine::Ref<engine::ui::Button> closeBtn;
  engine::Ref<BtnLvUpByPieceController> btnBreakthroughPiece;
  engine::Ref<CharStatesUI> charStatesUI;
  engine::Ref<engine::Node> txtBonus, goBonusDescHolder;
  engine::Ref<CPBonusDescItemController> bonusDescBaseStats, bonusDescMul, bonusDescRarity;
  BreakthroughAchieve_PopupView_V2_Data btPopupData;
  std::string sBonusDescBaseStats, sBonusDescMul, sBonusDescRarity;
  std::vector<ConfirmConsumePopupItemsConfig> requirementLines;

  const std::shared_ptr<Data::CharacterData>& curCharData() const { return curCharData_; }
  void BreakThroughControlSetup(std::shared_ptr<Data::CharacterData> charData, CP_PhysiquePage* page);
  void RenewBreakThroughData();
  void ShowStatsPreview();
  void SetupBreakthroughButton();
  void RenewFromToRarityUI();
  void Pay();
  void UpgradeStage();
  void LevelUpStage();
  void Close();
  void OnFadeInAniamtionEnd();
  void OnFadeOutAnimationEnd();
  void OnBTObjFadeOutEnd();
  void PlayShineAnimation();
  bool IsOpen() const { return open_; }

  DESCRIBE(CP_BreakThroughControl, engine::Component, portfolioManager, disableObj, breakthroughAnimator, aShine,
           breakthroughObj, goBreakthroughToRarity, toRarityImg, closeBtn, btnBreakthroughPiece, charStatesUI, txtBonus,
           goBonusDescHolder, bonusDescBaseStats, bonusDescMul, bonusDescRarity)
  OPERATIONS(CP_BreakThroughControl, OnFadeInAniamtionEnd, OnFadeOutAnimationEnd, OnBTObjFadeOutEnd, PlayShineAnimation)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<void> Breakthrough();
  engine::Task<void> ShowToRarity(PC::Rarity to);
  int Level() const;
  bool AtLastLevel() const;
  std::shared_ptr<Data::CharacterData> curCharData_;
  bool open_ = false;
  bool created_ = false;
};

// The breakthrough achievement: the stars before flash in turn, then the new star; the glow and sparkle
// follow when the rarity rose. The back button works once the sequence has played.
class BreakthroughAchieve_PopupView_V2 : public BlurBg_PopupView_V2 {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Image> imgRarity;
  engine::Ref<engine::Node> goCoverGlow;
  // A star and its flash per star slot.
  std::vector<engine::Ref<engine::Node>> goNormalStars, goNormalStarVfxs;
  engine::Ref<engine::Node> goNewStar, goNewStarVfx, goCenterSparkle;
  float starInterval = 0.1f, coverGlowInterval = 0.1f, centerSparkleInterval = 0.2f;
  // The shared character pictures that give the rarity badge; the game's shared set unless one is given.
  const CharacterSharedAssets* characterSharedAssets = nullptr;
  BreakthroughAchieve_PopupView_V2_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  // The reached rarity's badge, then the presentation; PlayAnimation does the same.
  void InitPopup(int fromStar, int toStar, PC::Rarity fromRarity, PC::Rarity toRarity);
  void PlayAnimation(int fromStar, int toStar, PC::Rarity fromRarity, PC::Rarity toRarity);
  void BackButtonClick() override;
  bool SequenceEnded() const { return ended_; }

  DESCRIBE(BreakthroughAchieve_PopupView_V2, BlurBg_PopupView_V2, imgRarity, goCoverGlow, goNormalStars,
           goNormalStarVfxs, goNewStar, goNewStarVfx, goCenterSparkle, starInterval, coverGlowInterval,
           centerSparkleInterval)
  VIEW_INFO(BreakthroughAchieve_PopupView_V2, ViewIdentifier::BreakthroughAchieve_PopupView_V2,
            "BreakthroughAchieve_PopupView_V2")

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine SetupAnimation(int fromStar, int toStar, PC::Rarity fromRarity, PC::Rarity toRarity);
  bool ended_ = false;
};
