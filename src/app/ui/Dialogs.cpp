/*
 * Implements two separate dialog kinds. A `CommonDialog` is created, filled by `Setup`, and then
 * animated by `Show` and `Dismiss` as one tween sequence that ends in its own destruction. In the
 * dialog system, the static `Show` calls go through the single `DialogController`, which
 * instantiates a `Dialog`, lists it and moves the input blocker. `Dialog::Dismiss` shrinks the
 * dialog and ends in `Kill`, whose `OnKill` callback lets the controller drop it from the list.
 * Closing is therefore asynchronous in both: the object lives on until its animation has finished.
 */
#include "app/ui/Dialogs.h"

#include "app/sound/SoundManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "views/widgets/ButtonEx.h"

namespace {
constexpr float kStep = 0.15f;
constexpr float kOpenWidth = 850;
constexpr float kTitleWidth = 660;
constexpr float kClosedSize = 30;
// Added to the content group's height to get the open background height: a group 200 high gives
// 290.
constexpr float kMargin = 90;

void Play(const char* sound) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySFX(sound, 0, false);
}
}  // namespace

// ---- CommonDialog --------------------------------------------------------------------------------------------------

CommonDialog* CommonDialog::CreateMessageDialog(const std::string& title, const std::string& content,
                                                engine::Node* root, const std::string& confirmText,
                                                Action confirmCallback) {
  // Returns null when the template is missing or carries no `CommonDialog`, so callers must check
  // before using the result.
  auto made = engine::Template::Find(kTemplate);
  if (!made) {
    engine::Log::Warning(std::string(kTemplate) + " is not found");
    return nullptr;
  }
  auto* dialog = made->Instantiate(root)->GetComponent<CommonDialog>();
  if (!dialog) return nullptr;
  // `Setup` has to come before `Show`, which measures the laid-out content. The back button is
  // hidden here, but the close button and the back key still lead to `Back_OnClick`, with an empty
  // callback.
  dialog->Setup(title, content, false, confirmText, std::move(confirmCallback), {}, {});
  dialog->Show();
  return dialog;
}

CommonDialog* CommonDialog::CreateConfirmDialog(const std::string& title, const std::string& content,
                                                engine::Node* root, const std::string& confirmText,
                                                Action confirmCallback, const std::string& backText,
                                                Action backCallback) {
  auto made = engine::Template::Find(kTemplate);
  if (!made) {
    engine::Log::Warning(std::string(kTemplate) + " is not found");
    return nullptr;
  }
  auto* dialog = made->Instantiate(root)->GetComponent<CommonDialog>();
  if (!dialog) return nullptr;
  // Both callbacks are moved into the dialog. Declining by the back button, the close button or
  // the back key runs the same `backCallback`.
  dialog->Setup(title, content, true, confirmText, std::move(confirmCallback), backText, std::move(backCallback));
  dialog->Show();
  return dialog;
}

void CommonDialog::Awake() {
  if (comfirmButton) comfirmButton->clicked.Add(this, [this] { Comfirnm_OnClick(); });
  if (closeButton) closeButton->clicked.Add(this, [this] { Back_OnClick(); });
  if (backButton) backButton->clicked.Add(this, [this] { Back_OnClick(); });
  // Registers for the back key, which arrives through `OnBackButtonClick` and counts as pressing
  // back.
  BackButtonManager::AddListenerToInstance(this);
}

void CommonDialog::OnDestroy() {
  // `Dismiss` has already removed the listener on a normal close; this covers a dialog destroyed
  // with its parent or scene.
  BackButtonManager::RemoveListenerToInstance(this);
  if (sequence_) sequence_->Kill();
}

void CommonDialog::Setup(const std::string& title, const std::string& content, bool useBackButton,
                         const std::string& confirmText, Action confirmCallback, const std::string& backText,
                         Action backCallback) {
  if (titleLabel) titleLabel->SetText(title);
  if (contentLabel) contentLabel->SetText(content);
  auto caption = [](engine::ui::Button* button, const std::string& text) {
    // An empty text keeps the caption the template came with.
    if (!button || text.empty()) return;
    if (auto* label = button->GetComponent<engine::ui::Label>()) label->SetText(text);
  };
  caption(comfirmButton.Get(), confirmText);
  caption(backButton.Get(), backText);
  if (backButton) backButton->GetNode()->SetActive(useBackButton);
  _confirmCallback = std::move(confirmCallback);
  _backCallback = std::move(backCallback);
  // The group's final height is read by the opening.
  if (group) engine::ui::UiSystem::Main().RebuildNow(engine::ui::RectOf(group->GetNode()));
}

