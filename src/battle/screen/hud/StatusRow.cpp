#include "battle/screen/hud/StatusRow.h"

#include "legacy/model/ItemData.h"

#include <algorithm>
#include <map>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "core/character/Modifiers.h"
#include "platform/assets/Assets.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "views/localization/LocalizationUtils.h"

using StatusEnum = BattleViewEnum::StatusEnum;

// The status's own icon in the status-icon atlas; else the general icon of its kind; else none.
std::string StatusIconAddress(const QvStatusBase* status) {
  if (!status) return {};
  static const std::string atlas = "art/atlases/StatusIconAtlas/UI_Battle_statusIcon_";
  if (std::string own = atlas + status->IconName(); engine::Assets::Main().Has(own)) return own;
  switch (status->statusType) {
    case BattleViewEnum::StatusType::Buff:
    case BattleViewEnum::StatusType::Debuff:
    case BattleViewEnum::StatusType::Neutral:
      return atlas + EnumText(status->statusType);
    default:
      return {};
  }
}

// ---- status icon ------------------------------------------------------------------------------------------

void StatusIcon::Setup(QvStatusBase* qvStatus) {
  status = qvStatus;
  if (icon && qvStatus) {
    engine::Sprite sprite = BattleArt::Load(StatusIconAddress(qvStatus));
    if (sprite) icon->SetSprite(sprite);
  }
  RemainCDTextUpdate();
}

void StatusIcon::RemainCDTextUpdate() {
  if (status && remainCDText) remainCDText->SetText(status->isPermanent ? "" : std::to_string(status->remainTurns));
}

void StatusIcon::StackCountTextUpdate() {
  if (stackCountText) stackCountText->SetText("");
}

// ---- status row -------------------------------------------------------------------------------------------

void CharacterStatusHandle::CharacterStatusHandleSetup(CharacterUnitBase* owner) {
  unit = owner;
  // The icon places are the row's children, in order, unless given.
  if (icons.empty()) {
    for (const auto& child : node().Children()) {
      if (auto* icon = child->GetComponent<StatusIcon>()) icons.emplace_back(icon);
    }
  }
  fadingIndex = 0;
  JoinBattleBus(this);
  if (owner) owner->StatusRefresh.Add(this, [this] { StatusAnimationCheck(); });
  StatusAnimationCheck();
}

void CharacterStatusHandle::OnDestroy() {
  LeaveBattleBus(this);
  if (CharacterUnitBase* owner = unit.Get()) owner->StatusRefresh.RemoveOwner(this);
}

void CharacterStatusHandle::OnEnable() {
  if (unit) StatusAnimationCheck();
}

std::vector<QvStatusBase*> CharacterStatusHandle::ShownStatuses() const {
  std::vector<QvStatusBase*> shown;
  CharacterUnitBase* owner = unit.Get();
  if (!owner) return shown;
  for (const auto& status : owner->GetAllStatusList()) {
    if (status && !status->IsRemoved() && status->showIcon && status->status != StatusEnum::Shield)
      shown.push_back(status.get());
  }
  return shown;
}

void CharacterStatusHandle::OnStatusAdd(CharacterUnitBase* owner, QvStatusBase*) {
  if (unit && owner == unit.Get()) StatusAnimationCheck();
}

void CharacterStatusHandle::OnStatusRemove(CharacterUnitBase* owner, QvStatusBase*) {
  if (unit && owner == unit.Get()) StatusAnimationCheck();
}

void CharacterStatusHandle::RefreahImage() {
  const std::vector<QvStatusBase*> shown = ShownStatuses();
  if (fadingIndex >= static_cast<int>(shown.size())) fadingIndex = 0;
  for (size_t place = 0; place < icons.size(); ++place) {
    StatusIcon* icon = icons[place].Get();
    if (!icon) continue;
    const size_t index = static_cast<size_t>(fadingIndex) + place;
    if (index < shown.size()) {
      icon->Setup(shown[index]);
      icon->node().SetActive(true);
    } else {
      icon->node().SetActive(false);
    }
  }
}

void CharacterStatusHandle::StatusAnimationCheck() {
  if (!node().ActiveInHierarchy()) return;
  const size_t count = ShownStatuses().size();
  if (count > icons.size()) {
    if (isFading) {
      RefreahImage();
      return;
    }
    isFading = true;
    RefreahImage();
    _paging = StartRoutine(Paging());
    return;
  }
  if (_paging) StopRoutine(_paging);
  _paging = 0;
  isFading = false;
  fadingIndex = 0;
  RefreahImage();
  if (cg) cg->alpha = 1;
}

