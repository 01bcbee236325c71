/*
 * Connects the backend client, the rules and the view framework to the application's managers,
 * views and popups. Install puts two client objects and a set of hooks in place; their methods
 * then forward each request to the view controller, the sound manager, the loading layer or the
 * backend at the time of the call. Back key handlers are the state kept here: a map owns one per
 * view, while the back button manager holds plain pointers to them, so a handler has to leave the
 * manager's list before the map destroys it.
 */
#include "app/AppScreens.h"

#include <map>
#include <memory>

#include "app/assets/AssetManager.h"
#include "app/services/Timing.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "app/start/QvStarter.h"
#include "backend/BackendScreens.h"
#include "backend/PlayfabManager.h"
#include "backend/purchases/IAPManagerV2.h"
#include "platform/base/Log.h"
#include "platform/host/Host.h"
#include "rules/general/RulesClient.h"
#include "screens/dungeon/DungeonScreens.h"
#include "screens/gacha_shop/Gacha_View_V2.h"
#include "screens/gacha_shop/shop/Shop_View_V3.h"
#include "screens/missions/Mission_View_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace {

// Neither Install nor a restart clears this, so a handler stays in force until SetQuitHandler
// replaces it.
std::function<void()> quitHandler;

// The backend client's screens: its popups are the general popup and the sign-in popup (view 3000).
class GameBackendScreens : public Ulmar::Korvex::BackendScreens {
 public:
  // Turns the request's empty strings into absent options, which is how
  // AppScreens::ShowGeneralPopup recognises a missing text. A cancel action without a text gets
  // the translated cancel text here: an empty cancelText with onCancel set gives that translation,
  // while both empty leaves cancel absent.
  void ShowGeneralPopup(Ulmar::Korvex::GeneralPopupRequest request) override {
    std::optional<std::string> confirm;
    if (!request.confirmText.empty()) confirm = request.confirmText;
    std::optional<std::string> cancel;
    if (!request.cancelText.empty() || request.onCancel) {
      cancel = request.cancelText.empty() ? LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Cancel)
                                          : request.cancelText;
    }
    static_cast<void>(AppScreens::ShowGeneralPopup(request.title, request.message, request.onConfirm, confirm, cancel,
                                                   request.onCancel));
  }
  void ShowLoginPopup(Ulmar::Korvex::LoginPopupRequest request) override {
    static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Login_PopupView_V1, std::move(request)));
  }
  std::string GetLocaleByTerm(std::string_view term) override { return LocalizationUtils::GetLocaleByTerm(term); }
  std::string GetHotPatchLoc(std::string_view key) override { return LocalizationUtils::GetHotPatchLoc(key); }
  void RestartGame() override { AppScreens::RestartGame(); }
  void QuitApplication() override { AppScreens::QuitApplication(); }
};

