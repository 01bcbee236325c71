#include "packer/tables/TablesRoster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/constants/PlayfabConstants.h"
#include "platform/reflect/Json.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/EnumText.h"
#include "tools/generator/SingleCharDataAsset.h"

namespace packer::tables {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
using ::CharacterUtils;

constexpr int kMaxSkillLevel = PC::MaxSkillLv;

std::string Text(const engine::Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

double Round(double value) {
  return std::round(value * 10000.0) / 10000.0;
}

// The battle reads a skill level's values under the level clamped to the number of lists less one, so with
// the lists under levels 1 to 7 that the character screens count, level 7 fights with the list under 6. The
// tables therefore give level 7 the numbers of level 6: a skill's page shows at every level what it fights
// with. A range rises evenly from level 1 to level 6 and holds at level 7.
constexpr int kTopDistinctLevel = kMaxSkillLevel - 1;

// The value of a kit entry at a level: a number, [level 1, levels 6 and 7], or {levels: [one per level]}
// whose level 7 repeats level 6. An empty text: the value; otherwise what is wrong with the entry.
std::string ValueAt(const engine::Json& entry, int level, double& value) {
  if (entry.is_number()) {
    value = entry.get<double>();
    return {};
  }
  if (entry.is_array() && entry.size() == 2 && entry[0].is_number() && entry[1].is_number()) {
    const double from = entry[0].get<double>();
    const double to = entry[1].get<double>();
    value = Round(from + (to - from) * (std::min(level, kTopDistinctLevel) - 1) / (kTopDistinctLevel - 1));
    return {};
  }
  if (entry.is_object()) {
    auto levels = entry.find("levels");
    if (levels != entry.end() && levels->is_array() && levels->size() == static_cast<size_t>(kMaxSkillLevel) &&
        std::all_of(levels->begin(), levels->end(), [](const engine::Json& each) { return each.is_number(); })) {
      if ((*levels)[kMaxSkillLevel - 1] != (*levels)[kTopDistinctLevel - 1])
        return "level 7 fights with the values of level 6, so its number is level 6's, not " + entry.dump();
      value = (*levels)[level - 1].get<double>();
      return {};
    }
  }
  return "a value is a number, [level 1, levels 6 and 7] or {levels: [7]}, not " + entry.dump();
}

// A record as the rows are written: JSON, field by field.
template <class T>
engine::Json Tree(const T& value) {
  return engine::Json::parse(engine::ToJson(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(const std::string& text) {
  auto value = DescribeEnum(static_cast<Enum*>(nullptr)).Parse(text);
  if (!value) return std::nullopt;
  return static_cast<Enum>(*value);
}

std::string NumberPart(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", number);
  return buffer;
}

}  // namespace

void ExpandCharacter(engine::Json& row, RosterExtras& extras, const std::string& file, int line,
                     std::vector<Problem>& problems) {
  const std::string id = Text(row, "characterId");
  const int number = CharacterUtils::GetCharacterNumID(id);
  if (number <= 0) {
    problems.push_back({file, line, "a character id is \"Char_N\", not \"" + id + "\""});
    return;
  }
  const std::string rarity = Text(row, "rarity");
  const auto parsedRarity = ParseEnum<PC::Rarity>(rarity);
  if (!parsedRarity) {
    problems.push_back({file, line, id + ": \"" + rarity + "\" is no rarity"});
    return;
  }
  // The default character generator holds the rules: costs by colour and morality, the rarity's steps and
  // the class's mind groups.
  SingleCharDataAsset defaults;
  CharacterStaticData& data = *defaults.charData;
  data.characterId = id;
  data.rarity = *parsedRarity;
  data.forceColor = ParseEnum<PC::ForceColor>(Text(row, "forceColor")).value_or(data.forceColor);
  data.morality = row.contains("morality") ? ParseEnum<PC::Morality>(Text(row, "morality")).value_or(PC::Morality::Good)
                                           : PC::Morality::Good;
  data.characterClass = ParseEnum<PC::Duty>(Text(row, "characterClass")).value_or(PC::Duty::None);
  const std::string piece = CharacterUtils::ConvertCharacterIdToCharacterPieceId(id);

  // Skills: one per kit slot, its values from the kit and its costs from the rules.
  engine::Json skills = engine::Json::array();
  engine::Json initial = engine::Json::array();
  if (auto kit = row.find("kit"); kit != row.end() && kit->is_object()) {
    for (const auto& [slot, values] : kit->items()) {
      if (values.is_null()) continue;  // a slot that the class has and this character lacks
      // The battle reads the slot from the skill id by its exact name.
      const auto type = ParseEnum<PC::SkillType>(slot);
      if (!type || EnumText(*type) != slot) {
        problems.push_back({file, line, id + ": \"" + slot + "\" is no skill slot"});
        continue;
      }
      const std::string skillId = "char_" + NumberPart(number) + "_" + slot;
      engine::Json requirements = engine::Json::array();
      for (int level = 1; level <= kMaxSkillLevel; ++level) {
        engine::Json vals = engine::Json::array();
        if (values.is_array()) {
          for (const auto& entry : values) {
            double value = 0;
            if (const std::string wrong = ValueAt(entry, level, value); !wrong.empty()) {
              if (level == 1) problems.push_back({file, line, id + " " + slot + ": " + wrong});
              continue;
            }
            vals.push_back(value);
          }
        }
        requirements.push_back(
            {{"toLv", level}, {"skillVals", vals}, {"enchantment", Tree(defaults.SkillLevelCosts(*type, level))}});
      }
      skills.push_back({{"skillId", skillId}, {"enchanceDescID", "CommonUp"}, {"lvUpRequirement", requirements}});
      initial.push_back(skillId);
      extras.skills.push_back(
          {{"skillId", skillId}, {"skillName", skillId}, {"skillScript", skillId}, {"skilltype", slot}});
    }
    row.erase("kit");
  }
  row["skill"] = skills;
  if (!row.contains("initialSkill")) row["initialSkill"] = initial;

  // Breakthrough steps: level k + 2 costs the rarity's k-th pieces and crowns. Never the player's: none.
  const bool playable = !row.contains("playable") || row["playable"] != false;
  if (playable && !CharacterUtils::GetBreakthroughPiecesDict().contains(data.rarity)) {
    problems.push_back({file, line, id + ": rarity " + rarity + " has no breakthrough steps (R, SR, SSR or EX)"});
  } else if (playable) {
    defaults.SetDefaultBreakThrough();
  }
  if (!row.contains("breakThrough")) {
    row["breakThrough"] = Tree(data.breakThrough);
    row["maxBreakThroughLevel"] = static_cast<int>(data.breakThrough.size()) + 1;
  }

  // Mind groups: the class's skills, each unlocked with pieces.
  if (!row.contains("potentialSkill") && playable && data.characterClass != PC::Duty::None) {
    defaults.SetDefaultPotentialDataV2();
    row["potentialSkill"] = Tree(data.potentialSkill);
  }
  if (!row.contains("skinId")) row["skinId"] = engine::Json::array({"0"});

  if (playable) {
    extras.pieces.push_back(
        {{"itemId", piece}, {"itemType", "CharacterPiece"}, {"rarity", rarity}, {"consume", false}});
  }
}

}  // namespace packer::tables