// The row comes to full alpha, then each page shows for its time (shorter at a higher battle speed), fades
// out, turns, waits half a second and fades back in.
engine::Routine CharacterStatusHandle::Paging() {
  const float from = cg ? cg->alpha : 1.0f;
  for (float t = 0; t < fadeSeconds; t += static_cast<float>(engine::World::Main().DeltaTime())) {
    if (cg) cg->alpha = from + (1 - from) * t / fadeSeconds;
    co_await engine::NextFrame{};
  }
  if (cg) cg->alpha = 1;
  while (isFading) {
    BattleManager* director = BattleManager::instance();
    const float scale = director && director->timeScale > 0 ? director->timeScale : 1.0f;
    co_await engine::Seconds{pageSeconds / scale};
    for (float t = 0; t < fadeSeconds; t += static_cast<float>(engine::World::Main().DeltaTime())) {
      if (cg) cg->alpha = 1 - t / fadeSeconds;
      co_await engine::NextFrame{};
    }
    if (cg) cg->alpha = 0;
    fadingIndex += static_cast<int>(icons.size());
    RefreahImage();
    co_await engine::Seconds{kPagePause};
    for (float t = 0; t < fadeSeconds; t += static_cast<float>(engine::World::Main().DeltaTime())) {
      if (cg) cg->alpha = t / fadeSeconds;
      co_await engine::NextFrame{};
    }
    if (cg) cg->alpha = 1;
  }
}

// ---- status line of the detail panel ---------------------------------------------------------------------

void CharacterStatusDetailSlot::SetStatusDetail(QvStatusBase* status) {
  if (!status) return;
  const std::string name = EnumText(status->status);
  std::string title = LocalizationUtils::GetLocaleByTerm("StatusName/" + name);
  std::string desc = LocalizationUtils::GetLocaleByTerm("StatusDesc/" + name);
  if (title.empty()) title = name;
  if (desc.empty()) desc = name;
  if (desc.find('{') != std::string::npos) {
    // A status that modifies a stat fills the placeholder with its value for the first sum it feeds.
    if (auto* modifier = dynamic_cast<IModifier*>(status)) {
      const std::vector<ModifierKind> kinds = ModifierKindsOf(modifier);
      if (!kinds.empty()) desc = engine::Format(desc, engine::FloatText(modifier->GetModifyValue(kinds.front())));
    }
  }
  if (txtTitle) txtTitle->SetText(title);
  if (statusDesc) statusDesc->SetText(desc);
  if (Icon) {
    engine::Sprite sprite = BattleArt::Load(StatusIconAddress(status));
    if (sprite) Icon->SetSprite(sprite);
  }
  if (CDText)
    CDText->SetText(status->isPermanent ? LocalizationUtils::GetLocaleByTerm("BattleScreen/Permanent_Text")
                                        : std::to_string(status->remainTurns));
  if (txtStack) txtStack->SetText(std::to_string(status->stackCount));
}

// ---- cell rows --------------------------------------------------------------------------------------------

void PassiveSkillBar::UpdateGrids(int amount) {
  for (size_t i = 0; i < grids.size(); ++i) {
    if (grids[i]) grids[i]->color = static_cast<int>(i) < amount ? _activeColor : _deactiveColor;
  }
}

void LinkBar::Setup(Ulmar::Korvex::PlayfabConstants::ForceColor color, int linkMax) {
  // The first generation's tint of the force colour; white for a colour it has none for.
  const auto& tints = legacy::GameConfigData::instance().colorDict;
  const engine::Color* tint = tints.Find(color);
  _activeColor = tint ? *tint : engine::Color{1, 1, 1, 1};
  _activeColor.a = 1;
  _deactiveColor = engine::Color{_activeColor.r, _activeColor.g, _activeColor.b, 0.5f};
  if (linkMax > 0) {
    if (auto* linear = dynamic_cast<engine::ui::LinearLayoutGroup*>(layoutGroup.Get()); linear && linkMax > 1) {
      linear->spacing = space / static_cast<float>(linkMax - 1);
    }
    auto cell = engine::Template::Find(gridTemplate);
    for (int i = 0; i < linkMax && cell; ++i) {
      engine::Node* made = cell->Instantiate(&node());
      made->SetActive(true);
      auto* image = made->GetComponent<engine::ui::Image>();
      if (!image) image = made->AddComponent<engine::ui::Image>();
      grids.emplace_back(image);
    }
  }
  UpdateGrids(0);
}

// ---- skill description box --------------------------------------------------------------------------------

void SkillDesc::SetUp(QvSkill*) {
  if (cardDesc) {
    if (auto* rect = cardDesc->node().GetComponent<engine::ui::RectTransform>())
      engine::ui::UiSystem::Main().RebuildNow(rect);
  }
  if (skillDescBoxRT) {
    if (auto* rect = skillDescBoxRT->GetComponent<engine::ui::RectTransform>())
      engine::ui::UiSystem::Main().RebuildNow(rect);
  }
  if (canvasGroup) canvasGroup->alpha = 1;
}

void SkillDesc::Close() {
  node().SetActive(false);
}

DEFINE_DESCRIPTION(StatusIcon)
DEFINE_DESCRIPTION(CharacterStatusHandle)
DEFINE_DESCRIPTION(CharacterStatusDetailSlot)
DEFINE_DESCRIPTION(PassiveSkillBar)
DEFINE_DESCRIPTION(LinkBar)
DEFINE_DESCRIPTION(SkillDesc)
