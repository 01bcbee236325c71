/*
 * Fills the widgets that show a piece of gear: an info box, a detail panel, a small cell and a set
 * summary. The info box receives its gear inside the view data, while the detail panel takes
 * instance ids and looks them up among the current player's gears. In its text mode the panel
 * works out the stat differences between two gears, clones a text row per stat and lets that row
 * format itself, first the basic text and then the difference. The cell waits for its icon before
 * it fills in the rest. Widget parts left unset are skipped, so a template may leave them out.
 */
#include "screens/equipment/gear/GearDetailWidgets.h"

#include <cmath>

#include "app/assets/AssetManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "screens/inventory/InventoryPanels.h"
#include "screens/inventory/widgets/ItemPopups.h"
#include "screens/team/widgets/TD_GearDetailPanel.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;

// Gives null both for an empty id and for an id the player does not hold. The returned pointer
// shares ownership, so the gear stays alive while a caller uses it, even if it leaves the player's
// collection.
std::shared_ptr<Gear> OwnedGear(const std::string& instanceId) {
  if (instanceId.empty()) return nullptr;
  const auto* gear = GameState::CurrentPlayer().Gears().Find(instanceId);
  return gear ? *gear : nullptr;
}

// Switches the whole node the part sits on, not just the component, so anything else on that node
// or below it goes with it.
void ShowPart(engine::Component* part, bool visible) {
  if (part) part->GetNode()->SetActive(visible);
}

}  // namespace

// ---- The info box (80) ---------------------------------------------------------------------------------------------

VIEW_SAMPLE(GearInfoMessageBox_V2, ViewIdentifier::GearInfoMessageBox_V2, [] {
  // The gear with the most sub stats, so that every line of the box shows.
  std::shared_ptr<Gear> shown;
  // The strict comparison keeps the first gear among equals. A player without gears yields empty
  // view data, which Setup turns away.
  for (const auto& [id, gear] : GameState::CurrentPlayer().Gears()) {
    if (gear && (!shown || gear->subStats.size() > shown->subStats.size())) shown = gear;
  }
  return shown ? ViewData(shown) : ViewData{};
})

void GearInfoMessageBox_V2::Setup(ViewData obj) {
  View::Setup(obj);
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The data must
  // hold exactly a shared_ptr to a Gear; a raw pointer or a plain Gear does not match.
  const auto* held = std::any_cast<std::shared_ptr<Gear>>(&obj);
  if (!held || !*held) {
    engine::Log::Info("<color=red>Error</color> obj type is not correct", GetNode()->Path());
    return;
  }
  const Gear& gear = **held;
  // Starts again from the base on each Setup, because the loop below adds to this field and a
  // reused box would otherwise keep growing.
  boxHeight = kBaseHeight;
  if (gearName) gearName->SetText(LocalizationUtils::GetGearName(gear.gearId, gear.gearType));
  if (gearLvText) gearLvText->SetText(engine::Format("<size=16>Lv</size>{0}", gear.lv));
  if (mainStats) (void)mainStats->SetupGearDetailStats(gear.mainStats, gear.GetGearMainStatsVal());
  // Hides the lines first, so that a gear with fewer sub stats leaves none showing from the one
  // before.
  for (auto& line : geaeSubStats) ShowPart(line.Get(), false);
  if (const auto values = gear.GetGearSubStatsVal()) {
    // Stops at the shorter of the two lists: 3 sub stats and 4 lines give the base height plus 3
    // times kHeightPerSubStat, and the fourth line stays hidden.
    for (size_t i = 0; i < values->size() && i < geaeSubStats.size(); ++i) {
      boxHeight += kHeightPerSubStat;
      const auto& [stat, value] = (*values)[i];
      if (auto* line = geaeSubStats[i].Get()) {
        (void)line->SetupGearDetailStats(stat.stats, value);
        ShowPart(line, true);
      }
    }
  }
  auto* box = boxRect ? engine::ui::RectOf(boxRect.Get()) : nullptr;
  if (!box) return;
  // Only the height follows the content; the width is kept as it was.
  box->SetSizeDelta({box->SizeDelta().x, boxHeight});
  engine::Vector2 canvas;
  PlaceInfoBoxBeside(boxRect.Get(), LastTouchInCanvas(boxRect.Get(), &canvas), canvas);
}

