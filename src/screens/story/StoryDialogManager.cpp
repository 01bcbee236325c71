#include "screens/story/StoryDialogManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "backend/PlayfabManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Text.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "screens/story/StoryDialogPresentation.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace {

constexpr float kTypeInterval = 0.015f;
constexpr const char* kPlayerNameToken = "[PlayerName]";
constexpr const char* kStartingPlayerName = "Commander";

std::string Term(std::string_view term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

// The text after the last "_" of an id: the character number of a portrait or head icon entry.
std::string AfterLastUnderscore(const std::string& id) {
  const size_t last = id.rfind('_');
  return last == std::string::npos ? id : id.substr(last + 1);
}

size_t CodePoints(const std::string& text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PlayerStateName() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  return client ? client->Player().PlayerName() : std::string();
}

// A clip from the data of a sound file; none when the data is no sound.
std::shared_ptr<const engine::AudioClip> ClipOf(const std::string& data, const std::string& name) {
  try {
    return engine::AudioClip::FromWav(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), name);
  } catch (const std::exception& error) {
    DebugUtils::LogError("the sound " + name + " cannot be read: " + error.what(), "Story");
    return nullptr;
  }
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

StoryDialogManager::Acting StoryDialogManager::Acting::Read(std::string_view acting) {
  Acting result;
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t bar = acting.find('|', start);
    parts.push_back(acting.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (static_cast<int>(parts.size()) != GetActingTypeIndexSize) return result;
  for (const auto& entry : DescribeEnum(static_cast<ActingType*>(nullptr)).entries) {
    const std::string_view name = entry.name;
    const bool same =
        name.size() == parts[0].size() && std::equal(name.begin(), name.end(), parts[0].begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    if (!same) continue;
    result.type = static_cast<ActingType>(entry.value);
    result.parameter = std::string(parts[1]);
    return result;
  }
  return result;
}

// ---- Life ------------------------------------------------------------------------------------------------------

void StoryDialogManager::Awake() {
  for (auto* label : {nameText.Get(), identityText.Get(), dialogueText.Get(), dialogueBoxText.Get()}) {
    if (label) label->SetText("");
  }
  if (cgDialogBox) {
    engine::Ref<engine::ui::CanvasGroup> group = cgDialogBox;
    engine::Tweens::To(group.Get(), group->alpha, 1.0f, 0.5f, [group](float value) {
      if (group) group->alpha = value;
    });
  }
}

void StoryDialogManager::OnDestroy() {
  if (AssetManager* assets = AssetManager::Instance()) assets->ReleaseAllStoryImageAssets();
}

void StoryDialogManager::StartDialog() {
  StartRoutine(Begin());
}

engine::Routine StoryDialogManager::Begin() {
  if (skipButton) skipButton->clicked.Add(this, [this] { ActiveConfirmPopup(); });
  for (const auto& slot : portraitCtrls) {
    if (slot) slot->Setup();
  }
  ResetPlayer();
  loading_ = true;
  const bool loaded = co_await LoadSection();
  loading_ = false;
  if (!loaded) {
    EndStory();
    co_return;
  }
  currentIndex_ = -1;
  // The story opens on black (the fade shown in its template) and its first line fades in from it; a first line
  // that asks for no fade is shown as the load ends.
  const auto& lines = Lines();
  const int first = NextIndex(currentIndex_);
  if (first >= static_cast<int>(lines.size()) || !lines[first].fade) ShowFade(false);
  StartNextDialog();
}

void StoryDialogManager::ResetPlayer() {
  texts_.clear();
  names_.clear();
  namesFromPlayer_.clear();
  activeSlots_.clear();
  leavingSlots_.clear();
  if (typing_) StopRoutine(typingRoutine_);
  typing_ = false;
  inputLock_ = false;
  currentIndex_ = 0;
  for (const auto& slot : portraitCtrls) {
    if (slot) slot->Leave();
  }
}

// ---- Loading ---------------------------------------------------------------------------------------------------

engine::Task<bool> StoryDialogManager::LoadSection() {
  AssetManager* assets = AssetManager::Instance();
  const std::string chapterName(
      DescribeEnum(static_cast<StoryChapter*>(nullptr)).NameOf(static_cast<int64_t>(chapter)));
  if (givenScript_) {
    asset_ = std::exchange(givenScript_, std::nullopt);
  } else {
    auto text = assets ? co_await assets->GetDialogueScriptData(chapterName) : std::nullopt;
    if (text) asset_ = StoryDialogAsset::Parse(*text);
  }
  if (!asset_ || asset_->sectionDatas.empty()) {
    DebugUtils::LogError("the story of " + chapterName + " cannot be loaded", "Story");
    co_return false;
  }
  asset_->Setup();
  const std::string token = trimLast ? StorySectionToken(dialogKey) : dialogKey;
  section_ = asset_->GetSectionIndex(token);
  StoryDialogSectionData& section = asset_->sectionDatas[section_];
  section.Setup();
  for (const StoryDialogData& line : section.dialogDatas) co_await LoadLine(line);
  co_return true;
}

engine::Task<void> StoryDialogManager::LoadLine(StoryDialogData line) {
  AssetManager* assets = AssetManager::Instance();
  if (!texts_.contains(line.ID)) texts_[line.ID] = Term("StoryScript/" + line.ID);
  if (!names_.contains(line.talkingCharID)) {
    std::string name = Term("Story_Character/" + line.talkingCharID);
    if (name == kPlayerNameToken) {
      const std::string known = PlayerStateName();
      if (!known.empty()) {
        name = known;
        playerName_ = known;
        namesFromPlayer_.insert(line.talkingCharID);
      }
    }
    names_[line.talkingCharID] = name;
    if (line.useDialogBox && !headIcons_.contains(line.talkingCharID) && assets) {
      headIcons_[line.talkingCharID] =
          co_await assets->GetCharacterHeadIconSprite(AfterLastUnderscore(line.talkingCharID), "0");
    }
  }
  if (!line.chartitleID.empty() && !titles_.contains(line.chartitleID))
    titles_[line.chartitleID] = Term("Story_Title/" + line.chartitleID);
  if (!line.sound.empty() && !sounds_.contains(line.sound) && assets) {
    const auto data = co_await assets->GetBattleSkillSfxAsset("DialogueSFX/" + line.sound, "ogg");
    sounds_[line.sound] = data ? ClipOf(*data, line.sound) : nullptr;
  }
  for (const std::string& entry : line.charID) {
    if (!IsStoryPortraitEntry(entry) || portraits_.contains(entry) || !assets) continue;
    const std::string number = AfterLastUnderscore(entry);
    auto portrait = assets->GetStoryCharacterPortraitAsset(number);
    auto list = assets->GetCharacterListSprite(number, "0");
    portraits_.emplace(entry, co_await portrait);
    lists_.emplace(entry, co_await list);
  }
  const std::string& background = line.BgImgName;
  if (!background.empty() && background != BackgroundBlack && background != BackgroundClear &&
      !backgrounds_.contains(background) && assets) {
    backgrounds_[background] = co_await assets->GetDialogueBg(background);
  }
  if (line.acting == "EnterName|0" && PlayerStateName() == kStartingPlayerName) DisableSkipButton();
}

// ---- Lines -----------------------------------------------------------------------------------------------------

const std::vector<StoryDialogData>& StoryDialogManager::Lines() const {
  static const std::vector<StoryDialogData> kNone;
  if (!asset_ || section_ < 0) return kNone;
  return asset_->sectionDatas[section_].dialogDatas;
}

bool StoryDialogManager::IsEndingStoryDialog(int index) const {
  return static_cast<int>(Lines().size()) < index;
}

std::string StoryDialogManager::GetStoryDialogIDByIndex(int index) const {
  const auto& lines = Lines();
  if (index < 0 || index >= static_cast<int>(lines.size())) return {};
  return lines[index].ID;
}

bool StoryDialogManager::IsWaitingForTap() const {
  return !ended_ && !loading_ && !inputLock_ && !stepPending_ && !typing_;
}

int StoryDialogManager::NextIndex(int index) const {
  const auto& lines = Lines();
  if (index <= 0) return index + 1;
  if (lines.empty()) return 0;
  index = std::min(index, static_cast<int>(lines.size()) - 1);
  const std::string& next = lines[index].go2ID;
  if (next.empty()) return index + 1;
  const auto& dict = asset_->sectionDatas[section_].dialogDict;
  if (auto it = dict.find(next); it != dict.end()) return it->second;
  // A go-to to a line the section lacks ends the story rather than playing something else.
  DebugUtils::LogError("story line " + lines[index].ID + " goes to " + next + ", which the section lacks", "Story");
  return static_cast<int>(lines.size());
}

void StoryDialogManager::EndStory() {
  if (ended_) return;
  ended_ = true;
  stepPending_ = false;
  if (OnStoryEnd) OnStoryEnd();
}

void StoryDialogManager::OnDialogBoxClick() {
  if (ended_ || loading_ || inputLock_ || stepPending_) return;
  if (typing_) {
    StopTypeSentence();
    return;
  }
  StartNextDialog();
}

engine::RoutineId StoryDialogManager::StartNextDialog() {
  if (ended_) return {};
  return StartRoutine(PlayStep());
}

engine::Routine StoryDialogManager::PlayStep() {
  if (ended_) co_return;
  if (acting_.type == ActingType::Selection) {
    ShowChoices();
    co_return;
  }
  if (acting_.type == ActingType::EnterName) {
    (void)EnterName();
    co_return;
  }
  stepPending_ = true;
  SetShown(nextIcon, false);
  co_await LeavingPortraits();

  const auto& lines = Lines();
  const int next = forcedNext_ ? *forcedNext_ : NextIndex(currentIndex_);
  forcedNext_.reset();
  if (static_cast<int>(lines.size()) < next + 1) {
    EndStory();
    co_return;
  }
  currentIndex_ = next;
  const StoryDialogData line = lines[next];
  SetShown(bottomDialogBox, !line.useDialogBox);
  SetShown(topLeftDialogBox, line.useDialogBox);
  if (characterHeadIcon) {
    const auto icon = headIcons_.find(line.talkingCharID);
    const bool shown = icon != headIcons_.end() && icon->second;
    characterHeadIcon->GetNode()->SetActive(shown);
    if (shown) characterHeadIcon->SetSprite(*icon->second);
  }
  PresetPortraits(line.charID, line.charMask);
  TakeLeavingSlots(line.leave);
  ReadActing(line);

  if (line.fade) {
    inputLock_ = true;
    ShowFade(true);
    co_await engine::Seconds{0.5};
  }
  SetBackground(line.BgImgName);
  DimAndFlip(line);
  if (!activeSlots_.empty()) {
    inputLock_ = true;
    for (int slot : activeSlots_) portraitCtrls[slot]->Active();
  }
  std::string text = texts_[line.ID];
  ShowSpeaker(line);
  if (line.fade) {
    inputLock_ = true;
    if (dialogueText) dialogueText->SetText("");
    if (dialogueBoxText) dialogueBoxText->SetText("");
    co_await engine::Seconds{1};
    ShowFade(false);
  }
  StartRoutine(LineAction(engine::ReplaceAll(text, kPlayerNameToken, playerName_)));
}

void StoryDialogManager::PresetPortraits(const std::array<std::string, DIALOG::CHAR_COUNT>& ids,
                                         const std::array<bool, DIALOG::CHAR_COUNT>& masks) {
  activeSlots_.clear();
  for (int slot = 0; slot < DIALOG::CHAR_COUNT && slot < static_cast<int>(portraitCtrls.size()); ++slot) {
    const std::string& entry = ids[slot];
    if (!IsStoryPortraitEntry(entry) || !portraitCtrls[slot]) continue;
    // The picture follows both the character and the presentation: the same character changing its mask needs
    // the other picture.
    if (entry != activeIds_[slot] || masks[slot] != activeMasks_[slot]) {
      activeIds_[slot] = entry;
      activeMasks_[slot] = masks[slot];
      const auto& cache = masks[slot] ? lists_ : portraits_;
      const auto found = cache.find(entry);
      portraitCtrls[slot]->RenewCharacterPortrait(
          found != cache.end() && found->second ? *found->second : engine::Sprite{}, masks[slot]);
    }
    portraitCtrls[slot]->useConnectMask = masks[slot];
    activeSlots_.push_back(slot);
  }
}

void StoryDialogManager::TakeLeavingSlots(const std::array<DialogCharFadeOut, DIALOG::CHAR_COUNT>& leave) {
  leavingSlots_.clear();
  for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) {
    if (leave[slot] != DialogCharFadeOut::None) leavingSlots_.emplace_back(slot, leave[slot]);
  }
}

void StoryDialogManager::ReadActing(const StoryDialogData& line) {
  acting_ = Acting::Read(line.acting);
  if (acting_.type == ActingType::EnterName && PlayerStateName() != kStartingPlayerName) acting_ = {};
  if (acting_.type == ActingType::Selection) {
    std::vector<std::string> labels, ids;
    std::vector<int> positions;
    const auto& dict = asset_->sectionDatas[section_].dialogDict;
    for (std::string_view id : engine::Split(acting_.parameter, ':')) {
      const auto found = dict.find(std::string(id));
      if (found == dict.end()) {
        // A choice naming a line the section lacks is left out; the others are still offered.
        DebugUtils::LogError("story choice " + std::string(id) + " of " + line.ID + " names no line", "Story");
        continue;
      }
      labels.push_back(texts_[std::string(id)]);
      positions.push_back(found->second);
      ids.emplace_back(id);
    }
    if (selectionActing) selectionActing->Setup(std::move(labels), std::move(positions), std::move(ids));
  } else if (acting_.type == ActingType::Flash && flashActing) {
    flashActing->Parser(acting_.parameter);
  }
}

void StoryDialogManager::DimAndFlip(const StoryDialogData& line) {
  talking_ = -1;
  for (int slot = 0; slot < static_cast<int>(portraitCtrls.size()); ++slot) {
    StoryDialogCharPortraitCtrl* ctrl = portraitCtrls[slot].Get();
    if (!ctrl) continue;
    const bool talker = activeIds_[slot] == line.talkingCharID || slot == line.talkingPos;
    ctrl->SetDim(talker ? 1.0f : 0.5f);
    ctrl->SetHideFace(slot < DIALOG::CHAR_COUNT && line.hideFace[slot]);
    if (!talker) continue;
    talking_ = slot;
    ctrl->FlipImag(line.flipY);
    ctrl->GetNode()->SetAsLastSibling();
  }
}

void StoryDialogManager::SetBackground(const std::string& name) {
  if (name.empty() || !bg) return;
  const bool clear = name == BackgroundClear;
  bg->GetNode()->SetActive(!clear);
  if (clear) return;
  if (name == BackgroundBlack) {
    bg->SetSprite(engine::Sprite{});
    bg->color = engine::Color::Black();
    return;
  }
  bg->color = engine::Color::White();
  const auto found = backgrounds_.find(name);
  bg->SetSprite(found != backgrounds_.end() && found->second ? *found->second : engine::Sprite{});
}

void StoryDialogManager::ShowSpeaker(const StoryDialogData& line) {
  std::string name;
  if (!line.talkingCharID.empty()) {
    if (blackBg) blackBg->GetNode()->SetActive(line.talkingCharID == "Story_Char_999");
    name = names_[line.talkingCharID];
    // A displayed name keeps only what comes before its last "_", unless it is the player's own name.
    if (!name.empty() && name.find('_') != std::string::npos && !namesFromPlayer_.contains(line.talkingCharID)) {
      name.erase(name.rfind('_'));
    } else if (line.talkingCharID == "Story_Char_pl") {
      name = playerName_;
    }
  }
  if (nameText) nameText->SetText(name);
  if (identityText) {
    identityText->GetNode()->Parent()->SetActive(!line.chartitleID.empty());
    identityText->SetText(line.chartitleID.empty() ? "" : titles_[line.chartitleID]);
  }
}

// ---- Line action and typing ------------------------------------------------------------------------------------

engine::Routine StoryDialogManager::LineAction(std::string text) {
  const StoryDialogData line = Lines()[currentIndex_];
  if (dialogueText) dialogueText->SetText("");
  if (dialogueBoxText) dialogueBoxText->SetText("");
  if (line.charShake && talking_ >= 0) {
    engine::Tweens::ShakePosition(portraitCtrls[talking_]->GetNode(), charShakeDruation, {50, 50, 0}, 20, 90, true)
        ->SetUnscaled();
  }
  float wait = 0;
  if (acting_.type == ActingType::Flash && flashActing && flashActing->IsPlayable()) {
    inputLock_ = true;
    flashActing->Flash();
    wait = flashActing->duration;
  }
  if (!line.sound.empty()) {
    if (const auto& clip = sounds_[line.sound]; clip && SoundManager::Instance())
      SoundManager::Instance()->PlaySFX(clip, 0, false);
  }
  if (!line.vfxOnTalker.empty()) {
    SpawnEffect(line.vfxOnTalker);
    wait = 1;
  }
  if (line.screenShake == ScreenShakeTiming::Before) {
    ShakeScreen();
    if (wait <= 0.1f) wait = 1.8f;
  }
  if (wait > 0) co_await engine::Seconds{wait};
  if (line.screenShake == ScreenShakeTiming::During) ShakeScreen();
  typing_ = true;
  typingRoutine_ = StartRoutine(Typing(std::move(text)));
}

engine::ui::Label* StoryDialogManager::TypingTarget() const {
  const auto& lines = Lines();
  const bool box =
      currentIndex_ >= 0 && currentIndex_ < static_cast<int>(lines.size()) && lines[currentIndex_].useDialogBox;
  return box ? dialogueBoxText.Get() : dialogueText.Get();
}

engine::Routine StoryDialogManager::Typing(std::string text) {
  inputLock_ = false;
  stepPending_ = false;
  engine::ui::Label* target = TypingTarget();
  if (!target) co_return;
  target->SetText(text);
  const int count = target->CharacterCount();
  for (auto* label : {dialogueText.Get(), dialogueBoxText.Get()}) {
    if (label) label->SetVisibleCharacters(0);
  }
  const double start = engine::World::Main().Time();
  int shown = 0;
  while (shown < count) {
    co_await engine::NextFrame{};
    const double elapsed = engine::World::Main().Time() - start;
    shown = std::min(count, static_cast<int>(elapsed / kTypeInterval));
    target->SetVisibleCharacters(shown);
  }
  typing_ = false;
  target->SetVisibleCharacters(-1);
  SetShown(nextIcon, true);
  FinishLine();
}

void StoryDialogManager::StopTypeSentence() {
  if (!typing_) return;
  StopRoutine(typingRoutine_);
  typing_ = false;
  if (auto* target = TypingTarget()) target->SetVisibleCharacters(-1);
  FinishLine();
  SetShown(nextIcon, true);
}

void StoryDialogManager::FinishLine() {
  inputLock_ = true;
  const auto& lines = Lines();
  if (currentIndex_ >= 0 && currentIndex_ < static_cast<int>(lines.size()) &&
      lines[currentIndex_].screenShake == ScreenShakeTiming::After) {
    ShakeScreen();
    // The shake takes the line's turn: a choice or name entry of this line is dropped.
    acting_ = {ActingType::Shake, {}};
    ReleaseInputAfter(2);
  } else {
    ReleaseInputAfter(0.3f);
  }
}

void StoryDialogManager::ReleaseInputAfter(float seconds) {
  const uint64_t generation = ++lockGeneration_;
  engine::Tweens::DelayedCall(
      this, seconds,
      [this, generation] {
        if (generation == lockGeneration_) inputLock_ = false;
      },
      true);
}

void StoryDialogManager::ShakeScreen() {
  engine::Tweens::ShakePosition(GetNode(), screenShakeDuration, {100, 100, 0}, 20, 90, true)->SetUnscaled();
}

void StoryDialogManager::SpawnEffect(const std::string& name) {
  // The line does not wait for the effect: it appears when its template has loaded.
  (void)LoadAndPlaceEffect(engine::Ref<engine::Node>(VFXRoot), "VFX/DialogueVFX/" + name + ".prefab");
}

engine::Task<void> StoryDialogManager::LoadAndPlaceEffect(engine::Ref<engine::Node> root, std::string path) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  const auto templ = co_await assets->GetBattleSkillVfxAsset(path);
  if (!templ || !root) co_return;
  engine::Node* effect = templ->Instantiate(root.Get());
  effect->localPosition = {0, 0, 0};
}

void StoryDialogManager::ShowFade(bool show) {
  if (!fadeAnime) return;
  engine::Ref<engine::ui::Image> image = fadeAnime;
  // A fade still running is replaced where it stands: a fade-out that is cut short neither hides the next fade
  // when it ends nor makes it start from clear, and the black the story opens on stays black.
  engine::Tweens::Kill(image.Get());
  if (show && !image->GetNode()->ActiveSelf()) {
    image->GetNode()->SetActive(true);
    image->color.a = 0;
  }
  engine::Tweens::To(image.Get(), image->color.a, show ? 1.0f : 0.0f, show ? 0.45f : 0.4f, [image](float value) {
    if (image) image->color.a = value;
  })->OnComplete([image, show] {
    if (image && !show) image->GetNode()->SetActive(false);
  });
}

// ---- Leaving portraits -----------------------------------------------------------------------------------------

engine::Routine StoryDialogManager::LeavingPortraits() {
  if (leavingSlots_.empty()) co_return;
  inputLock_ = true;
  bool slid = false;
  const auto leaving = std::exchange(leavingSlots_, {});
  for (const auto& [slot, mode] : leaving) {
    if (slot >= static_cast<int>(portraitCtrls.size()) || !portraitCtrls[slot]) continue;
    engine::Ref<StoryDialogCharPortraitCtrl> ctrl = portraitCtrls[slot];
    const engine::Ref<engine::Node>& mark = mode == DialogCharFadeOut::RightLeave ? R_leavePos : L_leavePos;
    if (mode == DialogCharFadeOut::Leave || !mark) {
      ctrl->Leave();
      continue;
    }
    auto* rect = ctrl->GetNode()->GetComponent<engine::ui::RectTransform>();
    auto* target = mark->GetComponent<engine::ui::RectTransform>();
    if (!rect || !target) {
      ctrl->Leave();
      continue;
    }
    slid = true;
    const engine::Vector2 from = rect->AnchoredPosition();
    const engine::Vector2 to{target->AnchoredPosition().x, from.y};
    engine::Tweens::To(ctrl.Get(), from, to, 1.0f,
                       [ctrl](engine::Vector2 at) {
                         if (ctrl) ctrl->GetNode()->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(at);
                       })
        ->SetUnscaled()
        ->OnComplete([ctrl] {
          if (ctrl) ctrl->Leave();
        });
  }
  if (slid) {
    co_await engine::Seconds{1.2f};
  } else {
    co_await engine::NextFrame{};
  }
}

// ---- Choices ---------------------------------------------------------------------------------------------------

void StoryDialogManager::ShowChoices() {
  if (!selectionActing) return;
  DisableSkipButton();
  selectionActing->Enable([this](int index, const std::string& id) { OnSelectionClick(index, id); });
}

void StoryDialogManager::OnSelectionClick(int dialogIndex, const std::string& dialogId) {
  EnableSkipButton();
  currentIndex_ = dialogIndex;
  acting_ = {};
  if (onStorySelectionClick) onStorySelectionClick(dialogId);
  StartNextDialog();
}

// ---- Name entry ------------------------------------------------------------------------------------------------

engine::Task<void> StoryDialogManager::EnterName() {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = Term("Menu/Message_Text");
  info.message = Term("Menu/EnterName_text");
  info.confirm = Term("Menu/Confirm_Text");
  info.cancel = "";
  info.inputMessage = Term("Menu/EnterNameMessage_text");
  info.tipMessage = Term("Menu/EnterNameTip_text");
  engine::Ref<View> view =
      co_await ViewController::ShowPopupView(ViewIdentifier::GeneralInput_Popup_View_V2_Orange, info);
  if (auto* input = dynamic_cast<GeneralInput_Popup_View_V2*>(view.Get()); input && input->_btnConfirm) {
    engine::Ref<GeneralInput_Popup_View_V2> popup(input);
    input->_btnConfirm->clicked.Add(this, [this, popup] {
      if (!popup) return;
      popup->DisableConfirmButton();
      (void)SubmitName(popup);
    });
  }
  acting_ = {};
  EnableSkipButton();
}

engine::Task<void> StoryDialogManager::SubmitName(engine::Ref<GeneralInput_Popup_View_V2> input) {
  const std::string name = input->GetInputContent();
  if (name.empty()) {
    co_await RefuseName("Menu/EnterNameEmpty_text", input);
    co_return;
  }
  if (CodePoints(name) > kMaxNameCharacters) {
    co_await RefuseName("Menu/EnterNameLimitChars_text", input);
    co_return;
  }
  // The name goes to this player, whichever way its view was opened.
  SetPlayerName(name);
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) co_return;
  const bool stored = co_await client->SetPlayerName(name);
  if (!stored) co_return;
  client->Player().PlayerName() = name;
  if (input) input->StopView();
  OnDialogBoxClick();
}

