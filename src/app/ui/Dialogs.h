// Two dialog facilities beside the view manager's popups. `CommonDialog` is the first-generation screens'
// message and confirm dialog: made from its built-in template under any parent, it grows in, answers its buttons
// and the back key, and destroys itself once closed. The dialog system is a stack of dialogs with any number of
// buttons, kept by one controller that places an input blocker under the newest dialog.
//
//   CommonDialog::CreateConfirmDialog("Leave?", "The battle is lost.", layer, "Leave", [] { ... }, "Stay", {});
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/services/Timing.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class ButtonEx;
class ButtonExBase;
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class CommonDialog : public engine::Component, public IBackButtonFunction {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kTemplate = "View/CommonDialog";

  engine::Ref<engine::ui::Label> titleLabel, contentLabel;
  // Buttons of the kit (a ButtonEx where the template gives one).
  engine::Ref<engine::ui::Button> comfirmButton, backButton, closeButton;
  engine::Ref<engine::ui::Image> bg, titleBg, blocker;
  engine::Ref<engine::ui::CanvasGroup> group;
  Action _confirmCallback, _backCallback;

  static CommonDialog* CreateMessageDialog(const std::string& title, const std::string& content, engine::Node* root,
                                           const std::string& confirmText, Action confirmCallback);
  static CommonDialog* CreateConfirmDialog(const std::string& title, const std::string& content, engine::Node* root,
                                           const std::string& confirmText, Action confirmCallback,
                                           const std::string& backText, Action backCallback);
  void Setup(const std::string& title, const std::string& content, bool useBackButton, const std::string& confirmText,
             Action confirmCallback, const std::string& backText, Action backCallback);
  void Show();
  void Dismiss();
  void Comfirnm_OnClick();
  void Back_OnClick();
  void OnBackButtonClick() override { Back_OnClick(); }

  DESCRIBE(CommonDialog, engine::Component, titleLabel, contentLabel, comfirmButton, backButton, closeButton, bg,
           titleBg, blocker, group)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float GroupHeight();
  void SetBackground(float width, float height);
  void SetTitleWidth(float width);
  engine::SequenceHandle sequence_;
};

namespace DialogSystem {

struct DialogSetting {
  struct ButtonSetting {
    std::string text;
    std::function<void()> action;
    bool shouldCloseDialog = true;
    ButtonSetting() = default;
    ButtonSetting(std::string btnText, std::function<void()> btnAction, bool in_closeDialog = true)
        : text(std::move(btnText)), action(std::move(btnAction)), shouldCloseDialog(in_closeDialog) {}
  };
  static constexpr const char* OK_String = "ok";
  std::string title;
  std::string content;
  std::vector<ButtonSetting> buttonList;
  bool haveExitButton = true;

  DialogSetting() = default;
  DialogSetting(std::string in_title, std::function<void()> btnAction);
  DialogSetting(std::string in_title, std::string in_content, std::function<void()> btnAction);
  void AddButton(std::string btnText, std::function<void()> btnAction, bool closeDialog = true);
};

class Dialog : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> titleText, contentText;
  std::string dialogButtonPrefab = "views/DialogButton";
  engine::Ref<engine::Node> buttonRoot;
  engine::Ref<ButtonExBase> exitButton;
  std::vector<engine::Ref<ButtonExBase>> buttonList;
  std::function<void()> OnKill;

  Dialog* Setup(DialogSetting& setting);
  void Show();
  void Dismiss();
  void Kill();

  DESCRIBE(Dialog, engine::Component, titleText, contentText, dialogButtonPrefab, buttonRoot, exitButton)

 private:
  engine::Routine ScaleIn();
  engine::Routine ScaleOut();
};

class DialogController : public engine::Component {
 public:
  static inline engine::Ref<DialogController> instance;
  std::string dialogPrefab = "views/Dialog";
  engine::Ref<engine::Node> dialogRoot;
  engine::Ref<engine::Node> block;
  std::vector<engine::Ref<Dialog>> dialogList;

  static DialogController* GetInstance() { return instance.Get(); }
  static Dialog* Show(DialogSetting setting);
  static Dialog* Show(const std::string& title);
  static Dialog* Show(const std::string& title, const std::string& buttonText, std::function<void()> buttonAction);
  static void Dismiss(Dialog* dialog);
  static void DismissLastOne();
  static void DismissAll();

  DESCRIBE(DialogController, engine::Component, dialogPrefab, dialogRoot, block)

 protected:
  void Start() override;

 private:
  Dialog* MakeDialog();
  void AfterDismiss(Dialog* dialog);
};

}  // namespace DialogSystem
