// Which folder of src/ may include which (docs/architecture.md, "Layers"). The layers stand in an order, and a
// file may include its own layer and those before it; the folders beside the layers name what they may include.
// The known includes against the order are listed below, each with its reason. The test reads every source of
// src/ and fails on an include that neither the order nor the list allows, and on a listed exception that no
// include uses any more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up.
const std::vector<std::string> kLayers = {
    "platform", "core",          "rules",         "views",         "backend",
    "app",      "battle/engine", "battle/skills", "battle/screen", "battle/characters",
    "screens",  "legacy",
};

// Folders beside the layers: the local services, the content packer, the authoring tools and the programs' mains.
const std::map<std::string, std::set<std::string>> kBeside = {
    {"server", {"platform", "core", "rules", "server"}},
    {"tools", {"platform", "core", "rules", "tools"}},
    {"packer", {"platform", "core", "rules", "tools", "packer"}},
};

// One permitted breach of the order. It applies when from equals the whole area of the including
// file, so "battle/engine" does not speak for "battle/skills".
struct Exception {
  std::string from;                  // the area of the including file
  std::vector<std::string> headers;  // included headers, or folders ending in "/"
  std::string reason;
};

// The first entry that matches takes the include, and an entry that none reaches fails the tree
// test. Two entries of one area should therefore not cover the same header, or the later one may
// count as unused. An entry counts as used as soon as one of its headers is.
const std::vector<Exception> kExceptions = {
    {"core",
     {"rules/general/DebugUtils.h"},
     "the logging class is the rules' (DebugUtils), and every folder logs through it, the data model too"},
    {"core",
     {"rules/character/CharacterUtils.h", "rules/equipment/MythosUtils.h", "rules/progress/DungeonUtils.h"},
     "the character and mythos models compute their stats with the rules and the run-time indexes read the unlock "
     "rules: the model and its rules call each other both ways"},
    {"views",
     {"app/ui/GameBase.h", "screens/story/StroyViewData.h", "screens/character/CP_Transition_PopupView_v2.h"},
     "the view manager closes the story view and the loading overlay plays the portfolio's transition by name: "
     "the framework knows the few screens it hands over to"},
    {"backend",
     {"app/start/MainGameManager.h", "app/start/QvStarter.h", "app/services/AnalyticsManager.h", "app/ui/Dialogs.h",
      "app/ui/GameBase.h"},
     "a backend failure restarts the game, the sign-in starts it and a purchase is reported to analytics: the "
     "client and the frame call each other both ways"},
    {"app",
     {"battle/", "screens/", "legacy/"},
     "the frame makes the managers (the battle's pointer, the quests'), loads the battle's assets, opens the first "
     "pages and keeps the first generation's saves: it starts what stands above it"},
    {"battle/engine",
     {"battle/skills/", "battle/screen/", "battle/characters/common/KitTemplates.h"},
     "the director and the units run the skills they hold and drive the battle screen, and skills and screen act "
     "on the units: the battle engine, its skills and its screen call each other both ways"},
    {"battle/engine",
     {"screens/story/StroyViewData.h", "legacy/model/PlayerProfile.h", "legacy/model/ItemData.h"},
     "a battle opens its stories in the story view and keeps the first generation's team and drop records"},
    {"battle/skills", {"legacy/model/CardData.h"}, "a target condition reads the first generation's card classes"},
    {"battle/skills",
     {"battle/screen/hud/HpVarietyText.h"},
     "the attack, heal and rescue skills and a rescuing status make their own floating numbers over the units"},
    {"battle/screen",
     {"screens/", "legacy/model/CardData.h", "legacy/model/ItemData.h"},
     "the battle screen shows the screens' shared character, stat, item and mythos widgets and opens the stage "
     "information and the settings menu; its earlier widgets read the first generation's records"},
    {"screens",
     {"legacy/screens/items/RewardItemIconObj.h", "legacy/screens/items/RewardPreviewDialog.h",
      "legacy/screens/common/InterfaceSound.h"},
     "a few screens reuse the first generation's reward icon, preview dialog and interface sounds"},
};

// The area is the first folder, or the first two under battle, whose parts are layers of their
// own: core/player/PlayfabPlayer.h gives core, battle/skills/QvSkill.cpp gives battle/skills. A
// path without a slash has no area and gives the empty string.
std::string AreaOf(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return "";
  std::string area = path.substr(0, slash);
  if (area == "battle") {
    const size_t next = path.find('/', slash + 1);
    // A file directly in battle/ keeps the area "battle", which is not a layer, so the order lets
    // it include no other layer.
    if (next != std::string::npos) area = path.substr(0, next);
  }
  return area;
}

// An entry that ends in a slash matches by prefix, since rfind from position 0 tests the start
// alone; others must equal the header. The slash keeps "screens/" from matching a folder whose
// name merely begins the same. Entries must not be empty, because back() is called on them.
bool Listed(const Exception& exception, const std::string& header) {
  return std::any_of(exception.headers.begin(), exception.headers.end(), [&](const std::string& listed) {
    return listed.back() == '/' ? header.rfind(listed, 0) == 0 : header == listed;
  });
}

