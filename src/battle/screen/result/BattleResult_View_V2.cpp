/*
 * Fills the result popup from one BattleResult and then leaves the battle or starts another.
 * SetupAsync gathers the template's children, stores the record and the stage, runs the text
 * sections, wires the buttons and last awaits the line-up and MVP pictures. The sections read
 * battleResult, dungeonStaticData and the gathered lists, so these must be set before any of them
 * runs. A press on restart and the end of the countdown both lead to RestartBattle, while
 * NextClick goes back out. OnDestroy gives back the MVP's assets by the id and background index
 * that Mvp stored.
 */
#include "battle/screen/result/BattleResult_View_V2.h"

#include <algorithm>
#include <cstdio>

#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/view/GamePlay_View.h"
#include "core/character/CharacterBaseData.h"
#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/player/PlayerUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/ScreenArt.h"
#include "screens/items/RewardItemController.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;

// ---- player level -----------------------------------------------------------------------------------------

void PlayerExpUIController::InitController() {
  // The values are read at the moment of the call and not kept, so experience gained later shows
  // only after another call.
  const int level = PlayerUtils::GetPlayerLv();
  const int exp = PlayerUtils::GetPlayerExpInCurrentLevel();
  const int next = PlayerUtils::GetNextLvExp();
  if (txtLv) txtLv->SetText(engine::Format("Lv {0}", level));
  if (txtCurrentExp) txtCurrentExp->SetText(engine::Format("{0}", exp));
  if (txtNextExp) txtNextExp->SetText(engine::Format("/{0}", next));
  // With 30 of 120 the bar fills to 0.25, and the clamp holds 130 of 120 at 1. A need of zero or
  // less skips the division and draws the bar full.
  if (imgCurrentExpBar)
    imgCurrentExpBar->fillAmount = next > 0 ? std::clamp(static_cast<float>(exp) / next, 0.0f, 1.0f) : 1.0f;
}

// ---- the popup --------------------------------------------------------------------------------------------

std::string BattleResult_View_V2::Term(std::string_view term) const {
  return LocalizationUtils::GetLocaleByTerm(term);
}

// The lists of the popup are the children of their holders in the template.
void BattleResult_View_V2::Collect() {
  // Clears before it fills, so a second set-up does not double the list. A missing root leaves the
  // list empty, and the loops over it then do nothing.
  auto children = [](const engine::Ref<engine::Node>& root, std::vector<engine::Ref<engine::Node>>& into) {
    into.clear();
    if (!root) return;
    for (const auto& child : root->Children()) into.emplace_back(child.get());
  };
  children(successRoot, goSuccess);
  children(failRoot, goFail);
  children(achievementFrameRoot, goAchievementGroups);
  children(lineupRoot, lineupCharObjects);
  // These two lists stay parallel to lineupCharObjects: a slot without the child, or without an
  // Image on it, still adds a null, so index i means the same slot in all three. LineUp relies on
  // this and tests each entry for null.
  lineupImgCharBgs.clear();
  lineupImgChars.clear();
  for (const auto& slot : lineupCharObjects) {
    engine::Node* bg = slot->Find("Background");
    engine::Node* card = slot->Find("Card");
    lineupImgCharBgs.emplace_back(bg ? bg->GetComponent<engine::ui::Image>() : nullptr);
    lineupImgChars.emplace_back(card ? card->GetComponent<engine::ui::Image>() : nullptr);
  }
  // Children without the controller are skipped here, so an index counts the achievement lines and
  // not the children of the root.
  achievementItemControllers.clear();
  if (achievementRoot) {
    for (const auto& child : achievementRoot->Children()) {
      if (auto* line = child->GetComponent<StageIntelAchievementItemController>())
        achievementItemControllers.emplace_back(line);
    }
  }
}

