/*
 * Fills the battle result view and plays its reveal. Setup starts SetupSteps, a coroutine that
 * settles the battle's totals, writes the stage's texts, loads the MVP portrait and builds the
 * achievement cells and reward icons, which stay hidden at first. Show starts Entrance, which
 * waits for the _setupDone flag and then reveals effect, marks, rewards and buttons in that order.
 * The buttons either run the caller's own action, leave the battle or restart it. A sample result
 * for previewing the view stands at the end.
 */
#include "battle/screen/result/BattleResult_View.h"

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/result/BattleResult_View_V2.h"
#include "battle/screen/view/GamePlay_View.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/Common.h"
#include "rules/general/GameState.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/NumberTextAnimation.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

namespace {
constexpr float kItemFlashStep = 0.1f;
constexpr float kButtonsAfterItems = 0.3f;
// Seconds waited after the outcome's effect and again after each achievement mark.
constexpr float kEntranceStep = 0.25f;
}  // namespace

// ---- cells ------------------------------------------------------------------------------------------------

void BattleAchievementCell::Setup(const std::string& desc, bool isReach) {
  engine::Log::Info("Decs : " + desc);
  if (descText) descText->SetText(desc);
  if (nonReachImage) nonReachImage->node().SetActive(!isReach);
  if (reachImage) reachImage->node().SetActive(isReach);
}

void BattleAchievementCell::Show() {
  if (!canvasGroup) return;
  engine::ui::CanvasGroup* group = canvasGroup.Get();
  // Each of the five loops runs one way in 0.05 seconds, so the flash takes 0.25, as long as
  // Entrance waits after a mark. The count must stay odd: an even one would end back at the
  // starting alpha instead of 1.
  engine::Tweens::To(
      this, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 1, 0.05f)
      ->SetLoops(5, engine::LoopType::Yoyo);
}

void ResultTeamCell::Setup(const std::shared_ptr<Data::CharacterData>& charData) {
  _charData = charData;
  // A slot without a character shrinks its pictures to nothing and empties its text and bar, so a
  // cell filled earlier keeps no trace of its last character.
  const engine::Vector3 scale = charData ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0};
  for (const auto& image : {_unitImg, _unitColor}) {
    if (image) image->node().localScale = scale;
  }
  if (!charData) {
    if (_nameText) _nameText->SetText("");
    if (_syncText) _syncText->ForceSetNum(0, "00", -1);
    if (_syncBar) _syncBar->ValueUpdate(0, false);
    return;
  }
  if (_unitImg)
    BattleArt::Apply(_unitImg.Get(), "CharMissionIcon/CharMissionIcon_" + std::to_string(charData->characterNumID));
  if (_unitColor) {
    // A force colour with no entry in the table leaves the picture as it was.
    if (auto found = forceColorData.find(charData->ForceColor()); found != forceColorData.end())
      BattleArt::Apply(_unitColor.Get(), found->second);
  }
  if (_nameText) _nameText->SetText(LocalizationUtils::GetCharacterName(charData->staticID()));
  if (_syncText) _syncText->ForceSetNum(100, "00", -1);
  if (_syncBar) _syncBar->ValueUpdate(1, false);
}

// ---- the view ---------------------------------------------------------------------------------------------

void BattleResult_View::Awake() {
  View::Awake();
  if (backButton) backButton->clicked.Add(this, [this] { BackClick(); });
  if (playAgainBtn) playAgainBtn->clicked.Add(this, [this] { PlayAgainClick(); });
  if (playNextBtn) playNextBtn->clicked.Add(this, [this] { BackClick(); });
  battleManager = BattleManager::instance();
  // The lists are rebuilt from the scene, so clearing them first keeps a second run from doubling
  // the entries.
  achievementCells.clear();
  achievementMarks.clear();
  resultImages.clear();
  if (resultImageRoot) {
    for (const auto& child : resultImageRoot->Children()) {
      if (auto* image = child->GetComponent<engine::ui::Image>()) resultImages.emplace_back(image);
    }
  }
  // Position ties things together: cell i, mark i and the stage's achievement i belong to each
  // other. A child without the cell component is skipped and moves later cells down by one,
  // whereas every child of the mark root counts.
  if (achievementCellRoot) {
    for (const auto& child : achievementCellRoot->Children()) {
      if (auto* cell = child->GetComponent<BattleAchievementCell>()) achievementCells.emplace_back(cell);
    }
  }
  if (achievementMarkRoot) {
    for (const auto& child : achievementMarkRoot->Children()) achievementMarks.emplace_back(child.get());
  }
}

