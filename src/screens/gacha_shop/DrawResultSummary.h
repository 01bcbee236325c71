// The draw result summary: after the last reveal card, one cell per drawn line (one in the middle row for a
// single pull, three, four and three for a ten pull), each with the reward's picture, its organisation's logo,
// its stars, the amount and a NEW marker. Its timeline brings the cells in and calls the summary's steps; the
// next button opens the bonus popup, whose close unloads the draw scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Animator;
class Node;
class TimelinePlayer;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// The NEW marker of an item: its flash plays on the animator's trigger.
class NewItemController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string sFlashIn = "FlashIn";
  void FlashIn();
  DESCRIBE(NewItemController, engine::Component, animator, sFlashIn)
};

class DrawResultSummaryItemController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Result = Ulmar::Korvex::GachaResponse::Result;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> imgItemBg, imgItem, imgLogo;
  engine::Ref<engine::ui::Label> txtAmount;
  engine::Ref<engine::Node> rarityGroup;
  engine::Ref<NewItemController> newItemController;
  engine::Vector2 characterPos{0, -95}, characterSize{420, 420};
  engine::Vector2 itemPos{-15, -10}, itemSize{220, 220};
  std::string rarityStarTemplate;
  engine::Ref<engine::TimelinePlayer> playableDirector;
  // The address of the cell's own flash-in timeline.
  std::string flashInTimeline;
  std::string sBlink = "Blink";
  float maxDelay = 0.5f, minDelay = 0.1f;
  engine::Color cAmountSSR = engine::Color::Hex(0xFFF49E), cAmountSR = engine::Color::Hex(0xE1DAFF),
                cAmountR = engine::Color::Hex(0x9DFBFF);

  Result result;
  bool isNew = false;
  PC::Rarity rarity = PC::Rarity::C;
  float ranDelay = 0;

  engine::Task<void> InitPanel(Result line, bool newItem);
  engine::Task<void> SetupItem(Result line, bool newItem);
  void FlashIn();
  void ShowNewItemFlashIn();
  void Blink();

  DESCRIBE(DrawResultSummaryItemController, engine::Component, animator, imgItemBg, imgItem, imgLogo, txtAmount,
           rarityGroup, newItemController, characterPos, characterSize, itemPos, itemSize, rarityStarTemplate,
           playableDirector, flashInTimeline, sBlink, maxDelay, minDelay, cAmountSSR, cAmountSR, cAmountR)

 protected:
  void OnDestroy() override;

 private:
  void Place(engine::Vector2 position, engine::Vector2 size);
  void ShowAmount();
  void MakeStars();
};

class DrawResultSummaryController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Result = Ulmar::Korvex::GachaResponse::Result;

  engine::Ref<engine::Node> firstRow, secondRow, thirdRow;
  engine::Ref<engine::ui::Button> btnNext;
  engine::Ref<engine::Animator> raAnimator;
  engine::Ref<engine::TimelinePlayer> playableDirector;
  std::string gachaBonusRewardTemplate;
  std::string drawResultSummaryItemEXTemplate, drawResultSummaryItemSSRTemplate, drawResultSummaryItemSRTemplate,
      drawResultSummaryItemRTemplate, drawResultSummaryItemCTemplate;
  // Timeline addresses for ten cells and for one.
  std::string flashIn10, flashIn1;
  std::string sItemAppearTrack = "Item{0}AppearTrack";
  std::string sItemFlashTrack = "Item{0}FlashTrack";

  std::shared_ptr<Ulmar::Korvex::GachaResponse> gachaResponse;
  std::vector<engine::Ref<DrawResultSummaryItemController>> drawResultSummaryItemControllers;
  // The bonus popup, made on the first press of the next button only.
  engine::Ref<engine::Node> bonusPopup;

  engine::Task<void> InitPanel(std::shared_ptr<Ulmar::Korvex::GachaResponse> response);
  void DrawResultSummaryItemFlashIn();
  void DrawResultSummaryItemNewItemObjFlashIn();
  void DrawResultSummaryItemAllBlink();
  void DrawResultSummaryRARotate();
  void ResetRow();
  // The rarity a summary cell shows for a line.
  static PC::Rarity LineRarity(const Result& line);
  void ShowBonusPopup();

  DESCRIBE(DrawResultSummaryController, engine::Component, firstRow, secondRow, thirdRow, btnNext, raAnimator,
           playableDirector, gachaBonusRewardTemplate, drawResultSummaryItemEXTemplate,
           drawResultSummaryItemSSRTemplate, drawResultSummaryItemSRTemplate, drawResultSummaryItemRTemplate,
           drawResultSummaryItemCTemplate, flashIn10, flashIn1, sItemAppearTrack, sItemFlashTrack)
  OPERATIONS(DrawResultSummaryController, DrawResultSummaryItemFlashIn, DrawResultSummaryItemNewItemObjFlashIn,
             DrawResultSummaryItemAllBlink, DrawResultSummaryRARotate, ResetRow)

 private:
  void BindTimeline();
  const std::string& CellTemplate(PC::Rarity rarity) const;
};
