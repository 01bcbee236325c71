// The small character widgets of the portfolio: the rarity badge and the pay button
// that the unlock and the breakthrough share, with the stat kinds of every stat block. Their pictures are
// addressed by `CharacterArt`. (The stat block, the star row and the affiliation strip are the team screens'
// `CharStatesUI`, `LimitBreakUI` and `AffinityUI`.)
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace Data {
class CharacterData;
}
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui
struct ConfirmConsumePopupItemsConfig;

// Addresses of the character pictures of these screens; "" when the content lacks one.
namespace CharacterArt {
using PC = Ulmar::Korvex::PlayfabConstants;
std::string Background(int index);
std::string ForceIcon(PC::ForceColor color);
// Greys a node's pictures (a character not owned) or gives them their colours back.
void SetGrey(engine::Node* node, bool grey);
// Gives a label's localized text a new term (and font term), or writes the translation when it has none.
void SetTerm(engine::ui::Label* label, const std::string& term, const std::string& fontTerm = {});
// A theme colour by name.
engine::Color ThemeColor(const std::string& name);
}  // namespace CharacterArt

// The stats of `CharStatesUI.RenewCharacterStateInfo` and its preview gains.
enum class CharacterStatesType { Attack = 0, Defend = 1, HP = 2, Speed = 3, CritDmg = 4, CritChance = 5 };
DESCRIBE_ENUM(CharacterStatesType, Attack, Defend, HP, Speed, CritDmg, CritChance)

// The rarity badge of the Physique page: the glowing broken-through badge of a rarity, from the asset manager.
class CharacterRarityImage : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> rarityImg;
  void SetGlowSprite(Ulmar::Korvex::PlayfabConstants::Rarity rarity);
  void SetGlowSprite(const Data::CharacterData& charData);
  DESCRIBE(CharacterRarityImage, engine::Component, rarityImg)

 private:
  engine::Task<void> LoadGlowSprite(Ulmar::Korvex::PlayfabConstants::Rarity rarity);
};

// The pay button of the character screens, in the general style (a list of requirement lines) or the pieces
// style (a character's pieces held against those required), in one of three states.
class BtnLvUpByPieceController : public engine::Component {
 public:
  enum class State { Able = 0, Unable = 1, Max = 2 };
  engine::Ref<engine::ui::Button> btnLvUp;
  engine::Ref<engine::ui::Image> imgFragmentIcon1;
  engine::Ref<engine::ui::Label> txtFragmentOwn, txtFragmentReq, txtRequiredText, txtConfirm;
  // The caption's localized text, whose font term follows the state.
  engine::Ref<engine::LocalizedText> i2LocConfirm;
  engine::Ref<engine::ui::Image> imgInfo;
  // The objects of the pieces style and of the general style.
  std::vector<engine::Ref<engine::Node>> fragments, generals;
  std::string sAble, sUnable;  // the state backgrounds' sprites
  engine::Color cAble{1, 1, 1, 1}, cUnable{0.5f, 0.5f, 0.5f, 1};
  State state = State::Able;
  bool isGeneralStyle = true;

  void InitButton(const std::vector<ConfirmConsumePopupItemsConfig>& requiredItems, bool isMax,
                  std::function<void()> onClick);
  void InitButton(const std::string& characterId, int pieceReq, bool isMax, std::function<void()> onClick);
  void ChangeState(State newState);
  void FadeIn() {}
  void FadeOut() {}
  DESCRIBE(BtnLvUpByPieceController, engine::Component, btnLvUp, imgFragmentIcon1, txtFragmentOwn, txtFragmentReq,
           txtRequiredText, txtConfirm, i2LocConfirm, imgInfo, fragments, generals, sAble, sUnable, cAble, cUnable)

 private:
  void ShowStyle(bool general);
  void SetClick(std::function<void()> onClick);
  engine::Task<void> SetUpPieces(std::string characterId, int pieceReq, bool isMax, std::function<void()> onClick);
};
