/*
 * Shows one skill at the player's level and lets a strip of level cells choose which level's
 * numbers to read. InitInfoV2 stores the skill's data, writes both descriptions, builds the strip
 * from the character's static record and moves it to the player's level. From then on a scroll or
 * a picked cell goes through UpdateSelection to onSelectionChanged, which rewrites the short
 * description for that level. The stored skillInfoData is what these later rewrites read, so it is
 * set before anything else is drawn.
 */
#include "screens/character/CP_SkillInfoPanel.h"

#include <algorithm>

#include "battle/skills/QvAffiliationSkill.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "views/localization/LocalizationUtils.h"

namespace {

// The description with every placeholder in `colour` (empty: the default orange), filled with `values` when
// they are as many as its placeholders, else with 0.1 in each.
std::string FillDescription(const std::string& desc, const std::string& colour, const std::vector<float>* values) {
  // Counts opening braces, so a text with {0} and {1} needs exactly two values. With one or three,
  // both places show 0.1.
  const size_t n = static_cast<size_t>(std::count(desc.begin(), desc.end(), '{'));
  const std::string format = ExtensionTools::ReplaceNumberToColorWithStringFormat(desc, colour);
  std::vector<engine::FormatArg> args;
  if (values && values->size() == n) {
    for (float value : *values) args.emplace_back(value);
  } else {
    for (size_t i = 0; i < n; ++i) args.emplace_back(0.1f);
  }
  return engine::FormatWith(format, args);
}

// Returns a pointer into the data's own map, null for a level without values; it holds as long as
// that data is not replaced.
const std::vector<float>* ValuesAt(const SkillInfoPanelData& data, int level) {
  const auto found = data.lvValDict.find(level);
  return found == data.lvValDict.end() ? nullptr : &found->second;
}

}  // namespace

// ---- The strip ---------------------------------------------------------------------------------------------------

void SkillLevelScrollViewCell::Initialize() {
  SetVisible(true);
}

// The index is not needed: the cell fetches the item it is bound to.
void SkillLevelScrollViewCell::UpdateContent(int) {
  UpdateContent(Item<SkillLevelData>());
}

void SkillLevelScrollViewCell::UpdateContent(const SkillLevelData& itemData) {
  const SkillLvScrollViewCellAppearance* look = nullptr;
  for (const auto& appearance : cellAppearances) {
    if (appearance.stage == itemData.skillStats) look = &appearance;
  }
  // A state without an appearance keeps the frame and colour the cell had, while the level name
  // below is still written.
  if (look && imgFrame) {
    imgFrame->sprite = look->image;
    imgFrame->color = look->imageColor;
  }
  if (levelName) {
    if (look) levelName->color = look->levelNameColor;
    levelName->SetText(itemData.skillLevelName);
  }
}

void SkillLevelScrollViewCell::UpdatePosition(float position) {
  // Remembered even when the animator cannot play, so that OnEnable can apply it later.
  currentPosition = position;
  engine::Animator* poser = animator.Get();
  if (!poser) return;
  // The position is used as the time within the "Scroll" state, and the speed of 0 holds the cell
  // at that frame, so the animation acts as a pose rather than as motion.
  if (poser->IsActiveAndEnabled()) poser->Play("Scroll", -1, position);
  poser->speed = 0;
}

void SkillLevelScrollViewCell::OnEnable() {
  RecycledCell::OnEnable();
  // Positions that arrived while the cell was inactive were only stored; this puts the cell in its
  // place again.
  UpdatePosition(currentPosition);
}

void SkillLevelScrollView::Awake() {
  Carousel::Awake();
  Initialize();
}

void SkillLevelScrollView::Initialize() {
  // The carousel moves its cells as its position changes; a scroll that comes to a level selects it.
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
}

void SkillLevelScrollView::UpdateData(std::vector<SkillLevelData> items) {
  SetItems(std::move(items));
}