engine::Task<void> StoryDialogManager::RefuseName(std::string messageTerm,
                                                  engine::Ref<GeneralInput_Popup_View_V2> input) {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = Term("Menu/Message_Text");
  info.message = Term(messageTerm);
  info.confirm = Term("Menu/Confirm_Text");
  info.cancel = "";
  co_await ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange, info);
  if (input) input->EnableConfirmButton();
}

// ---- Skip ------------------------------------------------------------------------------------------------------

void StoryDialogManager::EnableSkipButton() {
  if (skipButton) skipButton->GetNode()->SetActive(true);
}

void StoryDialogManager::DisableSkipButton() {
  if (skipButton) skipButton->GetNode()->SetActive(false);
}

void StoryDialogManager::ActiveConfirmPopup() {
  if (ended_) return;
  engine::Ref<StoryDialogManager> self(this);
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = Term("Menu/Message_Text");
  info.message = Term("Menu/SkipStory_Text");
  info.confirm = Term("Menu/Confirm_Text");
  info.cancel = Term("Menu/Cancel_Text");
  info.onConfirm = [self] {
    if (self) self->OnClickSkipStory();
  };
  info.onCancel = [self] {
    if (self) self->EnableSkipButton();
  };
  DisableSkipButton();
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange, info);
}

