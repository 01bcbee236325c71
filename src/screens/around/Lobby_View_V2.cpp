/*
 * Fills the second-generation lobby with the player's texts, figure, background and banners, and
 * ties its buttons to the pages they open. SetupAsync runs InitLobby, which sets the texts and
 * buttons at once and then waits for the four picture steps together. Show plays the entrance
 * through a callback given to the loading layer's dismissal. Each later enabling goes through
 * Reenable, which loads the banners again once isBannerInit is set. Steps that touch the view
 * after a co_await hold a Ref to it and test that first, because the view can be gone by the time
 * they resume.
 */
#include "screens/around/Lobby_View_V2.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/assets/AssetManager.h"
#include "battle/screen/hud/BattleArt.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/ScreenArt.h"
#include "screens/lobby/LobbyBanner.h"
#include "screens/lobby/NoticeData.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/localization/LocalizedImages.h"
#include "views/visuals/SmallVisuals.h"
#include "views/widgets/SetClick.h"

namespace {

// One id serves the moving figure, the still portrait and the debug sequence, so the three change
// together.
constexpr const char* kLobbyCharacter = "045";

// Adds half of the bar to the progress the layer reports, capped at 1. InitLobby calls it before
// and after the pictures, so a bar at 0.3 is sent to 0.8, and a bar at 0.8 is sent to 1 and not
// 1.3. Without a loading layer it does nothing.
void AdvanceLoading() {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (!loading) return;
  loading->ProgressUpdate(std::min(1.0f, loading->Progress() + 0.5f), 0.2f, false, true);
}

}  // namespace

engine::Task<void> Lobby_View_V2::SetupAsync(ViewData) {
  co_await InitLobby();
}

// Texts and buttons need no loading, so they are in place before the first wait. The label tests
// let a layout leave out a text without stopping the rest.
engine::Task<void> Lobby_View_V2::InitLobby() {
  const auto& player = GameState::CurrentPlayer();
  if (txtPlayerName) txtPlayerName->SetText(player.PlayerName());
  if (txtId) txtId->SetText(player.PlayerDisplayId());
  if (txtPlayerLv) {
    // Pads the level to at least three digits: 7 gives "007", 45 gives "045", and 1234 stays
    // "1234". Sixteen bytes hold any 32-bit number with its sign and the ending zero.
    char padded[16];
    std::snprintf(padded, sizeof padded, "%03d", player.Lv());
    txtPlayerLv->SetText(padded);
  }
  // The daily-reward gauge is a decoration: always full.
  if (txtClaimP) txtClaimP->SetText("100%");
  if (imgClaimPBar) imgClaimPBar->fillAmount = 1;
  InitViewButton();
  AdvanceLoading();
  // The four steps are awaited as a group, so the second advance of the loading bar comes after
  // the slowest of them. Each step copes by itself with a picture that is not there.
  std::vector<engine::Task<void>> steps;
  steps.push_back(ShowSecretary());
  steps.push_back(ShowUIBackground());
  steps.push_back(ShowBanner());
  steps.push_back(ShowLocalizeUI());
  co_await engine::WhenAll(std::move(steps));
  AdvanceLoading();
}

void Lobby_View_V2::Show(Action onComplete) {
  View::Show(std::move(onComplete));
  // The callback may run after the view has been destroyed, so it carries a Ref and tests it
  // instead of relying on a bare this.
  engine::Ref<Lobby_View_V2> self(this);
  LoadingLayer::DismissThen([self] {
    if (self) self->PlayShowLobbyAnimation();
  });
}

void Lobby_View_V2::PlayShowLobbyAnimation() {
  // The animator's trigger and the timeline are independent: a layout without a director still
  // gets the trigger.
  if (animator) animator->SetTrigger(sShowLobby);
  if (!playableDirector) return;
  // Stays null when nothing can be read at the address. That is logged, and the director is then
  // given the null in place of the asset it had.
  std::shared_ptr<const engine::TimelineAsset> timeline;
  if (auto text = engine::Assets::Main().Read(lobbyV2FlashInAllOpen)) {
    timeline = engine::TimelineAsset::Parse(*text);
  } else {
    engine::Log::Error("no timeline at " + lobbyV2FlashInAllOpen);
  }
  playableDirector->SetAsset(std::move(timeline));
  playableDirector->Play();
}