void BattleResult_View::Setup(ViewData obj) {
  const auto* result = std::any_cast<BattleResult>(&obj);
  // Data of another type, an empty ViewData included, leaves the view untouched.
  if (!result) return;
  View::Setup(obj);
  // Must be cleared before the steps start, or Entrance could go ahead on the flag of an earlier
  // setup.
  _setupDone = false;
  _setup.emplace(SetupSteps(*result));
}

// Takes the result by value because the steps can pause for the portrait, by which time the data
// given to Setup may be gone.
engine::Task<void> BattleResult_View::SetupSteps(BattleResult result) {
  battleResult = std::move(result);
  // The stage is the running battle's; opened with no battle behind it, the record's own stage.
  std::shared_ptr<DungeonStaticData> stage = battleManager ? battleManager->CurrentDungeonStaticData : nullptr;
  if (!stage) {
    const auto* found = GameState::CurrentPool().StaticDungeons().Find(battleResult.dungeonId);
    if (found) stage = *found;
  }
  if (!stage) {
    engine::Log::Error("BattleResult_View: no stage " + battleResult.dungeonId);
    // Ending here leaves _setupDone false, so Entrance goes on waiting and reveals nothing. The
    // buttons have not been hidden yet at this point.
    co_return;
  }
  // ShowButtons passes over a button whose node is inactive, so turning it off here keeps it out
  // of the reveal as well.
  if (stage->dungeonType == PC::DungeonType::DungeonQuest && playAgainBtn) playAgainBtn->node().SetActive(false);
  for (const auto& button : {backButton, playAgainBtn, playNextBtn}) {
    if (button) Common::HideObject(&button->node());
  }
  // Comes before the portrait wait, so the totals are read while the battle found above is still
  // at hand.
  Settle();
  StageInformation(*stage);
  if (playerExpUIController) playerExpUIController->InitController();

  if (!battleResult.MvpChar.empty()) {
    engine::Log::Info(battleResult.MvpChar);
    if (AssetManager* assets = AssetManager::Instance()) {
      // This copy lives in the coroutine and is tested again after the wait, as the image may have
      // gone in the meantime.
      engine::Ref<engine::ui::Image> image = mvpCharImage;
      const std::optional<engine::Sprite> portrait =
          co_await assets->GetCharacterPortraitAsset(battleResult.MvpChar, "0");
      // The portrait waits hidden in the template (an image without its picture draws a blank box) and shows
      // with it.
      if (image && portrait && *portrait) {
        image->SetSprite(*portrait);
        image->GetNode()->SetActive(true);
      }
    }
  }
  const bool isWin = battleResult.IsWin();
  if (!isWin) {
    for (const auto& node : {goAchievement, goRewardTitle, goRewardHolder}) {
      if (node) node->SetActive(false);
    }
  }
  if (winTitle) winTitle->SetActive(isWin);
  if (loseTitle) loseTitle->SetActive(!isWin);
  // Image i takes picture i. The loop is bounded by winSprites even after a loss, and the inner
  // check covers a shorter loseSprites: with three win and two lose pictures, a loss leaves the
  // third image as it was.
  for (size_t i = 0; i < resultImages.size() && i < winSprites.size(); ++i) {
    const std::vector<std::string>& art = isWin ? winSprites : loseSprites;
    if (resultImages[i] && i < art.size()) BattleArt::Apply(resultImages[i].Get(), art[i]);
  }
  Achievements(*stage, isWin);
  Rewards(*stage);
  if (battleResult.overridedAction) {
    for (const auto& button : {backButton, playAgainBtn}) {
      if (button) button->interactable = false;
    }
  }
  // Set last, since it lets Entrance start on the cells and icons built above.
  _setupDone = true;
}