engine::Task<void> BattleResult_View_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null instead of throwing when the type does not match, so a
  // wrong argument is logged and nothing below runs.
  const auto* result = std::any_cast<BattleResult>(&obj);
  if (!result) {
    engine::Log::Error("BattleResult_View_V2: SetupAsync: obj is null or not a BattleResult");
    HomeButtonOnClick();
    co_return;
  }
  // Must come before the sections, which walk the lists it fills. The record is then copied into
  // the member because the buttons and the countdown still read it after this task has ended.
  Collect();
  battleResult = *result;
  const auto* stage = GameState::CurrentPool().StaticDungeons().Find(battleResult.dungeonId);
  // Both the table's entry and the pointer inside it are checked. An unknown id throws out of the
  // task, since the sections dereference dungeonStaticData without a test.
  if (!stage || !*stage) throw std::out_of_range("no stage " + battleResult.dungeonId);
  dungeonStaticData = *stage;
  const bool isWin = battleResult.IsWin();
  for (const auto& node : goSuccess) node->SetActive(isWin);
  for (const auto& node : goFail) node->SetActive(!isWin);
  StageInformation();
  if (playerExpUIController) playerExpUIController->InitController();
  Achievements();
  Rewards();
  // The buttons are wired before the first wait on pictures, so they do not depend on the loading.
  // LineUp ends before Mvp begins, and an exception in it keeps Mvp from running.
  SetupButton(battleResult.hideRestart);
  co_await LineUp();
  co_await Mvp();
}

void BattleResult_View_V2::Show(Action onComplete) {
  if (animator) animator->SetTrigger(ShowTrigger);
  View::Show(std::move(onComplete));
}

// Each kind of stage builds its number from different fields: episode "3" and stage "5" of a main
// quest read "3-5", while a maze puts dungeonSupGroupId in front.
void BattleResult_View_V2::StageInformation() {
  const DungeonStaticData& stage = *dungeonStaticData;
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
        // The ids build the term's key here: group 1, sup group 2 and stage 3 look up
        // "MazeName/Mission_Maze_1_2_3", while the number label reads "2-3".
        i2LocStageName->SetText(Term(engine::Format("MazeName/Mission_Maze_{0}_{1}_{2}", stage.dungeonGroupId,
                                                    stage.dungeonSupGroupId, stage.stage)));
      }
      break;
    case PC::DungeonType::ResourceQuest:
      if (txtStage) txtStage->SetText(stage.dungeonGroupId + "-" + stage.stage);
      if (i2LocStageName) i2LocStageName->node().SetActive(false);
      break;
    case PC::DungeonType::DungeonRun:
      if (txtStage) txtStage->SetText(stage.dungeonGroupId + "-" + stage.stage);
      // The other way round from the maze: the term is looked up first and its text is the format,
      // so the translation decides where the stage's number stands.
      if (i2LocStageName) i2LocStageName->SetText(engine::Format(Term("DungeonRun/StageCell_Stage_Text"), stage.stage));
      break;
    default:
      // Side and event stages read as every list of stages labels them: the kind's short prefix and the
      // stage's number, with the stage's own name where it has one.
      if (txtStage) {
        txtStage->SetText(DungeonUtils::GetDungeonTypePrefix(stage.dungeonType) + " " +
                          DungeonUtils::GetDungeonIdWithoutType(stage.dungeonId));
      }
      if (i2LocStageName) {
        const std::string name = "ExploreStageTitle/" + stage.dungeonId;
        const bool named = LocalizationUtils::CheckTermExist(name);
        // Set for both outcomes, so a label hidden for a stage without a name comes back for one
        // that has it.
        i2LocStageName->node().SetActive(named);
        if (named) i2LocStageName->SetText(Term(name));
      }
      break;
  }
}

// A line carries the achieved star only when the star was earned: an achievement on a win with its flag
// set, a win condition on a win.
void BattleResult_View_V2::Achievements() {
  // All lines start hidden and only the filled ones are turned on, so two achievements in a
  // template of three lines show two.
  for (const auto& line : achievementItemControllers) line->node().SetActive(false);
  const DungeonStaticData& stage = *dungeonStaticData;
  const bool isWin = battleResult.IsWin();
  // Leaves before the achievement list is looked at, so the frames stay as they are. The
  // conditions carry no result of their own: each line gets the outcome of the whole battle.
  if (stage.dungeonType == PC::DungeonType::DungeonRun) {
    if (i2LocAchievement) i2LocAchievement->SetText(Term("DungeonRun/WinConTitle_Text"));
    for (size_t i = 0; i < stage.winConditions.size() && i < achievementItemControllers.size(); ++i) {
      const std::string text =
          Term(engine::Format("DungeonRun/WinCon_{0}_Text", static_cast<int>(stage.winConditions[i].type)));
      achievementItemControllers[i]->InitItemWithText(text, isWin);
      achievementItemControllers[i]->node().SetActive(true);
    }
    return;
  }
  if (stage.achievement.empty()) {
    for (const auto& frame : goAchievementGroups) frame->SetActive(false);
    return;
  }
  const bool flags[3] = {battleResult.finishResult.achievement1Achieved, battleResult.finishResult.achievement2Achieved,
                         battleResult.finishResult.achievement3Achieved};
  for (size_t k = 0; k < stage.achievement.size() && k < achievementItemControllers.size(); ++k) {
    const bool achieved = isWin && k < 3 && flags[k];
    achievementItemControllers[k]->InitItem(stage.achievement[k].achievementId, achieved);
    achievementItemControllers[k]->node().SetActive(true);
  }
  for (const auto& frame : goAchievementGroups) frame->SetActive(true);
}

