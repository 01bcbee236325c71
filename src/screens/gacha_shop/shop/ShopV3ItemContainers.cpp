/*
 * Builds the shop's containers and cells from templates, then routes shows, hides and refreshes to
 * them by store id. The group's InitController makes the containers switched off and waits for
 * their cells before it shows the first small one. Each container fills itemDict, which its later
 * updates and animations read, so those reach no cell until InitController has run. shopTypeDict
 * tells which dictionary holds a store's container, and ContainerOf uses it for both switches and
 * refreshes. The goCurrentContainer and _cancelAnimation fields carry a switch's state from one
 * call to the next.
 */
#include "screens/gacha_shop/shop/ShopV3ItemContainers.h"

#include "app/assets/AssetManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "rules/general/GameState.h"
#include "screens/gacha_shop/shop/ShopV3Common.h"
#include "screens/gacha_shop/shop/ShopV3GroupTab.h"

namespace {

using Store = Ulmar::Korvex::StaticData::StoreStaticData;

// A cell made from a template under `parent`, with its component; null (and the node gone) when the
// template is missing or lacks the component.
// Named by what it shows (a store or a store item), so that it can be told from its neighbours.
template <class Cell>
Cell* MakeCell(const std::string& address, engine::Node* parent, const std::string& name) {
  auto prototype = engine::Template::Find(address);
  if (!prototype) {
    engine::Log::Warning("The shop has no template " + address);
    return nullptr;
  }
  engine::Node* node = prototype->InstantiateNamed(parent, nullptr, name);
  auto* cell = node->GetComponent<Cell>();
  if (!cell) {
    engine::Log::Warning("The shop template " + address + " has no cell of its kind");
    // cell is already null at this point, so the return below gives callers the same null as a
    // missing template and one check covers both failures.
    node->DestroyNow();
  }
  return cell;
}

// Turns an unset expiry into -1, the value a cell's expireDate starts with, so cells get a plain
// number either way.
int64_t ExpiryOf(const Store& store) {
  return store.expireDate ? *store.expireDate : -1;
}

// The name comes by value because the coroutine can suspend while the asset loads, and its frame
// must own the string. Without an asset manager the result is empty, which the large container
// handles like an asset that cannot be had.
engine::Task<std::optional<std::string>> LoadCustomItem(std::string name) {
  if (AssetManager* assets = AssetManager::Instance()) co_return co_await assets->GetShopV3CustomItemAsset(name);
  co_return std::nullopt;
}

// Copies the cells into a list of their common base type, in dictionary order, so that small and
// large cells can go through the same StaggeredShow.
template <class Dict>
std::vector<engine::Ref<engine::Component>> Panels(const Dict& cells) {
  std::vector<engine::Ref<engine::Component>> panels;
  for (const auto& [id, cell] : cells) panels.push_back(cell.Get());
  return panels;
}

template <class Dict>
void HideAll(Dict& cells, engine::Node* node) {
  for (const auto& [id, cell] : cells) {
    // The task is dropped, so no cell's hide is waited for; the node above the cells goes off
    // right after the loop.
    if (cell) (void)cell->HideAnimationAsync({});
  }
  node->SetActive(false);
}

}  // namespace

// ---- Small and medium -----------------------------------------------------------------------------------

engine::Task<void> ShopV3ItemContainerSController::InitController(Store store, ShopItemClicked onItemClicked) {
  engine::Log::Info("InitController : " + GetNode()->Name());
  storeId = store.storeId;
  std::vector<engine::Task<void>> cells;
  // Without a content node the cells go directly under the container's own node.
  engine::Node* parent = content ? content.Get() : GetNode();
  for (const auto& item : store.item) {
    auto* cell = MakeCell<ShopV3ItemSController>(itemTemplate, parent, item.storeItemId);
    if (!cell) continue;
    // Only a cell that was made gets an entry, so later updates and animations pass over an item
    // whose template failed.
    itemDict.insert_or_assign(item.storeItemId, cell);
    cells.push_back(cell->InitController(storeId, item, ShopPurchaseRecord::Find(storeId, item.storeItemId),
                                         ExpiryOf(store), onItemClicked));
  }
  // The setups are awaited together, not one after another, and whoever awaits this method resumes
  // once they have finished.
  co_await engine::WhenAll(std::move(cells));
}

void ShopV3ItemContainerSController::UpdateAllItemInfo() {
  for (const auto& [id, cell] : itemDict) {
    if (cell) cell->UpdateInfo();
  }
}

void ShopV3ItemContainerSController::UpdateItemInfo(const std::string& storeItemId) {
  // Two things can be absent: the entry, when no cell was made for this id, and the cell behind
  // the reference. Either way the refresh does nothing.
  if (auto* cell = itemDict.Find(storeItemId); cell && *cell) (*cell)->UpdateInfo();
}

