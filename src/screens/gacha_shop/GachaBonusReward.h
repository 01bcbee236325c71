// Two popups of a pull: a banner's details (a column of titles, texts, subtitles and points, as the pool's
// presentation lists them), and the bonus rewards that end the draw scene, the pull's extra lines merged by
// item and faded in one after another; closing it runs the action the summary gave.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/async/Routine.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "views/framework/View.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
namespace engine::ui {
class BlurredBackdrop;
class Button;
class Image;
class Label;
class CanvasGroup;
}  // namespace engine::ui
class RewardItemController;
struct GachaV3ContentAsset;

// One entry of the details: shows the text of a term.
class GachaBannerDetailsContentController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtText;
  virtual void SetupContent(const std::string& key);
  DESCRIBE(GachaBannerDetailsContentController, engine::Component, txtText)
};

// A label with its term, for authored details rows; the popup does not use it.
class GachaBannerDetailsBaseController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtText;
  std::string term;
  DESCRIBE(GachaBannerDetailsBaseController, engine::Component, txtText, term)
};

class GachaBannerDetails_PopupView : public View {
 public:
  // The kinds of entry, each shown by its own template.
  enum class GachaBannerDetailsContentType : int32_t { Title = 0, PlainText = 1, Subtitle = 2, PointForm = 3 };
  DESCRIBE_NESTED_ENUM(GachaBannerDetailsContentType, Title, PlainText, Subtitle, PointForm)
  // One entry, authored in a pool's content asset: its kind and its term, `prefix` + "/" + `key` (or `key` alone).
  struct CachaBannerDetailsContent {
    GachaBannerDetailsContentType type = GachaBannerDetailsContentType::Title;
    std::string prefix = "Gacha";
    std::string key;
    std::string Key() const { return prefix.empty() ? key : prefix + "/" + key; }
    DESCRIBE_STRUCT(CachaBannerDetailsContent, type, prefix, key)
  };

  engine::Ref<GachaBannerDetailsContentController> title;
  engine::Ref<engine::Node> content;
  std::vector<engine::Ref<GachaBannerDetailsContentController>> contentControllers;
  std::string titleTemplate, plainTextTemplate, subtitleTemplate, pointFormTemplate;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void InitContent(const GachaV3ContentAsset& asset);

  DESCRIBE(GachaBannerDetails_PopupView, View, title, content, titleTemplate, plainTextTemplate, subtitleTemplate,
           pointFormTemplate)
  VIEW_INFO(GachaBannerDetails_PopupView, ViewIdentifier::GachaBannerDetails_PopupView, "GachaBannerDetails_PopupView")
  OPERATIONS(GachaBannerDetails_PopupView, BackButtonClick)
};

// One bonus line: icon, name and rarity frame, invisible until it fades in.
class GachaBonusRewardItemController : public engine::Component {
 public:
  using Rarity = Ulmar::Korvex::PlayfabConstants::Rarity;
  engine::Ref<engine::ui::Label> txtItemName;
  engine::Ref<RewardItemController> rewardItemController;
  engine::Ref<engine::ui::CanvasGroup> cgBlackBg, cgAmountBg;
  engine::Ref<engine::ui::Image> imgRarityFrame, imgRarityOverlay;
  engine::Ref<engine::Animator> animator;
  std::string aFadeIn = "FadeIn";
  std::string sFrameR, sFrameSR, sFrameSSR;
  engine::Color cOverlayR = engine::Color::Hex(0x219EED, 0.5f), cOverlaySR = engine::Color::Hex(0xD080FF, 0.5f),
                cOverlaySSR = engine::Color::Hex(0xFFCB40, 0.5f);

  void InitRewardItem(const std::string& itemId, Ulmar::Korvex::PlayfabConstants::ItemType itemType, Rarity rarity,
                      int32_t amount);
  void SetRarityColor(Rarity rarity);
  void ResetAlpha();
  void FadeIn();

  DESCRIBE(GachaBonusRewardItemController, engine::Component, txtItemName, rewardItemController, cgBlackBg, cgAmountBg,
           imgRarityFrame, imgRarityOverlay, animator, aFadeIn, sFrameR, sFrameSR, sFrameSSR, cOverlayR, cOverlaySR,
           cOverlaySSR)
};

class GachaBonusRewardController : public engine::Component {
 public:
  using Result = Ulmar::Korvex::GachaResponseResult;
  engine::Ref<engine::Node> rewardHolder;
  engine::Ref<engine::ui::Button> btnClose;
  engine::Ref<engine::ui::BlurredBackdrop> effectSnapshotPanel;
  std::string rewardItemTemplate;
  engine::Ref<engine::Animator> animator;
  std::string aFadeIn = "FadeIn";
  float fadeInInterval = 0.2f;
  int maxDisplayCount = 10;

  void InitPopup(std::vector<Result> bonusRewards, std::function<void()> onClose);
  void PopupFadeIn();
  void ItemFadeIn();

  DESCRIBE(GachaBonusRewardController, engine::Component, rewardHolder, btnClose, effectSnapshotPanel,
           rewardItemTemplate, animator, aFadeIn, fadeInInterval, maxDisplayCount)
  OPERATIONS(GachaBonusRewardController, PopupFadeIn, ItemFadeIn)

 private:
  engine::Routine FadeInLines();
  // Shows the snapshot panel and runs `then` when it has been shown over its picture.
  void ShowSnapshot(std::function<void()> then);
  engine::RoutineId fadeInRoutine_ = 0;
};
