/*
 * Fills the chapter carousel of the story panel and keeps the chapter details beside it in step
 * with the selection. UpdateChapterScrollViewData builds one list that the carousel and the panel
 * both address by index. A tap or a drag ends in the view's OnChapterCellSelect event, which
 * reaches OnCellSelected; that shows a newly chosen chapter, or enters the one already shown. Two
 * indexes have to agree for this: SelectedIndex in the carousel's shared context and currenctIndex
 * in the panel. A finished dungeon refreshes the list alone and leaves the shown chapter as it is.
 */
#include "screens/missions/MissionMainQuest.h"

#include <cstdio>
#include <map>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "screens/missions/MainQuestStage.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {

// Pads on the left with zeros to two characters: "3" becomes "03", "12" stays, and an empty text
// gives "00".
std::string PadTwo(const std::string& text) {
  return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

// The dictionary is asked first, so an unknown chapter counts as locked, as does every chapter
// while there is no data manager.
bool ChapterUnlocked(const std::string& chapter) {
  auto* data = QvGameDataManager::Instance();
  return data && data->mainQuestDict.contains(chapter) && data->CheckMainStoryChapterUnlocked(chapter);
}

}  // namespace

// ---- Carousel ------------------------------------------------------------------------------------------------

void MissionMainQuestScrollView::Awake() {
  Carousel::Awake();
  // The carousel reports a new centre at the start of a drag's scroll, as a tap does.
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
  // Cells reach the view through this callback in the shared context, so they need no reference to
  // it.
  Context<MissionMainQuestScrollViewContext>().OnCellClicked = [this](int index, DungeonPtr dungeon, bool uiOnly) {
    SelectCell(index, std::move(dungeon), uiOnly);
  };
}

void MissionMainQuestScrollView::UpdateData(std::vector<MissionMainQuestScrollViewData> items) {
  SetItems(std::move(items));
}

// An index outside the list is ignored, which also covers an empty carousel. Choosing the selected
// index again raises the event here, because UpdateSelection returns early for an unchanged index;
// a new index is announced there instead, so one call raises the event at most once.
void MissionMainQuestScrollView::SelectCell(int index, DungeonPtr toDungeon, bool updateUIOnly) {
  if (index < 0 || index >= ItemCount()) return;
  if (index == Selected() && !updateUIOnly) OnChapterCellSelect.Raise(index, toDungeon);
  ViewServices::Main().Play(UiSound::ClickItem);
  // The selection is stored before the scroll starts, so a report of the same index from the
  // carousel is dropped as unchanged.
  UpdateSelection(index, updateUIOnly);
  ScrollTo(index, 0.35f);
}

void MissionMainQuestScrollView::UpdateSelection(int index, bool updateUIOnly) {
  auto& context = Context<MissionMainQuestScrollViewContext>();
  if (index == context.SelectedIndex) return;
  context.SelectedIndex = index;
  if (!updateUIOnly) OnChapterCellSelect.Raise(index, nullptr);
  // Runs for UI-only changes too, since the cells read the selection from the context that was
  // just changed.
  RefreshCells();
}

void MissionMainQuestCell::UpdateContent(int index) {
  const auto& item = Item<MissionMainQuestScrollView::MissionMainQuestScrollViewData>();
  if (ChapterTmp) ChapterTmp->SetText(PadTwo(item.chapter));
  if (imgChapterBg && !item.sItemBg.empty()) imgChapterBg->sprite = item.sItemBg;
  if (goLockCover) goLockCover->SetActive(!ChapterUnlocked(item.chapter));
  if (!btn) return;
  // The handler asks for Index() at the time of the tap, so a reused cell reports the chapter it
  // holds then.
  SetClick(*btn, this, [this] {
    auto& shared = Context<MissionMainQuestScrollView::MissionMainQuestScrollViewContext>();
    if (shared.OnCellClicked) shared.OnCellClicked(Index(), nullptr, false);
  });
}

// The cell's look follows its place in the carousel: the "Scroll" state held at that time.
void MissionMainQuestCell::UpdatePosition(float position) {
  // Stored even when the animator cannot play now; OnEnable passes the value in again once the
  // cell is active.
  currentPosition = position;
  if (!animator) animator = GetNode()->GetComponent<engine::Animator>();
  if (animator && animator->IsActiveAndEnabled()) {
    animator->Play("Scroll", -1, position);
    // Speed zero holds the pose: the state serves as a curve over the position and must not
    // advance with time.
    animator->speed = 0;
  }
}

// ---- Panel ---------------------------------------------------------------------------------------------------

