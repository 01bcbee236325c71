// The home screen: the player's name, id, level and experience, the lobby character, the currencies, the
// banner carousel with its page dots, the event entry, the mailbox mark and the buttons that open every
// feature. It reads the player state and the tables directly and calls no backend operation. Other pages,
// when they close back to it, ask it to replay its entrance (`PlayShowLobbyAnimation`).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "screens/lobby/LobbyBanner.h"
#include "views/framework/View.h"

class BackgroundHandler;
class DotController;
class Lobby_V3_EventController;
class ResinController;
namespace engine {
class Animator;
class SkeletonGraphic;
class TimelinePlayer;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// The player's name, id and level panel with its experience bar (the profile shows it too).
class PlayerInfoBlock : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _textPlayerName, _textPlayerId, _txtPlayerLv, _txtPlayerLvFill;
  engine::Ref<engine::ui::Image> imgLvMask;
  engine::Ref<engine::ui::Button> _btnIcon;
  engine::Ref<engine::Node> _changeIcon;
  engine::Ref<engine::Animator> _animator;
  float _levelUpAnimationTime = 1;
  int32_t _playerTotalExp = 0, _currentLvExp = 0, _previousLvExp = 0, _expRequired = 0;
  std::string _level;

  void SetUpPlayerInfo(std::function<void()> onClickIconAction);
  void UpdatePlayerName();
  void UpdatePlayerExp();
  void PlayExpBarAnimation();
  void EnableChangeIcon();
  void DisableChangeIcon();
  void PlayFlashIn();

  DESCRIBE(PlayerInfoBlock, engine::Component, _textPlayerName, _textPlayerId, _txtPlayerLv, _txtPlayerLvFill,
           imgLvMask, _btnIcon, _changeIcon, _animator, _levelUpAnimationTime)
  OPERATIONS(PlayerInfoBlock, PlayFlashIn)
};

// Holds the lobby character's animator for its entrance.
class LobbyCharacterController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  void PlayFlashIn();
  DESCRIBE(LobbyCharacterController, engine::Component, animator)
  OPERATIONS(LobbyCharacterController, PlayFlashIn)
};

class Lobby_View_V3 : public View {
 public:
  std::string _displayCharacterId = "045";
  std::vector<LobbyBannerData_V2> bannerDatas;
  bool isFirstTimeOpened = false;
  engine::Color cFullReward = engine::Color::Hex(0xF56602, 1);
  engine::Color cNormalReward = engine::Color::Hex(0xC0C0C0, 0.5f);
  std::string sDefaultAnimation = "idle";

  engine::Ref<engine::ui::Button> btnSentinels, btnShop, btnStory, btnRecruit, btnWarehouse, btnAnnouncement,
      btnCalendar, btnReward, btnDispatch, btnExpand, btnForge, btnMailBox, btnQuest, btnSetting, btnTeam;
  std::vector<engine::Ref<engine::ui::Button>> comingSoonButtons;
  engine::Ref<engine::Node> imgMailBoxAlert;
  engine::Ref<PlayerInfoBlock> _playerInfoBlock;
  engine::Ref<Lobby_V3_EventController> eventController;
  engine::Ref<LobbyBannerScrollViewV4> lobbyBannerScrollViewV4;
  engine::Ref<engine::Node> lobbyBannerScrollView;
  engine::Ref<DotController> dotController;
  engine::Ref<ResinController> resinController, CUR00003Controller;
  engine::Ref<engine::ui::Label> txtRewardP;
  engine::Ref<engine::ui::Image> imgRewardPBar;
  engine::Ref<BackgroundHandler> _backgroundHandler;
  // The entrance: the director and its two timelines, by address. The flash-in fades the panels in while the
  // character slides in, and ends in `AfterFadeIn`; the other fades the panels in around a standing character.
  engine::Ref<engine::TimelinePlayer> playableDirector;
  std::string lobbyV3FlashInAllOpen, lobbyV3FadeInWithoutCharacterMove;
  engine::Ref<engine::Node> goCharacter;
  engine::Ref<engine::ui::Image> imgCharacter;
  engine::Ref<engine::Node> goSkeleton;
  engine::Ref<engine::SkeletonGraphic> spCharacter;
  // The address of the notice page, handed to the notice popup.
  std::string noticeUrl;

  engine::Task<void> SetupAsync(ViewData data) override;
  void Show(Action onComplete = {}) override;
  void PlayShowLobbyAnimation();
  void PlayShowLobbyAnimationWithoutCharacterMove();
  engine::Task<void> ShowSecretary();
  // The character button: the organisation transition, then the character select panel (view 2101).
  void ShowCharacterPortfolioSelectPanel();
  void RefreshNotice();
  PlayerInfoBlock* GetPlayerInfoBlock() { return _playerInfoBlock.Get(); }
  void AfterFadeIn();
  void ShowBannerDot(int count);
  void UpdateBannerDot(int index);

  DESCRIBE(Lobby_View_V3, View, _displayCharacterId, sDefaultAnimation, btnSentinels, btnShop, btnStory, btnRecruit,
           btnWarehouse, btnAnnouncement, btnCalendar, btnReward, btnDispatch, btnExpand, btnForge, btnMailBox,
           btnQuest, btnSetting, btnTeam, comingSoonButtons, imgMailBoxAlert, _playerInfoBlock, eventController,
           lobbyBannerScrollViewV4, lobbyBannerScrollView, dotController, resinController, CUR00003Controller,
           txtRewardP, imgRewardPBar, _backgroundHandler, playableDirector, lobbyV3FlashInAllOpen,
           lobbyV3FadeInWithoutCharacterMove, goCharacter, imgCharacter, goSkeleton, spCharacter)
  OPERATIONS(Lobby_View_V3, AfterFadeIn)
  VIEW_INFO(Lobby_View_V3, ViewIdentifier::Lobby_View_V3, "Lobby_View_V3")

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<void> InitLobby();
  engine::Task<void> ShowBanner();
  void InitViewButton();
  void InitButtonSFX();
  void Show24HourReward();
  void AdvanceLoading();
  // Sets the director's timeline to the one at `address` and plays it.
  void PlayTimeline(const std::string& address);
  // Shows the organisation transition, then opens; a press while an overlay shows is dropped.
  void Transition(std::function<void()> open);
};