void Lobby_View_V2::PlayHideLobbyAnimation() {
  if (animator) animator->SetTrigger(sHideLobby);
}

void Lobby_View_V2::OnEnable() {
  View::OnEnable();
  (void)Reenable();
}

engine::Task<void> Lobby_View_V2::Reenable() {
  // Before the first banner set-up has finished, enabling the view leaves the banners to InitLobby
  // and goes straight to the music.
  if (isBannerInit) {
    // The routine was started on the carousel, so it is stopped there, before ShowBanner empties
    // the list and starts another. An id of 0 means that no routine is known.
    if (lobbyBannerScrollView && ieSetupBannerData) lobbyBannerScrollView->StopRoutine(ieSetupBannerData);
    ieSetupBannerData = 0;
    engine::Ref<Lobby_View_V2> self(this);
    co_await ShowBanner();
    // bgm is a member, so it must not be read once the view has gone during the wait.
    if (!self) co_return;
  }
  if (!bgm.empty()) ViewServices::Main().PlayMusic(bgm, true);
}

// The lobby character is always Ilse: moving when her figure is there, else her still portrait.
engine::Task<void> Lobby_View_V2::ShowSecretary() {
  engine::Ref<Lobby_View_V2> self(this);
  AssetManager* assets = AssetManager::Instance();
  std::shared_ptr<const engine::SkeletonData> skeleton;
  // The asset manager's answer is used only as a test that the figure can be had; the data itself
  // is then loaded from the address that ScreenArt gives.
  if (assets && co_await assets->GetCharacterPortraitSpine(kLobbyCharacter, "0")) {
    skeleton = engine::LoadSkeletonAsset(ScreenArt::PortraitSkeleton(kLobbyCharacter, "0"));
  }
  if (!self) co_return;
  // Both the data and a graphic to show it are needed. With either one absent, control falls
  // through to the still portrait below.
  if (skeleton && spCharacter) {
    // The figure shown before lets go of its data first.
    if (spCharacter->Data()) {
      spCharacter->ClearTracks();
      spCharacter->SetSkeletonData(nullptr);
    }
    QvSpineUtils::SkeletonMaterialHandle(skeleton, spCharacter.Get());
    // A figure without the default animation is still shown, with no animation queued here.
    if (spCharacter->HasAnimation(sDefaultAnimation)) spCharacter->AddAnimation(sDefaultAnimation, true, 0);
    if (auto* rect = engine::ui::RectOf(spCharacter->GetNode())) rect->SetAnchoredPosition({0, 0});
    if (goCharacterHolder) {
      // Switched off and on again, the holder ends active whatever its state was, including after
      // an earlier still portrait had hidden it.
      goCharacterHolder->SetActive(false);
      goCharacterHolder->SetActive(true);
    }
    co_return;
  }
  std::optional<engine::Sprite> portrait;
  // The optional stays empty without an asset manager, and the image then keeps its sprite and its
  // enabled state.
  if (assets) portrait = co_await assets->GetCharacterPortraitAsset(kLobbyCharacter, "0");
  if (!self) co_return;
  if (portrait && imgCharacter) {
    imgCharacter->SetSprite(*portrait);
    imgCharacter->SetEnabled(true);
  }
  // The moving figure's holder is hidden on this path, so that it does not show together with the
  // still portrait.
  if (goCharacterHolder) goCharacterHolder->SetActive(false);
}

engine::Task<void> Lobby_View_V2::ShowUIBackground() {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  engine::Ref<Lobby_View_V2> self(this);
  auto sprite = co_await assets->GetUIBackground(defaultBackground);
  // The image is tested after the wait, as it may have gone in the meantime. Without a sprite it
  // is left as it was, and it is enabled only once it has a picture.
  if (!self || !sprite || !imgBackground) co_return;
  imgBackground->SetSprite(*sprite);
  imgBackground->SetEnabled(true);
}

