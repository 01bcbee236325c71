/*
 * Drives the visible pieces of a story line, each told what to do from outside: portrait slots, a
 * colour flash, choice buttons, a timed effect and the tap receiver. A slot's drawing calls follow
 * its connect flag, so the flag has to be set before them. The flash is first read from text and
 * then played from the stored fields. Choices are stored first, then shown on pooled buttons, and
 * a click looks up its answer by the button's node name. Taps go the other way, from the dialog
 * box up to the manager.
 */
#include "screens/story/StoryDialogPresentation.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Ease.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "screens/story/StoryDialogManager.h"

// ---- Portrait slot --------------------------------------------------------------------------------------------

void StoryDialogCharPortraitCtrl::Setup() {
  // Leave returns the slot to this position, so it has to be read before anything moves the slot.
  if (auto* rect = GetNode()->GetComponent<engine::ui::RectTransform>()) startPosition_ = rect->AnchoredPosition();
}

engine::ui::Image* StoryDialogCharPortraitCtrl::PictureInUse() const {
  return useConnectMask ? imgCharList.Get() : portraitImg.Get();
}

// Exactly one of the two presentations is shown, and the mask works only for the plain one.
// Changing useConnectMask has no visible effect until this runs.
void StoryDialogCharPortraitCtrl::SetMask() {
  if (holdCharMask) holdCharMask->SetEnabled(!useConnectMask);
  if (normal) normal->SetActive(!useConnectMask);
  if (comm) comm->SetActive(useConnectMask);
}

void StoryDialogCharPortraitCtrl::Active() {
  SetMask();
  SetAlpha(1);
}

