#include "screens/character/CP_SkillInfoPanel.h"

#include <algorithm>

#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/character/PortfolioWidgets.h"
#include "views/localization/LocalizationUtils.h"

namespace {
constexpr const char* CurrentColour = "FFB266";
constexpr const char* AheadColour = "00FF00";
}  // namespace

// ---- The strip ---------------------------------------------------------------------------------------------------

void SkillLevelScrollViewCell::UpdateContent(const SkillLevelData& itemData, bool selected) {
  const char* colour = itemData.skillStats == CP_SkillState::BreakThrough ? "accent"
                       : itemData.skillStats == CP_SkillState::Active     ? "text"
                                                                          : "text-muted";
  if (levelName) {
    levelName->SetText(itemData.skillLevelName);
    levelName->color = CharacterArt::ThemeColor(colour);
  }
  if (imgFrame)
    imgFrame->color =
        CharacterArt::ThemeColor(itemData.skillStats == CP_SkillState::Lock ? "panel-inset" : "secondary");
  if (goSelected) goSelected->SetActive(selected);
}

void SkillLevelScrollView::UpdateData(std::vector<SkillLevelData> items) {
  items_ = std::move(items);
  for (auto& cell : cells_) {
    if (cell) cell->GetNode()->Destroy();
  }
  cells_.clear();
  const auto prototype = engine::Template::Find(levelCell);
  if (prototype) {
    for (size_t i = 0; i < items_.size(); ++i) {
      engine::Node* node = prototype->Instantiate(cellHolder ? cellHolder.Get() : GetNode());
      auto* cell = node->GetComponent<SkillLevelScrollViewCell>();
      if (!cell) continue;
      if (cell->button) {
        const int index = static_cast<int>(i);
        cell->button->clicked.Add(this, [this, index] { SelectCell(index); });
      }
      cells_.push_back(cell);
    }
  }
  Refresh();
}

void SkillLevelScrollView::Refresh() {
  for (size_t i = 0; i < cells_.size() && i < items_.size(); ++i) {
    if (cells_[i]) cells_[i]->UpdateContent(items_[i], static_cast<int>(i) == SelectedIndex);
  }
}

void SkillLevelScrollView::UpdateSelection(int index) {
  if (index == SelectedIndex) return;
  SelectedIndex = index;
  Refresh();
  if (onSelectionChanged && index >= 0 && index < static_cast<int>(items_.size())) {
    onSelectionChanged(index, items_[size_t(index)]);
  }
}

void SkillLevelScrollView::SelectCell(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size()) || index == SelectedIndex) return;
  UpdateSelection(index);
  if (!scroller) return;
  // The first cell at the strip's start, the last at its end, the others between in step.
  const int last = static_cast<int>(items_.size()) - 1;
  const float to = last > 0 ? static_cast<float>(index) / static_cast<float>(last) : 0.0f;
  engine::Ref<engine::ui::ScrollArea> scrolling = scroller;
  engine::Tweens::Kill(scroller.Get());
  scroller->StopMovement();
  engine::Tweens::To(scroller.Get(), scroller->HorizontalNormalizedPosition(), to, ScrollSeconds,
                     [scrolling](float at) {
                       if (scrolling) scrolling->SetHorizontalNormalizedPosition(at);
                     })
      ->SetEase(engine::Ease::OutCubic);
}

// ---- The panel ------------------------------------------------------------------------------------------------------

const std::map<int, std::string>& CP_CharSkillInfoPanel::skillLevelDisplayDict() {
  static const std::map<int, std::string> names{{1, "I"},  {2, "II"},  {3, "III"},  {4, "IV"}, {5, "V"},
                                                {6, "VI"}, {7, "VII"}, {8, "VIII"}, {9, "IX"}, {10, "X"}};
  return names;
}

void CP_CharSkillInfoPanel::InitInfoV2(CP_SkillPage* page, const SkillInfoPanelData& data) {
  skillPage = page;
  skillInfoData = data;
  UpdateSkillDesc();
  UpdateSkillLevelDesc(-1);
  std::vector<SkillLevelData> strip;
  const auto* record = GameState::CurrentPool().StaticCharacters().Find(data.characterId);
  if (record && *record) {
    for (const auto& skill : (*record)->skill) {
      if (skill.skillId != data.skillId) continue;
      for (const auto& entry : skill.lvUpRequirement) {
        const auto& names = skillLevelDisplayDict();
        auto name = names.find(entry.toLv);
        const CP_SkillState state = entry.toLv > data.curskillLv    ? CP_SkillState::Lock
                                    : entry.toLv == data.curskillLv ? CP_SkillState::BreakThrough
                                                                    : CP_SkillState::Active;
        strip.emplace_back(entry.toLv, name != names.end() ? name->second : std::to_string(entry.toLv), state);
      }
      break;
    }
  }
  if (strip.empty()) {
    DebugUtils::Log("Skill level data is empty : " + data.skillId, "SkillInfoPanel");
    strip.emplace_back(1, "1", CP_SkillState::Lock);
  }
  if (!skillLevelScrollView) return;
  const int count = static_cast<int>(strip.size());
  skillLevelScrollView->UpdateData(std::move(strip));
  skillLevelScrollView->SelectCell(std::clamp(data.curskillLv - 1, 0, count - 1));
  skillLevelScrollView->onSelectionChanged = [this](int index, const SkillLevelData& level) {
    OnScrollViewSelectionChanged(index, level);
  };
}

void CP_CharSkillInfoPanel::UpdateSkillDesc() {
  if (skillNameText) skillNameText->SetText(skillInfoData.skillName);
  if (skillInfoData.skillDesc.empty()) {
    DebugUtils::LogError("Skill desc is empty : " + skillInfoData.skillId);
    // No description: nothing of the previous skill's stays under this one's name.
    if (skillDescText) skillDescText->SetText("");
    return;
  }
  auto found = skillInfoData.lvValDict.find(skillInfoData.curskillLv);
  if (skillDescText) {
    skillDescText->SetText(FillSkillDescription(skillInfoData.skillDesc, CurrentColour,
                                                found == skillInfoData.lvValDict.end() ? nullptr : &found->second));
  }
}

void CP_CharSkillInfoPanel::UpdateSkillLevelDesc(int selectedLv) {
  if (selectedLv == -1) selectedLv = skillInfoData.curskillLv;
  if (txtSkillLv)
    txtSkillLv->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterPortfo/LevelX_Text"), selectedLv));
  if (skillInfoData.skillDesc.empty()) {
    DebugUtils::LogError("Skill desc is empty : " + skillInfoData.skillId);
    if (txtSkillShortDesc) txtSkillShortDesc->SetText("");
    return;
  }
  const char* colour = selectedLv > skillInfoData.curskillLv ? AheadColour : CurrentColour;
  auto found = skillInfoData.lvValDict.find(selectedLv);
  if (txtSkillShortDesc) {
    txtSkillShortDesc->SetText(FillSkillDescription(skillInfoData.skillDesc, colour,
                                                    found == skillInfoData.lvValDict.end() ? nullptr : &found->second));
  }
}

void CP_CharSkillInfoPanel::OnScrollViewSelectionChanged(int, const SkillLevelData& skillLevelData) {
  UpdateSkillLevelDesc(skillLevelData.skillLevelId);
}

DEFINE_DESCRIPTION(SkillLevelScrollViewCell)
DEFINE_DESCRIPTION(SkillLevelScrollView)
DEFINE_DESCRIPTION(CP_CharSkillInfoPanel)
