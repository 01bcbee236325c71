// Setting the player's display name. `PlayerNamingAction` is the profile's rename flow: an input popup, the
// client's checks (1 to 15 UTF-16 units) with warnings that keep the popup open, the backend call, and callbacks
// that let screens refresh the shown name once. `EnterName_View` is a full name-entry page meant to lie over the
// story dialog; its confirm is enabled only for 1 to 14 units other than the default name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "views/framework/View.h"

class GeneralInput_Popup_View_V2;
class QvButton;
namespace engine::ui {
class TextField;
}  // namespace engine::ui

// The number of UTF-16 code units that a UTF-8 text takes.
size_t Utf16Length(std::string_view utf8);

class PlayerNamingAction : public engine::Component {
 public:
  static constexpr size_t MaxNameUnits = 15;

  // Run once after the next successful rename, then cleared.
  std::vector<std::function<void()>> OnSuccessfulEvent;

  void AddSuccessfulAction(std::function<void()> action) { OnSuccessfulEvent.push_back(std::move(action)); }
  void ClearSuccessfulAction() { OnSuccessfulEvent.clear(); }
  engine::Task<void> RenameAction();
  engine::Task<void> SubmitPlayerName(engine::Ref<GeneralInput_Popup_View_V2> view, int32_t warningView);

  DESCRIBE(PlayerNamingAction, engine::Component)

 private:
  engine::Task<void> Warn(int32_t warningView, std::string messageTerm);
};

class EnterName_View : public View {
 public:
  static constexpr size_t MaxNameUnits = 14;
  static constexpr const char* DefaultName = "Commander";

  struct EnterNameViewData {
    Action onEnterNameEnd;
  };

  engine::Ref<engine::ui::TextField> tmp_inputField;
  engine::Ref<QvButton> ComfirmButton;
  std::string enterName;
  std::vector<Action> callBack;

  void Setup(ViewData data = {}) override;
  void OnEnterPlayerName(const std::string& text);
  engine::Task<void> SubmitEnterName();
  void OnSubmitSuccess();
  static bool IsAcceptableName(std::string_view name);

  DESCRIBE(EnterName_View, View, tmp_inputField, ComfirmButton)
  VIEW_INFO(EnterName_View, ViewIdentifier::EnterName_View, "EnterName_View")
};