void BattleResult_View::Show(Action onComplete) {
  View::Show(std::move(onComplete));
  if (animator) animator->SetTrigger(aTrigger);
  // Show may come while SetupSteps is still waiting for the portrait; Entrance does the waiting,
  // so the two can finish in either order.
  StartRoutine(Entrance());
}

// The entrance calls the reveal steps in turn: the outcome's effect, a mark for each achievement reached,
// then the rewards one by one and the buttons after them.
engine::Routine BattleResult_View::Entrance() {
  while (!_setupDone) co_await engine::NextFrame{};
  ShowResultEffect();
  co_await engine::Seconds{kEntranceStep};
  if (battleResult.IsWin()) {
    const bool reached[3] = {battleResult.finishResult.achievement1Achieved,
                             battleResult.finishResult.achievement2Achieved,
                             battleResult.finishResult.achievement3Achieved};
    for (size_t i = 0; i < achievementCells.size() && i < 3; ++i) {
      // An inactive cell is one that Achievements turned off because the stage lists fewer.
      // Skipped cells cost no time: with the first and third reached, marks 0 and 2 appear and
      // ShowItem follows 0.75 seconds after the effect.
      if (!reached[i] || !achievementCells[i] || !achievementCells[i]->node().ActiveSelf()) continue;
      ShowAchievementMark(static_cast<int>(i));
      co_await engine::Seconds{kEntranceStep};
    }
  }
  ShowItem();
}

// Adds up damage dealt, damage taken and healing for each member of the player's team by going
// through the battle's full records once per member. A member with no hits or heals still gets an
// entry of zeros; with no battle or team the list stays empty.
void BattleResult_View::Settle() {
  charSettleData.clear();
  BattleManager* director = battleManager.Get();
  if (!director || !director->playerTeam) return;
  for (const auto& unit : director->playerTeam->GetTeamCharacter()) {
    CharacterUnitBase* member = unit.Get();
    if (!member) continue;
    CharacterSettleData settle;
    for (const auto& hit : director->battleRecord) {
      if (!hit) continue;
      // Source and target are tested separately, so one hit can count twice. A member who deals
      // 120 to an enemy and 30 to itself ends with 150 dealt and 30 taken.
      if (hit->atkSrc.Get() == member) settle.totalDmg += hit->finalReceiveDamage;
      if (hit->target.Get() == member) settle.totalReceiveDmg += hit->finalReceiveDamage;
    }
    for (const auto& heal : director->healRecord) {
      if (heal && heal->caster.Get() == member) settle.totalHeal += heal->GetFinalHealValue();
    }
    charSettleData.emplace_back(member, settle);
  }
}

// The pointer leads into charSettleData and holds only until Settle next clears that list. A unit
// without an entry gives null, so callers must check.
const BattleResult_View::CharacterSettleData* BattleResult_View::SettleOf(const CharacterUnitBase* unit) const {
  for (const auto& [member, settle] : charSettleData) {
    if (member.Get() == unit) return &settle;
  }
  return nullptr;
}

