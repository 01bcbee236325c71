/*
 * Fills a rarity badge and a pay button, and finds the pictures and colours that go with them.
 * Sprites come from coroutines that are started without being waited for, so each keeps a Ref to
 * its own widget and tests it after the wait. The button is set up in a fixed order: ShowStyle
 * records the style, ChangeState reads it to choose looks and text, and the click is attached
 * last.
 */
#include "screens/character/PortfolioWidgets.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "app/assets/AssetManager.h"
#include "core/character/CharacterData.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/ScreenArt.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {

// A name that cannot be parsed gives the fallback instead of an error; ThemeColor passes white for
// it.
engine::Color Theme(const std::string& name, engine::Color fallback) {
  float rgba[4];
  if (!engine::ParseColor(name, rgba)) return fallback;
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// Pads to at least three digits: 7 gives "007", while 1234 stays "1234". Sixteen characters hold
// any 32-bit int with its sign and terminator.
std::string Pad3(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

void SetLocalizedTerm(engine::ui::Label* label, const std::string& term) {
  if (label) label->SetText(LocalizationUtils::GetLocaleByTerm(term));
}

}  // namespace

// ---- Pictures ------------------------------------------------------------------------------------------------

namespace CharacterArt {

// Index 12 asks for CharBG_012 first, and CharBG_001 stands in when that picture is absent.
std::string Background(int index) {
  return ScreenArt::FirstPresent(
      {"art/character-backgrounds/CharBG_" + Pad3(index), "art/character-backgrounds/CharBG_001"});
}

std::string ForceIcon(PC::ForceColor color) {
  const char* name = nullptr;
  switch (color) {
    case PC::ForceColor::Red:
      name = "Red";
      break;
    case PC::ForceColor::Blue:
      name = "Blue";
      break;
    case PC::ForceColor::Green:
      name = "Green";
      break;
    case PC::ForceColor::Yellow:
      name = "Yellow";
      break;
    case PC::ForceColor::Purple:
      name = "Purple";
      break;
    default:
      return "";
  }
  return ScreenArt::FirstPresent({std::string("art/atlases/CharacterGeneralAtlas/attribute-") + name});
}

void SetGrey(engine::Node* node, bool grey) {
  if (!node) return;
  // The effect component is itself the record of being grey, so repeating a call changes nothing
  // and no second effect is stacked on the node.
  auto* effect = node->GetComponent<engine::ui::GrayscaleEffect>();
  if (grey && !effect) node->AddComponent<engine::ui::GrayscaleEffect>();
  if (!grey && effect) effect->DestroyNow();
}

void SetTerm(engine::ui::Label* label, const std::string& term, const std::string& fontTerm) {
  if (!label) return;
  // A LocalizedText on the label's node takes the term itself. Without one the translation is
  // written straight to the label, and fontTerm has no use.
  if (auto* localized = label->GetNode()->GetComponent<engine::LocalizedText>()) {
    localized->SetTerm(term);
    // An empty font term leaves the one already set in place.
    if (!fontTerm.empty()) localized->SetSecondaryTerm(fontTerm);
    localized->Localize();
    return;
  }
  label->SetText(LocalizationUtils::GetLocaleByTerm(term));
}

engine::Color ThemeColor(const std::string& name) {
  return Theme(name, engine::Color::White());
}

}  // namespace CharacterArt

// ---- Rarity badge -----------------------------------------------------------------------------------------------

void CharacterRarityImage::SetGlowSprite(PC::Rarity rarity) {
  (void)LoadGlowSprite(rarity);
}

// The badge goes on as the asset manager gives it (none: a plain frame).
engine::Task<void> CharacterRarityImage::LoadGlowSprite(PC::Rarity rarity) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  // The widget may be destroyed while the sprite loads, so this Ref is tested before any field is
  // read again.
  engine::Ref<CharacterRarityImage> self(this);
  const std::optional<engine::Sprite> badge = co_await assets->GetCharacterRaritySprite(rarity, true, true);
  if (!self || !rarityImg) co_return;
  rarityImg->SetSprite(badge ? *badge : engine::Sprite{});
}

void CharacterRarityImage::SetGlowSprite(const Data::CharacterData& charData) {
  const PC::Rarity rarity = charData.rarity();
  // The five-star badge needs both conditions: UR at level 5 gives UR5Star, UR at level 4 stays
  // UR, and an SSR character keeps its own badge at any level.
  SetGlowSprite(rarity == PC::Rarity::UR && charData.breakThroughLevel() > 4 ? PC::Rarity::UR5Star : rarity);
}

// ---- Pay button -----------------------------------------------------------------------------------------------