// Whether the order or the folders beside it let `from` include `header`; the exceptions are not asked.
bool AllowedByRule(const std::string& from, const std::string& header) {
  const std::string a = AreaOf(from), b = AreaOf(header);
  // Comes before the lookups, so that files directly in src/, includes within one area and
  // everything from main pass without being listed anywhere.
  if (a.empty() || b.empty() || a == b || a == "main") return true;
  // For a folder beside the layers its own set is the final answer; its place in the order is
  // never asked.
  if (auto beside = kBeside.find(a); beside != kBeside.end()) return beside->second.count(b) > 0;
  const auto at = std::find(kLayers.begin(), kLayers.end(), a);
  const auto to = std::find(kLayers.begin(), kLayers.end(), b);
  // A layer includes none of the folders beside it (server, tools, packer, main).
  if (at == kLayers.end() || to == kLayers.end()) return false;
  // Both iterators point into kLayers, so comparing them compares positions: screens at 10 may
  // include battle/skills at 7, but platform at 0 may not include core at 1.
  return to <= at;
}

// Returns the address of the entry in kExceptions, not a copy, because the tree test uses that
// address to record which entries were needed. Null means that no entry covers the include.
const Exception* ExceptionFor(const std::string& from, const std::string& header) {
  for (const Exception& exception : kExceptions) {
    if (exception.from == AreaOf(from) && Listed(exception, header)) return &exception;
  }
  return nullptr;
}

// Both paths are relative to src/ and use forward slashes, which AreaOf relies on; line counts
// from 1.
struct Include {
  std::string file, header;
  int line;
};

std::vector<Include> ProjectIncludes(const fs::path& src) {
  std::vector<Include> found;
  // The pattern contains a closing parenthesis followed by a quote, which would end a plain raw
  // string, hence the re delimiter. It starts at the beginning of the line, so an include behind
  // // is not found, and it asks for quotes, so angle brackets are passed over.
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    // generic_string gives forward slashes on Windows too; with backslashes AreaOf would find no
    // area and the include would pass.
    const std::string file = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    // The count sits in the loop header, so it also advances for lines that the body skips.
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      if (!std::regex_search(text, match, include)) continue;
      const std::string header = match[1];
      // Only the project's own headers: a path that names a file of src/.
      if (fs::exists(src / header)) found.push_back({file, header, line});
    }
  }
  return found;
}

TEST(IncludeRules, TheOrderAndTheFoldersBesideItDecide) {
  struct Case {
    const char* from;
    const char* header;
    bool allowed;
  };
  // The Descriptions.cpp case shows that an exception for one header does not open its folder:
  // battle/engine may include screens/story/StroyViewData.h, but nothing else of screens/ follows
  // from that. The Lobby_View_V3.cpp case shows that even a high layer may not reach server.
  const Case cases[] = {
      {"screens/team/TD_CharTeamDeployCell.cpp", "battle/skills/QvAffiliationSkill.h", true},
      {"rules/general/GeneralUtilsItems.cpp", "core/player/PlayfabPlayer.h", true},
      {"battle/skills/QvSkill.cpp", "battle/engine/units/CharacterUnitBase.h", true},
      {"platform/scene/Node.cpp", "core/player/PlayfabPlayer.h", false},
      {"core/player/PlayfabPlayer.cpp", "screens/ScreenArt.h", false},
      {"battle/engine/field/Descriptions.cpp", "screens/gacha_shop/DrawMachine.h", false},
      {"screens/lobby/Lobby_View_V3.cpp", "server/LocalServer.h", false},
      {"server/LocalServer.cpp", "backend/PlayfabManager.h", false},
      {"packer/Packer.cpp", "tools/csv/CxCSVParser.h", true},
      {"main/Game.cpp", "server/LocalServer.h", true},
  };
  for (const Case& c : cases) {
    const bool allowed = AllowedByRule(c.from, c.header) || ExceptionFor(c.from, c.header);
    EXPECT_EQ(allowed, c.allowed) << c.from << " -> " << c.header;
  }
}

TEST(IncludeRules, EveryIncludeOfTheTreeKeepsThem) {
  const fs::path src = fs::path(KORVEX_SOURCE_DIR) / "src";
  const auto includes = ProjectIncludes(src);
  // Guards against a wrong path or a scan that finds too little, where the loop below would have
  // nothing to object to.
  ASSERT_GT(includes.size(), 1000u) << "the tree at " << src;
  std::set<const Exception*> used;
  for (const Include& include : includes) {
    // The order is asked before the exceptions, so an include it allows does not mark an exception
    // as used. Moving a layer can therefore make an exception superfluous, and the last loop then
    // reports it.
    if (AllowedByRule(include.file, include.header)) continue;
    if (const Exception* exception = ExceptionFor(include.file, include.header)) {
      used.insert(exception);
      continue;
    }
    // ADD_FAILURE does not end the test, so one run lists every include that breaks the rules.
    ADD_FAILURE() << "src/" << include.file << ":" << include.line << " includes " << include.header << ": "
                  << AreaOf(include.file) << " may not include " << AreaOf(include.header)
                  << " (docs/architecture.md, \"Layers\"; a known exception goes into this test with its reason)";
  }
  // Has to run after the whole tree was read, since used is complete only then.
  for (const Exception& exception : kExceptions) {
    EXPECT_TRUE(used.count(&exception)) << "no include of " << exception.from << " needs the exception \""
                                        << exception.reason << "\" any more: take it out";
  }
}

}  // namespace
