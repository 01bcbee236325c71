/*
 * Drives the soul-skill button and two kinds of soul pips. ChooseState picks the button's status
 * from the unit's queue and soul, and the three switch methods turn that status into pictures,
 * text and a pressable or locked button; turn starts and target picks then lock or unlock it. The
 * external pips hear of soul changes from the unit itself and of skills and deaths over the battle
 * bus. The first-generation pips subscribe to nothing here and change when RenewActiveUI is
 * called.
 */
#include "battle/screen/hud/SoulSkillGroup.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SoundManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/skills/QvActiveSkill.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "views/localization/LocalizationUtils.h"

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

namespace {
// Throws when the template is missing, so callers use the result without a null check.
engine::Node* MakeFromTemplate(const std::string& address, engine::Node* parent) {
  auto found = engine::Template::Find(address);
  if (!found) throw std::runtime_error("no template " + address);
  return found->Instantiate(parent);
}
}  // namespace

// ---- soul-skill button ------------------------------------------------------------------------------------

void CharacterHUD_V2_SoulSkillGroupController::InitGroup(CharacterUnitBase* unit) {
  JoinBattleBus(this);
  battleManager = BattleManager::instance();
  teamController = battleManager ? battleManager->playerTeam.Get() : nullptr;
  charUnit = unit;
  const ForceColor color = UnitColor();
  SetSprite(imgSoulValue.Get(), GaugeSprite(color));
  if (psSoulSkillReady) psSoulSkillReady->startColor = ColorOf(color);
  SetSprite(imgSoulSkillReady.Get(), ButtonSprite(color));
  if (txtSoul) txtSoul->color = ColorOf(color);
  if (txtSoulSkillCost) txtSoulSkillCost->color = ColorOf(color);
  if (goSoulSkillInactive) goSoulSkillInactive->SetActive(true);
  if (goSoulSkillReady) goSoulSkillReady->SetActive(false);
  SetInteractable(false);
  if (imgSoulValueMask) imgSoulValueMask->fillAmount = 0;
  QvActiveSkill* soul = unit ? unit->GetActiveSkill(SkillType::SoulSkill) : nullptr;
  if (txtSoulSkillCost) txtSoulSkillCost->SetText(std::to_string(soul ? soul->cost : 0));
  if (btnCastSoulSkillItem) {
    // Removing first keeps a second InitGroup from making one click run the handler twice.
    btnCastSoulSkillItem->clicked.RemoveOwner(this);
    btnCastSoulSkillItem->clicked.Add(this, [this] { OnBtnCastSoulSkillClick(); });
  }
  if (unit) OnSoulValueChange(unit);
}

void CharacterHUD_V2_SoulSkillGroupController::OnBtnCastSoulSkillClick() {
  if (isDead) return;
  CharacterUnitBase* unit = charUnit.Get();
  TeamController* side = teamController.Get();
  // Sound and status change come only after both checks pass, so a refused click leaves the button
  // as it was.
  if (!unit || !side || !unit->GetCanCastSoulSkill() ||
      !side->CheckSkillActive(unit, SkillType::SoulSkill, nullptr, false, false, false)) {
    engine::Log::Debug("Soul skill button pressed. But cant case Soul Skill");
    return;
  }
  if (!clickSoulSound.empty()) {
    if (SoundManager* sounds = SoundManager::Instance()) {
      if (AudioClipPtr clip = SoundManager::LoadClip(clickSoulSound)) sounds->PlaySFX(clip, 0, false);
    }
  }
  SwitchToReady();
}

void CharacterHUD_V2_SoulSkillGroupController::ChooseState() {
  CharacterUnitBase* unit = charUnit.Get();
  if (isDead || !unit) return;
  // The queue is looked at first: a unit with a queued soul skill shows Ready even if its soul
  // would still allow a cast and so lead to Active.
  if (!unit->preActiveSoulSkills.empty()) {
    SwitchToReady();
  } else if (unit->GetCanCastSoulSkill()) {
    SwitchToActive();
  } else {
    SwitchToInactive(-1);
  }
}