void BattleResult_View::StageInformation(const DungeonStaticData& stage) {
  switch (stage.dungeonType) {
    case PC::DungeonType::MainQuest:
      if (txtStage) txtStage->SetText(stage.episode + "-" + stage.stage);
      if (i2LocStageName) {
        i2LocStageName->SetText(
            LocalizationUtils::GetMainQuestChapterStageTitle(stage.chapter, stage.episode, stage.stage));
      }
      break;
    case PC::DungeonType::MazeQuest:
      if (txtStage) txtStage->SetText(stage.dungeonSupGroupId + "-" + stage.stage);
      if (i2LocStageName) {
        // The label and the key use the ids differently: group 1, sup group 2 and stage 5 give the
        // label "2-5" but the term "MazeName/Mission_Maze_1_2_5".
        i2LocStageName->SetText(LocalizationUtils::GetLocaleByTerm(engine::Format(
            "MazeName/Mission_Maze_{0}_{1}_{2}", stage.dungeonGroupId, stage.dungeonSupGroupId, stage.stage)));
      }
      break;
    case PC::DungeonType::DungeonRun:
      if (txtStage) txtStage->SetText(stage.dungeonGroupId + "-" + stage.stage);
      if (i2LocStageName) {
        // Here the term is translated first and the stage is put into the result, so the
        // translated text itself has to carry the {0}.
        i2LocStageName->SetText(
            engine::Format(LocalizationUtils::GetLocaleByTerm("DungeonRun/StageCell_Stage_Text"), stage.stage));
      }
      break;
    // Other types keep whatever texts the view already shows.
    default:
      break;
  }
}

// Only a win lists the achievements, each with whether this battle reached it.
void BattleResult_View::Achievements(const DungeonStaticData& stage, bool isWin) {
  // Tested before the outcome, so a stage without achievements loses the whole block even on a
  // win.
  if (stage.achievement.empty()) {
    if (goAchievement) goAchievement->SetActive(false);
    return;
  }
  if (!isWin) return;
  const bool reached[3] = {battleResult.finishResult.achievement1Achieved,
                           battleResult.finishResult.achievement2Achieved,
                           battleResult.finishResult.achievement3Achieved};
  for (size_t i = 0; i < achievementCells.size(); ++i) {
    if (!achievementCells[i]) continue;
    if (i >= stage.achievement.size()) {
      // Entrance reads this inactive state to skip the cell's mark.
      achievementCells[i]->node().SetActive(false);
      continue;
    }
    const std::string& id = stage.achievement[i].achievementId;
    engine::Log::Info(id);
    // The record has just three flags, so the bound check comes before the read and a fourth cell
    // would show as not reached.
    achievementCells[i]->Setup(LocalizationUtils::GetChapterStageAchievement(id), i < 3 && reached[i]);
  }
}

void BattleResult_View::AddRewardIcon(const std::string& itemId, PC::ItemType type, int32_t amount) {
  auto found = engine::Template::Find(rewardItemTemplate);
  engine::Node* content = itemScrollRect && itemScrollRect->content ? &itemScrollRect->content->node() : nullptr;
  // With no template or no scroll content the reward is left out, and ShowItem gives it no time
  // slot.
  if (!found || !content) return;
  engine::Node* made = found->Instantiate(content);
  made->SetActive(true);
  auto* icon = made->GetComponent<RewardItemController>();
  if (!icon) return;
  icon->InitRewardItem(itemId, type, PC::Rarity::C);
  icon->SetAmoung(amount);
  // The order of this list is the order in which ShowItem reveals the icons.
  rewardItemIcons.emplace_back(icon);
  // Stays hidden until ShowItem flashes it in.
  Common::HideObject(made);
}