void MissionMainQuestController::Awake() {
  if (auto* client = Ulmar::Korvex::PlayfabManager::Instance()) {
    // The refresh is UI-only: a chapter unlocked by the finished dungeon loses its lock cover
    // while the player's chosen chapter stays on show.
    finishListener_ = client->OnFinishDungeonSuccess.Add(
        this, [this](const std::string&, const Ulmar::Korvex::FinishDungeonResponse&) {
          (void)UpdateChapterScrollViewData(true);
        });
  }
}

void MissionMainQuestController::OnDestroy() {
  // The callback captures this, so it has to be removed before the panel goes. The client is
  // looked up again and may be null by then.
  if (auto* client = Ulmar::Korvex::PlayfabManager::Instance()) client->OnFinishDungeonSuccess.Remove(finishListener_);
}

engine::Task<void> MissionMainQuestController::InitPanel(engine::Ref<Mission_View_V2> hub) {
  mission_View_V2 = hub;
  _missionPanelAnimationDelegate = std::make_unique<DefaultMissionPanelDelegate>(GetNode());
  (void)UpdateChapterScrollViewData(false);
  if (mainQuestScrollView) {
    mainQuestScrollView->OnChapterCellSelect.Add(
        this, [this](int index, DungeonPtr dungeon) { (void)OnCellSelected(index, std::move(dungeon)); });
  }
  if (btnEnter) btnEnter->clicked.Add(this, [this] { OnBtnEnterClick(nullptr); });
  // Set up first and hidden last; ShowPanel brings the panel in through the delegate made above.
  GetNode()->SetActive(false);
  co_return;
}

engine::Task<void> MissionMainQuestController::ShowPanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->ShowPanel();
}

engine::Task<void> MissionMainQuestController::HidePanel() {
  if (_missionPanelAnimationDelegate) co_await _missionPanelAnimationDelegate->HidePanel();
}

// Rebuilds the list from the chapters that have both game data and a main quest config entry. With
// updateUIOnly it stops after handing the list over; otherwise it also shows and selects the
// latest unlocked chapter.
engine::Task<void> MissionMainQuestController::UpdateChapterScrollViewData(bool updateUIOnly) {
  mainQuestCellDatas.clear();
  std::map<std::string, const MissionMiscConfig::MissionMiscConfigData*> configs;
  if (mission_View_V2 && mission_View_V2->missionMiscConfig) {
    for (const auto& entry : mission_View_V2->missionMiscConfig->configDatas) {
      // The map points into the hub's config and is used only before the first co_await. For a
      // repeated dId the first entry stays, as emplace does not overwrite.
      if (entry.dungeonType == PC::DungeonType::MainQuest) configs.emplace(entry.dId, &entry);
    }
  }
  // Stays 0 when no chapter is unlocked, so the first of the list is shown.
  int latest = 0;
  if (auto* data = QvGameDataManager::Instance()) {
    for (const auto& [chapter, tree] : data->mainQuestDict) {
      if (chapter == "Chapter_Test") continue;
      auto config = configs.find(chapter);
      if (config == configs.end()) continue;
      const bool unlocked = ChapterUnlocked(chapter);
      if (!showLockedChapter && !unlocked) continue;
      const auto& related = config->second->relatedCharacters;
      mainQuestCellDatas.push_back(
          Item{chapter, config->second->sItemBg, related.empty() ? kDefaultRelatedCharacters : related});
      // Counts listed chapters, not dictionary entries. With two unlocked chapters followed by a
      // locked one it ends at 1.
      if (unlocked) latest = static_cast<int>(mainQuestCellDatas.size()) - 1;
    }
  }
  // The view gets a copy, so both lists have the same order and an index from the carousel is
  // valid here.
  if (mainQuestScrollView) mainQuestScrollView->UpdateData(mainQuestCellDatas);
  if (updateUIOnly) co_return;
  co_await ShowChapterInfo(latest);
  currenctIndex = latest;
  // UI-only on purpose: currenctIndex already equals latest, so a raised event would make
  // OnCellSelected enter the chapter at once.
  if (mainQuestScrollView) mainQuestScrollView->SelectCell(latest, nullptr, true);
}

