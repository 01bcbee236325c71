// The visual-novel player of the story view. Given a chapter and a dialog key it loads the chapter's script,
// picks the section the key belongs to, preloads every text, name, title, picture and sound the section needs,
// and plays it line by line: background, three portrait slots that enter, dim, flip, shake and leave, the
// speaker's name, title and head icon, the text typed out, sound, effects, screen shakes, a colour flash,
// choices between branches and the player's name entry. Taps advance; the skip button jumps to the next choice
// or to the end after asking. The end of the story and each choice taken are reported through two callbacks.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/story/StoryDialogAsset.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "rules/progress/StoryChapter.h"

class GeneralInput_Popup_View_V2;
class StoryDialogCharPortraitCtrl;
class StoryDialogFlash;
class StoryDialogSelection;
namespace engine {
class AudioClip;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class StoryDialogManager : public engine::Component {
 public:
  enum class PortraitPos : int32_t { Left = 0, Middle = 1, Right = 2 };
  // The acting command of a line (its `acting` text): a screen flash, a choice between lines, the name entry.
  enum class ActingType : int32_t { None = 0, Flash = 1, Selection = 2, GoTo = 3, Fade = 4, Shake = 5, EnterName = 6 };
  DESCRIBE_NESTED_ENUM(ActingType, None, Flash, Selection, GoTo, Fade, Shake, EnterName)
  static constexpr int GetActingTypeIndexSize = 2;
  // An acting text read as a command: split at every "|", exactly `GetActingTypeIndexSize` parts whose first names
  // an acting type (any case). Anything else is no command (type None).
  struct Acting {
    ActingType type = ActingType::None;
    std::string parameter;
    static Acting Read(std::string_view acting);
  };
  static constexpr const char* BackgroundBlack = "Black";
  static constexpr const char* BackgroundClear = "Clear";
  static constexpr size_t kMaxNameCharacters = 15;

  StoryChapter chapter = StoryChapter::None;
  std::string dialogKey;
  bool trimLast = true;
  float charShakeDruation = 0.8f;
  float screenShakeDuration = 1.8f;
  std::function<void()> OnStoryEnd;
  std::function<void(const std::string&)> onStorySelectionClick;

  engine::Ref<engine::ui::Image> bg, blackBg;
  engine::Ref<engine::ui::CanvasGroup> cgDialogBox;
  engine::Ref<engine::Node> nextIcon;
  engine::Ref<engine::ui::Image> characterHeadIcon;
  engine::Ref<engine::ui::Label> nameText, dialogueText, dialogueBoxText, identityText;
  engine::Ref<engine::Node> bottomDialogBox, topLeftDialogBox;
  // The slots in order Left, Middle, Right.
  std::vector<engine::Ref<StoryDialogCharPortraitCtrl>> portraitCtrls;
  engine::Ref<StoryDialogFlash> flashActing;
  engine::Ref<StoryDialogSelection> selectionActing;
  engine::Ref<engine::Node> L_leavePos, R_leavePos;
  engine::Ref<engine::Node> VFXRoot;
  engine::Ref<engine::ui::Image> fadeAnime;
  engine::Ref<engine::ui::Button> skipButton;

  void StartDialog();
  void OnDialogBoxClick();
  engine::RoutineId StartNextDialog();
  void StopTypeSentence();
  bool IsRunningTypeSentence() const { return typing_; }
  void OnSelectionClick(int dialogIndex, const std::string& dialogId);
  void ActiveConfirmPopup();
  void OnClickSkipStory();
  void EnableSkipButton();
  void DisableSkipButton();
  void SetPlayerName(const std::string& name) { playerName_ = name; }
  const std::string& PlayerName() const { return playerName_; }
  void SetupDialog() {}
  // Plays this script in place of the chapter's stored one (for tests and tools); given before StartDialog.
  void UseScript(StoryDialogAsset script) { givenScript_ = std::move(script); }
  bool IsEndingStoryDialog(int index) const;
  std::string GetStoryDialogIDByIndex(int index) const;