// The rules' texts and the screens that need no data of a later screen.
class GameRulesClient : public RulesClient {
 public:
  std::string GetLocaleByTerm(std::string_view term) override { return LocalizationUtils::GetLocaleByTerm(term); }
  std::string GetNameByItemType(const std::string& itemId, ItemType itemType) override {
    return LocalizationUtils::GetNameByItemType(itemId, itemType);
  }
  engine::Task<std::optional<engine::Sprite>> GetSpriteFromSpriteAtlas(std::string atlasName,
                                                                       std::string spriteName) override {
    auto* assets = AssetManager::Instance();
    // Before an asset manager exists the base class answers. The strings are moved in one branch
    // or the other, so neither call sees an emptied string.
    if (!assets) return RulesClient::GetSpriteFromSpriteAtlas(std::move(atlasName), std::move(spriteName));
    return assets->GetSpriteFromSpriteAtlas(std::move(atlasName), std::move(spriteName));
  }
  // The resource is read once, when the client is installed over the mounted content: the local services ask
  // for it from their own threads.
  std::string GetHKTTimeZoneInfoSerializedString() override { return hktTimeZone_; }
  std::optional<std::string> GetProductTitle(const std::string& packageId) override {
    auto* purchases = Ulmar::Korvex::IAPManagerV2::Instance();
    // Without a purchase manager the lookup is skipped and the product stays null, so that case
    // and an unknown package both end in nullopt.
    const auto* product = purchases ? purchases->productDict.Find(packageId) : nullptr;
    if (!product) return std::nullopt;
    return product->title;
  }
  // The shop page, on the given group and store when both are named.
  void ShowShop(std::optional<std::string> groupId, std::optional<std::string> storeId) override {
    ViewData data;
    // A group without a store, or a store without a group, is ignored: the data stays empty and
    // the shop opens as if neither had been given.
    if (groupId && storeId) data = Shop_View_V3::Shop_View_V3_Data{*groupId, *storeId};
    static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::Shop_View_V3, data, false, true, true));
  }
  // A banner's pool, and a banner's stage on the mission hub.
  void ShowGacha(std::string poolId) override {
    static_cast<void>(ViewController::ShowStaticView(
        ViewIdentifier::Gacha_View_V2, Gacha_View_V2::Gacha_View_V2_Data{std::move(poolId)}, false, true, true));
  }
  void ShowMission(std::string dungeonId) override {
    static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::Mission_View_V2,
                                                     Mission_View_V2::Mission_View_V2_Data{std::move(dungeonId)}, false,
                                                     true, true));
  }
  // The event catalog, on the given entry.
  void ShowEventCatalog(std::string eventCatalogKey) override {
    static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::EventCatalog_View_V2, std::move(eventCatalogKey),
                                                     false, true, true));
  }
  void ShowComingSoon() override {
    static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2));
  }
  void ShowShortMessage(std::string message) override {
    static_cast<void>(
        ViewController::ShowPopupView(ViewIdentifier::GeneralShortMessage_PopupView,
                                      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{message}));
  }
  void ShowLittleLoading() override {
    // The loading layer may not exist yet, or may be gone already; the request is then dropped
    // without an error.
    if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  }
  void DismissLoading() override {
    if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  }
  void RaidDungeon(std::string dungeonId, int count, std::function<void(RaidReply)> onReply) override {
    // The task is dropped on purpose: Raid goes on by itself and reports through onReply.
    static_cast<void>(Raid(std::move(dungeonId), count, std::move(onReply)));
  }
  void ShowRaidPopup(const DungeonStaticData& stage, RaidConfirm onConfirm) override {
    DungeonScreens::ShowRaidPopup(stage, std::move(onConfirm));
  }
  void ShowRaidResult(RaidReply reply, std::function<void()> onShown) override {
    DungeonScreens::ShowRaidResult(std::move(reply), std::move(onShown));
  }
  void ShowDungeonRun(std::string dungeonGroupId) override {
    DungeonScreens::ShowDungeonRun(std::move(dungeonGroupId));
  }

 private:
  // The parameters are taken by value because the coroutine can outlive the call that started it,
  // and references would then dangle. Being static, it does not depend on the client object
  // staying alive either.
  static engine::Task<void> Raid(std::string dungeonId, int count, std::function<void(RaidReply)> onReply) {
    auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
    RaidReply reply;
    if (backend) reply = co_await backend->RaidDungeon(dungeonId, count);
    // Runs without a backend too, with a default RaidReply, so that a caller waiting for an answer
    // always gets one once the backend call returns normally.
    if (onReply) onReply(reply);
  }

  // Read while the client is constructed in Install, so the content has to be mounted before that.
  // Being const, it can be copied from several threads without a lock. A missing resource leaves
  // it empty until Install builds a new client.
  const std::string hktTimeZone_ = AssetManager::GetHKTTimeZoneInfoSerializedString();
};

// A view in the back button manager's list; a destroyed view drops out when the key reaches it.
class ViewBackHandler : public IBackButtonFunction {
 public:
  explicit ViewBackHandler(View* view) : view_(view) {}
  void OnBackButtonClick() override;
  engine::Ref<View> view_;
};

// Owns the handlers. The key is an address to look up by and is not dereferenced, since the view
// behind it may already be destroyed.
std::map<const View*, std::unique_ptr<ViewBackHandler>>& BackHandlers() {
  static std::map<const View*, std::unique_ptr<ViewBackHandler>> handlers;
  return handlers;
}

void RemoveBackHandler(const View* view) {
  auto& handlers = BackHandlers();
  auto found = handlers.find(view);
  if (found == handlers.end()) return;
  // The manager holds a plain pointer to the handler, so it must forget it before the erase
  // destroys the handler.
  BackButtonManager::RemoveListenerToInstance(found->second.get());
  handlers.erase(found);
}

void ViewBackHandler::OnBackButtonClick() {
  if (view_) {
    // Handling the key can close the view, so the pin holds it until the call returns. Closing can
    // also remove this handler from the map, which is why nothing of the handler is used
    // afterwards.
    engine::Pin<View> keep(view_.Get());
    engine::Guarded("back key", view_.Get(), [&] { view_->OnBackButtonClick(); });
    return;
  }
  // The view is gone: the key goes to the newest living handler.
  BackButtonManager* manager = BackButtonManager::instance.Get();
  // The dead view's map entry is found by the handler, as the reference no longer gives its
  // address. RemoveBackHandler destroys this very object and invalidates the iterator: the loop
  // must stop at once, and from here on only the local manager pointer may be used.
  for (auto it = BackHandlers().begin(); it != BackHandlers().end(); ++it) {
    if (it->second.get() == this) {
      RemoveBackHandler(it->first);
      break;
    }
  }
  // Sends the same key press round again. Each pass has removed one dead handler, so with two of
  // them above a living one, the living one is reached on the third pass.
  if (manager) manager->OnBackButtonClicked();
}