// Returns null when the template is not found or there is no container, so callers must test the
// result. Only a cell really made raises _shownRewards, which the padding in Rewards counts on.
engine::Node* BattleResult_View_V2::AddReward(const std::string& address) {
  auto found = engine::Template::Find(address);
  if (!found || !rewardItemContainer) return nullptr;
  engine::Node* made = found->Instantiate(rewardItemContainer.Get());
  made->SetActive(true);
  ++_shownRewards;
  return made;
}

// The early returns, for a stage without rewards, a defeat, or a win whose reply or extra data is
// missing, also skip the padding at the end.
void BattleResult_View_V2::Rewards() {
  _shownRewards = 0;
  const DungeonStaticData& stage = *dungeonStaticData;
  if (stage.dungeonReward.empty()) return;
  auto line = [this](bool claimed, PC::DungeonRewardType type, const Ulmar::Korvex::RewardItem& item) {
    if (engine::Node* made = AddReward(rewardItemTemplate)) {
      if (auto* cell = made->GetComponent<StageRewardItemController>()) cell->InitRewardItem(claimed, type, item);
    }
  };
  // Joins the one-time groups into one list, in the stage's order. With groups of star 0 and star
  // 3, true gives the items of the first alone and false gives both.
  auto oneTimeItems = [&stage](bool starZeroOnly) {
    std::vector<Ulmar::Korvex::RewardItem> items;
    for (const auto& group : stage.dungeonReward) {
      if (group.type != PC::DungeonRewardType::OneTime || (starZeroOnly && group.star > 0)) continue;
      items.insert(items.end(), group.reward.begin(), group.reward.end());
    }
    return items;
  };
  if (!battleResult.IsWin()) {
    // A defeat lists what a first clear would have paid, covered, and pads the row with no empty slots.
    if (i2LocRewardsLbl) i2LocRewardsLbl->SetText(Term("Menu/FirstClearRewards_Text"));
    for (const auto& item : oneTimeItems(true)) {
      if (engine::Node* made = AddReward(rewardItemTemplate)) {
        if (auto* cell = made->GetComponent<StageRewardItemController>()) cell->InitRewardItemNotAchieved(item);
      }
    }
    return;
  }
  if (stage.dungeonType == PC::DungeonType::DungeonRun) {
    if (i2LocRewardsLbl) i2LocRewardsLbl->SetText(Term("Menu/FirstClearRewards_Text"));
    // A missing reply or reward list leaves out only this part; the stage's one-time items are
    // still drawn after it, marked as claimed.
    if (auto& reply = battleResult.finishDungeonRunResponse; reply && reply->reward) {
      for (const auto& item : *reply->reward) line(false, PC::DungeonRewardType::Repeatable, item);
    }
    for (const auto& item : oneTimeItems(true)) line(true, PC::DungeonRewardType::OneTime, item);
  } else {
    const auto& reply = battleResult.finishDungeonResponse;
    if (!reply || !reply->extraData) return;
    const auto& extra = *reply->extraData;
    if (i2LocRewardsLbl) {
      // Two flags choose among three titles; when neither is set, the normal clear's title is
      // used.
      i2LocRewardsLbl->SetText(Term(
          extra.containFirstClearReward
              ? (extra.containNormalReward ? "Menu/FirstAndNormalClearRewards_Text" : "Menu/FirstClearRewards_Text")
              : "Menu/NormalClearRewards_Text"));
    }
    // Gear comes as records of its own, so each piece is wrapped as a reward of amount 1 with its
    // full data as JSON, and line can take it like any other item. Null entries are skipped.
    auto gearLines = [&] {
      if (!reply->gear) return;
      for (const auto& gear : *reply->gear) {
        if (!gear) continue;
        Ulmar::Korvex::RewardItem item;
        item.itemId = GearUtils::GetGearIdWithType(gear->gearId, gear->gearType);
        item.itemType = PC::ItemType::Gear;
        item.amount = 1;
        item.itemData = engine::ToJson(*gear);
        line(false, PC::DungeonRewardType::Repeatable, item);
      }
    };
    // Items come first and gear after them, or gear alone. When the reply holds neither, the
    // stage's one-time rewards of every star are drawn as claimed, so a win that paid nothing
    // still fills the row.
    const bool hasItems = reply->reward && !reply->reward->empty();
    const bool hasGear = reply->gear && !reply->gear->empty();
    if (hasItems) {
      for (const auto& item : *reply->reward) line(false, PC::DungeonRewardType::OneTime, item);
      gearLines();
    } else if (hasGear) {
      gearLines();
    } else {
      for (const auto& item : oneTimeItems(false)) line(true, PC::DungeonRewardType::OneTime, item);
    }
  }
  // With two rewards made and a minimum of four, two empty cells are added. The count rises inside
  // AddReward, so a null must break the loop, which would otherwise never end.
  while (_shownRewards < minShownRewardItem) {
    engine::Node* made = AddReward(emptyRewardItem);
    if (!made) break;
    if (auto* cell = made->GetComponent<RewardItemController>()) cell->InitEmptyRewardItem(false, true, true);
  }
}

