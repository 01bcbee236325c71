// Drawing helpers the generators share: SVG text to pixels, pixels to PNG bytes, colours as SVG text,
// and packing many pictures into the pages of one atlas with the description the game reads.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Image.h"

namespace packer {

struct GeneratedEntry;

// An SVG document drawn at `width` x `height` pixels. Throws engine::ImageError.
engine::Image DrawSvg(const std::string& svg, int width, int height);
std::string PngBytes(const engine::Image& image);

// "#RRGGBB" (and alpha when below 1).
std::string ColorText(const engine::Color& color);
engine::Color Mix(const engine::Color& a, const engine::Color& b, float share);

struct AtlasPicture {
  std::string name;
  engine::Image image;
  float pivotX = 0.5f, pivotY = 0.5f;  // 0..1 from the top-left corner
  float width = 0, height = 0;         // drawn size in the atlas's units; 0: the pixel size
};

// Packs pictures into pages of `pageSize` pixels. Gives the atlas description at `address` (kind "atlas")
// and its pages, at `address` + "_page" + N (kind "png"), under `folder` in the bundle.
std::vector<GeneratedEntry> PackAtlas(const std::string& address, const std::string& folder,
                                      std::vector<AtlasPicture> pictures, int pageSize = 1024);

}  // namespace packer
