/*
 * Puts floating numbers over units and shows the running total of a cast. Each create function
 * makes a text from the template, picks its parts and colour in a setup method, starts the
 * movement through PlayAnimation and books the removal with FadeText. Creation and PopUp decide
 * the height, while LateUpdate rewrites only the sideways place. The texts share one list of
 * bursts, which decides how high above the unit a new one starts. TotalDamageText stands apart and
 * reuses a single display for hit after hit.
 */
#include "battle/screen/hud/HpVarietyText.h"

#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvDamageData.h"
#include "platform/animation/Animator.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "views/localization/LocalizationUtils.h"

using HitType = BattleViewEnum::HitType;

// ---- the label that shows its value at once ---------------------------------------------------------------

void DamageTextAnimate::SetNum(float val, std::string, float, float) {
  if (val == 0) val = 0;  // no negative zero
  desNum = initNum = curNum = val;
  // A label under an inactive node gets no text here, so DamageSetup switches the plain and
  // critical groups before PlayAnimation sets the number.
  if (node().ActiveInHierarchy()) Write(val, "F0");
}

engine::Routine DamageTextAnimate::Animate(std::string, float, float vOffset) {
  constexpr float kCurveTime = 1.2f;
  float elapsed = 0;
  while (elapsed < kCurveTime + 0.1f) {
    if (numberText) {
      numberText->SetText(AnimateStringHandle(FormatNumber(curNum, "F0"), elapsed / kCurveTime, vOffset));
    }
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
}

std::string DamageTextAnimate::AnimateStringHandle(const std::string& text, float, float) const {
  return text;
}

// ---- one floating number ----------------------------------------------------------------------------------

namespace {
engine::Node* CenterOf(CharacterUnitBase* unit) {
  return unit ? unit->CenterPoint() : nullptr;
}

// Numbers over one unit count in bursts, as a unit counts its damage numbers: a burst begins with a number
// over a unit that has none rising, and ends 1.5 s after that first number. Each number of a burst stands a
// line above the one before, so that a blow and the heal that answers it (or several hits at once) never
// cover each other; after a few lines the stack starts again at the unit.
constexpr float kStackStep = 60;
constexpr int kStackLines = 4;

// The Ref lets StackPlace notice that the node is gone; count is also the place of the next
// number.
struct Burst {
  engine::Ref<engine::Node> target;
  double start = 0;
  int count = 0;
};

std::vector<Burst>& Bursts() {
  static std::vector<Burst> bursts;
  return bursts;
}

// Gives the line on which a new number stands, 0 to 3. The first of a burst gets 0 and leaves a
// count of 1; the next get 1, 2 and 3, and the fifth gets 4 % 4 = 0 again. Each call uses up a
// place, so CreateText calls it once, after the template was found.
int StackPlace(engine::Node* target) {
  const double now = engine::World::Main().Time();
  std::vector<Burst>& bursts = Bursts();
  // The list is static and outlives a battle, so entries whose target is gone or whose start lies
  // ahead of the present clock are dropped along with the expired ones.
  std::erase_if(bursts, [now](const Burst& burst) {
    return !burst.target || now - burst.start >= HpVarietyText::kLifetime || now < burst.start;
  });
  for (Burst& burst : bursts) {
    if (burst.target.Is(target)) return burst.count++ % kStackLines;
  }
  bursts.push_back({engine::Ref<engine::Node>(target), now, 1});
  return 0;
}
}  // namespace

HpVarietyText* HpVarietyText::CreateText(engine::Node* target, float size, float voffset) {
  BattleManager* battle = BattleManager::instance();
  if (!battle || !battle->varietyTextRoot || !target) return nullptr;
  auto found = engine::Template::Find(templateAddress);
  if (!found) {
    engine::Log::Error("no template " + templateAddress);
    return nullptr;
  }
  const engine::Vector2 at = battle->ConvertWorldToCanvasPos(target->WorldPosition());
  engine::Node* made = found->Instantiate(battle->varietyTextRoot.Get());
  made->SetSiblingIndex(static_cast<int>(battle->varietyTextRoot->ChildCount()) - 1);
  engine::ui::RectTransform* rect = engine::ui::RectOf(made);
  // With voffset 10, the third number of a burst starts 10 + 2 * 60 = 130 units above the unit's
  // canvas position.
  rect->SetAnchoredPosition({at.x, at.y + voffset + kStackStep * static_cast<float>(StackPlace(target))});
  made->localScale = engine::Vector3(size, size, size);
  auto* text = made->GetComponent<HpVarietyText>();
  if (!text) throw std::runtime_error("the floating text template has no HpVarietyText");
  text->target = target;
  return text;
}

HpVarietyText* HpVarietyText::CreateDamageText(const QvDamageData& damageData, float dmgValue, float size,
                                               float vOffset) {
  CharacterUnitBase* victim = damageData.target.Get();
  if (!victim) {
    engine::Log::Debug("<color=red>Error</color> damage target is null");
    return nullptr;
  }
  HpVarietyText* text = CreateText(CenterOf(victim), size, vOffset);
  if (!text) return nullptr;
  // Hits of other kinds (poison ticks, bursts) show as plain damage rather than the template's placeholder.
  if (damageData.hitType == HitType::Evade) {
    text->DodgeSetup();
  } else {
    // Rounded up, so 12.1 shows as 13 and a hit of 0.2 still shows as 1.
    text->DamageSetup(static_cast<int>(std::ceil(dmgValue)), damageData.hitType == HitType::Critical,
                      damageData.isReceives, vOffset);
  }
  text->FadeText();
  return text;
}

// CreateText gets 0 here and vOffset goes only to the number label, whereas the overload above
// also raises the whole text by it.
HpVarietyText* HpVarietyText::CreateDamageText(engine::Node* target, float damage, bool critical, bool isReceives,
                                               float size, float vOffset) {
  HpVarietyText* text = CreateText(target, size, 0);
  if (!text) return nullptr;
  text->DamageSetup(static_cast<int>(std::ceil(damage)), critical, isReceives, vOffset);
  text->FadeText();
  return text;
}

HpVarietyText* HpVarietyText::CreateHealText(engine::Node* target, float heal, float size, float vOffset) {
  HpVarietyText* text = CreateText(target, size, 0);
  if (!text) return nullptr;
  text->HealSetup(std::ceil(heal), vOffset);
  text->FadeText();
  return text;
}

HpVarietyText* HpVarietyText::CreateArmorText(engine::Node* target, float armor, float size, float vOffset,
                                              bool shouldExtraOffset) {
  HpVarietyText* text = CreateText(target, size, 0);
  if (!text) return nullptr;
  if (shouldExtraOffset && text->normalDamageObject) {
    engine::ui::RectTransform* rect = engine::ui::RectOf(text->normalDamageObject.Get());
    rect->SetAnchoredPosition(rect->AnchoredPosition() - engine::Vector2{35, 0});
    rect->SetAnchoredPosition(rect->AnchoredPosition() - engine::Vector2{35, 0});
    vOffset += 10;
  }
  text->ArmorSetup(std::ceil(armor), vOffset);
  text->FadeText();
  return text;
}

// The critical label is not reached through this, so the setup methods colour only the plain
// number.
engine::ui::Label* HpVarietyText::PlainLabel() const {
  return valueText ? valueText->numberText.Get() : nullptr;
}

void HpVarietyText::DamageSetup(int damage, bool critical, bool isReceives, float vOffset) {
  textValue = static_cast<float>(damage);
  if (normalDamageObject) normalDamageObject->SetActive(!critical);
  if (receivesTitleObject) receivesTitleObject->SetActive(isReceives);
  if (critDamageObject) critDamageObject->SetActive(critical);
  engine::Random& looks = engine::Random::Looks();
  // One shift is drawn for both critical parts, so title and value stay together while separate
  // hits scatter. It goes up to 60 units to either side and up to 60 down, never above the
  // starting place.
  const engine::Vector2 shift{looks.Range(-60.0f, 60.0f), looks.Range(-60.0f, 0.0f)};
  for (engine::Node* part : {critDamageTitleObject.Get(), critDamageValueObject.Get()}) {
    if (!part) continue;
    engine::ui::RectTransform* rect = engine::ui::RectOf(part);
    rect->SetAnchoredPosition(rect->AnchoredPosition() + shift);
  }
  if (engine::ui::Label* label = PlainLabel()) label->color = isReceives ? ReceivesColor : DamageColor;
  PlayAnimation(vOffset);
}

void HpVarietyText::DodgeSetup() {
  if (critDamageObject) critDamageObject->SetActive(false);
  // A negative value makes PlayAnimation write no number, which would otherwise replace the
  // localized word.
  textValue = -1;
  if (engine::ui::Label* label = PlainLabel()) {
    label->SetText(LocalizationUtils::GetLocaleByTerm("BattleScreen/Dodge_Text"));
    label->color = DodgeColor;
  }
  PlayAnimation(0);
}

void HpVarietyText::HealSetup(float heal, float vOffset) {
  if (critDamageObject) critDamageObject->SetActive(false);
  if (receivesTitleObject) receivesTitleObject->SetActive(false);
  textValue = std::trunc(heal);
  if (engine::ui::Label* label = PlainLabel()) label->color = HealColor;
  PlayAnimation(vOffset);
}

void HpVarietyText::ArmorSetup(float armor, float vOffset) {
  if (critDamageObject) critDamageObject->SetActive(false);
  if (receivesTitleObject) receivesTitleObject->SetActive(false);
  textValue = std::trunc(armor);
  if (engine::ui::Label* label = PlainLabel()) label->color = ArmorColor;
  PlayAnimation(vOffset);
}

// The setup methods call this last, because it reads textValue and writes to labels whose groups
// must already be switched. PopUp moves the text only when the animator has no "Damage" state.
void HpVarietyText::PlayAnimation(float vOffset) {
  if (textValue >= 0) {
    if (valueText) valueText->SetNum(textValue, "F0", 0.3f, vOffset);
    if (critValueText) critValueText->SetNum(textValue, "F0", 0.3f, vOffset);
  }
  if (animator && animator->HasState("Damage")) {
    animator->Play("Damage", -1, 0);
  } else {
    StartRoutine(PopUp());
  }
}

// The pop-up without an authored animation: a quick swell, a rise, and a fade over the last third.
engine::Routine HpVarietyText::PopUp() {
  engine::Node* content = &node();
  auto* group = node().GetComponent<engine::ui::CanvasGroup>();
  engine::ui::RectTransform* rect = engine::ui::RectOf(content);
  const engine::Vector2 start = rect->AnchoredPosition();
  const engine::Vector3 baseScale = content->localScale;
  float elapsed = 0;
  while (elapsed < kLifetime) {
    const float t = elapsed / kLifetime;
    // The scale climbs from 1 to 1.5 in 0.12 s and is back at 1 at 0.30 s, where std::min holds
    // it. At 0.21 s it is 1.5 - 0.5 * 0.5 = 1.25.
    const float swell =
        elapsed < 0.12f ? 1 + 0.5f * (elapsed / 0.12f) : 1.5f - 0.5f * std::min(1.0f, (elapsed - 0.12f) / 0.18f);
    content->localScale = baseScale * swell;
    // The rise slows towards the end: at t = 0.5 it has already covered 67.5 of the 90 units.
    const float rise = 90 * (1 - (1 - t) * (1 - t));
    // The height is counted from start, which contains the stack line; x is read back each frame
    // because LateUpdate moves it with the unit.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, start.y + rise});
    // Alpha stays at 1 until 0.975 s, passes 0.5 at t = 0.825 and nears 0 at the end.
    if (group) group->alpha = t < 0.65f ? 1 : std::max(0.0f, 1 - (t - 0.65f) / 0.35f);
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
}

// Changes no alpha itself: it books the destruction of the node after kLifetime. The callback
// checks a Ref instead of using this, so a text destroyed earlier is left alone.
void HpVarietyText::FadeText() {
  engine::Ref<engine::Node> self(&node());
  engine::Scheduler::Main().Delay(this, kLifetime, [self] {
    if (self) self->Destroy();
  });
}

// Once the target is gone, the text stays at its last x and finishes its movement there. y is
// passed back unchanged, because setting it from the unit would undo the rise and the stack line.
void HpVarietyText::LateUpdate() {
  BattleManager* battle = BattleManager::instance();
  if (!target || !battle) return;
  engine::ui::RectTransform* rect = engine::ui::RectOf(&node());
  const engine::Vector2 at = battle->ConvertWorldToCanvasPos(target->WorldPosition());
  rect->SetAnchoredPosition({at.x, rect->AnchoredPosition().y});
}

// ---- total damage -----------------------------------------------------------------------------------------

void TotalDamageText::Call(float newDamage) {
  // isOpen stays set until Clean, so a hit that comes after the display has faded still counts as
  // a further hit and brings it back with a jolt.
  const bool opening = !isOpen;
  lastState = opening ? "Show" : "Shake";
  if (totalDamageTextAnimator && totalDamageTextAnimator->HasState(lastState)) {
    totalDamageTextAnimator->Play(lastState, 0, 0);
  } else {
    // The earlier pulse has to stop first, or two routines would write the scale and alpha in
    // turn.
    if (_pulse) StopRoutine(_pulse);
    _pulse = StartRoutine(Pulse(opening));
  }
  isOpen = true;
  // newDamage is the total to show, not an amount to add to the last one.
  if (damageText) damageText->SetText(NumberTextAnimation::FormatNumber(newDamage, "F0"));
}

// Without an authored animation: the display swells in on opening and jolts on every further hit, then
// stays until the cast is over and fades a second later.
engine::Routine TotalDamageText::Pulse(bool opening) {
  auto* group = node().GetComponent<engine::ui::CanvasGroup>();
  if (group) group->alpha = 1;
  const float from = opening ? 0.6f : 1.25f;
  for (float t = 0; t < 0.2f; t += static_cast<float>(engine::World::Main().DeltaTime())) {
    const float s = from + (1 - from) * (t / 0.2f);
    node().localScale = engine::Vector3(s, s, 1);
    co_await engine::NextFrame{};
  }
  node().localScale = engine::Vector3(1, 1, 1);
  // The wait counts from the latest hit, since each further Call starts the routine anew: hits
  // less than about 1.6 s apart keep the display fully visible.
  co_await engine::Seconds{1.4f};
  for (float t = 0; t < 0.3f && group; t += static_cast<float>(engine::World::Main().DeltaTime())) {
    group->alpha = 1 - t / 0.3f;
    co_await engine::NextFrame{};
  }
  if (group) group->alpha = 0;
}

DEFINE_DESCRIPTION(DamageTextAnimate)
DEFINE_DESCRIPTION(HpVarietyText)
DEFINE_DESCRIPTION(TotalDamageText)