void SkillLevelScrollView::UpdateSelection(int index) {
  SkillLevelContext& context = LevelContext();
  // An index that is already selected ends here, so the handler is not raised twice for one
  // change.
  if (index == context.SelectedIndex) return;
  // Set before the refresh, because the cells share this context while they redraw.
  context.SelectedIndex = index;
  RefreshCells();
  // An index outside the items still changes the selection but is not reported, as there is no
  // item to hand over.
  if (onSelectionChanged && index >= 0 && index < ItemCount()) {
    onSelectionChanged(index, Item<SkillLevelData>(index));
  }
}

void SkillLevelScrollView::SelectCell(int index) {
  if (index < 0 || index >= ItemCount() || index == LevelContext().SelectedIndex) return;
  // Selects first and scrolls after. When the scroll arrives and the carousel reports the same
  // index, UpdateSelection finds it already selected and stops.
  UpdateSelection(index);
  ScrollTo(index, ScrollSeconds, engine::Ease::OutCubic);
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
  // The value -1 stands for the player's own level.
  UpdateSkillLevelDesc(-1);
  std::vector<SkillLevelData> strip;
  const auto* record = GameState::CurrentPool().StaticCharacters().Find(data.characterId);
  if (record && *record) {
    for (const auto& skill : (*record)->skill) {
      if (skill.skillId != data.skillId) continue;
      for (const auto& entry : skill.lvUpRequirement) {
        const auto& names = skillLevelDisplayDict();
        auto name = names.find(entry.toLv);
        // With the skill at level 3 of 5, levels 1 and 2 are Active, 3 is BreakThrough, and 4 and
        // 5 are Lock.
        const CP_SkillState state = entry.toLv > data.curskillLv    ? CP_SkillState::Lock
                                    : entry.toLv == data.curskillLv ? CP_SkillState::BreakThrough
                                                                    : CP_SkillState::Active;
        // Levels are named I to X; one beyond them shows its number.
        strip.emplace_back(entry.toLv, name != names.end() ? name->second : std::to_string(entry.toLv), state);
      }
      break;
    }
  }
  // One locked cell takes the place of missing level data. It also keeps the count at 1 or more,
  // which the clamp below relies on for a valid range.
  if (strip.empty()) {
    DebugUtils::Log("Skill level data is empty : " + data.skillId, "SkillInfoPanel");
    strip.emplace_back(1, "1", CP_SkillState::Lock);
  }
  if (!skillLevelScrollView) return;
  const int count = static_cast<int>(strip.size());
  skillLevelScrollView->UpdateData(std::move(strip));
  // Cells count from 0 and levels from 1, so level 3 selects cell 2. The clamp holds a level
  // outside the strip to its nearest end.
  skillLevelScrollView->SelectCell(std::clamp(data.curskillLv - 1, 0, count - 1));
  // Attached after the selection, so the first fill does not raise it; the text for that level has
  // already been written above.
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
  if (skillDescText) {
    skillDescText->SetText(
        FillDescription(skillInfoData.skillDesc, "", ValuesAt(skillInfoData, skillInfoData.curskillLv)));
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
  // Numbers above the player's level are green and the rest orange: at level 3, choosing 4 gives
  // green, and choosing 3 or 2 gives orange.
  const std::string colour = selectedLv > skillInfoData.curskillLv ? "00FF00" : "FFB266";
  if (!txtSkillShortDesc) return;
  txtSkillShortDesc->SetText(FillDescription(skillInfoData.skillDesc, colour, ValuesAt(skillInfoData, selectedLv)));
  // A new description can take a different number of lines, so the parent's layout is rebuilt at
  // once to fit it.
  engine::Node* parent = txtSkillShortDesc->GetNode()->Parent();
  if (auto* rect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr) {
    engine::ui::UiSystem::Main().RebuildNow(rect);
  }
}

// Uses the level stored in the item, not its place in the strip.
void CP_CharSkillInfoPanel::OnScrollViewSelectionChanged(int, const SkillLevelData& skillLevelData) {
  UpdateSkillLevelDesc(skillLevelData.skillLevelId);
}

DEFINE_DESCRIPTION(SkillLvScrollViewCellAppearance)
DEFINE_DESCRIPTION(SkillLevelScrollViewCell)
DEFINE_DESCRIPTION(SkillLevelScrollView)
DEFINE_DESCRIPTION(CP_CharSkillInfoPanel)