// The login-reward picture's language source is added to the sources, and the picture follows the language.
engine::Task<void> Lobby_View_V2::ShowLocalizeUI() {
  AssetManager* assets = AssetManager::Instance();
  if (!assets || !imgLoginReward) co_return;
  engine::Ref<Lobby_View_V2> self(this);
  // The node's name is the key of the source, so renaming the object in the layout changes which
  // source is asked for.
  auto source = co_await assets->GetI2LanguageSource(imgLoginReward->GetNode()->Name());
  if (!self || !imgLoginReward) co_return;
  if (source) {
    auto& localization = engine::Localization::Main();
    const auto& sources = localization.Sources();
    // A source already in the list is not added twice when the lobby is set up again. The texts
    // are localized in either case.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) localization.AddSource(source);
    localization.LocalizeAll();
  }
  // Runs without a source too, so the picture still follows whatever sources are already
  // registered.
  imgLoginReward->OnLocalize();
}

void Lobby_View_V2::ShowShopView() {
  PlayHideLobbyAnimation();
  (void)ViewController::ShowStaticView(ViewIdentifier::Shop_View_V2, {}, false, true, true);
}

// A developer's sequence that nothing starts: the lobby character's battle figure and basic attack are loaded,
// the first generation's name popup (view 20) asks for a name, and the language in use is noted.
engine::Task<void> Lobby_View_V2::DebugQueue() {
  engine::Ref<Lobby_View_V2> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    const auto figure = co_await assets->GetCharacterSDSpine(kLobbyCharacter);
    const auto skill = co_await assets->GetCharacterSkill(kLobbyCharacter, "BasicAttack");
    DebugUtils::Log(
        std::string("Debug figure ") + (figure ? *figure : "none") + ", skill " + (skill ? "loaded" : "none"),
        "Lobby_View_V2");
  }
  auto popup = co_await ViewController::ShowPopupView(ViewIdentifier::NameInput_Panel);
  if (popup) {
    // Turns the popup's dismissal into something that can be awaited. The callback shares
    // ownership of the source, so it can still complete it whenever the popup closes. When no
    // popup opens, the sequence goes on at once.
    auto closed = std::make_shared<engine::TaskSource<void>>();
    popup->SetAfterDissmissCallback([closed] { closed->Complete(); });
    co_await closed->GetTask();
  }
  DebugUtils::Log("Debug NameInput_Panel closed", "Lobby_View_V2");
  if (!self) co_return;
  DebugUtils::Log("Debug language " + LocalizationUtils::GetI2CurrenctLanguageCode(), "Lobby_View_V2");
}

void Lobby_View_V2::MoveToRoot() {
  if (UIRoot) GetNode()->SetParent(UIRoot.Get(), false);
}

// Every banner of the schedule table, with no date test, in the current language.
engine::Task<void> Lobby_View_V2::ShowBanner() {
  bannerDatas.clear();
  engine::Ref<Lobby_View_V2> self(this);
  // The result goes into a local first, and the member is written only after the view is known to
  // be alive.
  std::vector<LobbyBannerData_V2> banners = co_await LoadScheduledBanners();
  if (!self) co_return;
  bannerDatas = std::move(banners);
  if (lobbyBannerScrollView) {
    if (bannerDatas.empty()) {
      lobbyBannerScrollView->GetNode()->SetActive(false);
    } else {
      // The id is kept so that Reenable can stop this set-up. The callback passes the carousel's
      // current index on to the dots.
      ieSetupBannerData = lobbyBannerScrollView->StartRoutine(
          lobbyBannerScrollView->SetUpData(bannerDatas, [this](int index) { UpdateBannerDot(index); }));
      // Tests the flag before it is set below, so the dots are asked for in the first pass alone.
      if (!isBannerInit) ShowBannerDot(static_cast<int>(bannerDatas.size()));
    }
  }
  // Set whether or not there were banners or a carousel; from here on, enabling the view loads the
  // banners anew.
  isBannerInit = true;
  co_return;
}

// The dots are made once; a later set-up with another count keeps them.
void Lobby_View_V2::ShowBannerDot(int count) {
  if (!bannerDotControllers.empty() || !dot) return;
  auto made = engine::Template::Find(bannerDotTemplate);
  // The test of made stands in the loop's condition, so an unknown template makes no dots.
  for (int i = 0; i < count && made; ++i) {
    engine::Node* node = made->Instantiate(dot.Get());
    node->SetActive(true);
    // A controller's place in the list is taken as its banner's index by UpdateBannerDot, so the
    // order of adding matters.
    if (auto* controller = node->GetComponentInChildren<BannerDotController>(true))
      bannerDotControllers.emplace_back(controller);
  }
  UpdateBannerDot(0);
}