// Gives 0 without a group or its rectangle, so the open background is then just `kMargin` high.
float CommonDialog::GroupHeight() {
  if (!group) return 0;
  auto* rect = engine::ui::RectOf(group->GetNode());
  return rect ? rect->Size().y : 0;
}

// A negative width or height leaves that axis alone, which lets the tweens below change one axis
// at a time by passing -1 for the other.
void CommonDialog::SetBackground(float width, float height) {
  if (!bg) return;
  auto* rect = engine::ui::RectOf(bg->GetNode());
  if (width >= 0) rect->SetWidth(width);
  if (height >= 0) rect->SetHeight(height);
}

void CommonDialog::SetTitleWidth(float width) {
  if (titleBg) engine::ui::RectOf(titleBg->GetNode())->SetWidth(width);
}

void CommonDialog::Show() {
  // The target height is taken from the group, whose layout `Setup` has just rebuilt.
  const float height = GroupHeight() + kMargin;
  if (group) {
    group->alpha = 0;
    group->interactable = false;
  }
  // Sets the starting state now rather than at the first tween step, so the template's full-size
  // look is not shown before the sequence begins.
  SetBackground(kClosedSize, kClosedSize);
  SetTitleWidth(0);
  engine::Ref<CommonDialog> self(this);
  sequence_ = engine::Tweens::NewSequence(this);
  // The steps run one after another: height from 30 to the target, width from 30 to 850, title bar
  // from 0 to 660, then the content's alpha from 0 to 1.
  sequence_->Append(engine::Tweens::To(this, kClosedSize, height, kStep, [self](float v) {
    if (self) self->SetBackground(-1, v);
  }));
  sequence_->Append(engine::Tweens::To(this, kClosedSize, kOpenWidth, kStep, [self](float v) {
    if (self) self->SetBackground(v, -1);
  }));
  sequence_->Append(engine::Tweens::To(this, 0.0f, kTitleWidth, kStep, [self](float v) {
    if (self) self->SetTitleWidth(v);
  }));
  sequence_->Append(engine::Tweens::To(this, 0.0f, 1.0f, kStep, [self](float v) {
    if (self && self->group) self->group->alpha = v;
  }));
  // Touches are accepted only after the last step, so a button cannot be pressed while the dialog
  // is still opening.
  sequence_->AppendCallback([self] {
    if (self && self->group) self->group->interactable = true;
  });
}

// Plays the opening backwards and destroys the node at the end. The back-key listener goes first,
// so a key press during the animation does not answer the dialog a second time.
void CommonDialog::Dismiss() {
  BackButtonManager::RemoveListenerToInstance(this);
  if (group) group->interactable = false;
  // An opening still under way ends here: its last step would let the closing dialog take touches again.
  if (sequence_) sequence_->Kill();
  const float height = GroupHeight() + kMargin;
  engine::Ref<CommonDialog> self(this);
  sequence_ = engine::Tweens::NewSequence(this);
  // Each step starts from the fully open value rather than the current one, so a dialog dismissed
  // while opening first takes its open size as its steps come up.
  sequence_->Append(engine::Tweens::To(this, 1.0f, 0.0f, kStep, [self](float v) {
    if (self && self->group) self->group->alpha = v;
  }));
  sequence_->Append(engine::Tweens::To(this, kTitleWidth, 0.0f, kStep, [self](float v) {
    if (self) self->SetTitleWidth(v);
  }));
  sequence_->Append(engine::Tweens::To(this, kOpenWidth, kClosedSize, kStep, [self](float v) {
    if (self) self->SetBackground(v, -1);
  }));
  sequence_->Append(engine::Tweens::To(this, height, kClosedSize, kStep, [self](float v) {
    if (self) self->SetBackground(-1, v);
  }));
  sequence_->AppendCallback([self] {
    if (self) self->node().Destroy();
  });
}

void CommonDialog::Comfirnm_OnClick() {
  Play("Confirm");
  Dismiss();
  // The callback runs right after closing starts, not when it ends. The dialog still exists at
  // this point and no longer listens for the back key, so a dialog opened from the callback can
  // take that over.
  if (_confirmCallback) _confirmCallback();
}