void BtnLvUpByPieceController::ChangeState(State newState) {
  // Max shares the Unable sprite, colour and font, so three states have two looks.
  if (imgInfo) imgInfo->sprite = newState == State::Able ? sAble : sUnable;
  // In the general style an Unable button can still be pressed, so its handler runs even when
  // items are short. In the pieces style it cannot, and Max switches it off in both.
  if (btnLvUp) btnLvUp->interactable = newState == State::Able || (newState == State::Unable && isGeneralStyle);
  if (txtConfirm) txtConfirm->color = newState == State::Able ? cAble : cUnable;
  if (i2LocConfirm) {
    i2LocConfirm->SetSecondaryTerm(newState == State::Able ? "FontMaterial/OrbitronBold_W-OLO"
                                                           : "FontMaterial/GeneralGameFont");
  }
  if (isGeneralStyle && txtRequiredText) {
    switch (newState) {
      case State::Able:
        SetLocalizedTerm(txtRequiredText.Get(), "CharacterPortfo/SkillLVUp_NeededItemEnough");
        break;
      case State::Unable:
        SetLocalizedTerm(txtRequiredText.Get(), "CharacterPortfo/SkillLVUp_NeededItemNotEnough");
        break;
      case State::Max:
        SetLocalizedTerm(txtRequiredText.Get(), "CharacterPortfo/BreakthroughMax_Text");
        break;
    }
  }
  state = newState;
}

void BtnLvUpByPieceController::ShowStyle(bool general) {
  for (const auto& node : fragments) {
    if (node) node->SetActive(!general);
  }
  for (const auto& node : generals) {
    if (node) node->SetActive(general);
  }
  // ChangeState reads this flag, so both InitButton variants call ShowStyle before any state is
  // set.
  isGeneralStyle = general;
}

// The function is tested at click time, so a caller may pass an empty one. The leading :: reaches
// the free SetClick, which this member's name would otherwise hide.
void BtnLvUpByPieceController::SetClick(std::function<void()> onClick) {
  if (!btnLvUp) return;
  ::SetClick(*btnLvUp, this, UiSound::BreakThroughClick, [onClick] {
    if (onClick) onClick();
  });
}

void BtnLvUpByPieceController::InitButton(const std::vector<ConfirmConsumePopupItemsConfig>& requiredItems, bool isMax,
                                          std::function<void()> onClick) {
  ShowStyle(true);
  // Max switches the button off, so neither the requirements nor onClick are needed.
  if (isMax) {
    ChangeState(State::Max);
    return;
  }
  // One short line is enough to make the whole payment Unable, and an empty list stays Able. Lines
  // that are neither items nor currency are skipped.
  State next = State::Able;
  for (const auto& line : requiredItems) {
    if (line.itemType != PC::ItemType::Item && line.itemType != PC::ItemType::Currency) continue;
    if (!GeneralUtils::HasEnoughItem(line.itemId, line.itemType, static_cast<float>(line.amount))) {
      next = State::Unable;
      break;
    }
  }
  ChangeState(next);
  SetClick(std::move(onClick));
}

void BtnLvUpByPieceController::InitButton(const std::string& characterId, int pieceReq, bool isMax,
                                          std::function<void()> onClick) {
  ShowStyle(false);
  (void)SetUpPieces(characterId, pieceReq, isMax, std::move(onClick));
}

// The piece icon from the asset manager first (a missing one leaves the icon shown before); the state, the texts
// and the click follow once it has loaded.
engine::Task<void> BtnLvUpByPieceController::SetUpPieces(std::string characterId, int pieceReq, bool isMax,
                                                         std::function<void()> onClick) {
  engine::Ref<BtnLvUpByPieceController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    const std::optional<engine::Sprite> icon = co_await assets->GetCharacterPieceSprite(characterId, "0");
    if (!self) co_return;
    if (icon && imgFragmentIcon1) imgFragmentIcon1->SetSprite(*icon);
  }
  const int64_t held = GeneralUtils::GetPlayerOwnItemAmount(
      CharacterUtils::ConvertCharacterIdToCharacterPieceId(characterId), PC::ItemType::Item);
  if (txtFragmentOwn) txtFragmentOwn->SetText(std::to_string(held));
  if (txtFragmentReq) txtFragmentReq->SetText("/" + std::to_string(pieceReq));
  // Max wins over the count. Otherwise 30 held of 50 required is Unable, and exactly 50 is Able.
  ChangeState(isMax ? State::Max : held < pieceReq ? State::Unable : State::Able);
  SetClick(std::move(onClick));
}

DEFINE_DESCRIPTION(CharacterRarityImage)
DEFINE_DESCRIPTION(BtnLvUpByPieceController)
