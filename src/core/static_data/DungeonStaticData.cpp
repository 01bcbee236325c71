/*
 * Finds a stage's story by kind and, for wave stories, by the wave number written inside the story
 * id. The lookup walks the stories in order and parses ids only for wave stories; an id that does
 * not parse matches no wave. The macro lines at the end go with the types that the header
 * describes.
 */
#include "core/static_data/DungeonStaticData.h"

#include <charconv>

namespace Ulmar::Korvex::StaticData {
namespace {

// The wave a wave story belongs to: the second-to-last "_"-separated part of its id, as a decimal number.
std::optional<int32_t> WaveOfStory(const std::string& storyId) {
  const size_t last = storyId.rfind('_');
  if (last == std::string::npos) return std::nullopt;
  // For "_1" the separator is at 0, and last - 1 would wrap round to the largest size_t and make
  // rfind search the whole string.
  const size_t before = last == 0 ? std::string::npos : storyId.rfind('_', last - 1);
  const size_t begin = before == std::string::npos ? 0 : before + 1;
  const char* first = storyId.data() + begin;
  const char* end = storyId.data() + last;
  // from_chars accepts a minus sign but not a plus.
  if (*first == '+') ++first;
  int32_t wave = 0;
  auto [stop, error] = std::from_chars(first, end, wave);
  // "ev_12_3" gives 12, while "ev_1x_3", "ev__3" and a number too large for int32_t give nothing.
  if (error != std::errc() || stop != end || first == end) return std::nullopt;
  return wave;
}

}  // namespace

// The result points into dungeonStory, so it is valid only while this record lives and that list
// is unchanged.
const DungeonStaticData::DungeonStory* DungeonStaticData::TryGetDungeonStoryData(PC::StoryType storyType,
                                                                                 int32_t wave) const {
  for (const DungeonStory& story : dungeonStory) {
    if (story.storyType != storyType) continue;
    if (storyType != PC::StoryType::Battlewave) return &story;
    // An empty optional never equals a number, so an unreadable id is passed over.
    if (WaveOfStory(story.storyId) == wave) return &story;
  }
  return nullptr;
}

}  // namespace Ulmar::Korvex::StaticData

// The namespace is closed by now, hence the full names.
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonUnlock)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::EnemyOverrideStats)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::EnemyOverrideSkill)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::EnemyOverrideAI)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::StatsScaleFactor)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::Enemy)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::EnemyFormation)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::DungeonStory)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::DungeonReward)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::PresetTeammate)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::Achievement)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData::WinCondition)
DEFINE_DESCRIPTION(Ulmar::Korvex::StaticData::DungeonStaticData)
