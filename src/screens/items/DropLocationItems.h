// Where an item drops: one stage per entry, with the stage's label, whether it is open and how often the item
// drops there, and the list of those entries on the item panel of the warehouse.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/static_data/DungeonStaticData.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
class LineGraphic;
}  // namespace engine::ui
class QvButton;

class DropLocationItemControllerV2 : public engine::Component {
 public:
  using Stage = Ulmar::Korvex::StaticData::DungeonStaticData;
  using OnClick = std::function<void(const Stage&)>;

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<QvButton> button;
  engine::Ref<engine::ui::Label> txtChapter, txtEpisodeStage, txtDropRate;
  engine::Ref<engine::ui::Image> imgState, imgDungeonType, imgCorner;
  std::string sOpen = "art/frames/drop/open", sLock = "art/frames/drop/lock";
  bool unlock = false;

  void InitItem(std::shared_ptr<const Stage> dungeonStaticData, float dropRate, OnClick onDropLocationClick);
  void SetContent(const Stage& dungeonStaticData, float dropRate);

  // "03-12" for episode 3, stage 12.
  static std::string EpisodeStage(const Stage& stage);

  DESCRIBE(DropLocationItemControllerV2, engine::Component, canvasGroup, button, txtChapter, txtEpisodeStage,
           txtDropRate, imgState, imgDungeonType, imgCorner, sOpen, sLock)
};

// The first form of an entry; no screen makes it.
class DropLocationItemController : public engine::Component {
 public:
  using Stage = Ulmar::Korvex::StaticData::DungeonStaticData;

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<QvButton> button;
  engine::Ref<engine::ui::Label> txtChapter, txtEpisodeStage;
  engine::Ref<engine::ui::LineGraphic> lineRenderer;
  std::shared_ptr<const Stage> dungeonStaticData;

  void InitItem(std::shared_ptr<const Stage> stage, std::function<void(const Stage&)> onDropLocationClick);
  void DrawLine(float width);

  DESCRIBE(DropLocationItemController, engine::Component, canvasGroup, button, txtChapter, txtEpisodeStage,
           lineRenderer)
};

class DropLocationItemHolderController : public engine::Component {
 public:
  using Stage = Ulmar::Korvex::StaticData::DungeonStaticData;

  engine::Ref<engine::Node> itemContent;
  std::string dropLocationTemplate = "views/equipment/DropLocationItem";
  std::vector<engine::Ref<DropLocationItemControllerV2>> dropLocationItemControllers;

  // One entry per stage the item drops in, the likeliest first, ties in table order.
  void InitHolder(const std::string& itemId);
  void OnDropLocationItemClick(const Stage& dungeonStaticData);

  DESCRIBE(DropLocationItemHolderController, engine::Component, itemContent, dropLocationTemplate)
};
