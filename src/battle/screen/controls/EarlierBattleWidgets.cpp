/*
 * Turns battle state into the positions, tints, scales and animation times of small widgets. Each
 * widget is first given its unit, team or manager through a Setup call, keeps references to them
 * and reads their state again when asked to refresh. On the turn bar, the paths should be set
 * before icons are added, since a new icon is placed at its path's start, and the manager before
 * times are updated, since the running event is found through it. Parts of a layout may be absent:
 * faces, buttons, animators and templates are tested before they are used.
 */
#include "battle/screen/controls/EarlierBattleWidgets.h"

#include <algorithm>

#include "app/sound/SoundManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "core/scene_helpers/SimplePath.h"
#include "legacy/model/CardData.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"

namespace {
// Alpha is 1 in both colours, so passing from live to dead darkens a face without making it
// transparent.
constexpr engine::Color kDeadFace{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kLiveFace{1, 1, 1, 1};

// Interface nodes move by their anchored position, others by their local position.
void PlaceAt(engine::Node& node, engine::Vector3 at) {
  // An anchored position has two axes, so the z of `at` is dropped on this branch and kept on the
  // other.
  if (auto* rect = node.GetComponent<engine::ui::RectTransform>()) {
    rect->SetAnchoredPosition({at.x, at.y});
  } else {
    node.localPosition = at;
  }
}

// The tween starts from the colour the image has at the call, so a tint begun halfway through
// another goes on from what is on screen. `image` is read at once and must not be null; the
// callers test their face first.
engine::TweenHandle TintTo(engine::Object* owner, engine::ui::Image* image, engine::Color to, float seconds) {
  return engine::Tweens::To(owner, image->color, to, seconds, [image](engine::Color color) { image->color = color; });
}
}  // namespace

// ---- skill button -----------------------------------------------------------------------------------------

void ActiveSkillButton::Awake() {
  // OnClick has an empty body for this class, so a press reaches the widget and changes nothing.
  if (button) button->clicked.Add(this, [this] { OnClick(); });
}

// ---- turn bar ---------------------------------------------------------------------------------------------

void AttackTimeBarIcon::Setup(CharacterUnitBase* unit, bool playerTeam) {
  charUnit = unit;
  isPlayerTeam = playerTeam;
}

void AttackTimeBar::Setup(BattleManager* manager) {
  gameSystem = manager;
}

// A side without a path starts at the origin, which is also where UpdateTime puts the acting unit,
// so on such a side the two positions look the same.
engine::Vector3 AttackTimeBar::StartOf(bool playerTeam) const {
  SimplePath* path = playerTeam ? playerPath.Get() : enemyPath.Get();
  return path ? path->GetPoint(0, true) : engine::Vector3(0, 0, 0);
}

// Entries are compared in the order they were added and the first match wins. A unit with no icon
// gives null, which DisableIcon and EnableIcon test for.
AttackTimeBarIcon* AttackTimeBar::IconOf(const CharacterUnitBase* unit) const {
  for (const auto& [owner, icon] : iconDict) {
    if (owner.Get() == unit) return icon.Get();
  }
  return nullptr;
}

void AttackTimeBar::AddIcon(CharacterUnitBase* unit, bool playerTeam) {
  auto found = engine::Template::Find(playerTeam ? playerIconTemplate : enemyIconTemplate);
  // Both checks come before anything is instantiated, so a refused call leaves no stray node under
  // the bar and no half-filled pair in `iconDict`.
  if (!found || !unit) return;
  engine::Node* made = found->Instantiate(&node());
  auto* icon = made->GetComponent<AttackTimeBarIcon>();
  // A template that carries the component keeps its own `face` reference; one that doesn't gets a
  // bare component whose `face` is empty.
  if (!icon) icon = made->AddComponent<AttackTimeBarIcon>();
  icon->Setup(unit, playerTeam);
  PlaceAt(*made, StartOf(playerTeam));
  iconDict.emplace_back(unit, icon);
}

// Hiding has two halves: the node is switched off, and the unit is listed so that UpdateTime
// leaves its icon where it is. The unit is listed even when it has no icon, and at most once
// however often this is called.
void AttackTimeBar::DisableIcon(CharacterUnitBase* unit) {
  const bool listed =
      std::any_of(disableList.begin(), disableList.end(), [unit](const auto& ref) { return ref.Is(unit); });
  if (!listed) disableList.emplace_back(unit);
  if (AttackTimeBarIcon* icon = IconOf(unit)) icon->node().SetActive(false);
}

// The icon comes back at the place it had when it was hidden; the next UpdateTime moves it.
void AttackTimeBar::EnableIcon(CharacterUnitBase* unit) {
  std::erase_if(disableList, [unit](const auto& ref) { return ref.Is(unit); });
  if (AttackTimeBarIcon* icon = IconOf(unit)) icon->node().SetActive(true);
}

// The unit whose event is running, and has another queued, comes to the bar's origin; the rest wait at the
// start of their side's path.
void AttackTimeBar::UpdateTime() {
  CharacterEventManager* events = gameSystem ? gameSystem->charEventManager.Get() : nullptr;
  CharacterEvent* running = events ? events->CurrentEvent() : nullptr;
  for (const auto& [unit, icon] : iconDict) {
    if (!unit || !icon) continue;
    if (std::any_of(disableList.begin(), disableList.end(), [&](const auto& ref) { return ref.Is(unit.Get()); }))
      continue;
    // `running` can be non-null only when `events` is, so testing it first also guards the
    // ContainEvent call. Without a manager or a running event nobody is acting, and each icon that
    // isn't disabled goes to its start.
    const bool acting = running && running->owner() == unit.Get() && events->ContainEvent(unit.Get());
    PlaceAt(icon->node(), acting ? engine::Vector3(0, 0, 0) : StartOf(icon->isPlayerTeam));
  }
}

// ---- control panel ----------------------------------------------------------------------------------------

void CharacterControlPanel::Setup(CharacterUnit* unit, BattleManager* manager) {
  // A null manager keeps the one already set. This stands above the early return, so the manager
  // can be changed while the unit stays the same.
  if (manager) gameSystem = manager;
  if (unit == charUnit.Get()) return;
  // Reached only when the unit changes: routines begun for the previous unit stop before the new
  // one is stored, while setting the same unit again leaves them running.
  StopAllRoutines();
  charUnit = unit;
  team = unit ? unit->team() : nullptr;
}

void CharacterControlPanel::FaceColorUpdate() {
  if (!face) return;
  // A panel with no unit counts as live, so its face fades back to white.
  const bool dead = charUnit && charUnit->IsDead();
  TintTo(this, face.Get(), dead ? kDeadFace : kLiveFace, 0.5f);
}

void CharacterControlPanel::RightUpperButtonSwitch(bool rerollButtonIn) {
  engine::ui::Button* shown = rerollButtonIn ? rerollButton.Get() : endTurnButton.Get();
  engine::ui::Button* hidden = rerollButtonIn ? endTurnButton.Get() : rerollButton.Get();
  auto scale = [this](engine::Node* node, float from, float to) {
    // The starting scale is written at once, before the tween's first step, so the incoming button
    // doesn't flash at full size. It is a fixed value, not the node's present scale: a switch
    // always replays from 0 to 1 for one button and from 1 to 0 for the other.
    node->localScale = engine::Vector3(from, from, from);
    engine::Tweens::To(this, from, to, 0.3f, [node](float v) {
      node->localScale = engine::Vector3(v, v, v);
    })->SetEase(engine::Ease::OutCubic);
  };
  if (shown) {
    // Moved behind its siblings in order, so that where both buttons share a parent the growing
    // one comes after the shrinking one. The hidden button stays active, at scale 0.
    shown->node().SetAsLastSibling();
    scale(&shown->node(), 0, 1);
  }
  if (hidden) scale(&hidden->node(), 1, 0);
}

void CharacterControlPanel::RerollButton_OnClick() {
  BattleManager* director = gameSystem ? gameSystem.Get() : BattleManager::instance();
  CharacterUnitBase* turn = director ? director->currentTurnCharacter.Get() : nullptr;
  // On the turn of a player-side CharacterUnit the press ends here in silence. In the other cases,
  // such as no manager, no acting unit or an enemy's turn, the sound below answers it.
  if (turn && turn->IsSelfTeam() && dynamic_cast<CharacterUnit*>(turn)) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("Back", 0, false);
}

// ---- turn icon --------------------------------------------------------------------------------------------

void CharacterTurnIcon::Setup(CharacterUnitBase* unit) {
  charUnit = unit;
  if (!face) return;
  face->SetNativeSize();
  // A null unit gets the live colour. Unlike the panel's FaceColorUpdate, this sets the colour at
  // once, with no fade.
  face->color = unit && unit->IsDead() ? kDeadFace : kLiveFace;
}

void CharacterTurnIcon::SetFaceColor(engine::Color color, bool animate) {
  if (!face) return;
  if (animate) {
    TintTo(this, face.Get(), color, 0.5f);
  } else {
    face->color = color;
  }
}

// The icon's animator is scrubbed by hand: its "Move" state shows the progress as its normalised time.
void CharacterTurnIcon::SetProgress(float progress, float speed, std::function<void()> onComplete, bool animate,
                                    float animateDelay) {
  if (animator) {
    animator->SetEnabled(true);
    // At speed 0 the animator doesn't advance by itself, so the picture stays at the time given to
    // Play. IconExit has to set a speed again for that reason.
    animator->speed = 0;
  }
  // An unfinished move is completed before the next one begins, so two tweens don't both write
  // `_progress`.
  if (tweener && !tweener->IsComplete()) tweener->Complete();
  if (!animate) {
    if (animator) animator->Play("Move", 0, progress);
    _progress = progress;
    if (onComplete) onComplete();
    return;
  }
  // The time doesn't depend on the distance: speed 2 gives 0.5 s whether the icon goes from 0 to 1
  // or from 0.4 to 0.5. Zero or a negative speed gives 0 s instead of a division by zero.
  const float seconds = speed > 0 ? 1 / speed : 0;
  tweener = engine::Tweens::To(this, _progress, progress, seconds, [this](float value) {
    _progress = value;
    if (animator) animator->Play("Move", 0, value);
  });
  tweener->SetDelay(animateDelay);
  tweener->OnComplete([this, progress, onComplete] {
    // The target is stored and shown before the callback runs, so a callback that reads Progress()
    // or starts another move sees the final value.
    _progress = progress;
    if (animator) animator->Play("Move", 0, progress);
    if (onComplete) onComplete();
  });
}

void CharacterTurnIcon::IconExit(float speed) {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->speed = speed;
  animator->Play("Exit", 0, 0);
}

// ---- unit list ----------------------------------------------------------------------------------------------

void UnitListGroup::Setup(const std::vector<CharacterUnitBase*>& units) {
  // Emptied before the template and container are checked, so a failed setup leaves no pairs from
  // an earlier list.
  buttonDict.clear();
  auto found = engine::Template::Find(unitBtnTemplate);
  if (!found || !container) return;
  for (CharacterUnitBase* unit : units) {
    if (!unit) continue;
    engine::Node* made = found->Instantiate(container.Get());
    auto* button = made->GetComponent<engine::ui::Button>();
    if (!button) continue;
    // The press comes after the loop has ended, so the handler captures its own reference to this
    // unit by value.
    engine::Ref<CharacterUnitBase> target(unit);
    // The director opens the unit's sheet, unless the next wave is coming in.
    button->clicked.Add(this, [target] {
      if (BattleManager* director = BattleManager::instance()) (void)director->OnClickUnitButton(target);
    });
    buttonDict.emplace_back(unit, button);
  }
}

// ---- first soul button ------------------------------------------------------------------------------------

void SoulSkillButton::Awake() {
  if (button) button->clicked.Add(this, [this] { OnClick(); });
}

void SoulSkillButton::Setup(TeamController* teamController, const legacy::GameCardData* soulCard) {
  _team = teamController;
  // The old card is dropped first, so a null `soulCard` leaves none stored. The copy below means
  // the caller's card needn't outlive this call.
  _soulCard.reset();
  if (soulCard) _soulCard.emplace(*soulCard);
  if (button) button->node().SetActive(soulCard != nullptr);
  if (!soulCard || !button) return;
  // The picture is found by the card's id without padding: id 12 asks for "Card/card_12".
  if (auto* image = button->GetComponent<engine::ui::Image>())
    BattleArt::Apply(image, "Card/card_" + std::to_string(soulCard->id));
}

DEFINE_DESCRIPTION(ActiveSkillButton)
DEFINE_DESCRIPTION(AttackTimeBarIcon)
DEFINE_DESCRIPTION(AttackTimeBar)
DEFINE_DESCRIPTION(CharacterControlPanel)
DEFINE_DESCRIPTION(CharacterTurnIcon)
DEFINE_DESCRIPTION(UnitListGroup)
DEFINE_DESCRIPTION(SoulSkillButton)