void CommonDialog::Back_OnClick() {
  Play("Back");
  Dismiss();
  if (_backCallback) _backCallback();
}

// ---- The dialog system
// -----------------------------------------------------------------------------------------------

namespace DialogSystem {

DialogSetting::DialogSetting(std::string in_title, std::function<void()> btnAction) : title(std::move(in_title)) {
  // These constructors add one "ok" button that closes the dialog; a default-constructed setting
  // starts with no buttons.
  buttonList.emplace_back(OK_String, std::move(btnAction), true);
}

DialogSetting::DialogSetting(std::string in_title, std::string in_content, std::function<void()> btnAction)
    : title(std::move(in_title)), content(std::move(in_content)) {
  buttonList.emplace_back(OK_String, std::move(btnAction), true);
}

void DialogSetting::AddButton(std::string btnText, std::function<void()> btnAction, bool closeDialog) {
  buttonList.emplace_back(std::move(btnText), std::move(btnAction), closeDialog);
}

// Fills the dialog from `setting` and also changes it: the actions of closing buttons are wrapped
// in place. Returns the dialog itself so that `Show` can be chained.
Dialog* Dialog::Setup(DialogSetting& setting) {
  if (titleText) {
    // An empty title or content switches its label's object off instead of leaving an empty label
    // active.
    titleText->GetNode()->SetActive(!setting.title.empty());
    titleText->SetText(setting.title);
  }
  if (contentText) {
    contentText->GetNode()->SetActive(!setting.content.empty());
    contentText->SetText(setting.content);
  }
  auto made = engine::Template::Find(dialogButtonPrefab);
  for (DialogSetting::ButtonSetting& button : setting.buttonList) {
    if (button.shouldCloseDialog) {
      // The button's own action runs first and the dialog closes afterwards. The action may
      // destroy the dialog, so the wrapper holds a checked reference instead of `this`.
      engine::Ref<Dialog> self(this);
      auto action = std::move(button.action);
      button.action = [self, action] {
        if (action) action();
        if (self) self->Dismiss();
      };
    }
    // Without the button template or a root the dialog still appears, but without these buttons.
    if (!made || !buttonRoot) continue;
    auto* control = made->Instantiate(buttonRoot.Get())->GetComponent<ButtonExBase>();
    if (!control) continue;
    control->Setup(button.text, button.action);
    buttonList.emplace_back(control);
  }
  if (exitButton) {
    exitButton->GetNode()->SetActive(setting.haveExitButton);
    if (setting.haveExitButton) exitButton->Setup([this] { Dismiss(); });
  }
  return this;
}

void Dialog::Show() {
  // Scaled to zero at once, so nothing shows in the frame before `ScaleIn` starts growing it.
  node().localScale = engine::Vector3(0, 0, 0);
  StartRoutine(ScaleIn());
}

engine::Routine Dialog::ScaleIn() {
  co_await engine::NextFrame();
  engine::Tweens::Scale(GetNode(), engine::Vector3(1, 1, 1), 0.25f)->SetEase(engine::Ease::OutBack);
}

void Dialog::Dismiss() {
  for (auto& button : buttonList) {
    // Disables the listed buttons for the closing time, so an action is not run again by a second
    // press.
    if (button) button->interactable = false;
  }
  StartRoutine(ScaleOut());
}

engine::Routine Dialog::ScaleOut() {
  co_await engine::NextFrame();
  engine::Ref<Dialog> self(this);
  // `Kill` runs only when the 0.25 second shrink is complete; until then the dialog stays in the
  // controller's list.
  engine::Tweens::Scale(GetNode(), engine::Vector3(0, 0, 0), 0.25f)->SetEase(engine::Ease::InBack)->OnComplete([self] {
    if (self) self->Kill();
  });
}

void Dialog::Kill() {
  // The callback comes before `Destroy` because the controller compares this dialog with its list
  // and counts it among the root's children.
  if (OnKill) OnKill();
  node().Destroy();
}

void DialogController::Start() {
  // The newest controller wins: an earlier one is destroyed with its node. Until some controller
  // has started, `GetInstance` gives null and the static calls do nothing.
  if (instance && instance.Get() != this) instance->node().Destroy();
  instance = engine::Ref<DialogController>(this);
  if (block) block->SetActive(false);
}

Dialog* DialogController::MakeDialog() {
  auto made = engine::Template::Find(dialogPrefab);
  if (!made || !dialogRoot) return nullptr;
  engine::Node* node = made->Instantiate(dialogRoot.Get());
  node->localPosition = engine::Vector3(0, 0, 0);
  auto* dialog = node->GetComponent<Dialog>();
  if (!dialog) return nullptr;
  // New dialogs go to the back of the list, which is what `DismissLastOne` takes as the latest.
  dialogList.emplace_back(dialog);
  if (block) {
    block->SetActive(true);
    // The new dialog is the root's last child, so count minus 2 puts a blocker under the same root
    // just below it. With the blocker and two dialogs the count is 3 and the index 1: first
    // dialog, blocker, second dialog.
    block->SetSiblingIndex(static_cast<int>(dialogRoot->ChildCount()) - 2);
  }
  engine::Ref<DialogController> self(this);
  engine::Ref<Dialog> made_(dialog);
  // Both captures are references that can turn empty, so a dialog outliving its controller closes
  // without calling it.
  dialog->OnKill = [self, made_] {
    if (self) self->AfterDismiss(made_.Get());
  };
  return dialog;
}

void DialogController::AfterDismiss(Dialog* dialog) {
  // Also sweeps out entries whose dialog was destroyed without going through `Kill`.
  std::erase_if(dialogList, [dialog](const engine::Ref<Dialog>& open) { return !open || open.Get() == dialog; });
  if (!block) return;
  // The closing dialog is still a child here, hence minus 3 instead of minus 2. When the newer of
  // two closes, 3 - 3 = 0 puts the blocker below the remaining dialog; when the last one closes, 2
  // - 3 is raised to 0.
  block->SetSiblingIndex(std::max(0, static_cast<int>(dialogRoot->ChildCount()) - 3));
  if (dialogList.empty()) block->SetActive(false);
}

// Takes the setting by value because `Setup` rewrites its button actions; the caller's own copy
// stays reusable. Returns null without a controller, a dialog root or a usable template.
Dialog* DialogController::Show(DialogSetting setting) {
  DialogController* controller = GetInstance();
  if (!controller) return nullptr;
  Dialog* dialog = controller->MakeDialog();
  if (!dialog) return nullptr;
  dialog->Setup(setting)->Show();
  return dialog;
}

Dialog* DialogController::Show(const std::string& title) {
  // The empty action is allowed: the "ok" button then just closes the dialog.
  return Show(DialogSetting(title, std::function<void()>()));
}

Dialog* DialogController::Show(const std::string& title, const std::string& buttonText,
                               std::function<void()> buttonAction) {
  DialogSetting setting;
  // Starts from a default setting so that the given button is the only one, without the "ok" the
  // other constructors add.
  setting.title = title;
  setting.AddButton(buttonText, std::move(buttonAction), true);
  return Show(std::move(setting));
}

void DialogController::Dismiss(Dialog* dialog) {
  DialogController* controller = GetInstance();
  if (!controller) return;
  // Walks a copy of the list, so removals from `dialogList` cannot disturb the loop. A dialog that
  // is not listed is ignored.
  for (auto& open : std::vector<engine::Ref<Dialog>>(controller->dialogList)) {
    if (open && open.Get() == dialog) open->Dismiss();
  }
}

void DialogController::DismissLastOne() {
  DialogController* controller = GetInstance();
  if (!controller || controller->dialogList.empty()) return;
  // The last entry may be an empty reference if its dialog was destroyed elsewhere; then nothing
  // is closed.
  if (controller->dialogList.back()) controller->dialogList.back()->Dismiss();
}

void DialogController::DismissAll() {
  DialogController* controller = GetInstance();
  if (!controller) return;
  // All dialogs start closing together, and each leaves the list when its own animation ends, so
  // the list is not yet empty on return.
  for (auto& open : std::vector<engine::Ref<Dialog>>(controller->dialogList)) {
    if (open) open->Dismiss();
  }
}

}  // namespace DialogSystem

DEFINE_DESCRIPTION(CommonDialog)
DEFINE_DESCRIPTION(DialogSystem::Dialog)
DEFINE_DESCRIPTION(DialogSystem::DialogController)