void BattleResult_View_V2::SetupButton(bool hideRestart) {
  std::shared_ptr<DungeonStaticData> next;
  // The order of the tests matters: CheckNextStageAvailable fills next, which is tested before it
  // is dereferenced, and the setting is tested for being empty before it is called, because an
  // empty std::function throws.
  if (battleResult.IsWin() && dungeonStaticData->dungeonType == PC::DungeonType::DungeonRun &&
      DungeonUtils::CheckNextStageAvailable(battleResult.dungeonId, next) && next &&
      DungeonUtils::CheckIsStageUnlocked(next->dungeonId) && dungeonRunAutoNextBattle && dungeonRunAutoNextBattle()) {
    if (txtNext) txtNext->SetText(Term("Menu/AutoNextStage_Text"));
    _countdown = StartRoutine(Countdown(next));
  }
  if (btnNext) {
    // The old handler goes first, so that a second set-up does not make one press run NextClick
    // twice.
    btnNext->clicked.RemoveOwner(this);
    btnNext->clicked.Add(this, [this] { NextClick(); });
  }
  if (hideRestart) {
    if (btnRestart) btnRestart->node().SetActive(false);
  } else if (btnRestart) {
    btnRestart->clicked.RemoveOwner(this);
    btnRestart->clicked.Add(this, [this] { RestartClick(); });
  }
}

// Shows whole seconds cut down, not rounded: "10" at the start, 9 at 0.5 seconds, 0 through the
// last second. The end is tested after the frame's wait and before the next text, so no negative
// number is drawn.
engine::Routine BattleResult_View_V2::Countdown(std::shared_ptr<DungeonStaticData> next) {
  const float waitForSeconds = kCountdownSeconds;
  float elapsed = 0;
  while (true) {
    if (txtNext)
      txtNext->SetText(engine::Format(Term("Menu/AutoNextStage_Text"), static_cast<int>(waitForSeconds - elapsed)));
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
    co_await engine::NextFrame{};
    if (elapsed >= waitForSeconds) break;
  }
  // Cleared before the restart because RestartBattle closes the popup, and with the id still set
  // OnDestroy would try to stop the routine that is running it.
  _countdown = 0;
  RestartBattle(next);
}

void BattleResult_View_V2::NextClick() {
  ViewServices::Main().Play(UiSound::Click);
  // Stopped before either way out, or the countdown could still reach RestartBattle while the
  // battle is being left.
  if (_countdown) StopRoutine(_countdown);
  _countdown = 0;
  // The caller's action replaces the whole way out: this method then closes neither the popup nor
  // the battle's view.
  if (battleResult.overridedAction) {
    battleResult.overridedAction();
    return;
  }
  LoadingLayer* loading = LoadingLayer::instance.Get();
  // A copy of the id, because leave may run after the popup has gone. For the same reason it
  // captures no this and asks for the loading layer again at each step.
  const ViewIdentifier self = viewIdentifier;
  auto leave = [self] {
    if (LoadingLayer* shown = LoadingLayer::instance.Get()) shown->ProgressUpdate(1, 0.2f, false, true);
    ViewController::StartCoroutineAction(
        [self] {
          // The popup closes before the battle's view under it, and the loading layer is dismissed
          // only from the callback given to that second close.
          ViewController::ClosePopupView(self);
          ViewController::CloseStaticView(
              ViewIdentifier::GamePlay_View,
              [] {
                if (LoadingLayer* shown = LoadingLayer::instance.Get()) shown->Dismiss();
              },
              true, true, true);
        },
        1.0f);
  };
  // With a loading layer, leave is handed to it as the callback; without one it runs at once, so
  // the battle can be left either way.
  if (loading) {
    loading->ShowFullLoading(leave);
    loading->ProgressUpdate(1, 0.2f, false, false);
  } else {
    leave();
  }
}

