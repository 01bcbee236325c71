/*
 * Offers the stories of one stage for replay, grouped by when they play. SetupAsync checks the
 * view data, then InitGeneralPopupView collects the story ids of each type and reveals only the
 * groups that have some. A click hands the chapter and ids to PlayInOrder, which runs on its own
 * after the popup has closed.
 */
#include "screens/missions/popups/Playback_PopupView_V2.h"

#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/widgets/Button.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/story/StroyViewData.h"
#include "views/framework/ViewController.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
}

StoryChapter Playback_PopupView_V2::ChapterOf(const DungeonStaticData& stage) {
  if (stage.dungeonType == PC::DungeonType::MazeQuest) return StoryChapter::ChapterGear;
  return DungeonUtils::GetMainStoryDialogEnum(stage.chapter);
}

engine::Task<void> Playback_PopupView_V2::SetupAsync(ViewData obj) {
  const auto* shown = std::any_cast<Playback_PopupView_V2_Data>(&obj);
  // Without a stage no group is revealed and no button is hooked up; the popup still goes through
  // the base set-up.
  if (!shown || !shown->dungeonStaticData) {
    engine::Log::Info("Missing Data for Playback_PopupView_V2 Setup.");
  } else {
    InitGeneralPopupView(*shown);
  }
  (void)AnimationView::SetupAsync(obj);
  co_return;
}

void Playback_PopupView_V2::InitGeneralPopupView(const Playback_PopupView_V2_Data& shown) {
  const DungeonStaticData& stage = *shown.dungeonStaticData;
  const StoryChapter chapter = ChapterOf(stage);
  struct Slot {
    PC::StoryType type;
    engine::Ref<engine::Node> group;
    engine::Ref<engine::ui::Button> button;
  };
  const Slot slots[] = {{PC::StoryType::BeforeBattle, goBeforeBattle, btnBeftoreBattle},
                        {PC::StoryType::Battlewave, goDuringBattle, btnDuringBattle},
                        {PC::StoryType::AfterBattle, goAfterBattle, btnAfterBattle}};
  for (const Slot& slot : slots) {
    // One click plays every story of its type, one after another, so that two never open at once.
    std::vector<std::string> ids;
    for (const auto& story : stage.dungeonStory) {
      if (story.storyType == slot.type) ids.push_back(story.storyId);
    }
    // A type without stories is skipped, so its group is not activated and its button gets no
    // handler.
    if (ids.empty()) continue;
    if (slot.group) slot.group->SetActive(true);
    // The lambda captures copies and not this, because playback closes the popup that owns the
    // button.
    if (slot.button) slot.button->clicked.Add(this, [chapter, ids] { (void)PlayInOrder(chapter, ids); });
  }
}

engine::Task<void> Playback_PopupView_V2::PlayInOrder(StoryChapter chapter, std::vector<std::string> storyIds) {
  for (size_t i = 0; i < storyIds.size(); ++i) {
    StroyViewData story(chapter, storyIds[i], {});
    // Closing the story view here is what ends the Until wait below; without it the next story
    // would never start.
    story.onStoryEnd = [] {
      ViewController::CloseStaticView(ViewIdentifier::StoryDialog_View_V2, {}, true, true, true);
    };
    co_await ViewController::ShowStaticView(ViewIdentifier::StoryDialog_View_V2, story, false, true, true);
    // With two ids, the first pass shows story 0, closes the popups and waits; the second pass
    // shows story 1 with no popups left to close.
    if (i == 0) ViewController::CloseAllPopUpView();
    co_await engine::Until{[] { return !ViewController::IsStaticViewExist(ViewIdentifier::StoryDialog_View_V2); }};
    co_await engine::NextFrame{};
  }
}

void Playback_PopupView_V2::BackButtonClick() {
  ViewController::ClosePopupView(ViewIdentifier::Playback_PopupView_V2);
}

DEFINE_DESCRIPTION(Playback_PopupView_V2)