// A toValue of -1 asks for the fill to be worked out from the unit's soul; other values are used
// as they are, such as the 0 passed at death.
void CharacterHUD_V2_SoulSkillGroupController::SwitchToInactive(float toValue) {
  status = CastSoulSkillItemStatus::Inactive;
  if (goSoulSkillInactive) goSoulSkillInactive->SetActive(true);
  if (goSoulSkillReady) goSoulSkillReady->SetActive(false);
  SetInteractable(false);
  if (toValue != -1) {
    RenewSoulSkillBar(toValue);
  } else {
    RenewSoulSkillBar();
  }
}

void CharacterHUD_V2_SoulSkillGroupController::SwitchToActive() {
  status = CastSoulSkillItemStatus::Active;
  // SwitchToReady puts the queued picture on this same image, so the normal one has to be put
  // back.
  SetSprite(imgSoulSkillReady.Get(), ButtonSprite(UnitColor()));
  if (goSoulSkillInactive) goSoulSkillInactive->SetActive(false);
  if (goSoulSkillReady) goSoulSkillReady->SetActive(true);
  SetInteractable(true);
  if (txtSoul) txtSoul->SetText(LocalizationUtils::GetLocaleByTerm(sSoul));
}

void CharacterHUD_V2_SoulSkillGroupController::SwitchToReady() {
  status = CastSoulSkillItemStatus::Ready;
  SetSprite(imgSoulSkillReady.Get(), QueuedSprite(UnitColor()));
  if (goSoulSkillInactive) goSoulSkillInactive->SetActive(false);
  if (goSoulSkillReady) goSoulSkillReady->SetActive(true);
  if (txtSoul) txtSoul->SetText(LocalizationUtils::GetLocaleByTerm(sQueue));
  CharacterUnitBase* unit = charUnit.Get();
  SetInteractable(unit && unit->GetCanCastSoulSkill());
}

void CharacterHUD_V2_SoulSkillGroupController::RenewSoulSkillBar() {
  CharacterUnitBase* unit = charUnit.Get();
  QvActiveSkill* soul = unit ? unit->GetActiveSkill(SkillType::SoulSkill) : nullptr;
  const float cost = soul ? static_cast<float>(soul->cost) : 2.0f;
  const float soulValue = unit ? static_cast<float>(unit->SoulValue()) : 0.0f;
  // Soul 1 at cost 2 fills the gauge to 0.5, and soul 3 is clamped to 1. A cost of 0 counts as
  // full, which also avoids a division by zero.
  RenewSoulSkillBar(cost > 0 ? std::clamp(soulValue / cost, 0.0f, 1.0f) : 1.0f);
}

void CharacterHUD_V2_SoulSkillGroupController::RenewSoulSkillBar(float toValue) {
  // Two running tweens would both write the fill. The new one starts from the present fill, so the
  // gauge does not jump when the soul changes midway.
  if (_fillTween) _fillTween->Kill();
  const float present = imgSoulValueMask ? imgSoulValueMask->fillAmount : 0;
  _fillTween = engine::Tweens::To(this, present, toValue, duration, [this](float value) {
                 if (imgSoulValueMask) imgSoulValueMask->fillAmount = value;
               })->SetEase(ease);
}

void CharacterHUD_V2_SoulSkillGroupController::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  if (isDead || !skill || !charUnit || skill->owner() != charUnit.Get()) return;
  if (skill->skillType == SkillType::SoulSkill) ChooseState();
}

void CharacterHUD_V2_SoulSkillGroupController::OnSoulValueChange(CharacterUnitBase* unit) {
  if (isDead || !charUnit || unit != charUnit.Get()) return;
  ChooseState();
}

void CharacterHUD_V2_SoulSkillGroupController::OnMoveToNextWave() {
  CharacterUnitBase* unit = charUnit.Get();
  // A queued cast does not keep the button on Ready into the new wave if the unit can cast. The
  // target-pick lock is lifted in either case.
  if (!isDead && unit && status == CastSoulSkillItemStatus::Ready && unit->GetCanCastSoulSkill()) SwitchToActive();
  block = false;
}

void CharacterHUD_V2_SoulSkillGroupController::OnEndGame() {
  SetInteractable(false);
}

