/*
 * Turns an item's drop table into a list of stage entries and handles presses on them. The holder
 * looks the item up in the drop index, orders its stages by probability and makes one entry from
 * the template for each stage it can resolve. An entry then fills its labels, colours and lock
 * state from the stage's static data, and stores the lock state that its press handler reads
 * later. A press on an open entry travels back through the callback to the holder, which answers
 * with a popup.
 */
#include "screens/items/DropLocationItems.h"

#include <algorithm>

#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "rules/progress/DungeonUtils.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/QvButton.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

// Pads with leading zeros to two characters: "3" becomes "03", while "12" and "123" stay as they
// are. The size test has to come first, because 2 - size() is unsigned and would wrap to a huge
// count for longer texts.
std::string PadTwo(const std::string& text) {
  return text.size() >= 2 ? text : std::string(2 - text.size(), '0') + text;
}

// Gives the localization term for a band, not the text to show; SetContent still has to translate
// it. A value outside the five bands falls through to an empty term.
std::string DropRateTerm(DropRate band) {
  switch (band) {
    case DropRate::FixedDrop:
      return "Menu/DropRateFixed_Text";
    case DropRate::HighDropRate:
      return "Menu/DropRateHigh_Text";
    case DropRate::MidDropRate:
      return "Menu/DropRateMid_Text";
    case DropRate::LowDropRate:
      return "Menu/DropRateLow_Text";
    case DropRate::Rare:
      return "Menu/DropRateRare_Text";
  }
  return "";
}
}  // namespace

// ---- One stage --------------------------------------------------------------------------------------------------

std::string DropLocationItemControllerV2::EpisodeStage(const Stage& stage) {
  return PadTwo(stage.episode) + "-" + PadTwo(stage.stage);
}

void DropLocationItemControllerV2::InitItem(std::shared_ptr<const Stage> dungeonStaticData, float dropRate,
                                            OnClick onDropLocationClick) {
  // Without a stage the entry keeps its prefab look and gets no press handler.
  if (!dungeonStaticData) return;
  if (canvasGroup && !DungeonUtils::CheckIsStageUnlocked(dungeonStaticData->dungeonId)) {
    canvasGroup->interactable = false;
  }
  SetContent(*dungeonStaticData, dropRate);
  if (!button) return;
  // The handler holds its own shared pointer, so the stage's data lives as long as the listener
  // does. `unlock` is read at the press, so a later SetContent on this entry decides whether the
  // press is passed on.
  button->clicked.Add(this, [this, dungeonStaticData, onDropLocationClick] {
    if (unlock && onDropLocationClick) onDropLocationClick(*dungeonStaticData);
  });
}

void DropLocationItemControllerV2::SetContent(const Stage& dungeonStaticData, float dropRate) {
  const std::string prefix = DungeonUtils::GetDungeonTypePrefix(dungeonStaticData.dungeonType);
  // Main quest stages are named by chapter plus a padded pair such as "03-12". Other types have no
  // such pair: their id without its type part goes into the chapter label, and the second label is
  // hidden.
  if (dungeonStaticData.dungeonType == PC::DungeonType::MainQuest) {
    if (txtChapter) txtChapter->SetText(prefix + " " + dungeonStaticData.chapter);
    if (txtEpisodeStage) txtEpisodeStage->SetText(EpisodeStage(dungeonStaticData));
  } else {
    if (txtChapter)
      txtChapter->SetText(prefix + " " + DungeonUtils::GetDungeonIdWithoutType(dungeonStaticData.dungeonId));
    if (txtEpisodeStage) txtEpisodeStage->GetNode()->SetActive(false);
  }
  // One answer drives the state picture, the canvas group and the press handler, so the three
  // agree.
  unlock = DungeonUtils::CheckIsStageUnlocked(dungeonStaticData.dungeonId);
  if (imgState) imgState->sprite = unlock ? sOpen : sLock;
  if (canvasGroup) canvasGroup->interactable = unlock;
  const engine::Color colour = DungeonUtils::GetDungeonTypeColor(dungeonStaticData.dungeonType);
  // The type's colour tints all three pictures and, below, the chapter label; each may be absent
  // from the prefab.
  for (engine::ui::Image* image : {imgState.Get(), imgDungeonType.Get(), imgCorner.Get()}) {
    if (image) image->color = colour;
  }
  if (txtChapter) txtChapter->color = colour;
  // The probability is shown as a word, not a number: it is sorted into a band, the band names a
  // term, and the term is translated.
  if (txtDropRate) {
    txtDropRate->SetText(
        LocalizationUtils::Direct(DropRateTerm(GameCommonEnumUtil::GetDropRateFromProbability(dropRate))));
  }
}

