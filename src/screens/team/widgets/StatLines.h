// Blocks of stat rows filled in one call from one source (a character, a battle unit, a mythos, two mythos
// compared, or a table of values), and the labelled stat row of the full-stats panel. The rows themselves are
// `CharStatesCellUI`; a block walks its rows in their order on screen and fills each by its kind.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/static_data/BattleViewEnum.h"
#include "platform/scene/Component.h"
#include "screens/inventory/CharStatesCellUI.h"

namespace Data {
class CharacterBaseData;
}
namespace Ulmar::Korvex::PlayfabPlayer {
class Mythos;
}
namespace engine::ui {
class Label;
}
class CharacterMythos;
class CharacterUnitBase;

class CharStatesUI : public engine::Component {
 public:
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  // The block's rows, listed in its template; every fill walks them in this order.
  std::vector<engine::Ref<CharStatesCellUI>> statesCellList;

  void RenewCharacterStateInfo(const Data::CharacterBaseData& charData);
  void RenewCharacterStateInfo(CharacterUnitBase* charUnit);
  void RenewMythosStateInfo(const std::shared_ptr<Mythos>& mythos);
  // The level preview: each stat now against `extraLv` levels on, coloured by the change.
  void RenewMythosStateInfo(const CharacterMythos* mythos, int extraLv, bool isMythosOld);
  void RenewMythosStateInfoColor(const CharacterMythos* oldMythos, const CharacterMythos* newMythos);
  void RenewMythosStateInfoColor(const CharacterMythos* mythos, int extraLv);
  void RenewStateInfo(const std::map<CharacterStatesType, float>& statsDict);
  void ShowStatsChange(const std::map<CharacterStatesType, float>& statsChaneDict);
  void HideStatsChange();

  std::vector<CharStatesCellUI*> Rows();
  // The stored stat of a worn mythos for a row.
  static float StoredStat(const CharacterMythos& mythos, CharacterStatesType type);

  DESCRIBE(CharStatesUI, engine::Component, statesCellList)

 private:
  // Every row with the stat `valueOf` gives for its type, the critical rows as percentages.
  void FillStatRows(const std::function<std::optional<float>(CharacterStatesType)>& valueOf);
  static void ShowCompared(CharStatesCellUI& row, float oldValue, float newValue);
};

// A stat row with its localized name, its value and its change, as the full-stats panel shows it.
class CharacterStatsTextController : public engine::Component {
 public:
  using CharacterFullStats = BattleViewEnum::CharacterFullStats;

  engine::Ref<engine::ui::Label> txtStats, txtVal, txtIncreaseVal;
  std::string colorCodeBasic = "FFB266", colorCodeMore = "5EF03A", colorCodeLess = "FF3333";

  void InitCharacterStatsWithDiff(CharacterFullStats stats, float value, float different, bool isPercentage, int digit);
  void InitCharacterStats(CharacterFullStats stats, float value, bool isPercentage, int digit);
  void SetStats(CharacterFullStats stats);
  void SetStateVal(float value, bool isPercentage, int digit);
  void ShowIncreaseVal(float value, bool isPercentage, int digit);
  void ShowDecreaseVal(float value, bool isPercentage, int digit);

  DESCRIBE(CharacterStatsTextController, engine::Component, txtStats, txtVal, txtIncreaseVal, colorCodeBasic,
           colorCodeMore, colorCodeLess)

 private:
  void ShowChange(float value, bool isPercentage, int digit, bool increase);
};
