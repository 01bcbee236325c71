/*
 * Drives three small character widgets: a head icon framed by rarity, a row of tenacity icons and
 * a breakthrough diamond. The head icon takes its record from the static table, sets its frame at
 * once and receives its portrait when the load ends. The tenacity row makes its icons by cloning a
 * template once its atlas has loaded.
 */
#include "screens/team/widgets/CharacterItemController.h"

#include "app/assets/AssetManager.h"
#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"

namespace {
// An id made only of whitespace is treated like an empty one, so it never reaches the table lookup
// in InitPanel.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
}  // namespace

// ---- Head icon ------------------------------------------------------------------------------------------------

CharacterItemController::CharacterItemController() {
  // The backgrounds come from the shared rarity colours when the icon is constructed, so they
  // follow that mapping.
  cOrangeBg = GameCommonEnumUtil::GetRarityColor(PC::Rarity::UR);
  cYellowBg = GameCommonEnumUtil::GetRarityColor(PC::Rarity::SSR);
  cVioletBg = GameCommonEnumUtil::GetRarityColor(PC::Rarity::SR);
  cBlueBg = GameCommonEnumUtil::GetRarityColor(PC::Rarity::R);
  cGreenBg = GameCommonEnumUtil::GetRarityColor(PC::Rarity::N);
}

// A blank id hides the frame; any later call with a character shows it again, so a recycled icon that once
// stood empty does not keep its frame hidden.
void CharacterItemController::InitPanel(const std::string& characterId) {
  if (Blank(characterId)) {
    if (imgRarity) imgRarity->GetNode()->SetActive(false);
    return;
  }
  // A character id that is not blank must be in the static table, as at() throws otherwise.
  const auto& record = *GameState::CurrentPool().StaticCharacters().at(characterId);
  if (imgRarity) imgRarity->GetNode()->SetActive(true);
  // The load is not waited for, so the frame below is set without regard to the portrait.
  static_cast<void>(SetCharacterImage(record.characterId));
  SetRarityGlow(record.rarity);
}

// The id is a copy of its own, since the load may outlast the string it came from.
engine::Task<void> CharacterItemController::SetCharacterImage(std::string characterId) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  auto sprite = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  if (sprite && imgChar) imgChar->SetSprite(*sprite);
}

void CharacterItemController::SetRarityGlow(PC::Rarity rarity) {
  // Green is the starting choice, so N and any rarity without a case below keep it.
  const std::string* frame = &sGreen;
  engine::Color divider = cGreenDiv;
  switch (rarity) {
    case PC::Rarity::R:
      frame = &sBlue, divider = cBlueDiv;
      break;
    case PC::Rarity::SR:
      frame = &sViolet, divider = cVioletDiv;
      break;
    case PC::Rarity::SSR:
      frame = &sYellow, divider = cYellowDiv;
      break;
    // EX has no look of its own and shares the orange one with UR.
    case PC::Rarity::UR:
    case PC::Rarity::EX:
      frame = &sOrange, divider = cOrangeDiv;
      break;
    default:
      break;
  }
  if (imgRarity) {
    imgRarity->sprite = *frame;
    imgRarity->SetEnabled(true);
  }
  if (imgDiv) {
    imgDiv->color = divider;
    imgDiv->SetEnabled(true);
  }
}

// ---- Tenacity row -----------------------------------------------------------------------------------------------

engine::Task<void> CharacterTenacityUI::CharacterTenacityUISetup(std::vector<PC::ForceColor> tenacities) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets || !tenacityIcon) co_return;
  auto atlas = co_await assets->GetSpriteAtlas("Tenacity");
  // The template is tested again because it may have gone during the load.
  if (!atlas || !tenacityIcon) co_return;
  for (PC::ForceColor colour : tenacities) {
    // Each entry gets its own clone in list order, repeats included: Red, Red, Blue adds three
    // icons. Clones from an earlier call stay in the row.
    engine::Pin<engine::Node> icon = engine::Clone(tenacityIcon.Get(), GetNode());
    if (auto* image = icon->GetComponent<engine::ui::Image>()) {
      const std::string name = CharacterUtils::GetTenacitySpriteName(colour, isGlow ? 1 : 0);
      // An empty name skips the atlas, and a missing sprite leaves the icon with an empty one
      // instead of the template's picture.
      auto sprite = name.empty() ? std::nullopt : atlas->GetSprite(name);
      image->SetSprite(sprite.value_or(engine::Sprite{}));
    }
    // Clones are switched on one by one, so the template itself can stay inactive.
    icon->SetActive(true);
  }
}

// ---- Breakthrough diamond ---------------------------------------------------------------------------------------

void BreakthroughDiamondController::SetDiamondState(bool glow) {
  // Only the glow image is switched; the rest of the diamond stays as it is.
  if (imgGlow) imgGlow->SetEnabled(glow);
}

DEFINE_DESCRIPTION(CharacterItemController)
DEFINE_DESCRIPTION(CharacterTenacityUI)
DEFINE_DESCRIPTION(BreakthroughDiamondController)
