/*
 * Fills the profile card from the current player's records and frames it with two fade timelines.
 * SetupAsync starts the fade-in, waits for the background and the portrait, then fills the text
 * blocks in one go; a component that is not linked is skipped. Both ways out play the fade-out and
 * leave the real closing to a delayed call, so the card stays up while it fades. A successful
 * rename comes back through a callback that refreshes the name here and in the lobby.
 */
#include "screens/settings/AccountProfile_View_V2.h"

#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/animation/Timeline.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/settings/PlayerNaming.h"
#include "screens/team/widgets/CharacterPortraitController.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/panels/Panels.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

namespace {

void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

Lobby_View_V3* OpenLobby() {
  return ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
}

}  // namespace

// ---- The small blocks --------------------------------------------------------------------------------------

std::string PlayerPvpRankImageHandler::GetRankImage(int32_t rank) const {
  // This check has to come first, because back() on an empty list is undefined. The fallback goes
  // by list order and not by nearness: with entries for levels 1, 2 and 5, rank 3 matches none and
  // gets the sprite of level 5.
  if (_rankImages.empty()) return {};
  for (const auto& image : _rankImages) {
    if (image.rankLevel == rank) return image.rankSprite;
  }
  return _rankImages.back().rankSprite;
}

void PlayerPvpRankImageHandler::SetUpPlayerPvpRarityImage() {
  if (_rarityImg) _rarityImg->sprite = GetRankImage(3);
}

// The competitive block has no source of data: every value is a dash and the emblem is rank 3's.
void PlayerPvpInfoBlock::SetUpPlayerPvpInfo() {
  // The list holds the addresses of the fields, so no Ref is copied, and SetText skips a label
  // that is null.
  for (auto* text : {&_textRank, &_textPoints, &_textWinRate, &_textTotalWins}) SetText(*text, "-");
  if (playerPvpRankImage) playerPvpRankImage->SetUpPlayerPvpRarityImage();
}

void PlayerAchievementBlock::SetUpPlayerAchievementInfo() {
  // Written first so that a player without a quest record still shows 0; the count below replaces
  // it when there is one.
  SetText(_textAchievement, "0");
  SetText(_textStage, "-");
  const auto& player = GameState::CurrentPlayer();
  if (const auto& quests = player.QuestAchievement()) {
    // Counts the entries in the record and does not add up their values.
    SetText(_textAchievement, std::to_string(quests->accumulatedRecords.size()));
  }
  SetText(_textTeam, std::to_string(player.Characters().size()));
  SetText(_textActiveDay, std::to_string(player.LoginDay()));
}

// ---- The profile -------------------------------------------------------------------------------------------

engine::Task<void> AccountProfile_View_V2::SetupAsync(ViewData data) {
  co_await View::SetupAsync(data);
  // Started before the waits below, so the fade runs while the background and portrait are still
  // being set up.
  PlayTimeline(_fadeIn);
  if (_backgroundHandler) co_await _backgroundHandler->SetUpBackground();
  if (_characterPortrait) co_await _characterPortrait->SetUpCharacterPortraitByPlayerPrefs();
  if (_playerInfoBlock) {
    // The rename can finish long after this method has returned, so both callbacks hold this Ref
    // and test it before touching the view.
    engine::Ref<AccountProfile_View_V2> self(this);
    _playerInfoBlock->SetUpPlayerInfo([self] {
      if (!self || !self->_playerNamingAction) return;
      (void)self->_playerNamingAction->RenameAction();
      self->_playerNamingAction->AddSuccessfulAction([self] {
        if (self) self->SetUpRenameSuccessfulAction();
      });
    });
    _playerInfoBlock->EnableChangeIcon();
    _playerInfoBlock->PlayExpBarAnimation();
  }
  if (_playerPvpInfoBlock) _playerPvpInfoBlock->SetUpPlayerPvpInfo();
  if (_playerAchievementBlock) _playerAchievementBlock->SetUpPlayerAchievementInfo();
  SetUpPlayerMotto();
}

void AccountProfile_View_V2::SetUpRenameSuccessfulAction() {
  if (_playerInfoBlock) _playerInfoBlock->UpdatePlayerName();
  if (auto* lobby = OpenLobby()) {
    if (auto* info = lobby->GetPlayerInfoBlock()) info->UpdatePlayerName();
  }
}

// The motto cannot be edited yet: a dash, and a button that does nothing visible.
void AccountProfile_View_V2::SetUpPlayerMotto() {
  SetText(_playerMotto, "-");
  if (!_btnWriteMotto) return;
  SetClick(*_btnWriteMotto, this, [] {});
}

void AccountProfile_View_V2::PlayTimeline(const std::string& address) {
  if (!_director) return;
  std::shared_ptr<const engine::TimelineAsset> timeline;
  if (auto text = engine::Assets::Main().Read(address)) {
    timeline = engine::TimelineAsset::Parse(*text);
  } else {
    // A missing timeline does not stop the caller: the director is handed null, and leaving still
    // works because it is timed by _fadeOutDuration and not by the director.
    engine::Log::Error("no timeline at " + address);
  }
  _director->SetAsset(std::move(timeline));
  _director->Play();
}

void AccountProfile_View_V2::BackButtonClick() {
  // The lobby's animation starts at once, under the fading card; only the closing waits. The
  // delayed closure captures nothing and closes the popup by its identifier.
  PlayTimeline(_fadeOut);
  engine::Tweens::DelayedCall(this, _fadeOutDuration,
                              [] { ViewController::ClosePopupView(ViewIdentifier::AccountProfile_View_V2); });
  if (auto* lobby = OpenLobby()) lobby->PlayShowLobbyAnimationWithoutCharacterMove();
}

void AccountProfile_View_V2::HomeButtonOnClick() {
  PlayTimeline(_fadeOut);
  // The View:: prefix calls the base version directly. Without it the call would come back to this
  // override and start another fade each time.
  engine::Tweens::DelayedCall(this, _fadeOutDuration, [this] { View::HomeButtonOnClick(); });
}

VIEW_SAMPLE(AccountProfile_View_V2, ViewIdentifier::AccountProfile_View_V2, [] { return ViewData(); })
VIEW_SAMPLE(EnterName_View, ViewIdentifier::EnterName_View, [] { return ViewData(); })

DEFINE_DESCRIPTION(PlayerPvpRankImageHandler::RankImage)
DEFINE_DESCRIPTION(PlayerPvpRankImageHandler)
DEFINE_DESCRIPTION(PlayerPvpInfoBlock)
DEFINE_DESCRIPTION(PlayerAchievementBlock)
DEFINE_DESCRIPTION(AccountProfile_View_V2)