engine::Task<void> ShopV3ItemContainerSController::ShowAnimationAsync(CancellationToken token) {
  // The node comes on first, since HideAll and the group's InitController leave it off and the
  // cells would otherwise animate under an inactive parent.
  GetNode()->SetActive(true);
  co_await shopv3::StaggeredShow(Panels(itemDict), token);
}

// The token has no use here because the hide waits for nothing. A switch cancelled around this
// call still leaves the container off.
engine::Task<void> ShopV3ItemContainerSController::HideAnimationAsync(CancellationToken) {
  HideAll(itemDict, GetNode());
  co_return;
}

// ---- Large ------------------------------------------------------------------------------------------------

engine::Task<void> ShopV3ItemContainerXLController::InitController(Store store, ShopItemClicked onItemClicked) {
  engine::Log::Info("InitController : " + GetNode()->Name());
  storeId = store.storeId;
  std::vector<engine::Task<void>> cells;
  engine::Node* parent = content ? content.Get() : GetNode();
  // Custom items are awaited one by one inside the loop, which keeps the cells in the store's
  // order; loading them side by side would place them in order of arrival. The references into
  // store.item survive the waits because the coroutine holds its own copy of the store.
  for (const auto& item : store.item) {
    ShopV3ItemXLController* cell = nullptr;
    if (!item.customItemName.empty()) {
      // A custom item brings its own cell; one that cannot be had becomes the standard large cell.
      std::optional<std::string> text = co_await LoadCustomItem(item.customItemName);
      ShopV3CustomItemAsset custom;
      // Kept apart from custom because a read that throws may leave the object partly filled, and
      // its template address must not be used then.
      bool read = false;
      if (text) {
        try {
          engine::ReadJson(custom, *text);
          read = true;
        } catch (const std::exception& error) {
          engine::Log::Warning("The custom shop item " + item.customItemName + " cannot be read: " + error.what());
        }
      }
      if (read) cell = MakeCell<ShopV3ItemXLController>(custom.shopItemContent, parent, item.storeItemId);
      // cell is still null after any of three failures: no text, text that does not parse, or a
      // template MakeCell could not use. The standard template below then takes over.
      if (!cell) engine::Log::Warning("The custom shop item " + item.customItemName + " shows as a standard cell");
    }
    if (!cell) cell = MakeCell<ShopV3ItemXLController>(itemTemplate, parent, item.storeItemId);
    if (!cell) continue;
    itemDict.insert_or_assign(item.storeItemId, cell);
    cells.push_back(cell->InitController(storeId, item, ShopPurchaseRecord::Find(storeId, item.storeItemId),
                                         ExpiryOf(store), onItemClicked));
  }
  co_await engine::WhenAll(std::move(cells));
}

void ShopV3ItemContainerXLController::UpdateAllItemInfo() {
  for (const auto& [id, cell] : itemDict) {
    if (cell) cell->UpdateInfo();
  }
}

void ShopV3ItemContainerXLController::UpdateItemInfo(const std::string& storeItemId) {
  if (auto* cell = itemDict.Find(storeItemId); cell && *cell) (*cell)->UpdateInfo();
}

engine::Task<void> ShopV3ItemContainerXLController::ShowAnimationAsync(CancellationToken token) {
  GetNode()->SetActive(true);
  co_await shopv3::StaggeredShow(Panels(itemDict), token);
}

engine::Task<void> ShopV3ItemContainerXLController::HideAnimationAsync(CancellationToken) {
  HideAll(itemDict, GetNode());
  co_return;
}

// ---- The group of containers ------------------------------------------------------------------------------