void StoryDialogCharPortraitCtrl::SetAlpha(float alpha) {
  if (auto* picture = PictureInUse()) picture->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

// The flag is cleared first so that SetMask brings back the plain side. The alpha is then set on
// portraitImg directly, leaving the slot invisible, at its start position and ready for the next
// entry.
void StoryDialogCharPortraitCtrl::Leave() {
  useConnectMask = false;
  SetHideFace(false);
  SetMask();
  if (portraitImg) portraitImg->color.a = 0;
  if (auto* rect = GetNode()->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(startPosition_);
}

// The target follows the argument, not useConnectMask, so a picture can be put in place before the
// slot is switched to it.
void StoryDialogCharPortraitCtrl::RenewCharacterPortrait(const engine::Sprite& image, bool connect) {
  engine::ui::Image* target = connect ? imgCharList.Get() : portraitImg.Get();
  if (target) target->SetSprite(image);
}

void StoryDialogCharPortraitCtrl::SetDim(float gray) {
  auto* picture = PictureInUse();
  if (!picture) return;
  const float level = std::clamp(gray, 0.0f, 1.0f);
  // Alpha is carried over, so dimming does not disturb a slot that is partly faded. A level of 1
  // shows the picture in full colour, 0 in black.
  picture->color = {level, level, level, picture->color.a};
}

// The scale is set outright rather than negated, so repeating a call changes nothing. The list
// picture is drawn at 1.4 times its size in both directions, which the mirrored x has to keep.
void StoryDialogCharPortraitCtrl::FlipImag(bool flip) {
  if (useConnectMask) {
    if (imgCharList) imgCharList->GetNode()->localScale = {flip ? -1.4f : 1.4f, 1.4f, 1};
  } else if (portraitImg) {
    portraitImg->GetNode()->localScale = {flip ? -1.0f : 1.0f, 1, 1};
  }
}

void StoryDialogCharPortraitCtrl::SetHideFace(bool active) {
  if (hideFaceImg) hideFaceImg->GetNode()->SetActive(active);
}

// ---- Flash ----------------------------------------------------------------------------------------------------

namespace {

std::optional<float> DecimalOf(const std::string& text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "0.5" passes, while "0.5s" and an empty text give no value.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> IntegerOf(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<engine::Color> HexColourOf(const std::string& text) {
  if (text.size() != 6) return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, value, 16);
    if (error != std::errc() || end != text.data() + 2 * i + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  // "FF8000" gives red 1, green 128/255 (about 0.5) and blue 0. Alpha starts at 0 because the peak
  // comes from a field of its own.
  return engine::Color{channels[0], channels[1], channels[2], 0};
}

}  // namespace

void StoryDialogFlash::Parser(const std::string& flashContent) {
  std::vector<std::string> fields;
  for (std::string_view field : engine::Split(flashContent, '/')) fields.emplace_back(field);
  if (fields.size() != 5) {
    DebugUtils::LogError(flashContent + " wrong Format", "Story");
    return;
  }
  // The fields are read in order; the first that does not convert ends the reading and the flash is left out.
  playable_ = false;
  const auto colour = HexColourOf(fields[0]);
  if (!colour) return DebugUtils::LogError("flash colour " + fields[0] + " is not RRGGBB", "Story");
  color = *colour;
  if (!engine::ParseEase(fields[1])) return DebugUtils::LogError("flash ease " + fields[1] + " is unknown", "Story");
  easeType = fields[1];
  const auto peak = DecimalOf(fields[2]);
  if (!peak) return DebugUtils::LogError("flash alpha " + fields[2] + " is not a number", "Story");
  alpha = *peak;
  const auto seconds = DecimalOf(fields[3]);
  if (!seconds) return DebugUtils::LogError("flash duration " + fields[3] + " is not a number", "Story");
  duration = *seconds;
  const auto loops = IntegerOf(fields[4]);
  if (!loops || *loops < 1) return DebugUtils::LogError("flash loop " + fields[4] + " is not a count", "Story");
  loop = *loops;
  // Reached only when all five fields convert. Fields before a bad one are already stored:
  // "FF0000/Linear/x/1/2" changes colour and ease but keeps the earlier alpha, duration and loop.
  playable_ = true;
}

void StoryDialogFlash::Flash() {
  // An unfinished flash is completed first, otherwise two tweens would write the same image's
  // colour.
  if (running_ && !running_->IsComplete()) running_->Complete();
  if (!flashImage || loop < 1) return;
  const engine::Color from{color.r, color.g, color.b, 0};
  const engine::Color to{color.r, color.g, color.b, alpha};
  flashImage->color = from;
  engine::Ref<engine::ui::Image> image = flashImage;
  // Each loop is one half cycle, so the total time is shared among them: duration 1.2 with loop 4
  // gives 0.3 seconds each, going up, down, up, down.
  running_ =
      engine::Tweens::To(flashImage.Get(), from, to, duration / static_cast<float>(loop), [image](engine::Color value) {
        if (image) image->color = value;
      });
  running_->SetEase(easeType)->SetLoops(loop, engine::LoopType::Yoyo);
}

// Writes the stored fields in the order Parser reads them, behind the "Flash|" that marks the
// acting type.
std::string StoryDialogFlash::FlashCommand() const {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", static_cast<int>(color.r * 255), static_cast<int>(color.g * 255),
                static_cast<int>(color.b * 255));
  return engine::Format("Flash|{0}/{1}/{2}/{3}/{4}", std::string(hex), easeType, alpha, duration, loop);
}

// ---- Choices --------------------------------------------------------------------------------------------------

void StoryDialogSelection::Setup(std::vector<std::string> selectionContent, std::vector<int> dialogIndex,
                                 std::vector<std::string> dialogScripts) {
  // A mismatch is only logged and the lists are still stored. Enable counts by labels, so with
  // three labels and two positions the third button reports position 0.
  if (selectionContent.size() != dialogIndex.size()) {
    DebugUtils::LogError(engine::Format("selectionContent count : {0} not equal to dialogID : {1}",
                                        selectionContent.size(), dialogIndex.size()),
                         "Story");
  }
  labels_ = std::move(selectionContent);
  positions_ = std::move(dialogIndex);
  ids_ = std::move(dialogScripts);
}

void StoryDialogSelection::Enable(PickHandler OnClickSelection) {
  // While choices are open a second call is ignored and the first handler stays.
  if (active_) return;
  active_ = true;
  onPick_ = std::move(OnClickSelection);
  byName_.clear();
  const auto templ = engine::Template::Find(templateButton);
  for (size_t i = 0; i < labels_.size(); ++i) {
    // Buttons destroyed elsewhere are dropped before the search below, which dereferences each
    // entry.
    std::erase_if(pool_, [](const engine::Ref<engine::ui::Button>& button) { return !button; });
    engine::ui::Button* button = nullptr;
    // The search runs from the back, so a reused button's name need not match its label's
    // position: with Selection0 and Selection1 hidden, label 0 takes Selection1.
    for (auto it = pool_.rbegin(); it != pool_.rend(); ++it) {
      if (!(*it)->GetNode()->ActiveSelf()) {
        button = it->Get();
        break;
      }
    }
    if (!button) {
      if (!templ) return;
      engine::Node* made = templ->InstantiateNamed(GetNode(), nullptr, "Selection" + std::to_string(i));
      made->localPosition = {0, 0, 0};
      made->localScale = {1, 1, 1};
      button = made->GetComponent<engine::ui::Button>();
      if (!button) return;
      pool_.emplace_back(button);
      // Connected once, when the button is made; a reused button therefore reports a click only
      // once.
      button->clicked.Add(this, [this, button] { onSelectionButtonClick(button); });
    }
    if (auto* label = button->GetNode()->GetComponentInChildren<engine::ui::Label>(true)) label->SetText(labels_[i]);
    // Rewritten at each showing, since a pooled button keeps its name while its answer changes.
    byName_[button->GetNode()->Name()] = {i < positions_.size() ? positions_[i] : 0, i < ids_.size() ? ids_[i] : ""};
    button->GetNode()->SetActive(true);
  }
}

void StoryDialogSelection::onSelectionButtonClick(engine::ui::Button* btn) {
  SelectionData data;
  if (auto it = byName_.find(btn->GetNode()->Name()); it != byName_.end()) {
    data = it->second;
  } else {
    DebugUtils::LogError("Can not find " + btn->GetNode()->Name(), "Story");
  }
  // The handler runs while the choices still count as open, so an Enable from inside it returns at
  // once. The buttons are hidden afterwards.
  if (onPick_) onPick_(data.dictIndex, data.dialogScriptId);
  onPick_ = {};
  SetActive(false);
}

void StoryDialogSelection::SetActive(bool active) {
  // Clearing this lets the next Enable through, and hidden buttons become free for reuse.
  active_ = false;
  for (const auto& button : pool_) {
    if (button) button->GetNode()->SetActive(active);
  }
}

// ---- Effect and tap receiver ----------------------------------------------------------------------------------

void StoryDialogVFXCtrl::OnEnable() {
  // The reference is checked when the delay ends, so an effect already removed by then is skipped.
  engine::Ref<engine::Node> node = GetNode();
  engine::Tweens::DelayedCall(this, destoryTime, [node] {
    if (node) node->Destroy();
  });
}

void StoryDialogBoxInput::Start() {
  // The receiver has to sit under the manager's node; if none is found, presses do nothing.
  manager_ = GetNode()->GetComponentInParent<StoryDialogManager>();
}

void StoryDialogBoxInput::OnPointerDown(engine::ui::PointerEvent&) {
  if (manager_) manager_->OnDialogBoxClick();
}

DEFINE_DESCRIPTION(StoryDialogCharPortraitCtrl)
DEFINE_DESCRIPTION(StoryDialogFlash)
DEFINE_DESCRIPTION(StoryDialogSelection)
DEFINE_DESCRIPTION(StoryDialogVFXCtrl)
DEFINE_DESCRIPTION(StoryDialogBoxInput)
