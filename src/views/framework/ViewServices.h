// What the view framework asks of the application frame: interface sounds, background music, the back key and
// two manager signals. The application's managers fill these in at start-up; until they do, sounds and music are
// silent and the back key goes to the framework's own stack of back handlers (newest living handler first).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object/Object.h"

namespace engine {
class Node;
}

class View;

// The interface's standard sounds: the plain, back and confirm clicks and the page changes, and the ones that
// mark a moment: the fancy click of a special button, a tap on an item or a character, a refused tap, the
// breakthrough's press and success, a star won.
enum class UiSound {
  Click,
  BackClick,
  ConfirmClick,
  ChangePage,
  ChangePageLarge,
  FancyClick,
  ClickItem,
  ClickCharacter,
  Block,
  BreakThroughClick,
  BreakThroughSuccessful,
  Star
};

// The stack of views that answer the back key (Escape). A destroyed view drops out by itself.
class BackKeyStack {
 public:
  static BackKeyStack& Main();
  void Add(View* view);
  void Remove(View* view);
  // The newest living handler gets the key, unless the key is blocked.
  void PressBack();
  bool isBlocked = false;
  size_t Count() const;
  void Clear() { handlers_.clear(); }

 private:
  std::vector<engine::Ref<View>> handlers_;
};

// What the tutorial system answers about a tutorial template (its prototype node): whether it should start now,
// how to start an instance, and how to show one of its picture decks (false when it has no such deck). Until
// the tutorial system installs them, no tutorial is due.
struct TutorialHooks {
  std::function<bool(engine::Node* prototype)> shouldTrigger;
  std::function<void(engine::Node* tutorial)> started;
  std::function<bool(engine::Node* prototype, int32_t deck)> showDeck;
};

struct ViewServices {
  static ViewServices& Main();

  std::function<void(UiSound)> playSound;
  std::function<std::string()> currentMusic;
  std::function<void(const std::string& music, bool fading)> playMusic;
  // The back-key stack; the defaults use BackKeyStack::Main().
  std::function<void(View*)> addBackHandler;
  std::function<void(View*)> removeBackHandler;
  std::function<void(bool)> setBackBlocked;
  // Skeletal animations behind a full popup pause and resume; the touch effect stops.
  std::function<void()> pauseSkeletons, resumeSkeletons, stopClickEffect;
  TutorialHooks tutorials;

  void Play(UiSound sound) const {
    if (playSound) playSound(sound);
  }
  std::string CurrentMusic() const { return currentMusic ? currentMusic() : std::string(); }
  void PlayMusic(const std::string& music, bool fading) const {
    if (playMusic) playMusic(music, fading);
  }
  void AddBackHandler(View* view) const;
  void RemoveBackHandler(View* view) const;
  void SetBackBlocked(bool blocked) const;
  // Back to the defaults (tests, restarts).
  void Reset();
};