void StoryDialogManager::OnClickSkipStory() {
  if (ended_) return;
  DisableSkipButton();
  const auto& lines = Lines();
  std::set<int> seen;
  int index = currentIndex_ + 1;
  std::optional<int> choice;
  // A go-to chain that comes back on itself holds no choice ahead.
  while (index >= 0 && index < static_cast<int>(lines.size()) && seen.insert(index).second) {
    if (Acting::Read(lines[index].acting).type == ActingType::Selection) {
      choice = index;
      break;
    }
    index = NextIndex(index);
  }
  if (!choice) {
    EndStory();
    return;
  }
  StartRoutine(SkipTo(*choice));
}

engine::Routine StoryDialogManager::SkipTo(int choiceLine) {
  if (typing_) StopRoutine(typingRoutine_);
  typing_ = false;
  currentIndex_ = choiceLine - 1;
  const auto& lines = Lines();
  // The portraits that stand at the choice line: for each slot the latest entry before it, unless the slot
  // was left since.
  std::array<std::string, DIALOG::CHAR_COUNT> ids;
  std::array<bool, DIALOG::CHAR_COUNT> masks{};
  std::array<DialogCharFadeOut, DIALOG::CHAR_COUNT> leave{};
  for (int index = choiceLine; index >= 1; --index) {
    const StoryDialogData& line = lines[index];
    for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) {
      if (ids[slot].empty() && leave[slot] == DialogCharFadeOut::None && line.leave[slot] != DialogCharFadeOut::None)
        leave[slot] = DialogCharFadeOut::Leave;
    }
    for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) {
      if (ids[slot].empty() && leave[slot] == DialogCharFadeOut::None && IsStoryPortraitEntry(line.charID[slot])) {
        ids[slot] = line.charID[slot];
        masks[slot] = line.charMask[slot];
      }
    }
  }
  PresetPortraits(ids, masks);
  TakeLeavingSlots(leave);
  for (int slot : activeSlots_) portraitCtrls[slot]->Active();
  co_await LeavingPortraits();
  // The step after a skip plays the choice line itself, whatever the line before it goes to.
  acting_ = {};
  forcedNext_ = choiceLine;
  co_await PlayStep();
  if (acting_.type == ActingType::Selection) ShowChoices();
  if (bg && (!bg->GetNode()->ActiveSelf() || !bg->GetSprite())) {
    for (int index = currentIndex_; index >= 1; --index) {
      const std::string& name = lines[index].BgImgName;
      if (name.empty() || name == BackgroundBlack || name == BackgroundClear) continue;
      SetBackground(name);
      break;
    }
  }
}

DEFINE_DESCRIPTION(StoryDialogManager)