void CharacterHUD_V2_SoulSkillGroupController::OnCharacterTurnStart(CharacterUnitBase*) {
  // The turn's character is not looked at. Only an Active button with no target pick in progress
  // becomes pressable; a Ready one, which SwitchToReady may have left pressable, is locked.
  SetInteractable(status == CastSoulSkillItemStatus::Active && !block);
}

void CharacterHUD_V2_SoulSkillGroupController::OnSoulSkillSelectingTarget(CharacterUnitBase*) {
  if (status == CastSoulSkillItemStatus::Active || status == CastSoulSkillItemStatus::Ready) {
    SetInteractable(false);
    // Without block, a turn start during the pick would make an Active button pressable again.
    block = true;
  }
}

// A cancelled pick leaves no cast queued: after the lock is lifted, a living unit's button looks at its soul
// and queue again, instead of staying "Ready" for a cast that will never come.
void CharacterHUD_V2_SoulSkillGroupController::OnSoulSkillSelectTargetEnd(CharacterUnitBase*) {
  if (status == CastSoulSkillItemStatus::Active || status == CastSoulSkillItemStatus::Ready) SetInteractable(true);
  block = false;
  CharacterUnitBase* unit = charUnit.Get();
  // ChooseState has the last word and may take back the unlocking above, for example when the soul
  // no longer allows a cast.
  if (!isDead && unit && !unit->IsDead()) ChooseState();
}

void CharacterHUD_V2_SoulSkillGroupController::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (!charUnit || deadUnit != charUnit.Get()) return;
  // The 0 drains the gauge whatever soul the unit had. Once isDead is set, clicks, soul changes
  // and skill events return at once.
  SwitchToInactive(0);
  isDead = true;
}

void CharacterHUD_V2_SoulSkillGroupController::OnDestroy() {
  LeaveBattleBus(this);
}

CharacterHUD_V2_SoulSkillGroupController::ForceColor CharacterHUD_V2_SoulSkillGroupController::UnitColor() const {
  CharacterUnitBase* unit = charUnit.Get();
  // The unit is asked for its colour only when it has character data. None falls into the default
  // branches below, which stand for blue.
  return unit && unit->characterData() ? unit->ForceColor() : ForceColor::None;
}

engine::Color CharacterHUD_V2_SoulSkillGroupController::ColorOf(ForceColor color) const {
  switch (color) {
    case ForceColor::Red:
      return cRed;
    case ForceColor::Green:
      return cGreen;
    case ForceColor::Yellow:
      return cYellow;
    case ForceColor::Purple:
      return cPurple;
    default:
      return cBlue;
  }
}

const std::string& CharacterHUD_V2_SoulSkillGroupController::ButtonSprite(ForceColor color) const {
  switch (color) {
    case ForceColor::Red:
      return sSoulBtnRed;
    case ForceColor::Green:
      return sSoulBtnGreen;
    case ForceColor::Yellow:
      return sSoulBtnYellow;
    case ForceColor::Purple:
      return sSoulBtnPurple;
    default:
      return sSoulBtnBlue;
  }
}

const std::string& CharacterHUD_V2_SoulSkillGroupController::GaugeSprite(ForceColor color) const {
  switch (color) {
    case ForceColor::Red:
      return sSoulBtnRed_Soul;
    case ForceColor::Green:
      return sSoulBtnGreen_Soul;
    case ForceColor::Yellow:
      return sSoulBtnYellow_Soul;
    case ForceColor::Purple:
      return sSoulBtnPurple_Soul;
    default:
      return sSoulBtnBlue_Soul;
  }
}

const std::string& CharacterHUD_V2_SoulSkillGroupController::QueuedSprite(ForceColor color) const {
  switch (color) {
    case ForceColor::Red:
      return sSoulBtnQRed;
    case ForceColor::Green:
      return sSoulBtnQGreen;
    case ForceColor::Yellow:
      return sSoulBtnQYellow;
    case ForceColor::Purple:
      return sSoulBtnQPurple;
    default:
      return sSoulBtnQBlue;
  }
}

void CharacterHUD_V2_SoulSkillGroupController::SetInteractable(bool interactable) {
  if (btnCastSoulSkillItem) btnCastSoulSkillItem->SetInteractable(interactable);
}

