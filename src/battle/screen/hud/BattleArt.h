// Where the battle screen finds a character's pictures and the battle's own sprites: list card, head icon,
// full portrait, background, cut-in panel. Each lookup is a replaceable function from an id to an asset
// address, so the screen shows whatever the content provides; a missing picture comes back empty and the
// image keeps what it showed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/render/Sprite.h"

namespace engine {
class Node;
class SkeletonData;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class Image;
}

struct BattleArt {
  using Address = std::function<std::string(const std::string& id)>;
  // "Char_7", "char_007" or "7": the character's number, as the addresses write it ("007").
  static std::string Number(const std::string& id);

  static Address& ListCard();
  // The picture made for a unit card (a crop of head and shoulders).
  static Address& HudCard();
  static Address& HeadIcon();
  static Address& Portrait();
  static Address& Background();  // by background index
  static Address& Figure();      // the skeleton data of a character's battle figure

  // Loads the sprite at the address; empty when the content has none.
  static engine::Sprite Load(const std::string& address);
  // Puts the sprite on the image and shows it; false (image unchanged) when there is none.
  static bool Apply(engine::ui::Image* image, const std::string& address);
  // Where a character has no picture of a kind, its figure stands in: the image's sibling "Figure" (an
  // interface figure) shows the character's battle figure and the image hides. False when there is none.
  static bool ApplyFigure(engine::ui::Image* image, const std::string& characterId);
  // The picture, or else the figure.
  static bool ApplyOrFigure(engine::ui::Image* image, const std::string& address, const std::string& characterId);
};

// Figures on the interface.
struct QvSpineUtils {
  // A character's portrait figure (skin "0") on a new node named after the character under `parent`, at its
  // origin and at scale 1. None when the character has no portrait figure; the empty node then stays.
  static engine::Task<engine::SkeletonGraphic*> CreateCharacterPortraitSkeletonGraphic(std::string characterId,
                                                                                       engine::Node* parent);
  // Binds the skeleton data to the interface figure, which starts again from its set-up pose and draws it with
  // the data's own atlas; the pictures on the figure's direct children, which stood in until it came, turn
  // clear. Nothing without a figure.
  static void SkeletonMaterialHandle(std::shared_ptr<const engine::SkeletonData> data,
                                     engine::SkeletonGraphic* graphic);
  // The portrait figure's name of a character: "char_NNN_SpinePortrait" with its three-digit number.
  static std::string ConvertCharacterIdToPortraitAnimationName(const std::string& characterId);
};
