// Three small character widgets that other screens place on their panels: a head icon with a rarity frame and a
// divider tinted by rarity (who wears a gear), a row of break-bar colour icons (an enemy's or a character's),
// and one breakthrough diamond whose glow switches on and off.
#pragma once

#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}

class CharacterItemController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Image> imgChar, imgRarity, imgDiv;
  // Frame sprite, background and divider of each tier: orange (UR, EX), yellow (SSR), violet (SR), blue (R) and
  // green (the rest). The backgrounds are the shared rarity colours and are not read here.
  std::string sOrange = "art/frames/rarity/frame_orange";
  engine::Color cOrangeBg, cOrangeDiv = engine::Color::Hex(0xFFE6A3);
  std::string sYellow = "art/frames/rarity/frame_yellow";
  engine::Color cYellowBg, cYellowDiv = engine::Color::Hex(0xFFF49E);
  std::string sViolet = "art/frames/rarity/frame_violet";
  engine::Color cVioletBg, cVioletDiv = engine::Color::Hex(0xAB48E5);
  std::string sBlue = "art/frames/rarity/frame_blue";
  engine::Color cBlueBg, cBlueDiv = engine::Color::Hex(0x9DFBFF);
  std::string sGreen = "art/frames/rarity/frame_green";
  engine::Color cGreenBg, cGreenDiv = engine::Color::Hex(0xB6FDB2);

  CharacterItemController();
  void InitPanel(const std::string& characterId);
  engine::Task<void> SetCharacterImage(std::string characterId);
  void SetRarityGlow(PC::Rarity rarity);

  DESCRIBE(CharacterItemController, engine::Component, imgChar, imgRarity, imgDiv, sOrange, cOrangeBg, cOrangeDiv,
           sYellow, cYellowBg, cYellowDiv, sViolet, cVioletBg, cVioletDiv, sBlue, cBlueBg, cBlueDiv, sGreen, cGreenBg,
           cGreenDiv)
};

// A row of break-bar colour icons: each call adds one copy of `tenacityIcon` per colour, after those before.
class CharacterTenacityUI : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::Node> tenacityIcon;
  bool isGlow = false;

  engine::Task<void> CharacterTenacityUISetup(std::vector<PC::ForceColor> tenacities);

  DESCRIBE(CharacterTenacityUI, engine::Component, tenacityIcon, isGlow)
};

class BreakthroughDiamondController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> imgGlow;

  void SetDiamondState(bool glow);

  DESCRIBE(BreakthroughDiamondController, engine::Component, animator, imgGlow)
  OPERATIONS(BreakthroughDiamondController, SetDiamondState)
};
