// Characters are cut-out figures put together from shared pieces. content/art/figures/ holds the pieces
// (SVG in each piece's own units, coloured by palette names), the builds, the animation patterns (poses of
// a small rig over time, with the event keys the battle needs), and one row per character that chooses
// among them. The generator poses the rig, bakes each animation into flat part keys for the figure runtime,
// packs the pieces into the figure's atlas, and draws the portrait, list card, head icon, HUD picture and
// shard picture from the same pieces, so that every picture of a character is a crop of one figure.
#pragma once

#include <string>
#include <vector>

#include "packer/Generator.h"

namespace packer {

// The addresses of a character's figure and pictures, by its number ("001", "100010").
struct FigureAddresses {
  static std::string Skeleton(const std::string& number);
  static std::string Atlas(const std::string& number);
  static std::string PortraitSkeleton(const std::string& number);
  static std::string Picture(const std::string& number, const std::string& kind);  // "CharList", ...
};

// Makes the figures of content/art/figures/ (the generator registered as "figures" runs this).
GeneratorRun GenerateFigures(const std::vector<GeneratorInput>& inputs, const std::string& contentName);

}  // namespace packer
