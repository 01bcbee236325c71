/*
 * Builds the home screen and keeps it current. SetupAsync runs InitLobby, which fills the panels,
 * wires the buttons and then waits for the character, background, banners and event entry
 * together; Show sets up the currency counters and starts the entrance timeline once the loading
 * layer is dismissed. AfterFadeIn does the first-entrance work and sets isFirstTimeOpened, which
 * OnEnable reads to decide whether a return to the lobby needs a refresh. Buttons that lead to
 * full pages go through Transition, so one press at a time can open something.
 */
#include "screens/lobby/Lobby_View_V3.h"

#include <algorithm>
#include <cstdio>

#include "app/assets/AssetManager.h"
#include "app/services/AnalyticsManager.h"
#include "battle/screen/hud/BattleArt.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "rules/player/PlayerUtils.h"
#include "screens/ScreenArt.h"
#include "screens/items/ResinController.h"
#include "screens/lobby/LobbyEventEntry.h"
#include "screens/lobby/NoticeAnnouncement_View_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/panels/Panels.h"
#include "views/visuals/SmallVisuals.h"
#include "views/widgets/SetClick.h"

// ---- The player's panel ----------------------------------------------------------------------------------

void PlayerInfoBlock::SetUpPlayerInfo(std::function<void()> onClickIconAction) {
  DisableChangeIcon();
  UpdatePlayerName();
  if (_textPlayerId) _textPlayerId->SetText("ID: " + GameState::CurrentPlayer().PlayerDisplayId());
  // Must come before the two level labels are set, since this call is what fills _level.
  UpdatePlayerExp();
  if (_txtPlayerLv) _txtPlayerLv->SetText(_level);
  if (_txtPlayerLvFill) _txtPlayerLvFill->SetText(_level);
  if (!_btnIcon) return;
  SetClick(*_btnIcon, this, [onClickIconAction] {
    if (onClickIconAction) onClickIconAction();
  });
  _btnIcon->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::Click); });
}

void PlayerInfoBlock::UpdatePlayerName() {
  if (_textPlayerName) _textPlayerName->SetText(GameState::CurrentPlayer().PlayerName());
}

void PlayerInfoBlock::UpdatePlayerExp() {
  _playerTotalExp = PlayerUtils::GetPlayerTotalExp();
  _currentLvExp = PlayerUtils::GetCurrentLvExp();
  _previousLvExp = PlayerUtils::GetPreviousLvExp();
  // The experience span of the current level, used as the divisor for the bar in
  // PlayExpBarAnimation.
  _expRequired = _currentLvExp - _previousLvExp;
  char padded[16];
  // Pads the level to at least two digits: 7 becomes "07", 12 stays "12".
  std::snprintf(padded, sizeof padded, "%02d", GameState::CurrentPlayer().Lv());
  _level = padded;
}

void PlayerInfoBlock::PlayExpBarAnimation() {
  float target = 1;
  // At the maximum level or the level cap the experience figures are not read again and the bar
  // simply runs to full.
  if (!PlayerUtils::IsReachMaxLvOrLvCap()) {
    UpdatePlayerExp();
    // The share of the current level already earned: with a total of 250, a previous threshold of
    // 200 and a current one of 300, it is 50 / 100 = 0.5. A span of zero or less would make the
    // division meaningless, so it counts as full.
    target = _expRequired > 0 ? static_cast<float>(_playerTotalExp - _previousLvExp) / static_cast<float>(_expRequired)
                              : 1.0f;
  }
  if (!imgLvMask) return;
  imgLvMask->fillAmount = 0;
  // The lobby replays this animation on each return, so a run still going is stopped first;
  // otherwise two tweens would write fillAmount in turn.
  engine::Tweens::Kill(imgLvMask.Get());
  // The callback carries its own reference and tests it, because the image can be destroyed before
  // the tween ends.
  engine::Ref<engine::ui::Image> bar = imgLvMask;
  engine::Tweens::To(imgLvMask.Get(), 0.0f, target, _levelUpAnimationTime, [bar](float value) {
    if (bar) bar->fillAmount = value;
  });
}

void PlayerInfoBlock::EnableChangeIcon() {
  if (_changeIcon) _changeIcon->SetActive(true);
}
void PlayerInfoBlock::DisableChangeIcon() {
  if (_changeIcon) _changeIcon->SetActive(false);
}
void PlayerInfoBlock::PlayFlashIn() {
  if (_animator) _animator->SetTrigger("FlashIn");
}

