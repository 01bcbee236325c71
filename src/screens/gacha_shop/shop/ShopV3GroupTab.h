// The shop's group tabs: one tab per shown shop group, in one toggle group so that one is on, each with a
// normal and a highlighted icon and title; every change of a tab is reported to the page. The bar brings its
// tabs in one after another. Also the asset that carries a custom large item cell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"
#include "views/panels/Panels.h"

class QvToggleV2;
namespace engine {
class Animator;
class LocalizedText;
}  // namespace engine
namespace engine::ui {
class Image;
class ToggleGroup;
}  // namespace engine::ui

using ShopTabChanged = std::function<void(const std::string& id, bool isOn)>;

// The content of a custom large cell, by the item's custom name (shop/custom/<name>/ShopV3CustomItemAsset).
struct ShopV3CustomItemAsset {
  std::string shopItemContent;     // template address of the whole cell; its root is a large cell
  std::string shopSpriteRefAsset;  // the language-dependent pictures kept with it
  std::string shoreId;
  DESCRIBE_STRUCT(ShopV3CustomItemAsset, shopItemContent, shopSpriteRefAsset, shoreId)
};

class ShopV3CategoryListItemController : public engine::Component,
                                         public IPanelAnimation,
                                         public engine::ui::PointerDownHandler,
                                         public engine::ui::PointerUpHandler {
 public:
  engine::Ref<QvToggleV2> toggle;
  engine::Ref<engine::ui::Image> imgIconNormal, imgIconHighlight;
  engine::Ref<engine::LocalizedText> txtTitleNormal, txtTitleHighlight;
  std::string groupId;
  engine::Ref<engine::Animator> _animator;
  // The animator parameter ids of "PointerDown", "ToggleOn" and "Show".
  static const int PointerDown, ToggleOn, Show;

  engine::Task<void> InitController(std::string groupId, bool on, engine::Ref<engine::ui::ToggleGroup> toggleGroup,
                                    ShopTabChanged onToggleChanged);
  void SwitchState(bool isOn);
  void OnPointerDown(engine::ui::PointerEvent& event) override;
  void OnPointerUp(engine::ui::PointerEvent& event) override;
  engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) override;
  engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) override;

  DESCRIBE(ShopV3CategoryListItemController, engine::Component, toggle, imgIconNormal, imgIconHighlight, txtTitleNormal,
           txtTitleHighlight, _animator)
};

class ShopV3GroupTabController : public engine::Component, public IPanelAnimation {
 public:
  engine::Ref<engine::Node> groupContent;
  engine::Ref<engine::ui::ToggleGroup> categoryToggleGroup;
  engine::OrderedMap<std::string, engine::Ref<ShopV3CategoryListItemController>> groupDict;
  std::string shopCategoryListItemTemplate;

  engine::Task<void> InitController(std::vector<std::string> groupIds, ShopTabChanged onToggleChanged, int groupIndex);
  engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) override;
  engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) override;

  DESCRIBE(ShopV3GroupTabController, engine::Component, groupContent, categoryToggleGroup, shopCategoryListItemTemplate)
};
