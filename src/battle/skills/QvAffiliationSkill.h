// A passive a character has only when a given partner stands in the same team, and the small helpers that
// skill scripts share.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "battle/skills/QvSkill.h"
#include "core/player/PlayerRecords.h"
#include "platform/object/Object.h"

namespace engine {
class AudioClip;
}
class TD_CharTeamDeployCell;

class QvAffiliationSkill : public QvPassiveSkill {
 public:
  // True (and `skillActive` set) when every affiliation record of the owner finds its partner.
  virtual bool IsRequireCondition();

  bool skillActive = false;
  std::string affiliationChar;
  DESCRIBE(QvAffiliationSkill, QvPassiveSkill)
};

class ExtensionTools {
 public:
  static bool IsSameBattleId(const CharacterUnitBase* owner, const CharacterUnitBase* target);
  static bool IsSameBattleId(const CharacterUnitBase* owner, const QvSkill* skill);
  static bool IsOwnerSkill(const QvSkill* targetSkill, const QvSkill* ownerSkill);
  static bool IsBasicAttack(const QvSkill* skill);
  static bool IsSoulSkill(const QvSkill* skill);
  static bool IsRageSkill(const QvSkill* skill);
  static bool IsPassiveSkill(const QvSkill* skill);
  static bool IsGearSkill(const QvSkill* skill);
  // One to five float outputs: output k takes entry k of the list for every k below its length.
  template <class... Outputs>
  static void SetUpValue(const std::vector<float>* values, Outputs&... outputs) {
    static_assert(sizeof...(Outputs) >= 1 && sizeof...(Outputs) <= 5, "one to five outputs");
    static_assert((std::is_same_v<Outputs, float> && ...), "the outputs are floats");
    if (!values || values->empty()) return;
    size_t at = 0;
    ((at < values->size() ? (outputs = (*values)[at++], 0) : (++at, 0)), ...);
  }
  template <class... Outputs>
  static void SetUpValue(const std::vector<float>& values, Outputs&... outputs) {
    SetUpValue(&values, outputs...);
  }
  // Seconds to the first sample louder than 0.01; 0 without a clip or such a sample.
  static float GetFirstSoundTime(const engine::AudioClip* clip);
  static std::string ReplaceNumberToColor(const std::string& text, const std::string& colorCode);
  static std::string ReplaceNumberToColorWithStringFormat(const std::string& text, const std::string& colorCode);
  // Each team-deploy cell set up for its place in the list; nothing without a list. Defined with the cell, in the
  // team screen's folder.
  static void InitDeployCellUI(const std::vector<engine::Ref<TD_CharTeamDeployCell>>* cells);
  // The formation entries' character ids, in order.
  static std::vector<std::string> GetCharacterIds(
      const std::vector<Ulmar::Korvex::PlayfabPlayer::Team::Formation>& formation);
};