void CharacterHUD_V2_SoulSkillGroupController::SetSprite(engine::ui::Image* image, const std::string& address) {
  // An empty address or a failed load leaves the present picture in place.
  if (!image || address.empty()) return;
  engine::Sprite sprite = BattleArt::Load(address);
  if (sprite) image->SetSprite(sprite, address);
}

// ---- soul pips --------------------------------------------------------------------------------------------

void CharacterHUD_V2_ExternalSoulSkillValueItemController::UpdateItem(bool isActive) {
  if (imgSoulSkillValueItem) imgSoulSkillValueItem->color = isActive ? cActive : cInactive;
}

void CharacterHUD_V2_ExternalSoulSkillBarController::ClearItems() {
  // A pip that is already gone is skipped through its Ref. InitGroup only appends, so the pips of
  // an earlier unit stay until this clears them.
  for (auto& item : controllers) {
    if (item) item->node().DestroyNow();
  }
  controllers.clear();
}

// Makes one pip for each point of the unit's maximum soul. They start unlit and are lit by a later
// soul update or soul skill; a null unit leaves the bar without new pips or subscriptions.
void CharacterHUD_V2_ExternalSoulSkillBarController::InitGroup(CharacterUnitBase* unit) {
  characterUnitBase = unit;
  isDead = false;
  if (!unit) return;
  engine::Node* holder = soulSkillValueHolder ? soulSkillValueHolder.Get() : &node();
  for (int i = 0; i < unit->MaxSoulValue(); ++i) {
    engine::Node* pip = MakeFromTemplate(soulSkillValueItemTemplate, holder);
    auto* item = pip->GetComponent<CharacterHUD_V2_ExternalSoulSkillValueItemController>();
    if (!item) item = pip->AddComponent<CharacterHUD_V2_ExternalSoulSkillValueItemController>();
    item->UpdateItem(false);
    controllers.emplace_back(item);
  }
  unit->OnSoulValueUpdateAction.Add(this, [this] { OnSoulValueChange(); });
  JoinBattleBus(this);
}

void CharacterHUD_V2_ExternalSoulSkillBarController::OnSoulValueChange() {
  CharacterUnitBase* unit = characterUnitBase.Get();
  if (isDead || !unit) return;
  OnSoulValueChange(unit->SoulValue());
}

// With toValue 2, pips 0 and 1 light up and the rest go dark. A value above the number of pips
// lights them all, and 0 lights none.
void CharacterHUD_V2_ExternalSoulSkillBarController::OnSoulValueChange(int toValue) {
  for (size_t i = 0; i < controllers.size(); ++i) {
    if (controllers[i]) controllers[i]->UpdateItem(static_cast<int>(i) < toValue);
  }
}

void CharacterHUD_V2_ExternalSoulSkillBarController::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  if (skill && characterUnitBase && skill->owner() == characterUnitBase.Get() &&
      skill->skillType == SkillType::SoulSkill) {
    OnSoulValueChange();
  }
}

void CharacterHUD_V2_ExternalSoulSkillBarController::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (!characterUnitBase || deadUnit != characterUnitBase.Get()) return;
  // This overload does not look at isDead itself; the flag set next makes the one without a value
  // ignore later updates, so the pips stay dark.
  OnSoulValueChange(0);
  isDead = true;
}

void CharacterHUD_V2_ExternalSoulSkillBarController::UnregisterEvent() {
  if (CharacterUnitBase* unit = characterUnitBase.Get()) unit->OnSoulValueUpdateAction.RemoveOwner(this);
  LeaveBattleBus(this);
}

// ---- first-generation pips --------------------------------------------------------------------------------

void CharacerUnitSoulBar::Setup(CharacterUnitBase* owner) {
  if (!owner || !owner->GetActiveSkill(SkillType::SoulSkill)) {
    node().SetActive(false);
    return;
  }
  _owner = owner;
  // Decides both how many pips InitSoulImage makes and the upper bound in RenewActiveUI, so it has
  // to be set before the pips are made.
  maxVal = 3;
  curVal = 0;
  InitSoulImage();
}

