/*
 * Runs the title screen as a chain of callbacks. Setup takes the saved sign-in kind and subscribes
 * to the manager's initialize event; a press of start locks the button and passes through OnStart
 * to Authenticate, which picks a path from lastAuthType. A successful sign-in calls
 * GameInitialize, and the tutorial or the lobby opens when OnGameInitializeCompleted is raised. A
 * failed or closed sign-in ends in OnLoginPopupBtnCloseClick, which brings the text back and
 * unlocks the button so the press can be repeated.
 */
#include "app/landing/Landing_View.h"

#include "app/AppScreens.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "backend/BackendScreens.h"
#include "backend/account/AccountManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"

namespace {
using Ulmar::Korvex::AccountManager;
using Ulmar::Korvex::BackendError;

void FadeAlpha(engine::Object* target, std::function<float()> get, std::function<void(float)> set, float to,
               float seconds, std::function<void()> done = {}) {
  auto tween = engine::Tweens::To(target, get(), to, seconds, std::move(set));
  if (done) tween->OnComplete(std::move(done));
}
}  // namespace

void Landing_View::Setup(ViewData) {
  if (startButton) startButton->Setup([this] { OnStart(); });
  // The text's parent is switched, so whatever else hangs beneath it is shown or hidden along with
  // the text.
  engine::Node* holder = startText ? startText->GetNode()->Parent() : nullptr;
  if (useSpine) {
    if (holder) holder->SetActive(false);
    if (startButton) startButton->interactable = true;
    if (imgBg) imgBg->color.a = 0;
  } else {
    if (holder) holder->SetActive(true);
    BlinkStartLine();
    if (startButton) startButton->interactable = true;
    if (imgBg) {
      // The reference is copied into both lambdas and tested at each step, so a step that finds it
      // empty writes nothing.
      engine::Ref<engine::ui::Image> bg = imgBg;
      bg->color.a = 0;
      FadeAlpha(
          bg.Get(), [bg] { return bg ? bg->color.a : 1.0f; },
          [bg](float a) {
            if (bg) bg->color.a = a;
          },
          1.0f, 3.0f);
    }
  }
  AccountManager* account = AccountManager::Instance();
  // Without an account manager the kind is None, which sends Authenticate to the sign-in popup.
  lastAuthType = account ? account->AuthType() : AuthType::None;
  if (MainGameManager* manager = MainGameManager::Instance()) {
    // The callback captures this view, so the id is kept for OnDestroy to remove exactly this
    // subscription.
    initializedListener_ = manager->OnGameInitializeCompleted.Add(this, [this] { OnGameInitialized(); });
  }
}

void Landing_View::OnDestroy() {
  if (MainGameManager* manager = MainGameManager::Instance())
    manager->OnGameInitializeCompleted.Remove(initializedListener_);
  View::OnDestroy();
}

void Landing_View::BlinkStartLine() {
  if (!startText) return;
  engine::Ref<engine::ui::Label> line = startText;
  // Alpha goes from 0 to 1 in one second and back in the next, and repeats until StopStartLine
  // kills the tween.
  line->color.a = 0;
  engine::Tweens::To(line.Get(), 0.0f, 1.0f, 1.0f, [line](float a) {
    if (line) line->color.a = a;
  })->SetLoops(-1, engine::LoopType::Yoyo);
}

void Landing_View::StopStartLine() {
  // Killing leaves the alpha where the blink had got to; a caller that wants the text hidden must
  // zero it.
  if (startText) engine::Tweens::Kill(startText.Get());
}

void Landing_View::OnStart() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayDefaultTick();
  // Locked before the sign-in starts, so a second press cannot start another;
  // OnLoginPopupBtnCloseClick unlocks it.
  if (startButton) startButton->interactable = false;
  StopStartLine();
  if (cgTextBoard) {
    // With a saved kind the board fades out over half a second. With None it disappears at once,
    // since Authenticate goes on to open the popup.
    if (lastAuthType != AuthType::None) {
      engine::Ref<engine::ui::CanvasGroup> board = cgTextBoard;
      FadeAlpha(
          board.Get(), [board] { return board ? board->alpha : 0.0f; },
          [board](float a) {
            if (board) board->alpha = a;
          },
          0.0f, 0.5f);
    } else {
      cgTextBoard->alpha = 0;
    }
  }
  static_cast<void>(Authenticate());
}

