/*
 * Draws a unit's statuses and the small cell and text widgets beside them. The row is event
 * driven: StatusRefresh calls OnCharacterStatusChange, which either fills the places once or
 * starts a loop of FadeTo, FadeInComplete, Paging and FadeOutComplete that keeps itself going.
 * isFading marks that loop as running, curShowIndex picks its page, and the loop's pending step
 * sits either in enumerator or in _fade. The other widgets subscribe to nothing and change only
 * when a caller sets them. Row icons and detail lines both take their picture from
 * StatusIconAddress.
 */
#include "battle/screen/hud/StatusRow.h"

#include "legacy/model/ItemData.h"

#include <algorithm>
#include <map>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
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
  // The atlas is asked before the address is returned, so a status without a picture of its own
  // falls through to its kind instead of yielding an address that loads nothing.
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
  // The reference is stored even when null, which turns RemainCDTextUpdate into a no-op. The
  // picture is replaced only when a sprite loads, so a failed load leaves the former one in place.
  status = qvStatus;
  if (icon && qvStatus) {
    engine::Sprite sprite = BattleArt::Load(StatusIconAddress(qvStatus));
    if (sprite) icon->SetSprite(sprite);
  }
}

void StatusIcon::RemainCDTextUpdate() {
  if (status && remainCDText) remainCDText->SetText(std::to_string(status->remainTurns));
}

void StatusIcon::StackCountTextUpdate() {
  if (stackCountText) stackCountText->SetText("");
}

// ---- status row -------------------------------------------------------------------------------------------

namespace {
constexpr float kRowFadeSeconds = 0.5f;
constexpr float kPageSeconds = 3;
constexpr float kPagePause = 0.5f;
}  // namespace

// Must run before the row can react, since it makes the subscription. The places start hidden and
// stay so until the first StatusRefresh; statuses the unit already has are not drawn here.
void CharacterStatusHandle::CharacterStatusHandleSetup(CharacterUnitBase* owner) {
  charUnit = owner;
  if (owner) owner->StatusRefresh.Add(this, [this] { OnCharacterStatusChange(); });
  canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  for (const auto& icon : statusIconList) {
    if (StatusIcon* place = icon.Get()) place->node().SetActive(false);
  }
}

void CharacterStatusHandle::OnDestroy() {
  // The subscription captures this, so it has to go before the row does. The unit may already be
  // gone, in which case there is nothing to detach from.
  if (CharacterUnitBase* owner = charUnit.Get()) owner->StatusRefresh.RemoveOwner(this);
}

// Without a canvas group there is nothing to fade, so done runs at once, inside this call. The
// paging loop therefore still turns pages on such a row, just without fades.
void CharacterStatusHandle::FadeTo(float alpha, std::function<void()> done) {
  engine::ui::CanvasGroup* group = canvasGroup.Get();
  if (!group) {
    if (done) done();
    return;
  }
  engine::Ref<engine::ui::CanvasGroup> ref(group);
  _fade = engine::Tweens::To(this, group->alpha, alpha, kRowFadeSeconds, [ref](float value) {
    if (engine::ui::CanvasGroup* live = ref.Get()) live->alpha = value;
  });
  if (done) _fade->OnComplete(std::move(done));
}

void CharacterStatusHandle::OnCharacterStatusChange() {
  if (!node().ActiveInHierarchy()) return;
  CharacterUnitBase* owner = charUnit.Get();
  charStatusCount = owner ? owner->GetAllStatusCount() : 0;
  // Paging starts only when the statuses outnumber the places: with five places, five statuses
  // stand still and a sixth starts the loop.
  if (charStatusCount > static_cast<int>(statusIconList.size())) {
    // The loop already runs, so only the icons of the current page are refilled. Starting another
    // fade here would leave two loops turning the same pages.
    if (isFading) {
      RefreahImage();
      return;
    }
    isFading = true;
    FadeTo(1, [this] { FadeInComplete(); });
    return;
  }
  // Everything fits again, so the loop is stopped wherever it stands: the routine if a page is
  // being shown, the tween or delayed call in _fade if it is between pages. Either one left alive
  // would go on turning pages.
  if (enumerator) StopRoutine(enumerator);
  enumerator = 0;
  if (isFading && _fade) _fade->Kill();
  isFading = false;
  curShowIndex = 0;
  RefreahImage();
  // The loop may have been cut off halfway through a fade, so full opacity is restored by hand.
  if (canvasGroup) canvasGroup->alpha = 1;
}

