// A button's one code listener, set in one call: the listeners added before go (the authored call stays) and
// the action comes in, owned by `owner`; with a sound named, the interface plays it before the action.
//
//   SetClick(*retryButton, this, UiSound::Click, [this] { Retry(); });
#pragma once

#include <utility>

#include "platform/ui/widgets/Button.h"
#include "views/framework/ViewServices.h"

template <class F>
void SetClick(engine::ui::Button& button, engine::Object* owner, F&& action) {
  button.RemoveAllListeners();
  button.clicked.Add(owner, std::forward<F>(action));
}

template <class F>
void SetClick(engine::ui::Button& button, engine::Object* owner, UiSound sound, F&& action) {
  SetClick(button, owner, [sound, action = std::forward<F>(action)]() mutable {
    ViewServices::Main().Play(sound);
    action();
  });
}
