// The earlier result screen (view 18), beside the result popup: win or lose art, the MVP portrait, the
// stage, the player's experience, up to three achievements with what this battle reached, the rewards
// revealed one by one, and back, play-again and next. It takes the same record as the popup, and its set-up
// sums what each player unit dealt, took and healed. The game's own flow opens the popup instead.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/screen/result/BattleResult.h"
#include "platform/async/Routine.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "views/framework/View.h"

namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class ScrollArea;
}  // namespace engine::ui
namespace Data {
class CharacterData;
}
namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}
class BattleManager;
class CharacterUnitBase;
class NumberTextAnimation;
class BarMaskEx;
class PlayerExpUIController;
class RewardItemController;

// One achievement line: its text, and a mark for reached or missed.
class BattleAchievementCell : public engine::Component {
 public:
  void Setup(const std::string& desc, bool isReach);
  // Flashes the line in: five quick fades back and forth.
  void Show();

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Image> nonReachImage;
  engine::Ref<engine::ui::Image> reachImage;
  engine::Ref<engine::ui::Label> descText;

  DESCRIBE(BattleAchievementCell, engine::Component, canvasGroup, nonReachImage, reachImage, descText)
};

// One team character of the earlier result, with its sync bar.
class ResultTeamCell : public engine::Component {
 public:
  void Setup(const std::shared_ptr<Data::CharacterData>& charData);

  // The team colour picture of each force colour.
  engine::OrderedMap<Ulmar::Korvex::PlayfabConstants::ForceColor, std::string> forceColorData;
  engine::Ref<engine::ui::Image> _unitImg;
  engine::Ref<engine::ui::Image> _unitColor;
  engine::Ref<engine::ui::Label> _nameText;
  engine::Ref<NumberTextAnimation> _syncText;
  engine::Ref<BarMaskEx> _syncBar;
  std::shared_ptr<Data::CharacterData> _charData;

  DESCRIBE(ResultTeamCell, engine::Component, forceColorData, _unitImg, _unitColor, _nameText, _syncText, _syncBar)
};

class BattleResult_View : public View {
 public:
  struct CharacterSettleData {
    float totalDmg = 0;
    float totalHeal = 0;
    float totalReceiveDmg = 0;
    float totalScore() const { return totalDmg + totalHeal + totalReceiveDmg; }
  };

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;

  // The reveal steps, for the entrance animation's events.
  void ShowResultEffect();
  void ShowAchievementMark(int index);
  void ShowItem();
  void ShowButtons();

  void BackClick();
  void PlayAgainClick();
  // Set-up's settlement: the totals of each player unit from the battle's records.
  void Settle();
  bool SetupDone() const { return _setupDone; }

  // The result art slots: the images among the children of this, in order.
  engine::Ref<engine::Node> resultImageRoot;
  std::vector<engine::Ref<engine::ui::Image>> resultImages;
  // The outcome's title, one shown for a win and one for a defeat.
  engine::Ref<engine::Node> winTitle;
  engine::Ref<engine::Node> loseTitle;
  std::vector<std::string> winSprites;
  std::vector<std::string> loseSprites;
  engine::Ref<engine::ui::Image> mvpCharImage;
  engine::Ref<engine::Node> goAchievement;
  // The achievement lines and their marks: the children of these two, in order.
  engine::Ref<engine::Node> achievementCellRoot;
  engine::Ref<engine::Node> achievementMarkRoot;
  std::vector<engine::Ref<BattleAchievementCell>> achievementCells;
  std::vector<engine::Ref<engine::Node>> achievementMarks;
  engine::Ref<engine::Node> goRewardTitle;
  std::vector<engine::Ref<RewardItemController>> rewardItemIcons;
  // Each player unit's totals, in the side's order.
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, CharacterSettleData>> charSettleData;
  const CharacterSettleData* SettleOf(const CharacterUnitBase* unit) const;
  engine::Ref<engine::ParticleEmitter> winEffect;
  engine::Ref<engine::ParticleEmitter> loseEffect;
  engine::Ref<engine::Node> goRewardHolder;
  // The reward scroll list: the icons are made under its content.
  engine::Ref<engine::ui::ScrollArea> itemScrollRect;
  engine::Ref<engine::ui::Button> backButton;
  engine::Ref<engine::ui::Button> playAgainBtn;
  engine::Ref<engine::ui::Button> playNextBtn;
  engine::Ref<engine::ui::Label> txtStage;
  engine::Ref<engine::ui::Label> i2LocStageName;
  engine::Ref<PlayerExpUIController> playerExpUIController;
  engine::Ref<engine::Animator> animator;
  std::string aTrigger = "Show";
  std::string rewardItemTemplate = "screens/missions/RewardCell";
  engine::Ref<BattleManager> battleManager;
  BattleResult battleResult;

  DESCRIBE(BattleResult_View, View, resultImageRoot, winTitle, loseTitle, winSprites, loseSprites, mvpCharImage,
           goAchievement, achievementCellRoot, achievementMarkRoot, goRewardTitle, winEffect, loseEffect,
           goRewardHolder, itemScrollRect, backButton, playAgainBtn, playNextBtn, txtStage, i2LocStageName,
           playerExpUIController, animator, aTrigger, rewardItemTemplate)
  VIEW_INFO(BattleResult_View, ViewIdentifier::BattleResult_View, "BattleResult_View")

 protected:
  void Awake() override;

 private:
  engine::Task<void> SetupSteps(BattleResult result);
  engine::Routine Entrance();
  void StageInformation(const Ulmar::Korvex::StaticData::DungeonStaticData& stage);
  void Achievements(const Ulmar::Korvex::StaticData::DungeonStaticData& stage, bool isWin);
  void Rewards(const Ulmar::Korvex::StaticData::DungeonStaticData& stage);
  void AddRewardIcon(const std::string& itemId, Ulmar::Korvex::PlayfabConstants::ItemType type, int32_t amount);
  void CloseSelf();
  std::optional<engine::Task<void>> _setup;
  bool _setupDone = false;
};