void BattleResult_View::Rewards(const DungeonStaticData& stage) {
  // The stage's type chooses which reply is read. BattleResult fills only the one it was built
  // with, so the other is null and the function ends without icons.
  if (stage.dungeonType != PC::DungeonType::DungeonRun) {
    const auto& reply = battleResult.finishDungeonResponse;
    if (!reply) return;
    if (reply->reward) {
      for (const auto& item : *reply->reward) AddRewardIcon(item.itemId, item.itemType, item.amount);
    }
    // An ordinary stage's gear comes as records in a list apart from the other rewards. Each piece
    // gets its own icon with an amount of 1, so two equal pieces make two icons.
    if (reply->gear) {
      for (const auto& gear : *reply->gear) {
        if (gear) AddRewardIcon(GearUtils::GetGearIdWithType(gear->gearId, gear->gearType), PC::ItemType::Gear, 1);
      }
    }
    return;
  }
  const auto& reply = battleResult.finishDungeonRunResponse;
  if (!reply || !reply->reward) return;
  for (const auto& item : *reply->reward) {
    if (item.itemType != PC::ItemType::Gear) {
      AddRewardIcon(item.itemId, item.itemType, item.amount);
      continue;
    }
    // A run's gear arrives as its record's JSON text.
    Ulmar::Korvex::PlayfabPlayer::Gear gear;
    // The item's text comes from the reply and reading it can throw. Catching inside the loop
    // drops that one piece and keeps the rewards after it.
    try {
      engine::ReadJson(gear, item.itemData);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("BattleResult_View: a gear reward does not read: ") + error.what());
      continue;
    }
    AddRewardIcon(GearUtils::GetGearIdWithType(gear.gearId, gear.gearType), PC::ItemType::Gear, 1);
  }
}

void BattleResult_View::ShowResultEffect() {
  const bool isWin = battleResult.IsWin();
  if (engine::ParticleEmitter* effect = isWin ? winEffect.Get() : loseEffect.Get()) effect->Play();
}

void BattleResult_View::ShowAchievementMark(int index) {
  if (index < 0) return;
  const auto at = static_cast<size_t>(index);
  // Marks and cells are bounded separately, so a cell still flashes when the scene has no mark for
  // it.
  if (at < achievementMarks.size() && achievementMarks[at]) achievementMarks[at]->SetActive(true);
  if (at < achievementCells.size() && achievementCells[at]) achievementCells[at]->Show();
}

void BattleResult_View::ShowItem() {
  for (size_t k = 0; k < rewardItemIcons.size(); ++k) {
    if (rewardItemIcons[k]) Common::ObjectFlashIn(&rewardItemIcons[k]->node(), static_cast<float>(k) * kItemFlashStep);
  }
  // Counts one step per icon and then the pause: four icons start at 0, 0.1, 0.2 and 0.3 seconds
  // and the buttons follow at 0.7. With no rewards they come after 0.3.
  const float after = static_cast<float>(rewardItemIcons.size()) * kItemFlashStep + kButtonsAfterItems;
  engine::Tweens::DelayedCall(this, after, [this] { ShowButtons(); });
}

void BattleResult_View::ShowButtons() {
  float delay = 0;
  for (const auto& button : {backButton, playAgainBtn, playNextBtn}) {
    // Skipping before the delay grows leaves no gap in the sequence: with playAgainBtn turned off,
    // backButton starts at 0 and playNextBtn at 0.1.
    if (!button || !button->node().ActiveInHierarchy()) continue;
    Common::ObjectFlashIn(&button->node(), delay);
    delay += 0.1f;
  }
  for (const auto& button : {backButton, playAgainBtn, playNextBtn}) {
    if (button) button->interactable = true;
  }
}

// The same view can be open as a popup or as a page, and each kind has its own way of closing.
void BattleResult_View::CloseSelf() {
  if (ViewController::IsPopupViewExist(viewIdentifier)) {
    ViewController::ClosePopupView(viewIdentifier);
  } else {
    ViewController::CloseStaticView(viewIdentifier, {}, false, false, false);
  }
}

void BattleResult_View::BackClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("Back", 0, false);
  // The caller's action replaces the whole way out: nothing below runs, so closing this view is
  // left to that action.
  if (battleResult.overridedAction) {
    battleResult.overridedAction();
    return;
  }
  // Copied so that the lambda does not capture this; it may run later from the loading layer and
  // closes this very view.
  const ViewIdentifier self = viewIdentifier;
  auto leave = [self] {
    // Opened as a popup it is the top one; opened as a page it closes itself.
    if (ViewController::IsPopupViewExist(self)) {
      ViewController::ClosePopupView();
    } else {
      ViewController::CloseStaticView(self, {}, false, false, false);
    }
    ViewController::CloseStaticView(
        ViewIdentifier::GamePlay_View,
        [] {
          // The loading layer is dismissed only from the battle view's close callback, so it
          // covers the change of screens until then.
          if (LoadingLayer* shown = LoadingLayer::instance.Get()) shown->Dismiss();
        },
        true, true, true);
  };
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) {
    loading->ShowFullLoading(leave);
  } else {
    // Without a loading layer the views close at once.
    leave();
  }
}

