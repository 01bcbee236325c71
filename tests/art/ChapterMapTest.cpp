// The story chapters' map pictures: a glow (a moon's halo, a lamp's light) lies whole between the picture's top and
// foot, so that no straight edge cuts it where the picture ends and the bands of sky and ground above and below
// it begin on a taller window. (Its sides end at the edges of the map's view.)
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/storage/Files.h"

namespace {

namespace fs = std::filesystem;

// Circles this wide are glows; the smaller ones are stars, lit windows and craters.
constexpr float kGlowRadius = 50;

TEST(ChapterMapTest, EveryGlowLiesWholeInsideItsPicture) {
  const fs::path folder = fs::path(KORVEX_SOURCE_DIR) / "content/templates/screens/art/chapters";
  const std::regex size(R"re(<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)")re");
  const std::regex circle(R"re(<circle cx="([-0-9.]+)" cy="([-0-9.]+)" r="([0-9.]+)")re");
  int maps = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("MQMap_")) continue;
    const auto text = engine::ReadFile(entry.path());
    ASSERT_TRUE(text) << name;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(*text, found, size)) << name;
    const float height = std::stof(found[2]);
    int glows = 0;
    for (auto it = std::sregex_iterator(text->begin(), text->end(), circle); it != std::sregex_iterator(); ++it) {
      const float x = std::stof((*it)[1]), y = std::stof((*it)[2]), r = std::stof((*it)[3]);
      if (r < kGlowRadius) continue;
      ++glows;
      EXPECT_GE(y - r, 0) << name << " glow at " << x << "," << y;
      EXPECT_LE(y + r, height) << name << " glow at " << x << "," << y;
    }
    EXPECT_GT(glows, 0) << name;
    ++maps;
  }
  EXPECT_GE(maps, 3);
}

}  // namespace