// ---- Stat text rows ---------------------------------------------------------------------------------------------

std::string GearStatsTextController::FormatMagnitude(float val, bool isPercentage, int digit) {
  // The sign is dropped here because the callers write their own in front. The digit count matters
  // only for percentages, where 1 builds the format {0:P1}.
  const float magnitude = std::abs(val);
  if (isPercentage) return engine::Format("{0:P" + std::to_string(digit) + "}", magnitude);
  return engine::Format("{0:G7}", magnitude);
}

void GearStatsTextController::InitStats(float val, PC::GearStatsType stats, bool isPercentage, int digit) {
  const std::string sign = val >= 0 ? "+" : "-";
  const std::string number = FormatMagnitude(val, isPercentage, digit);
  // The localized text carries a {0} placeholder for the number. With 12 and the colour code
  // FFFFFF, it becomes <color=#FFFFFF>+12</color>. Zero counts as positive, only the first
  // placeholder is replaced, and a text without one is shown unchanged, without the number.
  std::string text =
      LocalizationUtils::GetGearStatsText(stats, val < 0 ? PC::ModifyType::Subtract : PC::ModifyType::Add);
  const std::string coloured = "<color=#" + colorCodeBasic + ">" + sign + number + "</color>";
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, coloured);
  sBasicStats = text;
  if (txtStats) {
    txtStats->GetNode()->SetActive(true);
    txtStats->SetText(sBasicStats);
  }
}

void GearStatsTextController::ShowCompareValue(float val, bool isPercentage, int digit) {
  // Builds on the stored basic text rather than on the label, so a second call replaces the
  // earlier difference instead of adding another. InitStats must therefore have run first. A
  // difference of 5 appends (+5), -3 appends (-3), and 0 appends nothing.
  std::string text = sBasicStats;
  if (val > 0) {
    text += " (<color=#" + colorCodeMore + ">+" + FormatMagnitude(val, isPercentage, digit) + "</color>)";
  } else if (val < 0) {
    text += " (<color=#" + colorCodeLess + ">-" + FormatMagnitude(val, isPercentage, digit) + "</color>)";
  }
  if (txtStats) txtStats->SetText(text);
}

// ---- The detail panel ---------------------------------------------------------------------------------------------

void GearStatsPreviewController::InitPanel(const std::string& instanceId, bool showLv, const std::string& characterId) {
  // An id that the player does not hold leaves the panel showing what it showed before.
  const auto gear = OwnedGear(instanceId);
  if (!gear) return;
  if (inventoryGearIconAndTitleController) inventoryGearIconAndTitleController->InitPanel(*gear, showLv, characterId);
  if (inventoryGearStatsController) {
    inventoryGearStatsController->InitPanel(*gear);
    ShowPart(inventoryGearStatsController.Get(), true);
  }
  if (inventoryGearSkillController) {
    inventoryGearSkillController->InitPanel(gear->gearId);
    ShowPart(inventoryGearSkillController.Get(), true);
  }
}

void GearStatsPreviewController::InitPanelUsingTextStats(const std::string& instanceId,
                                                         const std::string& toCompareInstanceId) {
  const auto gear = OwnedGear(instanceId);
  if (!gear) return;
  // An empty or unknown id to compare gives null, and the rows then appear without differences.
  // This local keeps the compared gear alive while InitTextStats works with the raw pointer.
  const auto compare = OwnedGear(toCompareInstanceId);
  InitTextStats(*gear, compare.get());
  if (inventoryGearIconAndTitleController) inventoryGearIconAndTitleController->InitPanel(*gear, true, {});
  ShowPart(inventoryGearStatsController.Get(), false);
  if (inventoryGearSkillController) {
    inventoryGearSkillController->InitPanel(gear->gearId);
    ShowPart(inventoryGearSkillController.Get(), true);
  }
  if (goStatsText) goStatsText->SetActive(true);
}