void BattleResult_View::PlayAgainClick() {
  // ShowButtons makes all three buttons interactable, so this check is what stops a replay when
  // the caller has its own action.
  if (battleResult.overridedAction) return;
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  auto team = director->playerTeamData ? director->playerTeamData->team : nullptr;
  // The stage and team are gathered before anything closes. After CloseSelf the function uses only
  // this local data and the static controller, no member of the view.
  BattleGamePlayViewData data(director->CurrentDungeonStaticData, std::move(team), false);
  // Puts the global time scale back to normal, whatever speed the finished battle left it at.
  engine::World::Main().SetTimeScale(1);
  CloseSelf();
  if (ViewController* controller = ViewController::instance.Get()) controller->RestartBattle(data);
}

// ---- sample ------------------------------------------------------------------------------------------------

namespace {

// A won first story stage with achievements: its first group's rewards, all three achievements reached,
// the player's first six characters and the first as the MVP.
ViewData SampleResult() {
  std::shared_ptr<DungeonStaticData> stage;
  for (const auto& [id, candidate] : GameState::CurrentPool().StaticDungeons()) {
    // The reward check matters for more than looks: front() below needs a list that is not empty.
    if (candidate && candidate->dungeonType == PC::DungeonType::MainQuest && !candidate->achievement.empty() &&
        !candidate->dungeonReward.empty()) {
      stage = candidate;
      break;
    }
  }
  // Without a fitting stage the sample is empty, and Setup then returns without filling the view.
  if (!stage) return {};
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  reply->reward = stage->dungeonReward.front().reward;
  reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
  reply->extraData->containFirstClearReward = true;
  Ulmar::Korvex::FinishDungeonResult outcome;
  outcome.dungeonId = stage->dungeonId;
  outcome.dungeonResult = PC::DungeonResult::win;
  outcome.achievement1Achieved = true;
  outcome.achievement2Achieved = true;
  outcome.achievement3Achieved = true;
  BattleResult result(reply, outcome, {});
  auto lineUp = std::make_shared<std::vector<std::shared_ptr<Data::CharacterBaseData>>>();
  if (QvGameDataManager* data = QvGameDataManager::Instance()) {
    const auto& owned = GameState::CurrentPlayer().Characters();
    for (const auto& [id, character] : data->GameCharacterData()) {
      // Tested before adding, so the line-up stops at six; with fewer owned characters it is
      // simply shorter.
      if (lineUp->size() == 6) break;
      if (character && owned.Find(id)) lineUp->push_back(character);
    }
  }
  result.LineUpChar = lineUp;
  if (!lineUp->empty()) {
    char number[8];
    // Pads the number to three digits, so 7 becomes "007". The buffer has room for seven
    // characters and the terminator, and snprintf cuts anything longer.
    std::snprintf(number, sizeof(number), "%03d", lineUp->front()->characterNumID);
    result.MvpChar = number;
  }
  return result;
}

}  // namespace

// Both views share this one sample maker, so a change to it affects the two of them.
VIEW_SAMPLE(BattleResult_View, ViewIdentifier::BattleResult_View, SampleResult)
VIEW_SAMPLE(BattleResult_View_V2, ViewIdentifier::BattleResult_View_V2, SampleResult)

DEFINE_DESCRIPTION(BattleAchievementCell)
DEFINE_DESCRIPTION(ResultTeamCell)
DEFINE_DESCRIPTION(BattleResult_View)