void CharacerUnitSoulBar::InitSoulImage() {
  engine::Node* holder = Mask ? Mask.Get() : &node();
  for (int i = 0; i < maxVal; ++i) {
    engine::Node* pip = MakeFromTemplate(activeImageTemple, holder);
    pip->SetActive(true);
    auto* image = pip->GetComponent<engine::ui::Image>();
    if (!image) image = pip->AddComponent<engine::ui::Image>();
    rageImages.emplace_back(image);
  }
  RenewActiveUI(curVal);
}

void CharacerUnitSoulBar::RenewActiveUI(int n) {
  // With maxVal 3, an n of 5 becomes 3 and -1 becomes 0.
  curVal = std::clamp(n, 0, maxVal);
  CharacterUnitBase* owner = _owner.Get();
  engine::Color color = normalColor;
  // The pips share one colour, which depends on the owner and not on n: a full owner that can cast
  // gets activeColor, a full one that cannot cast at present gets preActiveColor, and otherwise
  // normalColor stays.
  if (owner && owner->IsSoulValueMax()) color = owner->GetCanCastSoulSkill() ? activeColor : preActiveColor;
  for (size_t i = 0; i < rageImages.size(); ++i) {
    if (!rageImages[i]) continue;
    rageImages[i]->color = color;
    rageImages[i]->node().SetActive(static_cast<int>(i) < curVal);
  }
}

void CharacerUnitSoulBar::ShowConsumePreview() {
  // With no pip shown there is nothing to blink, and curVal - 1 in ConsumePreview would wrap round
  // to a huge size_t.
  if (curVal == 0) return;
  showConsumePrev = true;
  StartRoutine(ConsumePreview());
}

// Reads the samples as points spread evenly over t from 0 to 1, joined by straight lines. For
// samples 1, 0, 1 and t = 0.75, at is 1.5, index 1 and share 0.5, which gives 0.5. No samples at
// all mean a constant 1, and a single one is returned as it is.
float CharacerUnitSoulBar::CurveAt(float t) const {
  if (ConsumePrevAnimaCurve.empty()) return 1;
  if (ConsumePrevAnimaCurve.size() == 1) return ConsumePrevAnimaCurve[0];
  const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(ConsumePrevAnimaCurve.size() - 1);
  // At t = 1 the index is held at the last sample but one, and a share of 1 then gives the last
  // sample; otherwise index + 1 would read past the end.
  const size_t index = std::min(static_cast<size_t>(at), ConsumePrevAnimaCurve.size() - 2);
  const float share = at - static_cast<float>(index);
  return ConsumePrevAnimaCurve[index] + (ConsumePrevAnimaCurve[index + 1] - ConsumePrevAnimaCurve[index]) * share;
}

engine::Routine CharacerUnitSoulBar::ConsumePreview() {
  // The pip to blink is the highest one shown when the preview starts; it is not chosen again
  // while the loop runs.
  const size_t last = static_cast<size_t>(curVal - 1);
  if (last >= rageImages.size() || !rageImages[last]) co_return;
  engine::Ref<engine::ui::Image> pip = rageImages[last];
  const engine::Color color = pip->color;
  float t = 0;
  // The flag is looked at once a frame, so clearing it ends the blinking on the next one. The Ref
  // is checked too, because the pip can go while the routine waits.
  while (showConsumePrev && pip) {
    pip->color = engine::Color{color.r, color.g, color.b, CurveAt(t)};
    const float delta = static_cast<float>(engine::World::Main().DeltaTime());
    // One pass over the curve takes about a second and then begins again at 0.
    t = t + delta > 1 ? 0 : t + delta;
    co_await engine::NextFrame{};
  }
  // The loop can stop at any point of the curve, so the pip is made opaque again.
  if (pip) pip->color = engine::Color{color.r, color.g, color.b, 1};
}

DEFINE_DESCRIPTION(CharacterHUD_V2_SoulSkillGroupController)
DEFINE_DESCRIPTION(CharacterHUD_V2_ExternalSoulSkillValueItemController)
DEFINE_DESCRIPTION(CharacterHUD_V2_ExternalSoulSkillBarController)
DEFINE_DESCRIPTION(CharacerUnitSoulBar)
