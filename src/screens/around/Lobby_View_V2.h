// The second-generation home screen (view 1005): the player's name, id and level, a fixed lobby character on a
// hangar background, banners with page dots, a full daily-reward gauge and twenty buttons. Nothing on the start
// path opens it; it is the screen whose buttons lead to the quest, achievement and forging pages.
#pragma once

#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "screens/lobby/LobbyBannerScrollView.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
namespace engine {
class Animator;
class SkeletonGraphic;
class TimelinePlayer;
}  // namespace engine
class BannerDotController;
class QvLocImage;

class Lobby_View_V2 : public View {
 public:
  std::string defaultBackground = "Hangar";
  std::string sShowLobby = "ShowLobby", sHideLobby = "HideLobby", sDefaultAnimation = "idle";
  engine::Ref<engine::ui::Label> txtPlayerName, txtId, txtPlayerLv;
  engine::Ref<engine::SkeletonGraphic> spCharacter;
  engine::Ref<engine::Node> goCharacterHolder;
  engine::Ref<engine::ui::Image> imgCharacter, imgBackground;
  engine::Ref<engine::ui::Label> txt095, txtClaimP;
  engine::Ref<engine::ui::Image> imgReward, imgClaimPBar;
  engine::Ref<LobbyBannerScrollView> lobbyBannerScrollView;
  engine::Ref<engine::Node> dot;  // the parent of the page dots
  std::string bannerDotTemplate;
  std::vector<engine::Ref<BannerDotController>> bannerDotControllers;
  // The login-reward picture, whose language source is named after its object.
  engine::Ref<QvLocImage> imgLoginReward;
  // The presentation: the animator that shows and hides the lobby ("ShowLobby", "HideLobby"), and the director
  // with the entrance timeline, by address.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::TimelinePlayer> playableDirector;
  std::string lobbyV2FlashInAllOpen;
  engine::Ref<engine::Node> UIRoot;
  // The lobby's music, started again each time the view is enabled.
  std::string bgm;
  engine::Ref<engine::ui::Button> btnCerebro, btnStore, btnStory, btnRecruit, btnInventory, btnAncientTrail,
      btnAnnouncement, btnCalendar, btnClaim, btnDispatch, btnEvent, btnExpand, btnForging, btnMailBox, btnPlayerInfo,
      btnQuest, btnResin, btnAchievement, btnSetting, btnTeam;
  std::vector<LobbyBannerData_V2> bannerDatas;
  engine::RoutineId ieSetupBannerData = 0;  // the running banner set-up, on the carousel
  bool isBannerInit = false;
  // The maker's home page, shown by the notice button.
  static inline std::string homePageUrl;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void Show(Action onComplete = {}) override;
  void PlayShowLobbyAnimation();
  void PlayHideLobbyAnimation();
  void UpdateBannerDot(int currentIndex);
  // Moves the view under UIRoot, not keeping its place in the world.
  void MoveToRoot();
  // The store button: the lobby fades and the older shop (view 1032) opens.
  void ShowShopView();
  // A developer's sequence that nothing starts.
  engine::Task<void> DebugQueue();

  DESCRIBE(Lobby_View_V2, View, defaultBackground, txtPlayerName, txtId, txtPlayerLv, spCharacter, goCharacterHolder,
           imgCharacter, imgBackground, txt095, txtClaimP, imgReward, imgClaimPBar, lobbyBannerScrollView, dot,
           bannerDotTemplate, imgLoginReward, animator, playableDirector, lobbyV2FlashInAllOpen, UIRoot, bgm,
           btnCerebro, btnStore, btnStory, btnRecruit, btnInventory, btnAncientTrail, btnAnnouncement, btnCalendar,
           btnClaim, btnDispatch, btnEvent, btnExpand, btnForging, btnMailBox, btnPlayerInfo, btnQuest, btnResin,
           btnAchievement, btnSetting, btnTeam)
  VIEW_INFO(Lobby_View_V2, ViewIdentifier::Lobby_View_V2, "Lobby_View_V2")

 protected:
  void OnEnable() override;

 private:
  engine::Task<void> InitLobby();
  void InitViewButton();
  engine::Task<void> ShowSecretary();
  engine::Task<void> ShowUIBackground();
  engine::Task<void> ShowBanner();
  engine::Task<void> ShowLocalizeUI();
  // Enabled again: the banners set up anew (after the first set-up) and awaited, then the music.
  engine::Task<void> Reenable();
  void ShowBannerDot(int count);
};
