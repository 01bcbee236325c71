// The first generation's home screen (view 5): the player's name, level and experience, coins and crystals
// counting up, the secretary in full figure with its stars and a speech bubble, and eight buttons to the
// other first-generation screens. It reads the current player state and the character table; mail, the
// login bonus and the announcements are fetched through the first-generation client when opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Call.h"
#include "views/framework/View.h"

class ButtonEx;
class NumberTextAnimation;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Graphic;
class Image;
class Label;
}  // namespace engine::ui
namespace Ulmar::Korvex::PlayfabPlayer {
class Character;
}

namespace legacy {

class Lobby_View : public AnimationView {
 public:
  engine::Ref<engine::ui::Label> playerNameTxt, playerCurrentExpText, playerNextLvExpText, playerLvText;
  engine::Ref<NumberTextAnimation> playerCrystalTxt, playerCoinTxt;
  engine::Ref<engine::Node> characterObj;
  engine::Ref<engine::ui::Image> charImgMask, charImg;
  engine::Ref<engine::Node> charClickableObj;
  engine::Ref<engine::LocalizedText> charNameText;
  std::vector<engine::Ref<engine::ui::Graphic>> charRarityImgList;
  engine::Ref<engine::ui::Graphic> dialogBox;
  engine::Ref<engine::ui::Label> dialogBoxText;
  engine::Ref<engine::ui::Image> bgImg;
  std::vector<std::string> bgImgList;  // background sprite addresses; empty, nothing reads them yet
  engine::Ref<ButtonEx> combatButton, teamButton, shopButton, giftButton, announcementButton, dailyRewardButton,
      menuButton, inventoryButton;
  // The shown character's player record; none while the panel is hidden from the start.
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> _charData;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void PreAnimatonSetup() override;
  void PlayShowAnimation() override;
  void PlayDismissAnimation() override;

  void UpdateCurrency();
  void UpdateCharacter(const std::string& characterId);
  void UpdateCharRarity();
  void CharImageOnClick();
  void CheckNewDateLogin();
  // Open (horizontal scale 1), closed (0) or between.
  float BubbleScale() const;

  DESCRIBE(Lobby_View, AnimationView, playerNameTxt, playerCurrentExpText, playerNextLvExpText, playerLvText,
           playerCrystalTxt, playerCoinTxt, characterObj, charImgMask, charImg, charClickableObj, charNameText,
           charRarityImgList, dialogBox, dialogBoxText, bgImg, combatButton, teamButton, shopButton, giftButton,
           announcementButton, dailyRewardButton, menuButton, inventoryButton)
  OPERATIONS(Lobby_View, CharImageOnClick)
  VIEW_INFO(Lobby_View, ViewIdentifier::Lobby_View, "Lobby_View")
  // The mode screen that the dungeon and the older chapter screen return to is this lobby.
  VIEW_INFO(Lobby_View, ViewIdentifier::Mode_View, "Lobby_View")

 protected:
  void Update() override;

 private:
  void BindButtons();
  void SizeCharacter();
  void CloseBubble();
};

// The start screen (view 4): one button that opens the battle view.
class MainMenu_View : public View {
 public:
  engine::Ref<ButtonEx> startButton;
  void Setup(ViewData obj = {}) override;
  DESCRIBE(MainMenu_View, View, startButton)
  VIEW_INFO(MainMenu_View, ViewIdentifier::MainMenu_View, "MainMenu_View")
};

}  // namespace legacy
