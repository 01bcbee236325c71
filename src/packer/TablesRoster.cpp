/*
 * Expands a short character row in place into the full one, and collects the skill and piece rows
 * that go with it in the extras. ExpandCharacter first checks the id and the rules, then builds
 * skills, breakthrough steps and mind groups in turn. Costs come from the shared rules, where tier
 * names stand for items that depend on the character's colour and morality. The helpers above it
 * read kit values and cost tables for one level at a time. Mistakes in a row are added to the
 * problem list with its file and line.
 */
#include "packer/TablesRoster.h"

#include <cmath>
#include <cstdio>

#include "core/constants/PlayfabConstants.h"
#include "rules/character/CharacterUtils.h"

namespace packer::tables {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using ::CharacterUtils;

constexpr int kMaxSkillLevel = PC::MaxSkillLv;

// A missing key and a value that is not text both read as an empty string, so callers cannot tell
// them apart.
std::string Text(const engine::Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A cost line: an item id, or the name of a colour or morality tier, and an amount.
engine::Json CostLine(const std::string& item, int64_t amount) {
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  const bool currency = item.rfind("CUR", 0) == 0;
  return {{"itemId", item}, {"itemType", currency ? "Currency" : "Item"}, {"value", amount}};
}

double Round(double value) {
  // Keeps four decimals, so that interpolated values stay short in the output: 1 + 1/6 becomes
  // 1.1667.
  return std::round(value * 10000.0) / 10000.0;
}

// The value of a kit entry at a level: a number, [level 1, level 7], or {levels: [one per level]}.
bool ValueAt(const engine::Json& entry, int level, double& value) {
  // The result says whether the entry has a usable form; `value` is left untouched when it does
  // not.
  if (entry.is_number()) {
    value = entry.get<double>();
    return true;
  }
  if (entry.is_array() && entry.size() == 2 && entry[0].is_number() && entry[1].is_number()) {
    const double from = entry[0].get<double>();
    const double to = entry[1].get<double>();
    // Linear between the two ends: level 1 gives `from` and the top level gives `to`. With seven
    // levels, [10, 16] gives 13 at level 4.
    value = Round(from + (to - from) * (level - 1) / (kMaxSkillLevel - 1));
    return true;
  }
  if (entry.is_object()) {
    auto levels = entry.find("levels");
    // The exact size check comes before the index, so that level - 1 is inside the list for each
    // level from 1 to the top.
    if (levels != entry.end() && levels->is_array() && levels->size() == static_cast<size_t>(kMaxSkillLevel) &&
        (*levels)[level - 1].is_number()) {
      value = (*levels)[level - 1].get<double>();
      return true;
    }
  }
  return false;
}

// The items of one cost table at a level, its tier names resolved for the character.
void AddTableCosts(engine::Json& lines, const engine::Json& table, int level, const engine::Json& tiers) {
  // Tables are keyed by the level as text, and a level without an entry simply costs nothing.
  auto atLevel = table.find(std::to_string(level));
  if (atLevel == table.end() || !atLevel->is_array()) return;
  for (const auto& line : *atLevel) {
    if (!line.is_array() || line.size() != 2 || !line[0].is_string() || !line[1].is_number_integer()) continue;
    std::string item = line[0].get<std::string>();
    // A name found among the tiers is swapped for this character's item; any other name is taken
    // as an item id already.
    if (auto tier = tiers.find(item); tier != tiers.end() && tier->is_string()) item = tier->get<std::string>();
    lines.push_back(CostLine(item, line[1].get<int64_t>()));
  }
}

engine::Json SkillCosts(const std::string& slot, int level, const engine::Json& rules, const engine::Json& tiers) {
  engine::Json lines = engine::Json::array();
  // `level` is the level being reached. A skill starts at level 1, so that one has no cost.
  if (level < 2) return lines;
  const engine::Json& costs = rules["skillCosts"];
  auto tables = costs["slots"].find(slot);
  if (tables == costs["slots"].end()) return lines;
  // A slot may draw on several tables; their lines are appended in the listed order and equal
  // items are not added together.
  for (const auto& name : *tables) {
    auto table = costs["tables"].find(name.get<std::string>());
    if (table != costs["tables"].end()) AddTableCosts(lines, *table, level, tiers);
  }
  return lines;
}

// Pads to at least three digits: 7 becomes "007", while 1234 keeps its four.
std::string NumberPart(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%03d", number);
  return buffer;
}

}  // namespace

void ExpandCharacter(engine::Json& row, const engine::Json& rules, RosterExtras& extras, const std::string& file,
                     int line, std::vector<Problem>& problems) {
  // The id and rules checks return before anything is written, so a row that fails them stays as
  // it was. Later problems are reported while the expansion goes on.
  const std::string id = Text(row, "characterId");
  const int number = CharacterUtils::GetCharacterNumID(id);
  if (number <= 0) {
    problems.push_back({file, line, "a character id is \"Char_N\", not \"" + id + "\""});
    return;
  }
  const std::string colour = Text(row, "forceColor");
  // Only a missing morality means "Good"; one that is present but not text reads as empty.
  const std::string morality = row.contains("morality") ? Text(row, "morality") : std::string("Good");
  const std::string rarity = Text(row, "rarity");
  const std::string duty = Text(row, "characterClass");
  if (!rules.is_object() || !rules.contains("skillCosts") || !rules.contains("potentials")) {
    problems.push_back({file, line, "the pattern \"characterRules\" is missing or lacks skillCosts or potentials"});
    return;
  }
  // The tier names of this character: its colour's and its morality's.
  engine::Json tiers = engine::Json::object();
  if (auto found = rules["skillCosts"]["colourTiers"].find(colour); found != rules["skillCosts"]["colourTiers"].end())
    MergeInto(tiers, *found);
  if (auto found = rules["skillCosts"]["moralityTiers"].find(morality);
      found != rules["skillCosts"]["moralityTiers"].end())
    MergeInto(tiers, *found);
  const std::string piece = CharacterUtils::ConvertCharacterIdToCharacterPieceId(id);

  // Skills.
  engine::Json skills = engine::Json::array();
  engine::Json initial = engine::Json::array();
  if (auto kit = row.find("kit"); kit != row.end() && kit->is_object()) {
    for (const auto& [slot, values] : kit->items()) {
      if (values.is_null()) continue;  // a slot that the class has and this character lacks
      // The null pointer only tells DescribeEnum which enum is meant.
      if (!DescribeEnum(static_cast<PC::SkillType*>(nullptr)).Parse(slot)) {
        problems.push_back({file, line, id + ": \"" + slot + "\" is no skill slot"});
        continue;
      }
      // Character 7 with a slot named S gets "char_007_S"; the same id links the row, its initial
      // skills and the extras.
      const std::string skillId = "char_" + NumberPart(number) + "_" + slot;
      engine::Json requirements = engine::Json::array();
      for (int level = 1; level <= kMaxSkillLevel; ++level) {
        engine::Json vals = engine::Json::array();
        if (values.is_array()) {
          for (const auto& entry : values) {
            double value = 0;
            if (!ValueAt(entry, level, value)) {
              if (level == 1)
                problems.push_back({file, line,
                                    id + " " + slot +
                                        ": a value is a number, [level 1, level 7] or {levels: [7]}, not " +
                                        entry.dump()});
              continue;
            }
            vals.push_back(value);
          }
        }
        requirements.push_back(
            {{"toLv", level}, {"skillVals", vals}, {"enchantment", SkillCosts(slot, level, rules, tiers)}});
      }
      skills.push_back({{"skillId", skillId}, {"enchanceDescID", "CommonUp"}, {"lvUpRequirement", requirements}});
      initial.push_back(skillId);
      extras.skills.push_back(
          {{"skillId", skillId}, {"skillName", skillId}, {"skillScript", skillId}, {"skilltype", slot}});
    }
    // The kit may go only after the loop, which reads through references into it. The other fields
    // are added to the row after that too, for inserting could disturb those references.
    row.erase("kit");
  }
  row["skill"] = skills;
  // Without a list of its own, the character starts with all the skills built from its kit.
  if (!row.contains("initialSkill")) row["initialSkill"] = initial;

  // Breakthrough steps: level k + 2 costs the rarity's k-th pieces and crowns.
  const bool playable = !row.contains("playable") || row["playable"] != false;
  const auto parsedRarity = DescribeEnum(static_cast<PC::Rarity*>(nullptr)).Parse(rarity);
  engine::Json steps = engine::Json::array();
  if (!playable) {
    // Never the player's: no pieces, no steps.
  } else if (parsedRarity) {
    const auto rarityValue = static_cast<PC::Rarity>(*parsedRarity);
    const auto& pieces = CharacterUtils::GetBreakthroughPiecesDict();
    const auto& crowns = CharacterUtils::GetBreakthroughCrownDict();
    auto piecesOf = pieces.find(rarityValue);
    auto crownsOf = crowns.find(rarityValue);
    // The loop below uses one index for both lists, so they must be of equal length.
    if (piecesOf == pieces.end() || crownsOf == crowns.end() || piecesOf->second.size() != crownsOf->second.size()) {
      problems.push_back({file, line, id + ": rarity " + rarity + " has no breakthrough steps (R, SR, SSR or EX)"});
    } else {
      for (size_t i = 0; i < piecesOf->second.size(); ++i) {
        engine::Json enchantment = engine::Json::array();
        engine::Json pieceLine = CostLine(piece, piecesOf->second[i]);
        pieceLine["breakThroughStates"] = engine::Json::array({{{"statsType", "hp"}, {"value", 10}}});
        enchantment.push_back(pieceLine);
        enchantment.push_back(CostLine(rules.value("crownItem", "I100022"), crownsOf->second[i]));
        // Characters begin at breakthrough level 1, so the first step leads to level 2. Five steps
        // would cover levels 2 to 6.
        steps.push_back({{"breakThroughLevel", static_cast<int>(i) + 2}, {"enchantment", enchantment}});
      }
    }
  } else {
    problems.push_back({file, line, id + ": \"" + rarity + "\" is no rarity"});
  }
  // A row with its own steps keeps them, and its maximum level is then left alone as well. With no
  // steps the maximum is 1.
  if (!row.contains("breakThrough")) {
    row["breakThrough"] = steps;
    row["maxBreakThroughLevel"] = static_cast<int>(steps.size()) + 1;
  }

  // Mind groups: the class's skills, each unlocked with pieces.
  if (!row.contains("potentialSkill") && playable && !duty.empty() && duty != "None") {
    engine::Json groups = engine::Json::array();
    for (const auto& group : rules["potentials"]) {
      engine::Json datas = engine::Json::array();
      for (const auto& skill : group["skills"]) {
        std::string skillId = skill[1].get<std::string>();
        // Puts the class name in place of the first "{0}": "{0}_1" becomes "Tank_1" for a class
        // called Tank.
        if (size_t at = skillId.find("{0}"); at != std::string::npos) skillId.replace(at, 3, duty);
        // The piece count belongs to the group, so each skill in it costs the same number of this
        // character's own pieces.
        datas.push_back({{"skillId", skillId},
                         {"slot", skill[0]},
                         {"enchantment", engine::Json::array({CostLine(piece, group["pieces"].get<int64_t>())})}});
      }
      groups.push_back({{"potentialType", group["type"]}, {"maxSkillActivated", 1}, {"potentialSkillDatas", datas}});
    }
    row["potentialSkill"] = groups;
  }
  if (!row.contains("skinId")) row["skinId"] = engine::Json::array({"0"});

  // Pieces exist to pay for breakthroughs and mind groups, neither of which is generated for a
  // character that is not playable.
  if (playable) {
    extras.pieces.push_back(
        {{"itemId", piece}, {"itemType", "CharacterPiece"}, {"rarity", rarity}, {"consume", false}});
  }
}

}  // namespace packer::tables
