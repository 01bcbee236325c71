// The sheet importers: each reads the CSV export of one design sheet (the first row its header) into
// static-data records or value tables, which its caller copies out of the result field. A cell that does
// not convert to its column's type ends the import with a SheetError naming the line, the column and the
// value; the records of the rows before it stay in the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/MythosStaticData.h"
#include "core/static_data/QuestStaticData.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/reflect/OrderedMap.h"
#include "tools/csv/CxCSVParser.h"

// What the importers share: typed cells, and the two rules for a row with an empty key.
class SheetImporter : public CxCSVParser {
 protected:
  // The cell of `column` as a T; raises SheetError when a non-empty cell does not convert.
  template <class T>
  T Convert(const std::string& column, const std::string& cell) const {
    std::optional<T> value = ExReflection::TryParse<T>(cell);
    if (!value) throw SheetError(Where() + column + ": \"" + cell + "\" does not convert");
    return *value;
  }
  // Fills `field` from the column when its cell is not empty.
  template <class T>
  void Read(const std::string& column, T& field) const {
    std::string cell;
    if (!TryGetCell(column, cell)) return;
    if constexpr (std::is_enum_v<T>) {
      EnumHandle(field, cell);
    } else {
      field = Convert<T>(column, cell);
    }
  }
  // The stop rule: true when the row's key is empty and the sixth such row in a row ends the import.
  bool EndsAtEmptyKey(const std::string& key, int& numEmpty) const;
};

class ExCSVCharStatsParser : public SheetImporter {
 public:
  ExCSVCharStatsParser() { renewDataList.reserve(128); }
  void Parser();
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData>> renewDataList;
};

class ExCSVItemParser : public SheetImporter {
 public:
  ExCSVItemParser() { renewDataList.reserve(128); }
  void Parser();
  std::string ChapterName;
  int numEmpty = 0;
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::InventoryStaticData>> renewDataList;
};

class ExCSVQuestTaskParser : public SheetImporter {
 public:
  void Parser();
  int numEmpty = 0;
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::QuestTaskStaticData>> questTaskStaticDatas;

 private:
  std::vector<Ulmar::Korvex::RewardItem> ParseRewards(const std::string& cell) const;
};

class ExCSVMythosStatsParser : public SheetImporter {
 public:
  ExCSVMythosStatsParser() { renewDataList.reserve(128); }
  void Parser();
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::MythosStaticData>> renewDataList;
};

class ExCSVSkillValueParser : public SheetImporter {
 public:
  struct ExCSVSkillValueParserData {
    std::vector<std::vector<float>> parms;
    DESCRIBE_STRUCT(ExCSVSkillValueParserData, parms)
  };
  // Every value list is padded to `maxLv` values; `maxParms` columns "Parms1"... are read.
  void Parser(int maxLv, int maxParms);
  engine::OrderedMap<std::string, ExCSVSkillValueParserData> parsedData;
};

class ExCSVMythosSkillsValueParser : public SheetImporter {
 public:
  void Parser();
  engine::OrderedMap<std::string, std::vector<Ulmar::Korvex::StaticData::MythosStaticData::SkillValue>> idAndSkillValue;
};
