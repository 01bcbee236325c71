/*
 * Turns SVG text into pixels, pixels into PNG bytes and many pictures into the pages of one atlas.
 * PackAtlas places its pictures on full-size pages first, then crops each page, encodes it through
 * PngBytes and returns the pages behind a JSON description that points at them. Failures leave as
 * engine::ImageError for the calling generator to report. The colour helpers write and blend the
 * values that go into SVG text.
 */
#include "packer/Pictures.h"

#include <unistd.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>

#include "packer/Generator.h"
#include "platform/reflect/JsonTree.h"
#include "platform/render/SkylinePacker.h"
#include "platform/storage/Files.h"

namespace packer {

engine::Image DrawSvg(const std::string& svg, int width, int height) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size());
  return engine::Image::FromSvg(bytes, {width, height});
}

std::string PngBytes(const engine::Image& image) {
  // The image library writes files; a private file in the temporary folder carries the bytes.
  static int counter = 0;
  // The process id keeps two packers running at once apart, and the counter keeps the pictures of
  // one run apart.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / fmt::format("korvex-pack-{}-{}.png", ::getpid(), counter++);
  image.SavePng(file.string());
  std::optional<std::string> bytes = engine::ReadFile(file);
  std::error_code ignored;
  // Removed before the size check, so that a failed write leaves no file behind either. The error
  // code keeps a failed removal from throwing.
  std::filesystem::remove(file, ignored);
  // A picture that could not be written whole (a full disk) fails the pack instead of shipping empty.
  if (!bytes || bytes->size() < 8) throw engine::ImageError("cannot write the picture " + file.string());
  return *bytes;
}

std::string ColorText(const engine::Color& color) {
  // Clamping comes first, so a channel outside 0..1 still gives two hex digits: 1.2 becomes FF,
  // 0.5 becomes 80.
  const auto byte = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
  if (color.a >= 0.999f) return fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float share) {
  return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share, a.a + (b.a - a.a) * share};
}

std::vector<GeneratedEntry> PackAtlas(const std::string& address, const std::string& folder,
                                      std::vector<AtlasPicture> pictures, int pageSize) {
  constexpr int kPadding = 2;
  // Pictures with the longest side go first, as large ones are harder to fit later. The stable
  // sort keeps equal ones in the order given, so the same input gives the same layout.
  std::stable_sort(pictures.begin(), pictures.end(), [](const AtlasPicture& a, const AtlasPicture& b) {
    return std::max(a.image.width, a.image.height) > std::max(b.image.width, b.image.height);
  });
  // These three lists run in step: one index means the same page in each.
  std::vector<engine::SkylinePacker> packers;
  std::vector<engine::Image> pages;
  std::vector<int> used;
  engine::Json sprites = engine::Json::array();
  for (const AtlasPicture& picture : pictures) {
    if (picture.image.Empty()) continue;
    if (picture.image.width + kPadding > pageSize || picture.image.height + kPadding > pageSize) {
      throw engine::ImageError(fmt::format("{} ({}x{}) is larger than an atlas page", picture.name, picture.image.width,
                                           picture.image.height));
    }
    std::optional<glm::ivec2> at;
    size_t page = 0;
    // Earlier pages are tried first, so small pictures fill the gaps that larger ones left.
    for (; page < packers.size(); ++page) {
      if ((at = packers[page].Place(picture.image.Size()))) break;
    }
    if (!at) {
      packers.emplace_back(pageSize, pageSize, kPadding);
      pages.emplace_back(pageSize, pageSize);
      used.push_back(0);
      page = packers.size() - 1;
      at = packers.back().Place(picture.image.Size());
    }
    pages[page].Blit(picture.image, at->x, at->y);
    // The lowest row in use, padding included, decides how far the page can be cropped.
    used[page] = std::max(used[page], at->y + picture.image.height + kPadding);
    // The pixel rectangle and the drawn size differ on purpose: a 64-unit icon drawn at two pixels
    // per unit takes 128 pixels but keeps size 64.
    const float width = picture.width > 0 ? picture.width : static_cast<float>(picture.image.width);
    const float height = picture.height > 0 ? picture.height : static_cast<float>(picture.image.height);
    sprites.push_back({{"name", picture.name},
                       {"page", page},
                       {"pixels", {at->x, at->y, picture.image.width, picture.image.height}},
                       {"size", {width, height}},
                       {"pivot", {picture.pivotX, picture.pivotY}}});
  }
  std::vector<GeneratedEntry> entries;
  engine::Json pageAddresses = engine::Json::array();
  for (size_t i = 0; i < pages.size(); ++i) {
    // The height grows to the next power of two, at most the page size: 300 used rows give 512.
    int height = 1;
    while (height < used[i] && height < pageSize) height *= 2;
    engine::Image page(pageSize, std::min(height, pageSize));
    page.Blit(pages[i], 0, 0);
    page.BleedEdges();
    const std::string pageAddress = fmt::format("{}_page{}", address, i);
    pageAddresses.push_back(pageAddress);
    entries.push_back({pageAddress, folder + fmt::format("{}_page{}.png", address, i), "png", PngBytes(page)});
  }
  const engine::Json description = {{"pages", pageAddresses}, {"sprites", sprites}};
  // The description goes in front of its pages, under the plain address.
  entries.insert(entries.begin(), {address, folder + address + ".json", "atlas", description.dump()});
  return entries;
}

}  // namespace packer
