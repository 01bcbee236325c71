/*
 * Routes back-key presses to the newest living view and lets the application replace that routing.
 * Each back-key method of the services prefers an installed function and otherwise falls back to
 * the shared stack, which connects itself to the event system on first use.
 */
#include "views/framework/ViewServices.h"

#include "platform/input/EventSystem.h"
#include "views/framework/View.h"

BackKeyStack& BackKeyStack::Main() {
  static BackKeyStack stack;
  static const bool connected = [] {
    engine::ui::EventSystem::Main().onBack.Add(engine::Detached([] { BackKeyStack::Main().PressBack(); }));
    return true;
  }();
  (void)connected;
  return stack;
}

void BackKeyStack::Add(View* view) {
  // Removing first moves a view added twice to the top instead of listing it twice.
  Remove(view);
  handlers_.emplace_back(view);
}

void BackKeyStack::Remove(View* view) {
  std::erase_if(handlers_, [view](const engine::Ref<View>& handler) { return !handler || handler.Is(view); });
}

void BackKeyStack::PressBack() {
  // Dead references go first, so the last entry is a living view.
  std::erase_if(handlers_, [](const engine::Ref<View>& handler) { return !handler; });
  if (isBlocked || handlers_.empty()) return;
  // A copy, because the callback may add or remove handlers and so move the vector's elements.
  engine::Ref<View> newest = handlers_.back();
  engine::Pin<View> keep(newest.Get());
  engine::Guarded("back key", newest.Get(), [&] { newest->OnBackButtonClick(); });
}

size_t BackKeyStack::Count() const {
  size_t live = 0;
  for (const auto& handler : handlers_) live += handler ? 1 : 0;
  return live;
}

ViewServices& ViewServices::Main() {
  static ViewServices services;
  return services;
}

void ViewServices::AddBackHandler(View* view) const {
  if (addBackHandler) return addBackHandler(view);
  BackKeyStack::Main().Add(view);
}

void ViewServices::RemoveBackHandler(View* view) const {
  if (removeBackHandler) return removeBackHandler(view);
  BackKeyStack::Main().Remove(view);
}

void ViewServices::SetBackBlocked(bool blocked) const {
  if (setBackBlocked) return setBackBlocked(blocked);
  BackKeyStack::Main().isBlocked = blocked;
}

void ViewServices::Reset() {
  *this = ViewServices();
  BackKeyStack::Main().Clear();
  BackKeyStack::Main().isBlocked = false;
}
