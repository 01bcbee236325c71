/*
 * Fills the two lookup maps and answers three questions from fixed data: a colour's chip, an
 * item's mythos experience and a skill kind's flag. The first uses a switch, the second searches a
 * map, the third matches names through the enum descriptions. The maps are initialised in this
 * source, so globals of another source have no guarantee of finding them filled during their own
 * initialisation.
 */
#include "core/constants/PlayfabConstants.h"

namespace Ulmar::Korvex {

const engine::OrderedMap<std::string, int32_t> PlayfabConstants::ItemId_MythosExp{
    {"I100001", 1}, {"I100002", 10}, {"I100003", 100}, {"I100004", 1000}};

const engine::OrderedMap<PlayfabConstants::QuestType, std::string> PlayfabConstants::QuestTypeIDMapping{
    {QuestType::Daily, "Q00001"},
    {QuestType::Week, "Q00002"},
    {QuestType::Month, "Q00003"},
    {QuestType::Period, "Q00004"},
    {QuestType::Achievement, "Q00005"}};

const std::string& PlayfabConstants::GetChipIdByColor(ForceColor color) {
  switch (color) {
    case ForceColor::Red:
      return RedChip;
    case ForceColor::Blue:
      return BlueChip;
    case ForceColor::Green:
      return GreenChip;
    case ForceColor::Yellow:
      return YellowChip;
    case ForceColor::Purple:
      return PurpleChip;
    default:
      return GrayChip;
  }
}

std::optional<int32_t> PlayfabConstants::GetMythosExp(const std::string& itemId) {
  if (const int32_t* exp = ItemId_MythosExp.Find(itemId)) return *exp;
  return std::nullopt;
}

PlayfabConstants::SkillTypeFlags PlayfabConstants::FlagOfSkillType(SkillType type) {
  const auto& types = DescribeEnum(static_cast<SkillType*>(nullptr));
  const auto& flags = DescribeEnum(static_cast<SkillTypeFlags*>(nullptr));
  const std::string_view name = types.NameOf(static_cast<int64_t>(type));
  if (name.empty()) return SkillTypeFlags::None;
  // Names are compared because the numbers differ: GearSkill2 is 1001 as a SkillType but 1 << 10
  // as a flag.
  for (const auto& entry : flags.entries) {
    if (entry.name == name) return static_cast<SkillTypeFlags>(entry.value);
  }
  return SkillTypeFlags::None;
}

}  // namespace Ulmar::Korvex
