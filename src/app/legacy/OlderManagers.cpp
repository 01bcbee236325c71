#include "app/legacy/OlderManagers.h"

#include "app/saves/DeviceSaves.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/ShopData.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "views/localization/LocalizationUtils.h"

namespace legacy {

namespace {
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
  if (instance.Get() == this) instance = {};
}

const StageManager::StageRecord* StageManager::GetStageRecord(const std::string& id) const {
  auto found = stageRecordDict.find(id);
  return found == stageRecordDict.end() ? nullptr : &found->second;
}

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
  for (const auto& chapter : chapters) {
    if (chapter && chapter->id.find("Story") != std::string::npos) story.push_back(chapter);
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

std::string ShopManager::PurchaseFailureTerm(const ProductData& product) {
  if (product.CanPurchase()) return {};
  if (product.IsPreview()) return "Shop/ProductPreview_Text";
  if (product.IsExpired()) return "Shop/ProductExpire_Text";
  if (product.IsSoldOut()) return "Shop/buyOverLimit_Text";
  if (product.CurrencyEnough(GameSaveManager::instance ? GameSaveManager::instance->playerProfile.get() : nullptr))
    return "Shop/PurchaseFail_text";
  return "Shop/CurrencyNotEnough_Text";
}

void ShopManager::Purchase(const ProductData& product, CurrencyType, const std::string&, std::function<void()>,
                           std::function<void()> failCallBack) {
  const std::string term = PurchaseFailureTerm(product);
  if (term.empty()) return;
  engine::Node* top = Game::GameBase::instance() ? Game::GameBase::instance()->topLayer_T.Get() : nullptr;
  CommonDialog::CreateMessageDialog(LocalizationUtils::GetLocaleByTerm("Menu/ErrorMessage_Text"),
                                    LocalizationUtils::GetLocaleByTerm(term), top, {}, {});
  if (failCallBack) failCallBack();
}

}  // namespace legacy