// ---- The first form ---------------------------------------------------------------------------------------------

void DropLocationItemController::InitItem(std::shared_ptr<const Stage> stage,
                                          std::function<void(const Stage&)> onDropLocationClick) {
  dungeonStaticData = stage;
  if (!stage) return;
  if (canvasGroup && !DungeonUtils::CheckIsStageUnlocked(stage->dungeonId)) canvasGroup->interactable = false;
  if (txtChapter) txtChapter->SetText("CH. " + stage->chapter);
  if (txtEpisodeStage) txtEpisodeStage->SetText(PadTwo(stage->episode) + "-" + PadTwo(stage->stage));
  if (button) {
    // The stage is captured by the shared pointer rather than read from `dungeonStaticData`, so
    // the handler stays with the stage it was bound for.
    button->clicked.Add(this, [stage, onDropLocationClick] {
      if (onDropLocationClick) onDropLocationClick(*stage);
    });
  }
}

// A horizontal line from the node's origin to `width`.
void DropLocationItemController::DrawLine(float width) {
  if (lineRenderer) lineRenderer->SetPoints({{0, 0}, {width, 0}});
}

// ---- The list of an item ------------------------------------------------------------------------------------------

void DropLocationItemHolderController::InitHolder(const std::string& itemId) {
  QvGameDataManager* indexes = QvGameDataManager::Instance();
  const auto* record = indexes ? indexes->itemDropLocationDict.Find(itemId) : nullptr;
  if (!record) {
    DebugUtils::Log("no drop location of " + itemId, "DropLocationItemHolderController");
    return;
  }
  // The nodes go before the list is cleared, since the list is how the holder finds the entries it
  // made earlier.
  for (const auto& shown : dropLocationItemControllers) {
    if (shown) shown->GetNode()->Destroy();
  }
  dropLocationItemControllers.clear();

  // The pairs are copied out so that they can be ordered by rate without touching the shared
  // index. Rates of 0.1, 0.5 and 0.1 come out as 0.5 first, then the two 0.1 stages in the order
  // they were read.
  std::vector<std::pair<std::string, float>> stages(record->dropRateDict.begin(), record->dropRateDict.end());
  std::stable_sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  auto entry = engine::Template::Find(dropLocationTemplate);
  engine::Node* parent = itemContent ? itemContent.Get() : GetNode();
  const auto& dungeons = GameState::CurrentPool().StaticDungeons();
  for (const auto& [dungeonId, probability] : stages) {
    const auto* stage = dungeons.Find(dungeonId);
    // A stage id that the static dungeon table does not know is skipped, and the rest of the list
    // is still built.
    if (!stage || !entry) continue;
    engine::Node* node = entry->Instantiate(parent);
    auto* item = node->GetComponent<DropLocationItemControllerV2>();
    if (!item) continue;
    item->InitItem(*stage, probability, [this](const Stage& clicked) { OnDropLocationItemClick(clicked); });
    dropLocationItemControllers.emplace_back(item);
  }
}

// The stage is not used: a press on any open entry shows the same popup, and nothing waits for its
// result.
void DropLocationItemHolderController::OnDropLocationItemClick(const Stage&) {
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2));
}

DEFINE_DESCRIPTION(DropLocationItemControllerV2)
DEFINE_DESCRIPTION(DropLocationItemController)
DEFINE_DESCRIPTION(DropLocationItemHolderController)