// Silent while there is no sound manager. The switch has no default, so a new UiSound value plays
// nothing until it gets a case here, and a compiler that checks enum switches can point it out.
void PlayUiSound(UiSound sound) {
  SoundManager* manager = SoundManager::Instance();
  if (!manager) return;
  switch (sound) {
    case UiSound::Click:
      return manager->PlayDefaultClick();
    case UiSound::BackClick:
      return manager->PlayDefaultBackClick();
    case UiSound::ConfirmClick:
      return manager->PlayDefaultConfirmClick();
    case UiSound::ChangePage:
      return manager->PlayDefaultChangePage();
    case UiSound::ChangePageLarge:
      return manager->PlayDefaultChangePageLarge();
    case UiSound::FancyClick:
      return manager->PlayDefaultFancyClick();
    case UiSound::ClickItem:
      return manager->PlayDefaultClickItem();
    case UiSound::ClickCharacter:
      return manager->PlayDefaultClickCharacter();
    case UiSound::Block:
      return manager->PlayDefaultBlock();
    case UiSound::BreakThroughClick:
      return manager->PlayDefaultBreakThroughClick();
    case UiSound::BreakThroughSuccessful:
      return manager->PlayDefaultBreakThroughSuccessful();
    case UiSound::Star:
      return manager->PlayDefaultStar();
  }
}

}  // namespace

namespace AppScreens {

// The hooks look up their managers each time they are called, so this can run before the first
// scene creates them, as GameLaunch::Start does. Another call builds new clients and overwrites
// the hooks.
void Install() {
  Ulmar::Korvex::BackendScreens::Install(std::make_shared<GameBackendScreens>());
  RulesClient::Install(std::make_shared<GameRulesClient>());
  ViewServices& services = ViewServices::Main();
  services.playSound = PlayUiSound;
  services.currentMusic = [] {
    SoundManager* manager = SoundManager::Instance();
    return manager ? manager->CurrentBGMName() : std::string();
  };
  services.playMusic = [](const std::string& music, bool fading) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayBGM(music, fading);
  };
  services.addBackHandler = [](View* view) {
    // Drops an older handler under the same address first. A view can be added twice, and a new
    // view can be given the address of a destroyed one; without this the assignment below would
    // destroy a handler that the manager still lists.
    RemoveBackHandler(view);
    auto handler = std::make_unique<ViewBackHandler>(view);
    BackButtonManager::AddListenerToInstance(handler.get());
    BackHandlers()[view] = std::move(handler);
  };
  services.removeBackHandler = [](View* view) { RemoveBackHandler(view); };
  services.setBackBlocked = [](bool blocked) { BackButtonManager::isBlocked = blocked; };
  services.pauseSkeletons = [] {
    if (MainGameManager* manager = MainGameManager::Instance()) manager->PauseSpineAnimation();
  };
  services.resumeSkeletons = [] {
    if (MainGameManager* manager = MainGameManager::Instance()) manager->ResumeSpineAnimation();
  };
}

engine::Task<engine::Ref<View>> ShowGeneralPopup(std::string title, std::string message, Action onConfirm,
                                                 std::optional<std::string> confirm, std::optional<std::string> cancel,
                                                 Action onCancel) {
  General_PopupView_V2::General_PopupView_V2_Data data;
  data.title = title;
  data.message = message;
  data.confirm = confirm;
  // With a cancel action the text is never absent: a missing one becomes the translated cancel
  // text. This has to be settled before onCancel is moved away below, after which the test would
  // no longer be reliable.
  data.cancel =
      onCancel ? cancel.value_or(LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Cancel)) : cancel;
  data.onConfirm = std::move(onConfirm);
  data.onCancel = std::move(onCancel);
  co_return co_await ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, std::move(data));
}

void RestartGame() {
  if (QvStarter* starter = QvStarter::Instance()) {
    static_cast<void>(starter->StartGame());
  } else {
    // Without a starter nothing is restarted; the warning is the only sign of it.
    engine::Log::Warning("no starter to restart the game");
  }
}

void QuitApplication() {
  engine::Log::Info("the game quits");
  if (quitHandler) return quitHandler();
  if (engine::Host* host = engine::Host::Current()) host->Quit(0);
}

void SetQuitHandler(std::function<void()> handler) {
  quitHandler = std::move(handler);
}

}  // namespace AppScreens
