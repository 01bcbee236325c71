// Two managers of the first-generation screens: stage records and story chapters (`StageManager`), and the
// old shop's purchases and paid refreshes (`ShopManager`), which keeps the shops the shop page read.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace legacy {

class ChapterData;
class ProductData;
class ShopData;
enum class CurrencyType : int32_t;

class StageManager : public engine::Component {
 public:
  struct StageRecord {
    int32_t winCount = 0;
    int32_t playCount = 0;
    std::vector<int32_t> achievements;
  };
  struct ChapterMapData {
    std::string id;
    int32_t type = 0;
    int32_t order = 0;
  };
  static inline engine::Ref<StageManager> instance;
  std::map<int32_t, ChapterMapData> chapterMaps;
  std::vector<std::shared_ptr<ChapterData>> chapters;
  std::map<std::string, std::vector<std::string>> chapterClaimRewardRecord;
  std::map<std::string, StageRecord> stageRecordDict;

  const StageRecord* GetStageRecord(const std::string& id) const;
  void UpdateStageRecord(const std::string& id, int32_t playCount, int32_t winCount);
  bool IsStageCleared(const std::string& stageID) const;
  std::vector<std::shared_ptr<ChapterData>> GetStoryChapters() const;
  std::shared_ptr<ChapterData> GetChapterByID(const std::string& chapterID) const;
  // The first generation's chapter rewards are not claimed here.
  void ClaimChapterReward(const std::string&, const std::string&, std::function<void()>) {}

  DESCRIBE(StageManager, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class ShopManager : public engine::Component {
 public:
  static inline engine::Ref<ShopManager> instance;
  std::map<std::string, std::shared_ptr<ShopData>> shopDict;

  // A product that cannot be bought gets a message dialog that says why and `failCallBack`. One that can is
  // bought with that currency ("ShopPurchaseProduct"): a granted purchase is written into the profile and the
  // shop's record, its rewards open in the reward popup and `callBack` runs; a refused one runs `failCallBack`
  // (the client has shown the server's message).
  void Purchase(const ProductData& product, CurrencyType currencyType, const std::string& currencyID,
                std::function<void()> callBack, std::function<void()> failCallBack);
  // The first generation asked its server for these; the shop page reads its shops itself.
  void GetShopDataByServer(const std::vector<std::string>&, std::function<void()>, std::function<void()>) {}
  // A paid refresh of the shop ("ShopRefresh"): the reply's shop replaces the one held under its id and the
  // balances are written into the profile before `onSuccess`; a refusal runs `onFail`.
  void ShopRefresh(const std::string& id, bool isRewardAD, std::function<void()> onSuccess,
                   std::function<void()> onFail);
  // The message term for a product that cannot be bought, or empty when it can be.
  static std::string PurchaseFailureTerm(const ProductData& product);

  DESCRIBE(ShopManager, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace legacy