void LobbyCharacterController::PlayFlashIn() {
  if (animator) animator->SetTrigger("FlashIn");
}

// ---- The lobby -------------------------------------------------------------------------------------------

engine::Task<void> Lobby_View_V3::SetupAsync(ViewData) {
  co_await InitLobby();
}

engine::Task<void> Lobby_View_V3::InitLobby() {
  // An address that is already set is kept; the default is only a fallback.
  if (noticeUrl.empty()) noticeUrl = NoticeAnnouncement_View_V2::DefaultUrl();
  // The landing page is gone for good once the lobby stands.
  if (auto* assets = AssetManager::Instance()) assets->ReleaseViewAsset(ViewIdentifier::Landing_View);
  if (_playerInfoBlock) {
    _playerInfoBlock->SetUpPlayerInfo(
        [] { (void)ViewController::ShowPopupView(ViewIdentifier::AccountProfile_View_V2); });
  }
  Show24HourReward();
  InitViewButton();
  RefreshNotice();
  // The first half of this view's loading progress, given once the immediate set-up is done; the
  // second follows when the slower steps below have all finished.
  AdvanceLoading();
  std::vector<engine::Task<void>> steps;
  // These steps do not depend on one another's results, so they are awaited as a group. The
  // background and event entry join only if their components are assigned.
  steps.push_back(ShowSecretary());
  if (_backgroundHandler) steps.push_back(_backgroundHandler->SetUpBackground());
  steps.push_back(ShowBanner());
  if (eventController) steps.push_back(eventController->InitController());
  co_await engine::WhenAll(std::move(steps));
  AdvanceLoading();
}

void Lobby_View_V3::AdvanceLoading() {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (!loading) return;
  // Adds half the bar and caps it at full: from 0 the two calls in InitLobby give 0.5 and 1, while
  // from 0.7 the first already stops at 1.
  loading->ProgressUpdate(std::min(1.0f, loading->Progress() + 0.5f), 0.2f, false, true);
}

void Lobby_View_V3::Show(Action onComplete) {
  View::Show(std::move(onComplete));
  if (resinController) resinController->InitController();
  if (CUR00003Controller) (void)CUR00003Controller->InitController("CUR00003", -1, {});
  engine::Ref<Lobby_View_V3> self(this);
  // The entrance waits for the loading layer to go, or it would play unseen behind it. The view
  // may be gone by then, hence the check on self.
  LoadingLayer::DismissThen([self] {
    if (self) self->PlayShowLobbyAnimation();
  });
}

void Lobby_View_V3::PlayShowLobbyAnimation() {
  PlayTimeline(lobbyV3FlashInAllOpen);
}

void Lobby_View_V3::PlayShowLobbyAnimationWithoutCharacterMove() {
  PlayTimeline(lobbyV3FadeInWithoutCharacterMove);
}

void Lobby_View_V3::PlayTimeline(const std::string& address) {
  if (!playableDirector) return;
  std::shared_ptr<const engine::TimelineAsset> timeline;
  // The timeline is read and parsed anew on each play. If the read fails, the error is logged and
  // the director gets a null timeline in place of the one it held.
  if (auto text = engine::Assets::Main().Read(address)) {
    timeline = engine::TimelineAsset::Parse(*text);
  } else {
    engine::Log::Error("no timeline at " + address);
  }
  playableDirector->SetAsset(std::move(timeline));
  playableDirector->Play();
}

void Lobby_View_V3::AfterFadeIn() {
  // Runs its body once per view, although the flash-in timeline reaches this operation again each
  // time the entrance is replayed. Later fills of the experience bar come from OnEnable.
  if (isFirstTimeOpened) return;
  // A pending lobby tutorial starts here; the experience bar fills during the first entrance.
  if (engine::Node* tutorial = GetCurTutorialPrefab()) {
    StartTutorial(tutorial);
    if (auto* analytics = AnalyticsManager::Instance()) {
      analytics->LogEvent(AnalyticsManager::Event_Tutorial_Lobby);
      analytics->LogEvent(AnalyticsManager::Event_TutorialComplete);
    }
  }
  if (_playerInfoBlock) _playerInfoBlock->PlayExpBarAnimation();
  isFirstTimeOpened = true;
}

