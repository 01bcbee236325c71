// The Physique page, the first page of the portfolio and the one every load returns to: the character's
// name, title, rarity badge, force flag, duty icon and name, tenacity colours, breakthrough stars and
// affiliation badges; for an owned character also the lobby-character button and the breakthrough entry,
// which glows when a breakthrough can be paid.
#pragma once

#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "screens/character/CharacterPortfolio.h"
#include "views/widgets/ClassSprite.h"

namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui
class AffinityUI;
class CP_BreakThroughControl;
class LimitBreakUI;
class CharacterHUD_V2_TenacityV2GroupController;
class CharacterTenacityControl;
class CharacterRarityImage;
class CharacterSharedAssets;
class ImageSpriteSwticher;

// A duty's icon.
struct DutySprite {
  Ulmar::Korvex::PlayfabConstants::Duty duty = Ulmar::Korvex::PlayfabConstants::Duty::None;
  std::string dutyIcon;
  DESCRIBE_STRUCT(DutySprite, duty, dutyIcon)
};

class CP_PhysiquePage : public CP_CharPortfolioPage {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<::LimitBreakUI> LimitBreakUI;
  engine::Ref<::AffinityUI> AffinityUI;
  engine::Ref<engine::LocalizedText> characterNameText, characterTitleText, i2LocClassType;
  // The tenacity: the break emblem with its count, and a cell per colour.
  engine::Ref<CharacterHUD_V2_TenacityV2GroupController> tenacityV2GroupController;
  engine::Ref<CharacterTenacityControl> tenacityV2Control;
  engine::Ref<engine::Node> RightPanel;
  engine::Ref<CharacterRarityImage> rarityImg;
  engine::Ref<engine::ui::Image> classIconImage, classFlagImage;
  std::vector<ClassSprite> _class;
  std::vector<DutySprite> _duty;
  engine::Ref<engine::ui::Button> setLobbyBtn, skinBtn, profileBtn, affinityBtn;
  // The breakthrough button's background: its enabled picture when a breakthrough can be paid, else its disabled.
  engine::Ref<ImageSpriteSwticher> _breakThroughBG;
  engine::Ref<engine::ui::Button> breakThroughBtn;
  engine::Ref<CP_BreakThroughControl> breakThroughCtrl;
  // The shared character pictures handed to the tenacity icons; the game's shared set unless one is given.
  const CharacterSharedAssets* characterSharedAssets = nullptr;

  const std::shared_ptr<Data::CharacterData>& characterData() const;
  void CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager) override;
  void RenewPage() override;
  void OnPageToggle(bool isOn) override { static_cast<void>(isOn); }
  void FadeOutPage() override;
  void SetBreakthroughButtonState();
  void HideComingSoonButton();
  void SetUpSetCharacterToLobbyButton();
  const ClassSprite* GetClassSprite(PC::ForceColor color) const;
  std::string GetDutySprite(PC::Duty duty) const;

  DESCRIBE(CP_PhysiquePage, CP_CharPortfolioPage, LimitBreakUI, AffinityUI, characterNameText, characterTitleText,
           i2LocClassType, tenacityV2GroupController, tenacityV2Control, RightPanel, rarityImg, classIconImage,
           classFlagImage, _class, _duty, setLobbyBtn, skinBtn, profileBtn, affinityBtn, _breakThroughBG,
           breakThroughBtn, breakThroughCtrl)

 private:
  void OnSetLobby();
};
