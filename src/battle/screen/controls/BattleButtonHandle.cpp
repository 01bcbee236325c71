/*
 * Connects the battle screen's buttons to the running battle, which is looked up afresh at each
 * use because no pointer to it is kept. SetUpBattleButton attaches the fixed handlers and may
 * switch to the faster speed straight away; the battle's own time scale then decides which way
 * each later toggle goes. The cancel and select buttons get their actions separately through
 * RegisterTopRightBtnAction, while ChangeTopRightBtnPhase decides which top-right button is
 * visible. Opening the settings menu starts a coroutine that hooks the menu's close callback to
 * restore the speed.
 */
#include "battle/screen/controls/BattleButtonHandle.h"

#include <cmath>

#include "app/start/MainGameManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "screens/lobby/GameSettingMenu_PopupView_V2.h"
#include "views/framework/View.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"

namespace {
// Accepts an unset button, so a layout may leave some of them out.
void Show(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->node().SetActive(shown);
}
void Click() {
  ViewServices::Main().Play(UiSound::Click);
}
}  // namespace

void BattleButtonHandle::SetUpBattleButton() {
  if (timeScaleBtn)
    timeScaleBtn->clicked.Add(this, [this] {
      TimeScaleButton_OnClick();
      Click();
    });
  if (launchBattleBtn)
    launchBattleBtn->clicked.Add(this, [this] {
      LaunchBattleBtnOnClick();
      Click();
    });
  if (menuButton)
    menuButton->clicked.Add(this, [this] {
      ShowGameSettingMenu();
      Click();
    });
  if (btnCharacterDetails)
    btnCharacterDetails->clicked.Add(this, [this] {
      ShowCharacterDetail();
      Click();
    });
  // The normal look is set first; if the toggle below finds no battle and returns early, the
  // button still shows x1.
  ShowSpeed(false);
  MainGameManager* game = MainGameManager::Instance();
  // When autoDoubleSpeed is set its answer is final, even if false; the game's setting is read
  // only without it.
  const bool doubled = autoDoubleSpeed ? autoDoubleSpeed() : game && game->auto2xSpd();
  if (doubled) TimeScaleButton_OnClick();
}

void BattleButtonHandle::ShowSpeed(bool accelerated) {
  const std::string& sprite = accelerated ? timeScaleOn : timeScaleOff;
  if (timeScaleImage) {
    engine::Sprite loaded = BattleArt::Load(sprite);
    // A sprite that fails to load leaves the old picture in place, while the caption below still
    // changes.
    if (loaded) timeScaleImage->SetSprite(loaded, sprite);
  }
  // The toggle's caption names the speed it runs at.
  if (timeScaleBtn) {
    if (engine::Node* caption = timeScaleBtn->node().Find("Caption")) {
      if (auto* label = caption->GetComponent<engine::ui::Label>()) label->SetText(accelerated ? "x2" : "x1");
    }
  }
}

void BattleButtonHandle::TimeScaleButton_OnClick() {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  // Compares with a tolerance because the scale is a float: 1.00005 still counts as normal speed.
  // Anything further from 1, a pause at 0 included, goes back to 1.
  if (std::fabs(director->timeScale - 1) < 1e-4f) {
    director->SetTimeScale(director->battleAccTimeScale);
    ShowSpeed(true);
  } else {
    director->SetTimeScale(1);
    ShowSpeed(false);
  }
}