engine::Task<void> Lobby_View_V3::ShowSecretary() {
  // Shows the chosen character in one of two forms: the animated skeleton if its asset loads and
  // spCharacter is assigned, otherwise the still portrait. With no stored choice the character is
  // "045".
  _displayCharacterId = engine::SettingsStore::Shared().GetText("LobbyCharacter", "045");
  // A local copy, so that the skeleton and the portrait are asked for under the same id even if
  // the member changes during a wait.
  const std::string characterId = _displayCharacterId;
  engine::Ref<Lobby_View_V3> self(this);
  AssetManager* assets = AssetManager::Instance();
  std::shared_ptr<const engine::SkeletonData> skeleton;
  if (assets && co_await assets->GetCharacterPortraitSpine(characterId, "0")) {
    skeleton = engine::LoadSkeletonAsset(ScreenArt::PortraitSkeleton(characterId, "0"));
  }
  if (!self) co_return;
  if (skeleton && spCharacter) {
    // The character shown before lets go of its data first.
    if (spCharacter->Data()) {
      spCharacter->ClearTracks();
      spCharacter->SetSkeletonData(nullptr);
    }
    QvSpineUtils::SkeletonMaterialHandle(skeleton, spCharacter.Get());
    // The default animation is queued only if this skeleton has it, as the name is a setting of
    // the view and not of the character.
    if (spCharacter->HasAnimation(sDefaultAnimation)) spCharacter->AddAnimation(sDefaultAnimation, true, 0);
    // The still picture and the skeleton stand in separate nodes; each path switches one on and
    // the other off so that they do not overlap.
    if (goCharacter) goCharacter->SetActive(false);
    if (goSkeleton) goSkeleton->SetActive(true);
    co_return;
  }
  std::optional<engine::Sprite> portrait;
  if (assets) portrait = co_await assets->GetCharacterPortraitAsset(characterId, "0");
  if (!self) co_return;
  // If no portrait came either, the image keeps what it had, but its node is still shown below.
  if (portrait && imgCharacter) {
    imgCharacter->SetSprite(*portrait);
    imgCharacter->SetEnabled(true);
  }
  if (goCharacter) goCharacter->SetActive(true);
  if (goSkeleton) goSkeleton->SetActive(false);
}

engine::Task<void> Lobby_View_V3::ShowBanner() {
  // Emptied before the wait, so the previous list is not read as current while the new one loads.
  bannerDatas.clear();
  engine::Ref<Lobby_View_V3> self(this);
  std::vector<LobbyBannerData_V2> banners = co_await LoadScheduledBanners();
  if (!self) co_return;
  bannerDatas = std::move(banners);
  if (!bannerDatas.empty()) {
    if (lobbyBannerScrollViewV4) {
      lobbyBannerScrollViewV4->SetUpData(bannerDatas, [this](int index) { UpdateBannerDot(index); });
      // The dot count is taken from the carousel after it has its data, not from the size of
      // bannerDatas, so the dots match what it reports as shown.
      ShowBannerDot(lobbyBannerScrollViewV4->ShownCount());
    }
  } else if (lobbyBannerScrollView) {
    lobbyBannerScrollView->SetActive(false);
  }
  co_return;
}

void Lobby_View_V3::ShowBannerDot(int count) {
  if (dotController) dotController->InitController(count);
}
void Lobby_View_V3::UpdateBannerDot(int index) {
  if (dotController) dotController->SetActiveDot(index);
}

void Lobby_View_V3::RefreshNotice() {
  if (!imgMailBoxAlert) return;
  // Cleared first, then set again by the first mail whose reward is unclaimed; an empty mailbox
  // therefore leaves the mark off. Null entries are skipped.
  imgMailBoxAlert->SetActive(false);
  for (const auto& [id, mail] : GameState::CurrentPlayer().Mails()) {
    if (mail && !mail->rewarded) {
      imgMailBoxAlert->SetActive(true);
      return;
    }
  }
}

void Lobby_View_V3::Show24HourReward() {
  if (txtRewardP) txtRewardP->SetText("100%");
  if (!imgRewardPBar) return;
  imgRewardPBar->color = cFullReward;
  imgRewardPBar->fillAmount = 1;
}

void Lobby_View_V3::Transition(std::function<void()> open) {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  // Without a loading layer the press is dropped as well, so open never runs without the
  // transition.
  if (!loading || loading->currentLoadingMode != LoadingLayer::LoadingMode::None) return;
  loading->ShowOrganizationFadeIn(std::move(open));
}

void Lobby_View_V3::ShowCharacterPortfolioSelectPanel() {
  Transition(
      [] { (void)ViewController::ShowStaticView(ViewIdentifier::CP_CharacterSelectPanel, {}, false, true, true); });
}