void GearStatsPreviewController::ClearGroup(engine::Node* group,
                                            std::vector<engine::Ref<GearStatsTextController>>& rows) {
  // The references go before the nodes they point to are destroyed. Below, the group loses all its
  // children, not only those listed in rows.
  rows.clear();
  if (!group) return;
  for (const auto& child : group->Children()) child->DestroyNow();
}

GearStatsTextController* GearStatsPreviewController::AddRow(engine::Node* group,
                                                            std::vector<engine::Ref<GearStatsTextController>>& rows) {
  if (!group || !statsTextTemplate) return nullptr;
  engine::Node* copy = engine::Clone(statsTextTemplate->GetNode(), group).get();
  // Activates the copy explicitly, so the template itself can stay inactive in the scene.
  copy->SetActive(true);
  auto* row = copy->GetComponent<GearStatsTextController>();
  rows.emplace_back(row);
  return row;
}

void GearStatsPreviewController::InitTextStats(const Gear& gear, const Gear* compare) {
  const auto percent = [](PC::GearStatsType type) { return GearUtils::CheckIsPType(type); };
  const auto mainValue = [](const Gear& of) { return GearUtils::GetGearMainStatsValue(of, -1); };
  struct Row {
    PC::GearStatsType type;
    float value, difference;
  };
  std::vector<Row> mainRows, better, equal, worse;
  if (!compare) {
    // With nothing to compare, the sub stats all go into one list and so keep the order of the
    // dictionary.
    mainRows.push_back({gear.mainStats, mainValue(gear), 0});
    for (const auto& [type, value] : GearUtils::GetGearSubStatsValueDict(gear)) better.push_back({type, value, 0});
  } else {
    if (gear.mainStats == compare->mainStats) {
      mainRows.push_back({gear.mainStats, mainValue(gear), mainValue(gear) - mainValue(*compare)});
    } else {
      // Different main stats cannot be subtracted, so each gets its own row: 50 of one against 30
      // of another shows the first as gained in full (+50) and the second as lost in full (-30).
      mainRows.push_back({gear.mainStats, mainValue(gear), mainValue(gear)});
      mainRows.push_back({compare->mainStats, mainValue(*compare), -mainValue(*compare)});
    }
    const auto mine = GearUtils::GetGearSubStatsValueDict(gear);
    const auto theirs = GearUtils::GetGearSubStatsValueDict(*compare);
    // Take a gear with A 10 and B 5 against one with A 7 and C 4. A is better by 3, B is missing
    // on the other side and counts as better by its full 5, and C is added by the second loop as
    // worse by 4.
    for (const auto& [type, value] : mine) {
      if (const float* other = theirs.Find(type)) {
        const float difference = value - *other;
        (difference > 0 ? better : difference < 0 ? worse : equal).push_back({type, value, difference});
      } else {
        better.push_back({type, value, value});
      }
    }
    for (const auto& [type, value] : theirs) {
      // The row shows the other gear's value, since this gear has none of that stat; the negative
      // difference marks it as lost.
      if (!mine.Find(type)) worse.push_back({type, value, -value});
    }
  }
  // Both groups are emptied once, before any filling, because fill only appends and runs three
  // times on the sub stat group.
  ClearGroup(mainStatsGroup.Get(), mainStats);
  ClearGroup(subStatsGroup.Get(), subStats);
  const auto fill = [&](engine::Node* group, std::vector<engine::Ref<GearStatsTextController>>& rows,
                        const std::vector<Row>& list) {
    for (const Row& each : list) {
      auto* row = AddRow(group, rows);
      if (!row) continue;
      const bool p = percent(each.type);
      // Percentage stats get one decimal, in the value and in the difference alike.
      row->InitStats(each.value, each.type, p, p ? 1 : 0);
      if (compare) row->ShowCompareValue(each.difference, p, p ? 1 : 0);
    }
  };
  fill(mainStatsGroup.Get(), mainStats, mainRows);
  // The order of these calls is the order on screen: gains, then unchanged stats, then losses.
  fill(subStatsGroup.Get(), subStats, better);
  fill(subStatsGroup.Get(), subStats, equal);
  fill(subStatsGroup.Get(), subStats, worse);
}

