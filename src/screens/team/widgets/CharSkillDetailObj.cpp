/*
 * Fills one skill block from a skill object and from the level values in its owner's static data.
 * Setup comes first: it resets the block, gathers the values per level and hands them to
 * UpdateSkillDesc, which puts them into the description. The target, cost and status icon handlers
 * are separate steps for the caller, and the icon step must follow Setup because Setup hides the
 * icons. RenewDescScroll comes last, as it measures the finished description text.
 */
#include "screens/team/widgets/CharSkillDetailObj.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAffiliationSkill.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/CharacterBaseData.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/DebugUtils.h"
#include "views/localization/LocalizationUtils.h"

namespace {
// Whitespace alone counts as blank, so a name or description made of spaces hides the block in
// Setup.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
// A placeholder whose level gives no value for it shows this.
constexpr float kMissingValue = 0.1f;
}  // namespace

void CharSkillDetailObj::Setup(QvSkill* skill, int skillLevel) {
  if (!skill) return;
  const std::string name = skill->SkillName();
  const std::string desc = skill->SkillDesc();
  if (Blank(name) || Blank(desc)) {
    DebugUtils::Log(skill->SkillID() + " loc not found", "CharSkillDetailObj");
    GetNode()->SetActive(false);
    return;
  }
  isShow = false;
  // Icons left from an earlier skill are hidden here; SkillIconListHandle shows only the slots it
  // fills.
  for (const auto& icon : statusIconList) icon->GetNode()->SetActive(false);
  if (levelLabel) {
    levelLabel->GetNode()->SetActive(true);
    levelLabel->SetText(engine::Format("{0}", skillLevel));
  }
  if (descScroll) descScrollRect = descScroll->GetNode()->GetComponent<engine::ui::ScrollArea>();

  // Starting from an empty record keeps the level values of an earlier skill out of lvValDict.
  _skillInfoPanelData = SkillInfoPanelData{};
  _skillInfoPanelData.skillId = skill->SkillID();
  _skillInfoPanelData.skillName = name;
  _skillInfoPanelData.skillDesc = desc;
  // Level 0 borrows the values of level 1, while the level label above still shows 0.
  _skillInfoPanelData.curskillLv = skillLevel == 0 ? 1 : skillLevel;
  if (skillTitleText) skillTitleText->SetText(name);

  const Ulmar::Korvex::StaticData::CharacterStaticData::Skill* record = nullptr;
  if (CharacterUnitBase* owner = skill->owner(); owner && owner->characterData()) {
    for (const auto& entry : owner->characterData()->staticData->skill) {
      if (entry.skillId == skill->SkillID()) {
        record = &entry;
        break;
      }
    }
  }
  if (!record) {
    DebugUtils::Log("Skill " + skill->SkillID() + " not found in static data", "CharSkillDetailObj");
    return;
  }
  // The values are keyed by the level a requirement leads to: an entry with toLv 3 holds the
  // numbers shown at level 3.
  for (const auto& requirement : record->lvUpRequirement) {
    _skillInfoPanelData.lvValDict[requirement.toLv] = requirement.skillVals;
  }
  UpdateSkillDesc(_skillInfoPanelData);
}

void CharSkillDetailObj::UpdateSkillDesc(const SkillInfoPanelData& data) {
  if (data.skillDesc.empty()) {
    engine::Log::Error("Skill desc is empty : " + data.skillId);
    return;
  }
  // Every opening brace counts as one placeholder, so an index used twice counts twice. The count
  // is taken from the raw text, before colouring.
  const size_t placeholders = std::count(data.skillDesc.begin(), data.skillDesc.end(), '{');
  const std::string coloured = ExtensionTools::ReplaceNumberToColorWithStringFormat(data.skillDesc, "");
  // The shown level must have its values: a level without an entry is a fault of the skill's data.
  const std::vector<float>& values = data.lvValDict.at(data.curskillLv);
  std::vector<engine::FormatArg> args;
  // The values are used only when their number matches exactly. "{0} and {1}" with the values 20
  // and 5 shows both; with one or three values both placeholders get kMissingValue.
  for (size_t i = 0; i < placeholders; ++i) {
    args.emplace_back(values.size() == placeholders ? values[i] : kMissingValue);
  }
  if (skillDescText) skillDescText->SetText(engine::FormatWith(coloured, args));
}