engine::Task<void> MissionMainQuestController::ShowChapterInfo(int index) {
  if (index < 0 || index >= static_cast<int>(mainQuestCellDatas.size())) co_return;
  // A copy, because the list can be cleared and rebuilt while the pictures below are loading.
  const Item item = mainQuestCellDatas[size_t(index)];
  for (auto& icon : charIcon) {
    // The frame is the portrait's parent, so hiding it removes both. Frames come back one by one
    // as their portraits load.
    if (icon && icon->GetNode()->Parent()) icon->GetNode()->Parent()->SetActive(false);
  }
  engine::Ref<MissionMainQuestController> self(this);
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  // A picture that does not load ends the step: the texts keep what they showed.
  const auto background = co_await assets->GetMainQuestBackground(item.chapter);
  if (!self || !background) co_return;
  if (imgBackground && imgNextBackground) {
    // With no picture set yet there is nothing to fade from, so both images take the new one
    // directly.
    if (!imgNextBackground->GetSprite()) {
      imgBackground->SetSprite(*background);
      imgNextBackground->SetSprite(*background);
    } else {
      engine::Color start = imgBackground->color;
      // The new picture starts with the shown one's tint but fully transparent, and the tween
      // raises only its alpha.
      start.a = 0;
      imgNextBackground->color = start;
      imgNextBackground->SetSprite(*background);
      imgNextBackground->GetNode()->SetActive(true);
      engine::Ref<engine::ui::Image> next = imgNextBackground, shown = imgBackground;
      const engine::Sprite picture = *background;
      engine::Tweens::To(imgNextBackground.Get(), 0.0f, 1.0f, fBgFadeInTime, [next](float alpha) {
        if (next) next->color.a = alpha;
      })->OnComplete([next, shown, picture] {
        // The shown image takes the picture before the fading one is hidden, so the old background
        // does not flash up in between. The lambdas hold references and test them, as the images
        // may be gone by the end of the tween.
        if (shown) shown->SetSprite(picture);
        if (next) next->GetNode()->SetActive(false);
      });
    }
  }
  // The title numbers the chapter's place in the list ("00" for the first), not its id.
  if (ChapterTitle) {
    char place[16];
    std::snprintf(place, sizeof place, "%02d", index);
    ChapterTitle->SetText(place);
  }
  if (ChapterName)
    ChapterName->SetText(LocalizationUtils::GetChapterInfo("Chapter/Chapter_MainQuest_" + item.chapter + "_Name"));
  if (ChapterDesc)
    ChapterDesc->SetText(LocalizationUtils::GetChapterInfo("Chapter/Chapter_MainQuest_" + item.chapter + "_Desc"));
  if (!item.relatedCharId.empty() && showRelatedCharacter) {
    size_t slot = 0;
    for (const auto& characterId : item.relatedCharId) {
      // Characters beyond the number of portrait slots are left out: with three slots, a fourth id
      // ends the loop.
      if (slot >= charIcon.size()) break;
      const auto portrait = co_await assets->GetCharacterListSprite(characterId, "0");
      if (!self || !portrait) co_return;
      if (auto& icon = charIcon[slot++]) {
        icon->SetSprite(*portrait);
        if (icon->GetNode()->Parent()) icon->GetNode()->Parent()->SetActive(true);
      }
    }
  }
  if (btnEnter) btnEnter->interactable = ChapterUnlocked(item.chapter);
}

engine::Task<void> MissionMainQuestController::OnCellSelected(int index, DungeonPtr toDungeon) {
  // The chapter on show was chosen again, which means enter. A stage passed along goes on to the
  // chapter screen.
  if (index == currenctIndex) {
    OnBtnEnterClick(toDungeon);
    co_return;
  }
  // Set before the pictures load, so the enter button already acts on the new chapter.
  currenctIndex = index;
  co_await ShowChapterInfo(index);
}

// Looks the chapter up by id, because indexes depend on which chapters are listed. A null stage or
// an unlisted chapter changes nothing.
void MissionMainQuestController::SelectChapterByData(DungeonPtr toDungeon) {
  if (!toDungeon) return;
  for (size_t i = 0; i < mainQuestCellDatas.size(); ++i) {
    if (mainQuestCellDatas[i].chapter != toDungeon->chapter) continue;
    if (mainQuestScrollView) mainQuestScrollView->SelectCell(static_cast<int>(i), toDungeon, false);
    return;
  }
}

void MissionMainQuestController::OnBtnEnterClick(DungeonPtr toDungeon) {
  if (currenctIndex < 0 || currenctIndex >= static_cast<int>(mainQuestCellDatas.size())) return;
  const std::string& chapter = mainQuestCellDatas[size_t(currenctIndex)].chapter;
  // Checked here as well as on the button, because tapping the selected cell comes straight to
  // this method.
  if (!ChapterUnlocked(chapter)) return;
  Mission_MainQuest_Stage_View_V2::Mission_MainQuest_Stage_View_V2_Data data;
  if (toDungeon) {
    data = {toDungeon->dungeonId, toDungeon->chapter, toDungeon->episode, toDungeon->stage};
  } else {
    // Without a stage only the chapter is given; the other fields keep their defaults.
    data.chapter = chapter;
  }
  (void)ViewController::ShowStaticView(ViewIdentifier::Mission_MainQuest_Stage_View_V2, data, false, true, true);
}

DEFINE_DESCRIPTION(MissionMainQuestScrollView)
DEFINE_DESCRIPTION(MissionMainQuestCell)
DEFINE_DESCRIPTION(MissionMainQuestController)
