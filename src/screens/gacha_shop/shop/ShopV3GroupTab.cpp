/*
 * Builds the bar of shop group tabs from a template and passes each toggle change on to the
 * callback it was given. The bar makes one tab per group id, keeps it in a dictionary by that id
 * and waits until all tabs have their icons and titles. Showing and hiding the bar walk that same
 * dictionary, so InitController has to fill it first. The look of a tab is driven by animator
 * parameters, which the toggle and the pointer events set.
 */
#include "screens/gacha_shop/shop/ShopV3GroupTab.h"

#include "app/assets/AssetManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "screens/gacha_shop/shop/ShopV3Common.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/Toggles.h"

namespace {

// The group's icon of one look, as the asset manager gives it (its atlas falls back to the first group's).
engine::Task<std::optional<engine::Sprite>> GroupIcon(std::string groupId, bool highlight) {
  if (AssetManager* assets = AssetManager::Instance()) co_return co_await assets->GetShopGroupIcon(groupId, highlight);
  co_return std::nullopt;
}

// Without a usable sprite the picture set in the template stays.
void ApplyIcon(engine::ui::Image* image, const std::optional<engine::Sprite>& sprite) {
  if (image && sprite && *sprite) image->SetSprite(*sprite);
}

// A group without a title of its own gets the default term. Otherwise the term is cleared before
// the text goes straight into the label on the same node, so the text is not tied to a term.
void SetTitle(engine::LocalizedText* title, const std::string& text) {
  if (!title) return;
  if (text.empty()) {
    title->SetTerm(shopv3::terms::GroupDefaultTitle);
    title->Localize();
    return;
  }
  title->SetTerm({});
  if (auto* label = title->GetNode()->GetComponent<engine::ui::Label>()) label->SetText(text);
}

}  // namespace

// The names are turned into ids once, and the tabs share them; they must match the parameter names
// in the tab's animator.
const int ShopV3CategoryListItemController::PointerDown = engine::Animator::ParameterId("PointerDown");
const int ShopV3CategoryListItemController::ToggleOn = engine::Animator::ParameterId("ToggleOn");
const int ShopV3CategoryListItemController::Show = engine::Animator::ParameterId("Show");

engine::Task<void> ShopV3CategoryListItemController::InitController(std::string id, bool on,
                                                                    engine::Ref<engine::ui::ToggleGroup> toggleGroup,
                                                                    ShopTabChanged onToggleChanged) {
  groupId = std::move(id);
  if (!_animator) _animator = GetNode()->GetComponent<engine::Animator>();
  if (toggle) {
    toggle->SetGroup(toggleGroup.Get());
    // The starting state is set without notifying, so building the bar does not report a tab
    // change. Because of that, the toggle's look and the animator have to be brought in line by
    // hand here.
    toggle->SetIsOnWithoutNotify(on);
    toggle->UpdateToggleUI(on);
  }
  if (_animator) _animator->SetBool("ToggleOn", on);
  // Both icon tasks are created before either is awaited, and the pictures are applied together
  // once both results are in.
  auto normal = GroupIcon(groupId, false);
  auto highlight = GroupIcon(groupId, true);
  std::optional<engine::Sprite> normalIcon = co_await std::move(normal);
  std::optional<engine::Sprite> highlightIcon = co_await std::move(highlight);
  ApplyIcon(imgIconNormal.Get(), normalIcon);
  ApplyIcon(imgIconHighlight.Get(), highlightIcon);
  const std::string title = LocalizationUtils::GetShopGroupTitle(groupId);
  SetTitle(txtTitleNormal.Get(), title);
  SetTitle(txtTitleHighlight.Get(), title);
  if (toggle) {
    // The handler is attached last, so reports begin once the icons and titles are set. It fires
    // for a tab going off as well as on, and the callback tells the two apart by value.
    toggle->changed.Add(this, [this, onToggleChanged](bool value) {
      if (_animator) _animator->SetBool(ToggleOn, value);
      if (onToggleChanged) onToggleChanged(groupId, value);
    });
  }
}

// Changes only the animator's look; the toggle's own state stays as it is and nothing is reported.
void ShopV3CategoryListItemController::SwitchState(bool isOn) {
  if (_animator) _animator->SetBool(ToggleOn, isOn);
}

void ShopV3CategoryListItemController::OnPointerDown(engine::ui::PointerEvent&) {
  if (_animator) _animator->SetBool(PointerDown, true);
}

void ShopV3CategoryListItemController::OnPointerUp(engine::ui::PointerEvent&) {
  if (_animator) _animator->SetBool(PointerDown, false);
}

engine::Task<void> ShopV3CategoryListItemController::ShowAnimationAsync(CancellationToken) {
  if (_animator) _animator->SetBool(Show, true);
  co_return;
}

engine::Task<void> ShopV3CategoryListItemController::HideAnimationAsync(CancellationToken) {
  shopv3::AnimatorDefault(_animator.Get());
  co_return;
}

engine::Task<void> ShopV3GroupTabController::InitController(std::vector<std::string> groupIds,
                                                            ShopTabChanged onToggleChanged, int groupIndex) {
  // Without the template no tab is made and the dictionary gets no entries, so a later show or
  // hide has no tabs to animate.
  auto prototype = engine::Template::Find(shopCategoryListItemTemplate);
  if (!prototype) {
    engine::Log::Warning("The shop has no tab template " + shopCategoryListItemTemplate);
    co_return;
  }
  std::vector<engine::Task<void>> tabs;
  engine::Node* parent = groupContent ? groupContent.Get() : GetNode();
  for (size_t i = 0; i < groupIds.size(); ++i) {
    // Named by its group, so that a tab can be told from its neighbours.
    engine::Node* node = prototype->InstantiateNamed(parent, nullptr, groupIds[i]);
    auto* tab = node->GetComponent<ShopV3CategoryListItemController>();
    // A template instance without the tab controller is of no use, so its node is removed at once
    // and the other groups go on.
    if (!tab) {
      node->DestroyNow();
      continue;
    }
    // Ids should be distinct: a repeated one takes over the entry, and the earlier tab is then
    // left out of show and hide.
    groupDict.insert_or_assign(groupIds[i], tab);
    // groupIndex counts positions in groupIds, skipped groups included: with index 1 and ids A, B,
    // C, tab B starts on.
    tabs.push_back(
        tab->InitController(groupIds[i], static_cast<int>(i) == groupIndex, categoryToggleGroup, onToggleChanged));
  }
  co_await engine::WhenAll(std::move(tabs));
}

engine::Task<void> ShopV3GroupTabController::ShowAnimationAsync(CancellationToken token) {
  // The bar is switched back on first, since hiding it switches the whole node off.
  GetNode()->SetActive(true);
  std::vector<engine::Ref<engine::Component>> panels;
  for (const auto& [id, tab] : groupDict) panels.push_back(tab.Get());
  co_await shopv3::StaggeredShow(std::move(panels), token);
}

engine::Task<void> ShopV3GroupTabController::HideAnimationAsync(CancellationToken) {
  for (const auto& [id, tab] : groupDict) {
    if (tab) (void)tab->HideAnimationAsync({});
  }
  GetNode()->SetActive(false);
  co_return;
}

DEFINE_DESCRIPTION(ShopV3CustomItemAsset)
DEFINE_DESCRIPTION(ShopV3CategoryListItemController)
DEFINE_DESCRIPTION(ShopV3GroupTabController)