void CharSkillDetailObj::DisableObj() {
  isShow = false;
  GetNode()->SetActive(false);
}

void CharSkillDetailObj::SkillTargetHandle(QvSkill* skill) {
  if (!txtTarget) return;
  // The cast gives null for a null skill as well as for one that is not active, and both hide the
  // label.
  auto* active = dynamic_cast<QvActiveSkill*>(skill);
  if (!active) {
    txtTarget->GetNode()->SetActive(false);
    return;
  }
  using Target = BattleViewEnum::TargetSelection;
  // This relies on the order of the enum: whatever comes after RandomSingle counts as many
  // targets, so a new selection kind must be placed on the right side of it.
  const bool many = static_cast<int>(active->targetSelection) > static_cast<int>(Target::RandomSingle);
  txtTarget->SetText(many ? "[" + LocalizationUtils::Direct("CharacterPortfo/MultiTarget_Text") + "]"
                          : LocalizationUtils::Direct("CharacterPortfo/SingleTarget_Text"));
  txtTarget->GetNode()->SetActive(true);
}

void CharSkillDetailObj::SkillCostHandle(QvSkill* skill) {
  auto* active = dynamic_cast<QvActiveSkill*>(skill);
  // Only soul skills show a cost; for other skills the group is hidden and the text is left alone.
  const bool soul = active && active->skillType == QvSkill::SkillType::SoulSkill;
  if (soul && txtCost) txtCost->SetText(engine::Format("{0}", active->cost));
  if (goCostGroup) goCostGroup->SetActive(soul);
}

// The list is taken by value because the loop goes on after each wait, when the caller's list may
// be gone.
engine::Task<void> CharSkillDetailObj::SkillIconListHandle(std::vector<QvAdditionAction*> actions) {
  AssetManager* assets = AssetManager::Instance();
  size_t slot = 0;
  for (QvAdditionAction* action : actions) {
    auto* adds = dynamic_cast<QvAddStatusAction*>(action);
    // Skipped actions use up no slot, so the icons stay packed: with one other action and then two
    // statuses, slots 0 and 1 are filled.
    if (!adds || !assets) continue;
    const engine::EnumInfo& kinds = DescribeEnum(static_cast<BattleViewEnum::StatusEnum*>(nullptr));
    // The name of the enum member is the key for the icon, so renaming a member changes which icon
    // is asked for.
    const std::string name(kinds.NameOf(static_cast<int64_t>(adds->addedstatus)));
    auto sprite = co_await assets->GetStatusIcon(name, static_cast<int32_t>(BattleViewEnum::StatusType::Neutral));
    // More status actions than slots is a fault of the caller's data.
    engine::ui::Image* icon = statusIconList.at(slot++).Get();
    icon->SetSprite(sprite.value_or(engine::Sprite{}));
    icon->GetNode()->SetActive(true);
  }
}

engine::Routine CharSkillDetailObj::RenewDescScroll() {
  // The text is measured only at the end of the frame, after the changes made during it.
  co_await engine::EndOfFrame{};
  if (descScrollRect) descScrollRect->vertical = false;
  if (skillDescText && descScroll) {
    const float height = skillDescText->PreferredHeight();
    engine::Vector2 size = descScroll->SizeDelta();
    // A text 180 high gives an area of 115 that scrolls; one 80 high gives an area of 80 that does
    // not. Exactly 115 still fits without scrolling.
    if (height > kMostDescHeight) {
      if (descScrollRect) descScrollRect->vertical = true;
      size.y = kMostDescHeight;
    } else {
      size.y = height;
    }
    descScroll->SetSizeDelta(size);
  }
  // The layout is rebuilt a frame end later, so that it takes in the new size of the description
  // area.
  co_await engine::EndOfFrame{};
  if (auto* rect = engine::ui::RectOf(GetNode())) engine::ui::UiSystem::Main().RebuildNow(rect);
}

DEFINE_DESCRIPTION(CharSkillDetailObj)