void Lobby_View_V3::InitViewButton() {
  // Makes the click action for a full page: page(ViewIdentifier::Shop_View_V3) returns a function
  // that runs the transition and then shows that view. The id is captured by value at both levels
  // because the actions run long after this method has returned.
  const auto page = [this](int id) {
    return [this, id] { Transition([id] { (void)ViewController::ShowStaticView(id, {}, false, true, true); }); };
  };
  const auto comingSoon = [] { (void)ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2); };
  // Pairs each button member with its action. The table holds pointers to the references, and an
  // unassigned button is skipped in the loop. The notice action reads noticeUrl when pressed, not
  // when wired. Notice and settings popups open at once, while the mailbox popup goes through the
  // transition.
  const std::pair<engine::Ref<engine::ui::Button>*, std::function<void()>> table[] = {
      {&btnSentinels, [this] { ShowCharacterPortfolioSelectPanel(); }},
      {&btnShop, page(ViewIdentifier::Shop_View_V3)},
      {&btnStory, page(ViewIdentifier::Mission_View_V2)},
      {&btnRecruit, page(ViewIdentifier::Gacha_View_V2)},
      {&btnWarehouse, page(ViewIdentifier::Inventory_View_V2)},
      {&btnAnnouncement,
       [this] {
         (void)ViewController::ShowPopupView(ViewIdentifier::NoticeAnnouncement_View_V2,
                                             NoticeAnnouncement_View_V2_Data{noticeUrl});
       }},
      {&btnCalendar, page(ViewIdentifier::EventCatalog_View_V2)},
      {&btnDispatch, page(ViewIdentifier::DispatchMission_View_V2)},
      {&btnMailBox,
       [this] { Transition([] { (void)ViewController::ShowPopupView(ViewIdentifier::MailBox_View_V2); }); }},
      {&btnSetting, [] { (void)ViewController::ShowPopupView(ViewIdentifier::GameSettingPopupView_V2); }},
      {&btnTeam, page(ViewIdentifier::TeamDeployView_V2)},
      {&btnQuest, comingSoon},
      {&btnReward, comingSoon},
      {&btnExpand, comingSoon},
      {&btnForge, comingSoon},
  };
  for (const auto& [button, action] : table) {
    if (!*button) continue;
    SetClick(**button, this, action);
  }
  for (auto& button : comingSoonButtons) {
    if (!button) continue;
    SetClick(*button, this, comingSoon);
  }
  InitButtonSFX();
}

// The click sound is a handler of its own, apart from the action, so it is heard even when
// Transition drops the press. A button added to the table in InitViewButton has to be listed here
// too, or it stays silent.
void Lobby_View_V3::InitButtonSFX() {
  for (auto* button :
       {&btnSentinels, &btnShop, &btnStory, &btnRecruit, &btnWarehouse, &btnAnnouncement, &btnCalendar, &btnReward,
        &btnDispatch, &btnExpand, &btnForge, &btnMailBox, &btnQuest, &btnSetting, &btnTeam}) {
    if (*button) (*button)->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::Click); });
  }
  for (auto& button : comingSoonButtons) {
    if (button) button->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::Click); });
  }
}

void Lobby_View_V3::OnEnable() {
  View::OnEnable();
  // Before the first entrance has finished there is nothing to refresh: InitLobby sets the mailbox
  // mark and AfterFadeIn fills the bar.
  if (isFirstTimeOpened) {
    if (_playerInfoBlock) _playerInfoBlock->PlayExpBarAnimation();
    RefreshNotice();
    // Back from a page that paid or spent (a dispatch reward, a purchase), the counters show the balances now,
    // not those of a minute's refresh later.
    if (resinController && !resinController->curCurrencyId.empty()) resinController->UpdateAmount(-1);
    if (CUR00003Controller && !CUR00003Controller->curCurrencyId.empty()) CUR00003Controller->UpdateAmount(-1);
  }
  // The pages above have closed: the atlases they loaded are let go (shown sprites keep their pictures).
  if (auto* assets = AssetManager::Instance()) assets->ReleaseAllSpriteAtlasAssets();
}

void Lobby_View_V3::OnDisable() {
  View::OnDisable();
  StopAllRoutines();
}

DEFINE_DESCRIPTION(PlayerInfoBlock)
DEFINE_DESCRIPTION(LobbyCharacterController)
DEFINE_DESCRIPTION(Lobby_View_V3)