void BattleResult_View_V2::RestartClick() {
  ViewServices::Main().Play(UiSound::Click);
  // The caller's action belongs to the next button alone; while one is set, a press here plays the
  // click and does nothing more.
  if (battleResult.overridedAction) return;
  if (BattleManager* director = BattleManager::instance()) RestartBattle(director->CurrentDungeonStaticData);
}

// Serves both the replay and the next stage: the stage passed in decides which, and the team is
// the one the director holds. Without a director or team data the team is null.
void BattleResult_View_V2::RestartBattle(std::shared_ptr<DungeonStaticData> stage) {
  BattleManager* director = BattleManager::instance();
  auto team = director && director->playerTeamData ? director->playerTeamData->team : nullptr;
  BattleGamePlayViewData data(std::move(stage), std::move(team), false);
  // Puts time back to normal speed, so that a changed scale does not carry over into the new
  // battle.
  engine::World::Main().SetTimeScale(1);
  // The battle's data is complete before this call, and after it only locals and the static
  // controller are used, so nothing of the popup is needed once it closes.
  ViewController::ClosePopupView(viewIdentifier);
  if (ViewController* controller = ViewController::instance.Get()) controller->RestartBattle(data);
}

engine::Task<> BattleResult_View_V2::LineUp() {
  if (!battleResult.LineUpChar || battleResult.LineUpChar->empty()) {
    // A result without a line-up (a story-only stage) shows no empty cards under an empty caption.
    if (lineupRoot) {
      lineupRoot->SetActive(false);
      if (engine::Node* title = lineupRoot->Parent() ? lineupRoot->Parent()->Find("LineUpTitle") : nullptr)
        title->SetActive(false);
    }
    co_return;
  }
  if (lineupCharObjects.empty()) co_return;
  // The loop waits on pictures between slots, so it walks its own copy and does not depend on
  // battleResult staying the same.
  const auto lineUp = *battleResult.LineUpChar;
  for (size_t i = 0; i < lineupCharObjects.size(); ++i) {
    // The slots set the count: with five slots and three characters the last two are hidden, and a
    // sixth character would have no place.
    if (i >= lineUp.size()) {
      lineupCharObjects[i]->SetActive(false);
      continue;
    }
    const auto& character = lineUp[i];
    const int number = character ? character->characterNumID : 0;
    char formatted[16];
    // The picture's name is padded to three digits, so 7 gives "char_007", while the static data
    // below is keyed without padding, "Char_7". A null character counts as number 0.
    std::snprintf(formatted, sizeof formatted, "char_%03d", number);
    engine::Ref<engine::ui::Image> card = i < lineupImgChars.size() ? lineupImgChars[i] : nullptr;
    if (card) {
      AssetManager* assets = AssetManager::Instance();
      std::optional<engine::Sprite> sprite;
      if (assets) sprite = co_await assets->GetCharacterListSprite(formatted, "0");
      // The image is tested again because it may have gone during the wait. A failed load clears
      // and hides it, so no earlier picture stays in the slot.
      if (card && sprite && *sprite) {
        card->SetSprite(*sprite);
        card->node().SetActive(true);
      } else if (card) {
        DebugUtils::Log(std::string("no list card for ") + formatted);
        card->SetSprite({});
        card->node().SetActive(false);
      }
    }
    engine::Ref<engine::ui::Image> bg = i < lineupImgCharBgs.size() ? lineupImgCharBgs[i] : nullptr;
    if (bg) {
      const std::string id = "Char_" + std::to_string(number);
      const auto* record = GameState::CurrentPool().StaticCharacters().Find(id);
      AssetManager* assets = AssetManager::Instance();
      std::optional<engine::Sprite> sprite;
      if (record && *record && assets) {
        // An index of 0 counts as not set and falls back to background 1; Mvp does the same.
        const int index = (*record)->backgroundIndex != 0 ? (*record)->backgroundIndex : 1;
        sprite = co_await assets->GetCharacterBGSprite(index);
      }
      if (bg && sprite && *sprite) {
        bg->SetSprite(*sprite);
        bg->node().SetActive(true);
      } else if (bg) {
        DebugUtils::Log("no background for " + id);
        bg->SetSprite({});
        bg->node().SetActive(false);
      }
    }
    // The list is checked afresh since the waits above give other code time to change it. The slot
    // is turned on only after its pictures are settled.
    if (i < lineupCharObjects.size() && lineupCharObjects[i]) lineupCharObjects[i]->SetActive(true);
  }
}