void CharacterStatusHandle::RefreahImage() {
  CharacterUnitBase* owner = charUnit.Get();
  const int count = owner ? owner->GetAllStatusCount() : 0;
  // Wraps to the first page. With five places and seven statuses the index goes 0, 5, then 10,
  // which is past 7 and becomes 0; the page at 5 shows two icons and hides the other three places.
  if (curShowIndex >= count) curShowIndex = 0;
  int index = curShowIndex;
  for (const auto& place : statusIconList) {
    StatusIcon* icon = place.Get();
    // charStatusCount dates from the last change event, while count is read now. Checking both
    // keeps the index inside the list even if it has shrunk since.
    if (index < charStatusCount && owner && index < count) {
      QvStatusBase* status = owner->GetAllStatusList()[static_cast<size_t>(index)].get();
      if (icon) {
        icon->Setup(status);
        // The index still moves on after a shield, so the shield leaves a gap and the page
        // arithmetic stays one place per status.
        icon->node().SetActive(status->status != StatusEnum::Shield);
      }
      ++index;
    } else if (icon) {
      icon->node().SetActive(false);
    }
  }
}

void CharacterStatusHandle::FadeInComplete() {
  enumerator = StartRoutine(Paging());
}

void CharacterStatusHandle::FadeOutComplete() {
  curShowIndex += static_cast<int>(statusIconList.size());
  // The icons are swapped while the row is transparent, so the change of page is not seen. The
  // pause goes into _fade too, which lets OnCharacterStatusChange cancel it like a fade.
  RefreahImage();
  engine::Ref<CharacterStatusHandle> self(this);
  _fade = engine::Tweens::DelayedCall(this, kPagePause, [self] {
    if (CharacterStatusHandle* row = self.Get()) row->FadeTo(1, [row] { row->FadeInComplete(); });
  });
}

// A page shows for three seconds (less at a higher battle speed), then fades out.
engine::Routine CharacterStatusHandle::Paging() {
  BattleManager* director = BattleManager::instance();
  // Only the display time is divided by the battle speed: at a timeScale of 2 a page stays 1.5
  // seconds. A missing manager or a zero scale counts as 1, which avoids dividing by zero.
  const float scale = director && director->timeScale > 0 ? director->timeScale : 1.0f;
  co_await engine::Seconds{kPageSeconds / scale};
  // Cleared before the fade begins, because the routine is about to end and its id must not be
  // stopped later.
  enumerator = 0;
  FadeTo(0, [this] { FadeOutComplete(); });
}

// ---- status line of the detail panel ---------------------------------------------------------------------

void CharacterStatusDetailSlot::SetStatusDetail(QvStatusBase* status) {
  if (!status) return;
  const std::string name = EnumText(status->status);
  std::string title = LocalizationUtils::GetLocaleByTerm(engine::Format("StatusName/{0}", name));
  std::string desc = LocalizationUtils::GetLocaleByTerm(engine::Format("StatusDesc/{0}", name));
  // A term without a translation shows the status's enum name instead of an empty line.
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
  // With three cells and an amount of 2, cells 0 and 1 light up. Zero or less dims the whole row,
  // and an amount above the cell count lights all of it.
  for (size_t i = 0; i < grids.size(); ++i) {
    if (grids[i]) grids[i]->color = static_cast<int>(i) < amount ? _activeColor : _deactiveColor;
  }
}

void LinkBar::Setup(Ulmar::Korvex::PlayfabConstants::ForceColor color, int linkMax) {
  // The first generation's tint of the force colour; white for a colour it has none for.
  const auto& tints = legacy::GameConfigData::instance().colorDict;
  const engine::Color* tint = tints.Find(color);
  _activeColor = tint ? *tint : engine::Color{1, 1, 1, 1};
  // Alpha is fixed whatever the tint carries, so lit and unlit cells differ by opacity alone, 1
  // against 0.5.
  _activeColor.a = 1;
  _deactiveColor = engine::Color{_activeColor.r, _activeColor.g, _activeColor.b, 0.5f};
  if (linkMax > 0) {
    if (auto* linear = dynamic_cast<engine::ui::LinearLayoutGroup*>(layoutGroup.Get()); linear && linkMax > 1) {
      // space is the total shared out over the gaps: 40 with five cells gives 10 per gap. A single
      // cell has no gap, hence the check for more than one.
      linear->spacing = space / static_cast<float>(linkMax - 1);
    }
    auto cell = engine::Template::Find(gridTemplate);
    for (int i = 0; i < linkMax && cell; ++i) {
      engine::Node* made = cell->Instantiate(&node());
      made->SetActive(true);
      auto* image = made->GetComponent<engine::ui::Image>();
      if (!image) image = made->AddComponent<engine::ui::Image>();
      // Cells are appended to whatever grids already holds, so this set-up is meant to run once
      // per bar.
      grids.emplace_back(image);
    }
  }
  UpdateGrids(0);
}

// ---- skill description box --------------------------------------------------------------------------------

void SkillDesc::SetUp(QvSkill*) {
  // Reads nothing from the skill: it settles the layout of the text the label already holds and
  // makes the box opaque. The label is rebuilt before the box, so the box is laid out after its
  // text. The node is not activated here, although Close deactivates it.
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