// Goes over every dot rather than just the old and the new one, so no earlier index has to be
// remembered. With three dots and index 1 they become dim, glowing, dim; an index outside the list
// dims them all.
void Lobby_View_V2::UpdateBannerDot(int currentIndex) {
  for (size_t i = 0; i < bannerDotControllers.size(); ++i) {
    BannerDotController* controller = bannerDotControllers[i].Get();
    if (!controller) continue;
    if (static_cast<int>(i) == currentIndex) {
      controller->SetGlow();
    } else {
      controller->SetDim();
    }
  }
}

void Lobby_View_V2::InitViewButton() {
  // The page opens by way of the loading layer's fade: open is handed over to it and is not called
  // here.
  const auto transition = [](std::function<void()> open) {
    if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->ShowOrganizationFadeIn(std::move(open));
  };
  const auto page = [](int id) { (void)ViewController::ShowStaticView(id, {}, false, true, true); };
  // Hide: the lobby fades before the page covers it.
  const auto hidden = [this, page](int id) {
    // The inner closures copy page, transition and id, because these are locals of InitViewButton
    // while the button actions are called long after it has returned.
    return [this, page, id] {
      PlayHideLobbyAnimation();
      page(id);
    };
  };
  const auto hiddenWithTransition = [this, page, transition](int id) {
    return [this, page, transition, id] {
      // The lobby's own fade is triggered before the transition starts, and the page is opened
      // from within the transition.
      PlayHideLobbyAnimation();
      transition([page, id] { page(id); });
    };
  };
  const auto withTransition = [page, transition](int id) {
    return [page, transition, id] { transition([page, id] { page(id); }); };
  };
  const auto comingSoon = [] { (void)ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2); };
  // Holds pointers to the button members beside their actions, so the loop below can test each
  // one. A new button needs one row here and its member in the header's description.
  const std::pair<engine::Ref<engine::ui::Button>*, std::function<void()>> table[] = {
      {&btnCerebro, hiddenWithTransition(ViewIdentifier::CP_CharacterSelectPanel)},
      {&btnStore, [this] { ShowShopView(); }},
      {&btnStory, hiddenWithTransition(ViewIdentifier::Mission_View_V2)},
      {&btnRecruit, hidden(ViewIdentifier::Gacha_View_V2)},
      {&btnInventory, hidden(ViewIdentifier::Inventory_View_V2)},
      {&btnCalendar, hidden(ViewIdentifier::EventCatalog_View_V2)},
      {&btnDispatch, hidden(ViewIdentifier::DispatchMission_View_V2)},
      {&btnQuest, hidden(ViewIdentifier::Quest_View_V2)},
      {&btnForging, withTransition(ViewIdentifier::Forger_View_V2)},
      {&btnAchievement, withTransition(ViewIdentifier::Achievement_View_V2)},
      {&btnTeam, withTransition(ViewIdentifier::TeamDeployView_V2)},
      {&btnAnnouncement,
       [] {
         (void)ViewController::ShowPopupView(ViewIdentifier::NoticeAnnouncement_View_V2,
                                             NoticeAnnouncement_View_V2_Data{homePageUrl});
       }},
      {&btnSetting, [] { (void)ViewController::ShowPopupView(ViewIdentifier::GameSettingPopupView_V2); }},
      {&btnAncientTrail, comingSoon},
      {&btnClaim, comingSoon},
      {&btnEvent, comingSoon},
      {&btnExpand, comingSoon},
      {&btnMailBox, comingSoon},
      {&btnPlayerInfo, comingSoon},
      {&btnResin, comingSoon},
  };
  for (const auto& [button, action] : table) {
    // A button that the layout does not carry is passed over; the others still get their actions.
    if (!*button) continue;
    SetClick(**button, this, action);
  }
}

DEFINE_DESCRIPTION(Lobby_View_V2)