engine::Task<> BattleResult_View_V2::Mvp() {
  if (battleResult.MvpChar.empty()) {
    // No one fought: the MVP's side, with its tag and stand, stays away.
    if (engine::Node* side = imgChar ? imgChar->GetNode()->Parent() : nullptr) side->SetActive(false);
    co_return;
  }
  std::string number = battleResult.MvpChar;
  // Drops the leading zeros to match the keys of the static data: "007" becomes "7" and then
  // "Char_7".
  number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
  // Stored in the member before the first wait, so OnDestroy knows what to release even if the
  // popup closes during the loading. The waits below use a local copy.
  _mvpCharacterId = "Char_" + number;
  const auto* record = GameState::CurrentPool().StaticCharacters().Find(_mvpCharacterId);
  if (!record || !*record) throw std::out_of_range("no character " + _mvpCharacterId);
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  const std::string id = _mvpCharacterId;
  const std::optional<engine::Sprite> portrait = co_await assets->GetCharacterPortraitAsset(id, "0");
  const int index = (*record)->backgroundIndex != 0 ? (*record)->backgroundIndex : 1;
  _mvpCharacterBgInt = index;
  const std::optional<engine::Sprite> background = co_await assets->GetCharacterBGSprite(index);
  // Set before the portrait is tested, so a character without a portrait still gets the
  // background.
  if (imgCharBg && background && *background) {
    imgCharBg->SetSprite(*background);
    imgCharBg->node().SetActive(true);
  }
  if (!portrait || !*portrait) {
    DebugUtils::Log("<color=red>Error</color> Can not find " + id + " full body image", "", DebugUtils::LogLevel::Debug,
                    "FFFFFF");
    co_return;
  }
  // The still picture is the fallback: it gets its sprite in any case, but its node is turned on
  // here only when there is no skeleton to show.
  if (imgChar) imgChar->SetSprite(*portrait);
  const std::optional<std::string> spine = co_await assets->GetCharacterPortraitSpine(id, "0");
  // Only the presence of the awaited spine matters here; the skeleton itself is loaded by the path
  // that ScreenArt builds from the same id and "0".
  auto data = spine ? engine::LoadSkeletonAsset(ScreenArt::PortraitSkeleton(id, "0")) : nullptr;
  if (data && sgChar) {
    QvSpineUtils::SkeletonMaterialHandle(data, sgChar.Get());
    // A skeleton without the default animation is still shown, just with none started here.
    if (sgChar->HasAnimation(sDefaultSpineAnim)) sgChar->SetAnimation(sDefaultSpineAnim, true);
    sgChar->node().SetActive(true);
  } else if (imgChar) {
    imgChar->node().SetActive(true);
  }
}

// The releases must name the same id, "0" and index that Mvp loaded with, so a change there has to
// be made here too. An empty id means that Mvp asked for no portrait.
void BattleResult_View_V2::OnDestroy() {
  if (AssetManager* assets = AssetManager::Instance()) {
    if (!_mvpCharacterId.empty()) {
      assets->ReleaseCharacterPortraitAsset(_mvpCharacterId, "0");
      assets->ReleaseCharacterPortraitSpineAsset(_mvpCharacterId, "0");
    }
    assets->ReleaseCharacterBackgroundAsset(_mvpCharacterBgInt);
  }
  // A countdown still running ends with the popup, so it cannot start a battle after the popup is
  // gone.
  if (_countdown) StopRoutine(_countdown);
  _countdown = 0;
}

DEFINE_DESCRIPTION(PlayerExpUIController)
DEFINE_DESCRIPTION(BattleResult_View_V2)
