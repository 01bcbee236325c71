// The story playback popup (popup 2009): replays the stories of a completed stage, one button per story type
// (before, during and after the battle). A button plays its type's stories in the story view one after
// another, in table order, and closes every popup.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/static_data/DungeonStaticData.h"
#include "platform/scene/Call.h"
#include "rules/progress/StoryChapter.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
}

class Playback_PopupView_V2 : public AnimationView {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  struct Playback_PopupView_V2_Data {
    std::shared_ptr<DungeonStaticData> dungeonStaticData;
  };

  engine::Ref<engine::Node> goBeforeBattle, goDuringBattle, goAfterBattle;
  engine::Ref<engine::ui::Button> btnBeftoreBattle, btnDuringBattle, btnAfterBattle;
  Playback_PopupView_V2_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void Show(Action onComplete = {}) override { AnimationView::Show(std::move(onComplete)); }
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override {
    AnimationView::Dismiss(std::move(onComplete), nextViewID);
  }
  void BackButtonClick() override;
  void InitGeneralPopupView(const Playback_PopupView_V2_Data& shown);

  // The story chapter of a stage's stories: the gear chapter for maze stages, else the stage's chapter.
  static StoryChapter ChapterOf(const DungeonStaticData& stage);
  // Plays the stories in order in the story view, each after the one before has closed; the popups close
  // once the first is on screen.
  static engine::Task<void> PlayInOrder(StoryChapter chapter, std::vector<std::string> storyIds);

  DESCRIBE(Playback_PopupView_V2, AnimationView, goBeforeBattle, goDuringBattle, goAfterBattle, btnBeftoreBattle,
           btnDuringBattle, btnAfterBattle)
  VIEW_INFO(Playback_PopupView_V2, ViewIdentifier::Playback_PopupView_V2, "Playback_PopupView_V2")
};
