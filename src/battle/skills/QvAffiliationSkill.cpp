/*
 * Decides whether a unit's partner passive applies and holds the stateless helpers that skill code
 * calls. The check walks the owner's affiliation records against the team's characters and leaves
 * its result in the skill's own fields. The helpers classify skills, compare owners, find where a
 * clip becomes audible and wrap numbers in colour tags; they keep no state, so their call order
 * does not matter.
 */
#include "battle/skills/QvAffiliationSkill.h"

#include <cctype>
#include <cmath>

#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Node.h"

// An owner with no affiliation records passes, because the loop never runs. Otherwise the first
// record without a match ends the check with false.
bool QvAffiliationSkill::IsRequireCondition() {
  CharacterUnitBase* unit = owner();
  if (!unit) return false;
  TeamController* side = unit->team();
  const std::string& myName = GetNode() ? GetNode()->Name() : std::string();
  for (const auto& record : unit->affiliations()) {
    bool found = false;
    // A record counts only if its conditionValue equals the name of this skill's node; one naming
    // something else stays unfound and fails the check, as does a missing team.
    if (side && side->teamData && myName == record.conditionValue) {
      for (const auto& member : side->teamData->characters) {
        if (member && member->staticData && member->staticData->characterId == record.conditionTarget) {
          found = true;
          break;
        }
      }
    }
    if (!found) return false;
    // Overwritten per record, so after a pass with several records it holds the target of the last
    // one.
    affiliationChar = record.conditionTarget;
  }
  skillActive = true;
  return true;
}

// Compares battle ids, not pointers, so two objects with the same id match. Null on either side
// gives false.
bool ExtensionTools::IsSameBattleId(const CharacterUnitBase* owner, const CharacterUnitBase* target) {
  return owner && target && owner->characterBattleId == target->characterBattleId;
}

bool ExtensionTools::IsSameBattleId(const CharacterUnitBase* owner, const QvSkill* skill) {
  return skill && IsSameBattleId(owner, skill->owner());
}

bool ExtensionTools::IsOwnerSkill(const QvSkill* targetSkill, const QvSkill* ownerSkill) {
  return targetSkill && ownerSkill && targetSkill->owner() == ownerSkill->owner();
}

bool ExtensionTools::IsBasicAttack(const QvSkill* skill) {
  return skill && skill->skillType == QvSkill::SkillType::BasicAttack;
}

bool ExtensionTools::IsSoulSkill(const QvSkill* skill) {
  return skill && skill->skillType == QvSkill::SkillType::SoulSkill;
}

bool ExtensionTools::IsRageSkill(const QvSkill* skill) {
  return skill && skill->skillType == QvSkill::SkillType::Rage;
}

bool ExtensionTools::IsPassiveSkill(const QvSkill* skill) {
  // Null becomes -1, which lies outside the accepted range. The test relies on the numeric enum
  // values, so renumbering SkillType changes its result.
  const int kind = skill ? static_cast<int>(skill->skillType) : -1;
  return kind >= 5 && kind <= 10;
}

bool ExtensionTools::IsGearSkill(const QvSkill* skill) {
  const int kind = skill ? static_cast<int>(skill->skillType) : -1;
  return kind >= 1000 && kind <= 1003;
}

float ExtensionTools::GetFirstSoundTime(const engine::AudioClip* clip) {
  if (!clip || clip->Frequency() <= 0 || clip->Channels() <= 0) return 0;
  const auto& samples = clip->Samples();
  for (size_t i = 0; i < samples.size(); ++i) {
    // Scaling by 32768 puts the threshold between 327 and 328: a sample of 328 passes, 327 does
    // not. Negative peaks count through the absolute value.
    if (std::abs(static_cast<float>(samples[i]) / 32768.0f) > 0.01f) {
      // Samples of the channels are interleaved, so the index is divided by the channel count too:
      // index 88200 at 44100 Hz in stereo is 1 second.
      return static_cast<float>(i) / static_cast<float>(clip->Frequency()) / static_cast<float>(clip->Channels());
    }
  }
  return 0;
}

namespace {
std::string Code(const std::string& colorCode) {
  return colorCode.empty() ? "FFB266" : colorCode;
}
}  // namespace

// Every run of digits, with an optional fraction and percent sign, in the colour.
std::string ExtensionTools::ReplaceNumberToColor(const std::string& text, const std::string& colorCode) {
  const std::string open = "<color=#" + Code(colorCode) + ">";
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // The cast matters because isdigit is undefined for negative char values, which bytes of
    // non-ASCII text can have.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // The point joins the number only when a digit follows, so "12.5%" is one coloured run, while
    // in "Deals 3." the full stop stays outside the tag.
    if (end + 1 < text.size() && text[end] == '.' && std::isdigit(static_cast<unsigned char>(text[end + 1]))) {
      ++end;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    }
    if (end < text.size() && text[end] == '%') ++end;
    out += open + text.substr(i, end - i) + "</color>";
    i = end;
  }
  return out;
}

// Colours placeholders instead of digits and keeps their braces, so the text can still be
// formatted afterwards: "{0}" with an empty colour code becomes "<color=#FFB266>{0}</color>".
std::string ExtensionTools::ReplaceNumberToColorWithStringFormat(const std::string& text,
                                                                 const std::string& colorCode) {
  const std::string open = "<color=#" + Code(colorCode) + ">{";
  std::string out;
  for (char c : text) {
    if (c == '{') {
      out += open;
    } else if (c == '}') {
      out += "}</color>";
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> ExtensionTools::GetCharacterIds(
    const std::vector<Ulmar::Korvex::PlayfabPlayer::Team::Formation>& formation) {
  std::vector<std::string> ids;
  ids.reserve(formation.size());
  for (const auto& entry : formation) ids.push_back(entry.characterId);
  return ids;
}

DEFINE_DESCRIPTION(QvAffiliationSkill)