// Starts one sign-in path and returns without waiting for its result, which arrives through the
// callbacks.
engine::Task<void> Landing_View::Authenticate() {
  AccountManager* account = AccountManager::Instance();
  MainGameManager* manager = MainGameManager::Instance();
  switch (lastAuthType) {
    case AuthType::Guest:
      // A guest needs no account call here and goes straight to initialization.
      if (manager) static_cast<void>(manager->GameInitialize());
      co_return;
    case AuthType::GooglePlayGameServices:
    case AuthType::SignInWithApple: {
      if (!account) co_return;
      engine::Ref<Landing_View> self(this);
      auto success = [self](const Ulmar::Korvex::LoginResult&, bool) {
        if (MainGameManager* main = MainGameManager::Instance()) static_cast<void>(main->GameInitialize());
      };
      // The full report goes to the log, while the player sees the shorter errorMessage in the
      // failure popup.
      auto failure = [self](const BackendError& error) {
        engine::Log::Info(error.report);
        if (self) static_cast<void>(self->OnLoginPopupLoginFail(error.errorMessage));
      };
      if (lastAuthType == AuthType::GooglePlayGameServices) {
        account->LoginWithGooglePlayGameServices(success, failure);
      } else {
        account->LoginInWithSignInWithApple(success, failure);
      }
      co_return;
    }
    default: {
      // Nothing saved, or a kind without a sign-in path: the sign-in popup.
      Ulmar::Korvex::LoginPopupRequest request;
      engine::Ref<Landing_View> self(this);
      request.onLoginBegin = [self] {
        if (self) self->OnLoginPopupLoginBegin();
      };
      request.onLoginSuccess = [self] {
        if (self) self->OnLoginPopupLoginSuccess();
      };
      request.onLoginFail = [self](const std::string& message) {
        if (self) static_cast<void>(self->OnLoginPopupLoginFail(message));
      };
      request.onBtnCloseClick = [self] {
        if (self) self->OnLoginPopupBtnCloseClick();
      };
      Ulmar::Korvex::BackendScreens::Current().ShowLoginPopup(std::move(request));
      co_return;
    }
  }
}

void Landing_View::OnLoginPopupLoginBegin() {
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
}

void Landing_View::OnLoginPopupLoginSuccess() {
  if (MainGameManager* manager = MainGameManager::Instance()) static_cast<void>(manager->GameInitialize());
}

// The message is taken by value because a coroutine may outlive its caller's string; the copy
// lives in the coroutine's own frame.
engine::Task<void> Landing_View::OnLoginPopupLoginFail(std::string message) {
  // Both the account's kind and this view's copy are reset. OnStart and Authenticate read the
  // copy, so without the second reset the next press would try the failed kind again.
  if (AccountManager* account = AccountManager::Instance()) account->SetAuthType(AuthType::None);
  lastAuthType = AuthType::None;
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  engine::Ref<Landing_View> self(this);
  co_await AppScreens::ShowGeneralPopup("Login Fail", "Login Failed: " + message, [self] {
    if (self) self->OnLoginPopupBtnCloseClick();
  });
}

void Landing_View::OnLoginPopupBtnCloseClick() {
  // The fade-out begun in OnStart may still be running and would write the same alpha as the
  // fade-in below.
  if (cgTextBoard) engine::Tweens::Kill(cgTextBoard.Get());
  StopStartLine();
  if (startText) startText->color.a = 0;
  // With no board there is no fade to wait for, so the button is unlocked at once.
  if (!cgTextBoard) {
    BlinkStartLine();
    if (startButton) startButton->interactable = true;
    return;
  }
  cgTextBoard->alpha = 0;
  engine::Ref<engine::ui::CanvasGroup> board = cgTextBoard;
  // The blink and the button come back in the completion callback, so start stays locked for the
  // half second of the fade.
  FadeAlpha(
      board.Get(), [board] { return board ? board->alpha : 0.0f; },
      [board](float a) {
        if (board) board->alpha = a;
      },
      1.0f, 0.5f,
      [this] {
        BlinkStartLine();
        if (startButton) startButton->interactable = true;
      });
}

void Landing_View::OnGameInitialized() {
  // The due tutorial comes first; it leads on by itself.
  if (engine::Node* tutorial = GetCurTutorialPrefab()) {
    StartTutorial(tutorial);
    return;
  }
  static_cast<void>(OpenLobby());
}

engine::Task<void> Landing_View::OpenLobby() {
  LoadingLayer::instance->ShowFullLoading([] {
    // The old views are cleared before the lobby is shown; the other way round, the clearing would
    // take in the lobby as well.
    ViewController::ForceClearAllView();
    static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true));
  });
  co_return;
}

DEFINE_DESCRIPTION(Landing_View)