// The menu pauses the battle once its blurred background shows, and gives back the speed it had when closed.
void BattleButtonHandle::ShowGameSettingMenu() {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  // Read before the popup opens, because the pause action sets the scale to 0 and a later read
  // would restore that 0.
  const float stored = director->timeScale;
  std::function<void()> pause = [] {
    if (BattleManager* running = BattleManager::instance()) running->SetTimeScale(0);
  };
  struct Opened {
    // The parameters are taken by value, so the coroutine keeps its own copies after
    // ShowGameSettingMenu has returned.
    static engine::Task<> Run(float resumeTo, std::function<void()> pauseAction) {
      engine::Ref<View> popup =
          co_await ViewController::ShowPopupView(ViewIdentifier::GameSettingMenu_PopupView_V2, pauseAction);
      auto* menu = dynamic_cast<GameSettingMenu_PopupView_V2*>(popup.Get());
      if (!menu) co_return;
      // Only closing the menu gives the speed back; leaving or restarting the battle closes it without.
      std::function<void()> before = std::move(menu->closeCallBack);
      // Wraps the callback the menu already had and runs it first, so its own closing work is
      // kept. The battle is looked up again because it may be gone by the time the menu closes.
      menu->closeCallBack = [before, resumeTo] {
        if (before) before();
        if (BattleManager* running = BattleManager::instance()) running->SetTimeScale(resumeTo);
      };
    }
  };
  (void)Opened::Run(stored, pause);
}

void BattleButtonHandle::ShowCharacterDetail() {
  BattleManager* director = BattleManager::instance();
  if (!director || director->gameStatus != BattleManager::GameStatus::InBattle || !director->playerTeam) return;
  // Opens the details of the first filled slot only; empty slots are skipped.
  for (const auto& slot : director->playerTeam->characterUnits) {
    if (CharacterUnitBase* unit = slot.Get()) {
      (void)ViewController::ShowPopupView(ViewIdentifier::UI_CharDetail_PopupView_V2,
                                          engine::Ref<CharacterUnitBase>(unit));
      return;
    }
  }
}

void BattleButtonHandle::LaunchBattleBtnOnClick() {
  // The buttons are hidden even when no targeting is in progress; the queued skills are handled
  // only during it.
  HideAllTopRightBtn();
  BattleManager* director = BattleManager::instance();
  if (director && director->isSoulSkillTargetingTime) director->ActiveSkillCastQueueHandle();
}

void BattleButtonHandle::ChangeTopRightBtnPhase(TopRightButtonPhase phase) {
  // Hiding all three first keeps at most one visible. When showLaunchButton is off they all stay
  // hidden, the cancel and select buttons too.
  HideAllTopRightBtn();
  BattleManager* battle = BattleManager::instance();
  if (!battle || !battle->showLaunchButton) return;
  switch (phase) {
    case TopRightButtonPhase::Launch:
      Show(launchBattleBtn, true);
      break;
    case TopRightButtonPhase::CancelSkill:
      Show(skillCancelBtn, true);
      break;
    case TopRightButtonPhase::SelectTarget:
      Show(selectTargetBtn, true);
      break;
  }
}

// Replaces the actions of the previous skill: without the Clear calls, one click would also run
// the older handlers. An empty function is accepted, and the click then only plays its sound.
void BattleButtonHandle::RegisterTopRightBtnAction(std::function<void()> cancelAction,
                                                   std::function<void()> selectAction) {
  if (skillCancelBtn) {
    skillCancelBtn->clicked.Clear();
    skillCancelBtn->clicked.Add(this, [cancelAction] {
      if (cancelAction) cancelAction();
      Click();
    });
  }
  if (selectTargetBtn) {
    selectTargetBtn->clicked.Clear();
    selectTargetBtn->clicked.Add(this, [selectAction] {
      if (selectAction) selectAction();
      Click();
    });
  }
}

void BattleButtonHandle::HideAllTopRightBtn() {
  Show(skillCancelBtn, false);
  Show(launchBattleBtn, false);
  Show(selectTargetBtn, false);
}

// Nothing in this class turns the speed, menu and details buttons back on afterwards.
void BattleButtonHandle::HideAllButton() {
  HideAllTopRightBtn();
  Show(timeScaleBtn, false);
  Show(menuButton, false);
  Show(btnCharacterDetails, false);
}

DEFINE_DESCRIPTION(BattleButtonHandle)