  // What tests and the view read of the run.
  int CurrentIndex() const { return currentIndex_; }
  bool HasEnded() const { return ended_; }
  bool IsWaitingForTap() const;
  const std::array<std::string, DIALOG::CHAR_COUNT>& ActiveIds() const { return activeIds_; }
  int TalkingSlot() const { return talking_; }

  DESCRIBE(StoryDialogManager, engine::Component, chapter, dialogKey, trimLast, charShakeDruation, screenShakeDuration,
           bg, blackBg, cgDialogBox, nextIcon, characterHeadIcon, nameText, dialogueText, dialogueBoxText, identityText,
           bottomDialogBox, topLeftDialogBox, portraitCtrls, flashActing, selectionActing, L_leavePos, R_leavePos,
           VFXRoot, fadeAnime, skipButton)
  OPERATIONS(StoryDialogManager, ActiveConfirmPopup)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  using AudioClipPtr = std::shared_ptr<const engine::AudioClip>;
  using Picture = std::optional<engine::Sprite>;

  engine::Routine Begin();
  engine::Task<bool> LoadSection();
  engine::Task<void> LoadLine(StoryDialogData line);
  engine::Routine PlayStep();
  engine::Routine LineAction(std::string text);
  engine::Routine Typing(std::string text);
  engine::Routine LeavingPortraits();
  engine::Routine SkipTo(int choiceLine);
  engine::Task<void> EnterName();
  engine::Task<void> SubmitName(engine::Ref<GeneralInput_Popup_View_V2> input);
  engine::Task<void> RefuseName(std::string messageTerm, engine::Ref<GeneralInput_Popup_View_V2> input);

  const std::vector<StoryDialogData>& Lines() const;
  int NextIndex(int index) const;
  void EndStory();
  void ResetPlayer();
  void PresetPortraits(const std::array<std::string, DIALOG::CHAR_COUNT>& ids,
                       const std::array<bool, DIALOG::CHAR_COUNT>& masks);
  void TakeLeavingSlots(const std::array<DialogCharFadeOut, DIALOG::CHAR_COUNT>& leave);
  void ReadActing(const StoryDialogData& line);
  void DimAndFlip(const StoryDialogData& line);
  void SetBackground(const std::string& name);
  void ShowSpeaker(const StoryDialogData& line);
  void FinishLine();
  void ShakeScreen();
  void SpawnEffect(const std::string& name);
  static engine::Task<void> LoadAndPlaceEffect(engine::Ref<engine::Node> root, std::string path);
  void ShowFade(bool show);
  void ShowChoices();
  engine::ui::Label* TypingTarget() const;
  void ReleaseInputAfter(float seconds);

  std::optional<StoryDialogAsset> asset_, givenScript_;
  int section_ = -1;
  int currentIndex_ = -1;
  std::optional<int> forcedNext_;  // the line a skip lands on, played whatever the line before says
  std::array<std::string, DIALOG::CHAR_COUNT> activeIds_;
  std::array<bool, DIALOG::CHAR_COUNT> activeMasks_{};
  std::vector<int> activeSlots_;
  std::vector<std::pair<int, DialogCharFadeOut>> leavingSlots_;
  std::map<std::string, std::string> texts_, names_, titles_;
  std::set<std::string> namesFromPlayer_;
  std::map<std::string, Picture> backgrounds_, portraits_, lists_, headIcons_;
  std::map<std::string, AudioClipPtr> sounds_;
  Acting acting_;
  int talking_ = -1;
  bool inputLock_ = false;
  bool stepPending_ = false;  // from the start of a play step until its typing starts
  bool typing_ = false;
  engine::RoutineId typingRoutine_{};
  bool ended_ = false;
  bool loading_ = false;
  uint64_t lockGeneration_ = 0;
  std::string playerName_ = "Commander";
};