// ---- The first-generation cell --------------------------------------------------------------------------------------

// The picture first; the colours, the lock and the texts follow once it has loaded.
engine::Task<void> GearCellUI::GearDataSetUp(std::shared_ptr<Gear> gear) {
  // Stored before the load, so RenewGearData already recognises the gear while the icon is still
  // on its way. A null gear clears the field but leaves the cell's visuals alone.
  gearData = gear;
  if (!gear) co_return;
  if (auto* assets = AssetManager::Instance()) {
    // The cell may be destroyed while the icon loads. This reference then tests false, and the
    // coroutine ends before touching a member.
    engine::Ref<GearCellUI> self(this);
    auto sprite = co_await assets->GetGearIcon(gear->gearId, gear->gearType);
    if (!self) co_return;
    // A failed load keeps the picture already there, and the colours and texts are still filled
    // in.
    if (gearImg && sprite) gearImg->SetSprite(*sprite);
  }
  const engine::Color rarity = GameCommonEnumUtil::GetRarityColor(gear->rarity);
  if (gearBgImg) gearBgImg->color = rarity;
  if (colorBar) colorBar->color = rarity;
  if (lockedImg) lockedImg->GetNode()->SetActive(gear->locked);
  if (rarityText)
    rarityText->SetText(
        std::string(DescribeEnum(static_cast<PC::Rarity*>(nullptr)).NameOf(static_cast<int64_t>(gear->rarity))));
  if (lvText) lvText->SetText("+" + std::to_string(gear->lv));
}

void GearCellUI::RenewGearData(const std::shared_ptr<Gear>& gear) {
  // Compares the objects, not their ids: another object for the same gear is ignored. Only the
  // lock and the level are renewed, so a change of icon or rarity needs GearDataSetUp.
  if (!gear || gear != gearData) return;
  if (lockedImg) lockedImg->GetNode()->SetActive(gear->locked);
  if (lvText) lvText->SetText("+" + std::to_string(gear->lv));
}

// ---- The set summary ------------------------------------------------------------------------------------------------

void GearSetSkill::SetUp(int32_t setId, int32_t curCount, int32_t requiredCount,
                         const std::vector<std::string>& setSkills) {
  _setId = setId;
  if (_setCurCount) _setCurCount->SetText(std::to_string(curCount));
  if (_setRequiredCount) _setRequiredCount->SetText(std::to_string(requiredCount));
  std::string lines;
  for (const auto& node : setSkills) {
    engine::OrderedMap<std::string, std::string> described;
    // Each entry is a JSON text of its own, so one that cannot be read costs only its own
    // description. Clearing the map drops whatever was read before the failure.
    try {
      engine::ReadJson(described, node);
    } catch (const std::exception&) {
      described.clear();
    }
    const std::string* found = described.Find("desc");
    const std::string desc = found ? *found : std::string();
    // An unreadable entry or one without desc still takes a line once some text exists: A, a
    // broken entry and B give A, an empty line and B. Empty entries at the start add nothing.
    if (!lines.empty()) lines += "\n";
    lines += desc;
  }
  if (_setSkills) _setSkills->SetText(lines);
}

DEFINE_DESCRIPTION(GearInfoMessageBox_V2)
DEFINE_DESCRIPTION(GearStatsTextController)
DEFINE_DESCRIPTION(GearStatsPreviewController)
DEFINE_DESCRIPTION(GearCellUI)
DEFINE_DESCRIPTION(GearSetSkill)
DEFINE_DESCRIPTION(GearStat)
