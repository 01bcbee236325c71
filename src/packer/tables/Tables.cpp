/*
 * Turns a content folder into table, player and term texts in memory, then writes those that
 * changed. Files are sorted by kind into rows with their patterns expanded, character rows grow
 * and feed other tables, and each row then passes through its data model type. The order matters:
 * shared patterns before tables, character growth before the tables are dumped, packed characters
 * before players, and cross-table checks last, on a build without problems. A stamp of the inputs
 * lets an unchanged folder skip the whole build.
 */
#include "packer/tables/Tables.h"

#include <algorithm>
#include <functional>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "packer/tables/TablesCheck.h"
#include "packer/tables/TablesPlayers.h"
#include "packer/tables/TablesRoster.h"
#include "packer/tables/TablesSource.h"
#include "packer/tables/TablesText.h"
#include "platform/reflect/JsonTree.h"
#include "platform/storage/Files.h"

namespace packer {

namespace fs = std::filesystem;
using namespace tables;
namespace SD = Ulmar::Korvex::StaticData;
using PC = Ulmar::Korvex::PlayfabConstants;

namespace {

// A row with where it was written.
struct Row {
  engine::Json value;
  std::string file;
  int line = 1;
};

// What was written for one table kind: rows of a list table, or the object of a single one.
struct TableSource {
  // A single table holds at most one row; a second file that offers one is refused with a problem.
  std::vector<Row> rows;
  bool single = false;
};

// The written value laid over the keys the author gave: values come out as the data model reads them
// (enumerations as numbers), and nothing is added that the author left to the defaults (a list with a
// default content would be appended to on reading).
engine::Json Project(const engine::Json& written, const engine::Json& source) {
  // Objects go by the author's keys, and a key the written form lacks is dropped: written {"a": 2,
  // "b": 0} over source {"a": "X"} gives {"a": 2}.
  if (written.is_object() && source.is_object()) {
    engine::Json result = engine::Json::object();
    for (const auto& [key, value] : source.items()) {
      if (auto found = written.find(key); found != written.end()) result[key] = Project(*found, value);
    }
    return result;
  }
  // Items pair up by index, which means something only while both lists are equally long;
  // otherwise the written list is taken whole by the last return.
  if (written.is_array() && source.is_array() && written.size() == source.size()) {
    engine::Json result = engine::Json::array();
    for (size_t i = 0; i < written.size(); ++i) result.push_back(Project(written[i], source[i]));
    return result;
  }
  return written;
}

// Reads one record through the data model and gives it back as the game reads it.
template <class T>
std::optional<engine::Json> ThroughModel(const engine::Json& value, const std::string& file, int line,
                                         std::vector<Problem>& problems) {
  // Starts from the model's own defaults, which Project later keeps out of the result unless the
  // author wrote the key.
  T record{};
  engine::JsonReadContext context;
  context.onUnknownField = [&](const engine::TypeInfo& type, const std::string& key, const std::string& path) {
    problems.push_back({file, line, path + ": " + std::string(type.name) + " has no field \"" + key + "\""});
  };
  try {
    engine::ReadJsonValue(engine::reflect::OpsOf<T>(), &record, value, context, "$");
  } catch (const std::exception& error) {
    // An exception ends the record: the caller gets nothing and leaves the row out of the table.
    problems.push_back({file, line, error.what()});
    return std::nullopt;
  }
  return Project(engine::WriteJsonValue(engine::reflect::OpsOf<T>(), &record), value);
}

// How BuildTables treats one table: one object or a list, the field that names a record, and the
// reader for its type. The key field is empty for single tables, whose origin is stored under an
// empty key.
struct Kind {
  bool single;
  const char* keyField;
  std::function<std::optional<engine::Json>(const engine::Json&, const std::string&, int, std::vector<Problem>&)> read;
};

template <class T>
Kind ListOf(const char* keyField) {
  return {false, keyField, &ThroughModel<T>};
}
template <class T>
Kind SingleOf() {
  return {true, "", &ThroughModel<T>};
}

const std::map<std::string, Kind>& Kinds() {
  // Names have to match the entries of TitleDataType, since CheckReferences loads tables into its
  // pool by that name. A kind listed here also needs at least one row, or BuildTables reports it
  // as not written.
  static const std::map<std::string, Kind> kinds = {
      {"BundleItemStatic", ListOf<SD::BundleItemStaticData>("bundleId")},
      {"CharacterStatic", ListOf<SD::CharacterStaticData>("characterId")},
      {"DispatchMissionStatic", SingleOf<SD::DispatchMissionStaticData>()},
      {"DispatchMissionInfoStatic", ListOf<SD::DispatchMissionInfoStaticData>("dispatchMissionInfoId")},
      {"EventStatic", ListOf<SD::EventStaticData>("eventId")},
      {"GachaStatic", ListOf<SD::GachaStaticData>("poolId")},
      {"GearStatic", ListOf<SD::GearStaticData>("gearId")},
      {"GearStatsStatic", SingleOf<SD::GearStatsStaticData>()},
      {"GearUpgradeExpReferenceStatic", SingleOf<SD::GearUpgradeExpReferenceStaticData>()},
      {"InventoryStatic", ListOf<SD::InventoryStaticData>("itemId")},
      {"MainQuestDungeonStatic", ListOf<SD::DungeonStaticData>("dungeonId")},
      {"OpsScheduleStatic", SingleOf<SD::OpsScheduleStaticData>()},
      {"PlayerLvReferenceStatic", SingleOf<SD::PlayerLvReferenceStaticData>()},
      {"SkillStatic", ListOf<SD::SkillStaticData>("skillId")},
      {"StatsReferenceStatic", ListOf<SD::StatsReferenceStaticData>("characterClass")},
      {"StoreStatic", ListOf<SD::StoreStaticData>("storeId")},
      {"ClassPotentialStatic", SingleOf<SD::ClassPotentialStaticData>()},
      {"MythosStatic", ListOf<SD::MythosStaticData>("mythosId")},
      {"MythosSkillStatic", ListOf<SD::MythosSkillStaticData>("mythosSkillId")},
      {"GearSetSkillStatic", ListOf<SD::GearSetSkillStaticData>("gearSetId")},
      {"RefreshItemStatic", ListOf<SD::RefreshItemStaticData>("itemId")},
      {"ForgingItemStatic", ListOf<SD::ForgingItemStaticData>("forgingId")},
      {"ForgingGearStatic", ListOf<SD::ForgingGearStaticData>("forgingId")},
      {"QuestStatic", ListOf<SD::QuestStaticData>("questId")},
      {"QuestTaskStatic", ListOf<SD::QuestTaskStaticData>("taskId")},
      {"LoginBonusStatic", ListOf<SD::LoginBonusStaticData>("loginBonusId")},
      {"MythosConfigStatic", SingleOf<SD::MythosConfigStaticData>()},
      {"MailStatic", ListOf<SD::MailStaticData>("mailTemplateId")},
  };
  return kinds;
}

// The kind a table file belongs to: "tables/CharacterStatic.yaml" or "tables/CharacterStatic/x.yaml".
std::string KindOfFile(const std::string& file, const std::string& contentName) {
  // Cuts off the content name, a slash and "tables/". With the content name "content", the path
  // "content/tables/CharacterStatic/x.yaml" loses 15 characters, and the part of the rest before
  // its slash is the kind.
  std::string relative = file.substr(contentName.size() + 1 + std::string("tables/").size());
  const size_t slash = relative.find('/');
  if (slash != std::string::npos) return relative.substr(0, slash);
  const size_t dot = relative.rfind('.');
  return relative.substr(0, dot);
}

}  // namespace

bool IsTableSource(const std::string& relative) {
  // rfind at position 0 tests the start alone, and the slash belongs to the prefix:
  // "text/en/a.yaml" matches, "textures/a.png" does not. InputsSignature walks the same folders.
  return relative.rfind("tables/", 0) == 0 || relative.rfind("players/", 0) == 0 || relative.rfind("text/", 0) == 0;
}

BuiltTables BuildTables(const fs::path& content) {
  BuiltTables built;
  const std::string contentName = content.filename().string();
  built.terms = BuildTerms(content, contentName, built.problems);
  // A content folder without tables (a test's, say) packs none.
  if (!fs::is_directory(content / "tables")) return built;
  std::vector<SourceFile> sources = ReadSources(content / "tables", contentName, built.problems);

  // Shared patterns first: every table may use them.
  Patterns shared;
  const std::string patternFolder = contentName + "/tables/patterns/";
  for (const SourceFile& source : sources) {
    if (source.file.rfind(patternFolder, 0) != 0) continue;
    if (!source.document.json.is_object()) {
      built.problems.push_back({source.file, 1, "a pattern file maps names to patterns"});
      continue;
    }
    for (const auto& [name, value] : source.document.json.items()) {
      shared.Add(name, value, source.file, source.document.LineOf({name}), built.problems);
    }
  }

  std::map<std::string, TableSource> byKind;
  for (const SourceFile& source : sources) {
    if (source.file.rfind(patternFolder, 0) == 0) continue;
    const std::string kind = KindOfFile(source.file, contentName);
    auto known = Kinds().find(kind);
    if (known == Kinds().end()) {
      built.problems.push_back({source.file, 1, "no table kind is named \"" + kind + "\""});
      continue;
    }
    const engine::Json& json = source.document.json;
    Patterns local;
    const engine::Json* body = &json;
    std::string rowsKey;
    // An object with `rows` or `patterns` is a wrapper around the content; anything else is the
    // content itself.
    if (json.is_object() && (json.contains("rows") || json.contains("patterns"))) {
      if (auto patterns = json.find("patterns"); patterns != json.end() && patterns->is_object()) {
        for (const auto& [name, value] : patterns->items())
          local.Add(name, value, source.file, source.document.LineOf({"patterns", name}), built.problems);
      }
      static const engine::Json kEmpty = engine::Json::array();
      // A wrapped single kind keeps its object under `record`. When the key is missing the body is
      // an empty list: a list table gains no rows from the file, while a single one is reported
      // below as not being an object.
      auto rows = json.find(known->second.single ? "record" : "rows");
      body = rows == json.end() ? &kEmpty : &*rows;
      rowsKey = known->second.single ? "record" : "rows";
    }
    // This makes the entry even if the file is refused further down, which is why the final loop
    // also tests for empty rows.
    TableSource& table = byKind[kind];
    table.single = known->second.single;
    if (table.single) {
      if (!table.rows.empty()) {
        built.problems.push_back({source.file, 1, kind + " is one object, already written in " + table.rows[0].file});
        continue;
      }
      if (!body->is_object()) {
        built.problems.push_back({source.file, 1, kind + " is one object"});
        continue;
      }
      table.rows.push_back({Expand(*body, local, shared, source.file, 1, built.problems), source.file, 1});
      continue;
    }
    if (!body->is_array()) {
      built.problems.push_back({source.file, 1, kind + " is a list of records"});
      continue;
    }
    for (size_t i = 0; i < body->size(); ++i) {
      // A list at the top of a file keys its items "/0", "/1", ...
      const std::string itemPath = (rowsKey.empty() ? std::string() : rowsKey) + "/" + std::to_string(i);
      auto found = source.document.lines.find(itemPath);
      const int line = found == source.document.lines.end() ? 1 : found->second;
      table.rows.push_back({Expand((*body)[i], local, shared, source.file, line, built.problems), source.file, line});
    }
  }

  // The roster: character rows grow their skills, costs and steps, and add rows to other tables.
  RosterExtras extras;
  // Rows are changed in place, so this must come before the final loop reads them through the
  // model.
  for (Row& row : byKind["CharacterStatic"].rows) {
    ExpandCharacter(row.value, extras, row.file, row.line, built.problems);
  }
  // A row the author wrote wins over a generated one with the same id. Generated rows join the
  // list as they are accepted, so a second one with the same id is skipped too.
  auto addGenerated = [&](const char* kind, const engine::Json& rows, const std::string& keyField) {
    TableSource& table = byKind[kind];
    for (const auto& generated : rows) {
      const bool written = std::any_of(table.rows.begin(), table.rows.end(), [&](const Row& row) {
        return row.value.is_object() &&
               row.value.value(keyField, std::string()) == generated[keyField].get<std::string>();
      });
      if (!written) table.rows.push_back({generated, contentName + "/tables/CharacterStatic", 1});
    }
  };
  addGenerated("SkillStatic", extras.skills, "skillId");
  addGenerated("InventoryStatic", extras.pieces, "itemId");

  Origins origins;
  // Walks the known kinds and not the files, so that a table nobody wrote is noticed.
  for (const auto& [kind, info] : Kinds()) {
    auto found = byKind.find(kind);
    if (found == byKind.end() || found->second.rows.empty()) {
      built.problems.push_back({contentName + "/tables", 1, "the table " + kind + " is not written"});
      continue;
    }
    engine::Json table = info.single ? engine::Json::object() : engine::Json::array();
    for (const Row& row : found->second.rows) {
      // The first row with a key keeps its origin, because try_emplace leaves an existing entry
      // alone. A row whose key is missing or not text gets no origin.
      if (!info.single && row.value.is_object() && row.value.contains(info.keyField) &&
          row.value[info.keyField].is_string())
        origins.try_emplace({kind, row.value[info.keyField].get<std::string>()}, row.file, row.line);
      if (info.single) origins.try_emplace({kind, std::string()}, row.file, row.line);
      auto record = info.read(row.value, row.file, row.line, built.problems);
      // A failed row is left out while the table is still produced from the others; the problem it
      // added keeps CheckReferences from running.
      if (!record) continue;
      if (info.single) {
        table = *record;
      } else {
        table.push_back(*record);
      }
    }
    built.tables[kind] = table.dump(1);
  }
  auto characters = built.tables.find("CharacterStatic");
  // Players start from the packed characters, so this waits for the loop above. An empty text
  // stands for a roster that was not written.
  built.players = BuildPlayers(content, contentName,
                               characters == built.tables.end() ? std::string() : characters->second, built.problems);
  // Only whole tables are worth checking against one another.
  if (built.problems.empty()) CheckReferences(built.tables, built.players, origins, contentName, built.problems);
  return built;
}

namespace {

// What the step read, and the program that read it: a file's path, size and time, and the packer's own.
std::string InputsSignature(const fs::path& content) {
  // Each part reads path:size:time, for example "tables/MailStatic.yaml:120:" followed by the
  // clock count. Contents are not opened, so a change shows through size or time.
  std::vector<std::string> parts;
  for (const char* folder : {"tables", "text", "players"}) {
    if (!fs::is_directory(content / folder)) continue;
    for (const auto& item : fs::recursive_directory_iterator(content / folder)) {
      if (!item.is_regular_file()) continue;
      parts.push_back(fs::relative(item.path(), content).generic_string() + ":" + std::to_string(item.file_size()) +
                      ":" + std::to_string(item.last_write_time().time_since_epoch().count()));
    }
  }
  // Directory iteration has no fixed order; without sorting, equal inputs could give different
  // signatures.
  std::sort(parts.begin(), parts.end());
  std::error_code error;
  // On Linux this link names the running program, so a rebuilt packer has a new time and packs
  // again. Where the link cannot be read, the program is left out.
  const auto self = fs::read_symlink("/proc/self/exe", error);
  if (!error)
    parts.push_back(self.string() + ":" + std::to_string(fs::last_write_time(self, error).time_since_epoch().count()));
  std::string signature;
  for (const auto& part : parts) signature += part + "\n";
  return signature;
}

}  // namespace

void PackTables(const fs::path& content, const fs::path& output, std::vector<Problem>& problems) {
  // Nothing read has changed since the last clean pack: its files stand.
  const fs::path stamp = output / "tables.inputs";
  const std::string signature = InputsSignature(content);
  // The stamp is compared, not the outputs: one deleted by hand comes back once an input or the
  // stamp changes.
  if (engine::ReadFile(stamp) == signature) return;
  BuiltTables built = BuildTables(content);
  // Moving takes the contents of the elements but leaves the list's size, so
  // built.problems.empty() below still tells whether the build had problems.
  for (Problem& problem : built.problems) problems.push_back(std::move(problem));
  // Skipping equal text leaves the file's time untouched, so tools that go by time see no change.
  auto write = [&](const fs::path& path, const std::string& text) {
    if (engine::ReadFile(path) == text) return;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (auto saved = engine::WriteFileAtomically(path, text); !saved) {
      problems.push_back({content.filename().string(), 1, saved.error});
    }
  };
  for (const auto& [kind, text] : built.tables) write(output / "tables" / (kind + ".json"), text);
  for (const auto& [name, text] : built.players) write(output / "players" / (name + ".json"), text);
  if (!built.terms.empty()) write(output / "text" / "Terms.csv", built.terms);
  // A pack with problems is done again next time, so that the problems are reported again.
  if (built.problems.empty() && !built.tables.empty()) write(stamp, signature);
}

}  // namespace packer
