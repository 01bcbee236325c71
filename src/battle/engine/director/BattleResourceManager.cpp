/*
 * Keeps an amount for each force colour and drives the on-screen counters from it. Setup has to
 * run first, since it creates the entries that the checks and sums look up. An addition is checked
 * by IsResourceModify, clamped and stored in battleRes, and only then sent to the counter, which
 * plays the change and writes the new number at the end. The stored amount is thus ahead of the
 * number on screen while a change plays.
 */
#include "battle/engine/director/BattleResourceManager.h"

#include <algorithm>
#include <stdexcept>

#include "legacy/model/ItemData.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace {
using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
constexpr ForceColor kColours[] = {ForceColor::Red, ForceColor::Blue, ForceColor::Green, ForceColor::Yellow,
                                   ForceColor::Purple};
}  // namespace

void BattleResource::Setup(ForceColor colorType) {
  _animator = GetComponent<engine::Animator>();
  if (!_animator) engine::Log::Error(node().Name() + " do not contain animator", Path());
  if (engine::ui::Image* icon = IconBg.Get()) {
    const engine::Color* tint = legacy::GameConfigData::instance().colorDict.Find(colorType);
    engine::Color colour = tint ? *tint : engine::Color{1, 1, 1, 1};
    colour.a = 0.5f;
    icon->color = colour;
  }
  totalValue = 0;
  _addValueBuffer = 0;
  if (engine::ui::Label* text = resourceText.Get()) text->SetText("0");
}

void BattleResource::RenewResourceText(int32_t resValue, int32_t modifyValue) {
  if (_showing) {
    StopRoutine(*_showing);
    _showing.reset();
  }
  // After Setup, totalValue moves only in ShowValue, so with modifyValue 0 the changes made during
  // an animation add up: with 3 shown, going to 5 gives +2, and going on to 6 before the 5 is
  // shown gives +3, not +1.
  const int32_t change = modifyValue != 0 ? modifyValue + _addValueBuffer : resValue - totalValue;
  _addValueBuffer = change;
  if (change == 0) return;
  if (engine::ui::Label* text = modifyText.Get())
    text->SetText(change > 0 ? "+" + std::to_string(change) : std::to_string(change));
  // A counter without an animator does not animate: it shows the value at once.
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("AddResource");
  _showing = StartRoutine(ShowValueAtActionEnd(resValue));
}

engine::Routine BattleResource::ShowValueAtActionEnd(int32_t resValue) {
  // The component may be destroyed while the routine waits, so `self` is tested after each frame
  // before a member is read.
  engine::Ref<BattleResource> self(this);
  while (true) {
    engine::Animator* animator = _animator.Get();
    if (!animator || animator->CurrentState().IsName("ActionEnd")) break;
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  _showing.reset();
  ShowValue(resValue);
}

void BattleResource::ShowValue(int32_t resValue) {
  totalValue = resValue;
  if (engine::ui::Label* text = resourceText.Get()) text->SetText(std::to_string(resValue));
  _addValueBuffer = 0;
}

void BattleResourceManager::Setup() {
  battleRes.clear();
  size_t counter = 0;
  for (ForceColor color : kColours) {
    // The entry is made even when the colour has no counter, so the amounts work without a screen.
    battleRes.insert_or_assign(color, 0);
    if (counter < resourceObj.size()) {
      if (BattleResource* shown = resourceObj[counter].Get()) shown->Setup(color);
    }
    ++counter;
  }
}

// A colour without a counter is an error of the caller.
bool BattleResourceManager::IsResourceModify(ForceColor colorType, int32_t resourceValue) const {
  const int32_t* value = battleRes.Find(colorType);
  if (!value) throw std::out_of_range("no resource of colour " + std::to_string(static_cast<int>(colorType)));
  return *value + resourceValue >= 0;
}

int32_t BattleResourceManager::GetResourceValue(ForceColor colorType) const {
  const int32_t* value = battleRes.Find(colorType);
  if (!value) {
    engine::Log::Debug("no resource of colour " + std::to_string(static_cast<int>(colorType)), Path());
    return 0;
  }
  return *value;
}

void BattleResourceManager::RenewResourceText(ForceColor colorType) {
  if (colorType == ForceColor::None) {
    for (ForceColor color : kColours) RenewResourceText(color);
    return;
  }
  // A colour numbered 1 uses entry 0. Numbers below 1 or past the last counter are ignored, so an
  // amount can change with nothing to show it.
  const size_t index = static_cast<size_t>(colorType) - 1;
  if (static_cast<int>(colorType) < 1 || index >= resourceObj.size()) return;
  if (BattleResource* shown = resourceObj[index].Get()) shown->RenewResourceText(GetResourceValue(colorType), 0);
}

bool BattleResourceManager::AddResource(ForceColor colorType, int32_t resourceValue) {
  if (!battleRes.contains(colorType)) {
    engine::Log::Debug("no resource of colour " + std::to_string(static_cast<int>(colorType)), Path());
    return false;
  }
  // The check has to come before the clamp, which would turn an unaffordable cost into 0: 2 with
  // -3 gives -1 and is refused, while 98 with 5 is accepted and stored as 99.
  if (!IsResourceModify(colorType, resourceValue)) return false;
  battleRes[colorType] = std::clamp(battleRes[colorType] + resourceValue, 0, 99);
  RenewResourceText(colorType);
  return true;
}

bool BattleResourceManager::AddResource(const engine::OrderedMap<ForceColor, int32_t>& resources) {
  // The entries are all checked before the first is stored, so a refusal, or the throw for an
  // unknown colour, leaves the amounts as they were.
  for (const auto& [color, value] : resources) {
    if (!IsResourceModify(color, value)) return false;
  }
  for (const auto& [color, value] : resources) battleRes[color] = std::clamp(battleRes[color] + value, 0, 99);
  RenewResourceText(ForceColor::None);
  return true;
}

DEFINE_DESCRIPTION(BattleResource)
DEFINE_DESCRIPTION(BattleResourceManager)
