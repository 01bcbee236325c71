// The player's profile card: the lobby character, the player panel (touch the icon to rename), a competitive
// block that has no data yet and shows dashes, a few achievement counts and the motto line. Leaving fades it out
// and hands the stage back to the lobby.
#pragma once

#include <string>
#include <vector>

#include "views/framework/View.h"

class BackgroundHandler;
class CharacterPortraitController;
class PlayerInfoBlock;
class PlayerNamingAction;
class QvButton;
namespace engine {
class TimelinePlayer;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class PlayerPvpRankImageHandler : public engine::Component {
 public:
  struct RankImage {
    int32_t rankLevel = 0;
    std::string rankSprite;
    DESCRIBE_STRUCT(RankImage, rankLevel, rankSprite)
  };
  engine::Ref<engine::ui::Image> _rarityImg;
  std::vector<RankImage> _rankImages;

  // The sprite of the first entry of that level, else of the last entry; empty without entries.
  std::string GetRankImage(int32_t rank) const;
  void SetUpPlayerPvpRarityImage();

  DESCRIBE(PlayerPvpRankImageHandler, engine::Component, _rarityImg, _rankImages)
};

class PlayerPvpInfoBlock : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _textRank, _textPoints, _textWinRate, _textTotalWins;
  engine::Ref<PlayerPvpRankImageHandler> playerPvpRankImage;
  void SetUpPlayerPvpInfo();
  DESCRIBE(PlayerPvpInfoBlock, engine::Component, _textRank, _textPoints, _textWinRate, _textTotalWins,
           playerPvpRankImage)
};

class PlayerAchievementBlock : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _textAchievement, _textTeam, _textActiveDay, _textStage;
  void SetUpPlayerAchievementInfo();
  DESCRIBE(PlayerAchievementBlock, engine::Component, _textAchievement, _textTeam, _textActiveDay, _textStage)
};

class AccountProfile_View_V2 : public View {
 public:
  engine::Ref<BackgroundHandler> _backgroundHandler;
  engine::Ref<PlayerInfoBlock> _playerInfoBlock;
  engine::Ref<PlayerPvpInfoBlock> _playerPvpInfoBlock;
  engine::Ref<PlayerAchievementBlock> _playerAchievementBlock;
  // The lobby character chosen in the settings store, moving when it has a figure.
  engine::Ref<CharacterPortraitController> _characterPortrait;
  engine::Ref<PlayerNamingAction> _playerNamingAction;
  engine::Ref<engine::ui::Label> _playerMotto;
  engine::Ref<QvButton> _btnWriteMotto;
  // The director and its two timelines, by address: the card fading in as it opens and out as it leaves.
  engine::Ref<engine::TimelinePlayer> _director;
  std::string _fadeIn, _fadeOut;
  float _fadeOutDuration = 1;

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;
  void HomeButtonOnClick() override;
  void SetUpRenameSuccessfulAction();
  void SetUpPlayerMotto();

  DESCRIBE(AccountProfile_View_V2, View, _backgroundHandler, _playerInfoBlock, _playerPvpInfoBlock,
           _playerAchievementBlock, _characterPortrait, _playerNamingAction, _playerMotto, _btnWriteMotto, _director,
           _fadeIn, _fadeOut, _fadeOutDuration)
  VIEW_INFO(AccountProfile_View_V2, ViewIdentifier::AccountProfile_View_V2, "AccountProfile_View_V2")

 private:
  // Sets the director's timeline to the one at `address` and plays it.
  void PlayTimeline(const std::string& address);
};
