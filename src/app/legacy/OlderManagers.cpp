/*
 * Answers the old screens from two single-instance managers. Stage and chapter questions are
 * settled from data in memory, with the static dungeon pool helping to decide which chapters
 * belong to the story. Purchases and refreshes go out through AWSLambdaManager, and a successful
 * reply passes through ApplyPurchase before the caller's success callback runs. Both managers
 * register themselves in Awake, so `instance` is empty before that.
 */
#include "app/legacy/OlderManagers.h"

#include <algorithm>

#include "core/static_data/PlayfabStaticDataPool.h"

#include "app/saves/DeviceSaves.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/ShopData.h"
#include "legacy/screens/shop/ShopBundleBanner.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"

namespace legacy {

namespace {
// The first component to wake takes the instance; a later one destroys its own node and gets
// false. Only a node without a parent is kept across scenes here, as a child goes with its parent.
template <class T>
bool KeepFirst(T* self, engine::Ref<T>& instance) {
  if (instance && instance.Get() != self) {
    self->node().Destroy();
    return false;
  }
  instance = engine::Ref<T>(self);
  if (self->GetNode() && !self->node().Parent()) engine::World::Main().KeepAcrossScenes(self->GetNode());
  return true;
}
}  // namespace

void StageManager::Awake() {
  KeepFirst(this, instance);
}

void StageManager::OnDestroy() {
  // A duplicate destroyed by KeepFirst also comes through here, and the test stops it from
  // clearing the first one's reference.
  if (instance.Get() == this) instance = {};
}

// Returns null for a stage with no record. The pointer leads into the map, so it holds only while
// that entry exists.
const StageManager::StageRecord* StageManager::GetStageRecord(const std::string& id) const {
  auto found = stageRecordDict.find(id);
  return found == stageRecordDict.end() ? nullptr : &found->second;
}

// The counts are added to the record, not set: 3 plays and 1 win updated with (1, 1) become 4 and
// 2. An unknown stage starts from zeros.
void StageManager::UpdateStageRecord(const std::string& id, int32_t playCount, int32_t winCount) {
  StageRecord& record = stageRecordDict[id];
  record.playCount += playCount;
  record.winCount += winCount;
}

bool StageManager::IsStageCleared(const std::string& stageID) const {
  const StageRecord* record = GetStageRecord(stageID);
  return record && record->winCount > 0;
}

std::vector<std::shared_ptr<ChapterData>> StageManager::GetStoryChapters() const {
  std::vector<std::shared_ptr<ChapterData>> story;
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  // A chapter of the main story's stages is a story chapter, as is one that its id names so.
  const auto ofTheStory = [&stages](const ChapterData& chapter) {
    if (chapter.id.find("Story") != std::string::npos) return true;
    // all_of is true for an empty list, so without this line a chapter with no reward stages would
    // count as story.
    if (chapter.rewardStageIDs.empty()) return false;
    // One stage that is absent from the pool, has a null entry or is of another type is enough to
    // rule the chapter out.
    return std::all_of(chapter.rewardStageIDs.begin(), chapter.rewardStageIDs.end(), [&stages](const std::string& id) {
      const auto found = stages.find(id);
      return found != stages.end() && found->second &&
             found->second->dungeonType == Ulmar::Korvex::PlayfabConstants::DungeonType::MainQuest;
    });
  };
  for (const auto& chapter : chapters) {
    if (chapter && ofTheStory(*chapter)) story.push_back(chapter);
  }
  return story;
}

std::shared_ptr<ChapterData> StageManager::GetChapterByID(const std::string& chapterID) const {
  for (const auto& chapter : chapters) {
    if (chapter && chapter->id == chapterID) return chapter;
  }
  return nullptr;
}

void ShopManager::Awake() {
  KeepFirst(this, instance);
}

void ShopManager::OnDestroy() {
  if (instance.Get() == this) instance = {};
}

// The order of the tests picks the message: a sold-out product that the player also cannot afford
// reports the sold-out term. The general failure term is left for a product that is affordable yet
// still refused.
std::string ShopManager::PurchaseFailureTerm(const ProductData& product) {
  if (product.CanPurchase()) return {};
  if (product.IsPreview()) return "Shop/ProductPreview_Text";
  if (product.IsExpired()) return "Shop/ProductExpire_Text";
  if (product.IsSoldOut()) return "Shop/buyOverLimit_Text";
  if (product.CurrencyEnough(GameSaveManager::instance ? GameSaveManager::instance->playerProfile.get() : nullptr))
    return "Shop/PurchaseFail_text";
  return "Shop/CurrencyNotEnough_Text";
}

void ShopManager::Purchase(const ProductData& product, CurrencyType currencyType, const std::string& currencyID,
                           std::function<void()> callBack, std::function<void()> failCallBack) {
  const std::string term = PurchaseFailureTerm(product);
  if (term.empty()) {
    AWSLambdaManager* client = AWSLambdaManager::instance.Get();
    // The request needs the ids of the product's shop, so a product without one fails before
    // anything is sent.
    if (!client || !product.shop) {
      if (failCallBack) failCallBack();
      return;
    }
    int currency = 0;
    try {
      // An empty id counts as 0 and "12" as 12. Text with no leading number, or a number too large
      // for int, throws and ends in failCallBack with no request made.
      currency = currencyID.empty() ? 0 : std::stoi(currencyID);
    } catch (const std::exception&) {
      if (failCallBack) failCallBack();
      return;
    }
    client->ShopPurchaseProduct(
        product.shop->recordID, product.shop->id, product.id, currencyType, currency,
        [callBack, failCallBack](bool success, const JsonNode& reply) {
          if (!success) {
            if (failCallBack) failCallBack();
            return;
          }
          // Applied before the popup and callBack, so both run after the reply has been written.
          ApplyPurchase(reply);
          static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Reward_Popup, PurchaseRewards(reply)));
          if (callBack) callBack();
        });
    return;
  }
  engine::Node* top = Game::GameBase::instance() ? Game::GameBase::instance()->topLayer_T.Get() : nullptr;
  CommonDialog::CreateMessageDialog(LocalizationUtils::GetLocaleByTerm("Menu/ErrorMessage_Text"),
                                    LocalizationUtils::GetLocaleByTerm(term), top, {}, {});
  if (failCallBack) failCallBack();
}

void ShopManager::ShopRefresh(const std::string& id, bool isRewardAD, std::function<void()> onSuccess,
                              std::function<void()> onFail) {
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) {
    if (onFail) onFail();
    return;
  }
  // The reply may come after this manager has gone, so the callback tests this reference before
  // touching shopDict.
  engine::Ref<ShopManager> self(this);
  client->ShopRefresh(id, isRewardAD, [self, onSuccess, onFail](bool success, const JsonNode& reply) {
    if (!success || !self) {
      if (onFail) onFail();
      return;
    }
    try {
      // The shop is built before anything is stored, so a reply that throws here leaves the held
      // shop and the balances as they were.
      auto shop = std::make_shared<ShopData>(JsonNode{Member(reply.value, "shopData")});
      // The key is the id in the reply, not the one asked for. Reading shop->id here is sound
      // because std::move is only a cast and the pointer moves in the assignment itself.
      self->shopDict[shop->id] = std::move(shop);
    } catch (const std::exception&) {
      if (onFail) onFail();
      return;
    }
    ApplyPurchase(reply);
    if (onSuccess) onSuccess();
  });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::StageManager)
DEFINE_DESCRIPTION(legacy::ShopManager)
