// The portfolio's bottom-right row: on the Physique page the equipped mythos of an owned character, or the
// unlock-by-pieces button of one not owned; on the Skill and Mind pages a title. A lock covers the row while
// the character is not owned. Unlocking spends 60 pieces through "UnlockCharacter", records the character at
// once, shows the reveal card and renews the portfolio and the select panel.
#pragma once

#include <memory>
#include <string>

#include "core/player/PlayerRecords.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "screens/character/CharacterPortfolio.h"

namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class BtnLvUpByPieceController;

class CP_BottomRightFunction : public engine::Component {
 public:
  engine::Ref<engine::Node> LockObj, mythosUI, goEmptyMythos;
  engine::Ref<engine::ui::Image> mythosImg;
  engine::Ref<engine::ui::Label> mythosName;
  engine::Ref<engine::LocalizedText> i2LocOtherTitle;
  engine::Ref<engine::Node> claimObj;
  engine::Ref<BtnLvUpByPieceController> claimController;
  std::string drawMachineResultTemplate = "views/gacha_shop/RevealCard";
  engine::Ref<engine::Node> drawMachineHolder;
  std::string curMythosID;
  bool enableLock = false;

  void CP_BR_Setup();
  void OnPageChange(CharacterPortfolioPage page, const std::shared_ptr<Data::CharacterData>& charData);
  void DisableAll();
  void EnableLock(bool enable);
  engine::Task<void> MythosUISetup(std::shared_ptr<Data::CharacterData> characterData);
  void ClaimUISetup(std::shared_ptr<Data::CharacterData> characterData);
  engine::Task<void> OnUnlockCharacterSuccess(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> unlockedChar);
  // The reveal card shown, while the player has not tapped it.
  engine::Node* RevealCard() const { return revealCard_.Get(); }

  DESCRIBE(CP_BottomRightFunction, engine::Component, LockObj, mythosUI, goEmptyMythos, mythosImg, mythosName,
           i2LocOtherTitle, claimObj, claimController, drawMachineResultTemplate, drawMachineHolder)

 private:
  void SetTitle(const char* term);
  engine::Task<void> Claim(std::shared_ptr<Data::CharacterData> characterData);
  engine::Task<void> LoadMythosPicture(std::string mythosId);
  engine::Task<void> ShowRevealCard(Ulmar::Korvex::GachaResponseResult line,
                                    Ulmar::Korvex::PlayfabConstants::Rarity rarity);
  engine::Ref<engine::Node> revealCard_;
};