engine::Task<void> ShopV3ItemContainerGroupContainer::InitController(ShopSchedules shopSchedules,
                                                                     ShopItemClicked onItemClicked) {
  const auto& stores = GameState::CurrentPool().StaticStores();
  std::vector<engine::Task<void>> containers;
  engine::Component* firstSmall = nullptr;
  for (const auto& [groupId, schedule] : shopSchedules) {
    for (const auto& storeId : schedule.storeId) {
      const auto* found = stores.Find(storeId);
      // A schedule names its stores by id only, so an id the pool lacks, or holds as a null entry,
      // is passed over without a container.
      if (!found || !*found) continue;
      const Store& store = **found;
      switch (schedule.shopType) {
        case PC::ShopType::NormalXL:
          if (auto* container = MakeCell<ShopV3ItemContainerXLController>(itemContainerXL, GetNode(), storeId)) {
            // Switched off before its cells load, so that containers do not show on top of each
            // other while the setup runs.
            container->GetNode()->SetActive(false);
            containerXLDict.insert_or_assign(storeId, container);
            // Recorded only together with the container, in all three cases, so an id in
            // shopTypeDict also has an entry in the dictionary of its type.
            shopTypeDict.insert_or_assign(storeId, schedule.shopType);
            containers.push_back(container->InitController(store, onItemClicked));
          }
          break;
        case PC::ShopType::NormalM:
          if (auto* container = MakeCell<ShopV3ItemContainerMController>(itemContainerM, GetNode(), storeId)) {
            container->GetNode()->SetActive(false);
            containerMDict.insert_or_assign(storeId, container);
            shopTypeDict.insert_or_assign(storeId, schedule.shopType);
            containers.push_back(container->InitController(store, onItemClicked));
          }
          break;
        case PC::ShopType::NormalS:
          if (auto* container = MakeCell<ShopV3ItemContainerSController>(itemContainerS, GetNode(), storeId)) {
            container->GetNode()->SetActive(false);
            containerSDict.insert_or_assign(storeId, container);
            shopTypeDict.insert_or_assign(storeId, schedule.shopType);
            if (!firstSmall) firstSmall = container;
            containers.push_back(container->InitController(store, onItemClicked));
          }
          break;
        default:
          break;
      }
    }
  }
  co_await engine::WhenAll(std::move(containers));
  // Only small containers are considered for the first show. Without one, goCurrentContainer stays
  // empty until SetCurrentContainer picks a store.
  if (!containerSDict.empty()) {
    goCurrentContainer = containerSDict.begin()->second.Get();
    if (auto* shown = dynamic_cast<IPanelAnimation*>(goCurrentContainer.Get())) (void)shown->ShowAnimationAsync({});
  }
}

engine::Component* ShopV3ItemContainerGroupContainer::ContainerOf(const std::string& storeId) {
  const auto* type = shopTypeDict.Find(storeId);
  if (!type) return nullptr;
  switch (*type) {
    case PC::ShopType::NormalXL:
      if (auto* found = containerXLDict.Find(storeId)) return found->Get();
      break;
    case PC::ShopType::NormalM:
      if (auto* found = containerMDict.Find(storeId)) return found->Get();
      break;
    // Only the large, medium and small types are ever put into shopTypeDict, so this branch serves
    // the small one.
    default:
      if (auto* found = containerSDict.Find(storeId)) return found->Get();
      break;
  }
  return nullptr;
}

// Each call cancels the source of the call before it and keeps its own in a local pointer, because
// a later call replaces _cancelAnimation while this one is suspended.
engine::Task<void> ShopV3ItemContainerGroupContainer::SetCurrentContainer(std::string storeId) {
  if (_cancelAnimation) _cancelAnimation->Cancel();
  auto source = std::make_shared<CancellationSource>();
  _cancelAnimation = source;
  // With no container chosen yet, the cast of a null pointer gives null and there is nothing to
  // hide.
  if (auto* shown = dynamic_cast<IPanelAnimation*>(goCurrentContainer.Get())) {
    co_await shown->HideAnimationAsync(source->Token());
  }
  // Cancelled here means that a later switch began during the hide. Going on would overwrite the
  // container that switch has chosen and show a second one beside it.
  if (source->Token() && *source->Token()) co_return;
  // A store without a container keeps the one shown.
  if (engine::Component* next = ContainerOf(storeId)) goCurrentContainer = next;
  if (auto* shown = dynamic_cast<IPanelAnimation*>(goCurrentContainer.Get())) {
    co_await shown->ShowAnimationAsync(source->Token());
  }
}

// The medium container derives from the small one, so the first cast catches both. For a store
// without a container both casts give null and nothing happens.
void ShopV3ItemContainerGroupContainer::UpdateAllItemInfo(const std::string& storeId) {
  engine::Component* container = ContainerOf(storeId);
  if (auto* small = dynamic_cast<ShopV3ItemContainerSController*>(container)) small->UpdateAllItemInfo();
  if (auto* large = dynamic_cast<ShopV3ItemContainerXLController*>(container)) large->UpdateAllItemInfo();
}

void ShopV3ItemContainerGroupContainer::UpdateItemInfo(const std::string& storeId, const std::string& storeItemId) {
  engine::Component* container = ContainerOf(storeId);
  if (auto* small = dynamic_cast<ShopV3ItemContainerSController*>(container)) small->UpdateItemInfo(storeItemId);
  if (auto* large = dynamic_cast<ShopV3ItemContainerXLController*>(container)) large->UpdateItemInfo(storeItemId);
}

DEFINE_DESCRIPTION(ShopV3ItemContainerSController)
DEFINE_DESCRIPTION(ShopV3ItemContainerMController)
DEFINE_DESCRIPTION(ShopV3ItemContainerXLController)
DEFINE_DESCRIPTION(ShopV3ItemContainerGroupContainer)
