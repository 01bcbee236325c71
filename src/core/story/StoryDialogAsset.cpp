/*
 * Converts a chapter script between its stored JSON text and sections of lines in memory, and
 * finds a section by its token. Parse fills the lists alone; the lookup maps stay empty until
 * Setup runs, once on the asset for its sections and separately on each section for its lines.
 * Write goes the other way and leaves the maps out. The spreadsheet download stands apart: it puts
 * nothing into an asset.
 */
#include "core/story/StoryDialogAsset.h"

#include <cctype>

#include "core/scene_helpers/GoogleSheetUtil.h"
#include "platform/base/Log.h"
#include "platform/reflect/JsonTree.h"
#include "rules/general/DebugUtils.h"

namespace {

// Equal sizes are checked first because the loop indexes both texts with one counter. The casts
// keep bytes above 127 from reaching tolower as negative numbers, which is undefined.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The null pointer carries just the type, to pick the right DescribeEnum overload. The first entry
// whose name matches wins.
template <class Enum>
std::optional<Enum> EnumIgnoringCase(std::string_view name) {
  for (const auto& entry : DescribeEnum(static_cast<Enum*>(nullptr)).entries) {
    if (SameIgnoringCase(entry.name, name)) return static_cast<Enum>(entry.value);
  }
  return std::nullopt;
}

// A missing key and a value that is not text both give an empty string, so callers cannot tell
// them from a stored "".
std::string TextOf(const engine::Json& line, const char* key) {
  const auto it = line.find(key);
  if (it == line.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

// Strict on purpose of type: the number 1 and the text "true" both give false.
bool FlagOf(const engine::Json& value) {
  return value.is_boolean() ? value.get<bool>() : false;
}

// Accepts a name in either case or a number: for ScreenShakeTiming, "during" and 2 both give
// During. An unknown name or another kind of value gives the enumerator numbered 0, which is None
// for both enumerations read here.
template <class Enum>
Enum EnumOf(const engine::Json& value) {
  if (value.is_string()) return EnumIgnoringCase<Enum>(value.get<std::string>()).value_or(Enum{});
  if (value.is_number_integer()) return static_cast<Enum>(value.get<int>());
  return Enum{};
}

StoryDialogData ReadLine(const engine::Json& line) {
  StoryDialogData data;
  data.ID = TextOf(line, "ID");
  data.talkingCharID = TextOf(line, "talkingCharID");
  // The sheet's empty speaker is the narration.
  if (data.talkingCharID.empty()) data.talkingCharID = "Story_Narration";
  data.chartitleID = TextOf(line, "chartitleID");
  if (auto it = line.find("talkingPos"); it != line.end() && it->is_number_integer()) data.talkingPos = it->get<int>();
  data.BgImgName = TextOf(line, "BgImgName");
  data.fade = FlagOf(line.value("fade", engine::Json()));
  data.flipY = FlagOf(line.value("flipY", engine::Json()));
  data.charShake = FlagOf(line.value("charShake", engine::Json()));
  data.useDialogBox = FlagOf(line.value("useDialogBox", engine::Json()));
  data.screenShake = EnumOf<ScreenShakeTiming>(line.value("screenShake", engine::Json()));
  for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) {
    // Gives null when the key is missing, is no array or is too short for this slot, and the
    // readers below turn null into their defaults. A charID of ["A"] thus fills the slots with
    // "A", "" and "".
    const auto at = [&](const char* key) -> engine::Json {
      const auto it = line.find(key);
      if (it == line.end() || !it->is_array() || static_cast<int>(it->size()) <= slot) return {};
      return (*it)[slot];
    };
    const engine::Json id = at("charID");
    data.charID[slot] = id.is_string() ? id.get<std::string>() : std::string();
    data.charMask[slot] = FlagOf(at("charMask"));
    data.hideFace[slot] = FlagOf(at("hideFace"));
    data.leave[slot] = EnumOf<DialogCharFadeOut>(at("leave"));
  }
  data.go2ID = TextOf(line, "go2ID");
  data.vfxOnTalker = TextOf(line, "vfxOnTalker");
  data.acting = TextOf(line, "acting");
  data.sound = TextOf(line, "sound");
  return data;
}

template <class Enum>
std::string NameOf(Enum value) {
  return std::string(DescribeEnum(static_cast<Enum*>(nullptr)).NameOf(static_cast<int64_t>(value)));
}

// Mirrors ReadLine key by key, so a field added to one has to be added to the other or it is lost
// in a round trip. Fields at their defaults are written too, and a speaker that was empty when
// read comes out as "Story_Narration".
engine::Json WriteLine(const StoryDialogData& data) {
  engine::Json charID = engine::Json::array(), charMask = engine::Json::array(), hideFace = engine::Json::array(),
               leave = engine::Json::array();
  for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) {
    charID.push_back(data.charID[slot]);
    charMask.push_back(data.charMask[slot]);
    hideFace.push_back(data.hideFace[slot]);
    leave.push_back(NameOf(data.leave[slot]));
  }
  engine::Json line = engine::Json::object();
  line["ID"] = data.ID;
  line["talkingCharID"] = data.talkingCharID;
  line["chartitleID"] = data.chartitleID;
  line["talkingPos"] = data.talkingPos;
  line["BgImgName"] = data.BgImgName;
  line["fade"] = data.fade;
  line["flipY"] = data.flipY;
  line["charShake"] = data.charShake;
  line["useDialogBox"] = data.useDialogBox;
  line["screenShake"] = NameOf(data.screenShake);
  line["charID"] = std::move(charID);
  line["charMask"] = std::move(charMask);
  line["hideFace"] = std::move(hideFace);
  line["leave"] = std::move(leave);
  line["go2ID"] = data.go2ID;
  line["vfxOnTalker"] = data.vfxOnTalker;
  line["acting"] = data.acting;
  line["sound"] = data.sound;
  return line;
}

}  // namespace

// The map holds positions in dialogDatas. Lines with ids A, B, A give two entries for three lines,
// so the sizes still differ and a later call rebuilds the map and logs again. Changing an id in
// place keeps the sizes equal, so clear dialogDict first.
void StoryDialogSectionData::Setup() {
  if (dialogDict.size() == dialogDatas.size()) return;
  dialogDict.clear();
  for (size_t i = 0; i < dialogDatas.size(); ++i) {
    // A repeated line id keeps its first line; the rest of the section still plays.
    if (!dialogDict.emplace(dialogDatas[i].ID, static_cast<int>(i)).second)
      DebugUtils::LogError("story line " + dialogDatas[i].ID + " appears twice in " + IDToken, "Story");
  }
}

void StoryDialogAsset::Setup() {
  if (!sectionDict.empty()) return;
  for (size_t i = 0; i < sectionDatas.size(); ++i) {
    if (!sectionDict.emplace(sectionDatas[i].IDToken, static_cast<int>(i)).second)
      DebugUtils::LogError("story section " + sectionDatas[i].IDToken + " appears twice in " + Chapter, "Story");
  }
}

// Needs Setup first, since an unbuilt map sends each token to the fallback. That 0 is also the
// first section's position, so the result alone does not show a miss, and with no sections it is
// not a valid index.
int StoryDialogAsset::GetSectionIndex(const std::string& token) const {
  const auto it = sectionDict.find(token);
  if (it != sectionDict.end()) return it->second;
  DebugUtils::LogError(token + " not find", "Story");
  return 0;
}

std::optional<StoryDialogAsset> StoryDialogAsset::Parse(std::string_view text) {
  // The last argument turns exceptions off: malformed text gives a discarded value, which is no
  // object and so falls into the rejection below.
  engine::Json script = engine::Json::parse(text, nullptr, false);
  if (!script.is_object() || !script.contains("sectionDatas") || !script["sectionDatas"].is_array()) {
    DebugUtils::LogError("a story script that holds no sections", "Story");
    return std::nullopt;
  }
  StoryDialogAsset asset;
  asset.Chapter = TextOf(script, "Chapter");
  asset.sheetName = TextOf(script, "sheetName");
  for (const auto& section : script["sectionDatas"]) {
    StoryDialogSectionData data;
    data.IDToken = TextOf(section, "IDToken");
    // A section without a list of lines is kept, empty, rather than dropped.
    if (auto lines = section.find("dialogDatas"); lines != section.end() && lines->is_array()) {
      for (const auto& line : *lines) data.dialogDatas.push_back(ReadLine(line));
    }
    asset.sectionDatas.push_back(std::move(data));
  }
  return asset;
}

std::string StoryDialogAsset::Write() const {
  engine::Json sections = engine::Json::array();
  for (const auto& section : sectionDatas) {
    engine::Json lines = engine::Json::array();
    for (const auto& line : section.dialogDatas) lines.push_back(WriteLine(line));
    sections.push_back({{"IDToken", section.IDToken}, {"dialogDatas", std::move(lines)}});
  }
  engine::Json script = engine::Json::object();
  script["Chapter"] = Chapter;
  script["sheetName"] = sheetName;
  script["sectionDatas"] = std::move(sections);
  return script.dump();
}

// The id "Ch1_02_5" gives "Ch1_02", "Ch1" stays "Ch1", and "_5" gives an empty token.
std::string StorySectionToken(std::string_view id) {
  const size_t last = id.rfind('_');
  return std::string(last == std::string_view::npos ? id : id.substr(0, last));
}

// One text shared by all assets, created on first use; callers assign through the returned
// reference.
std::string& StoryDialogAsset::SheetDocument() {
  static std::string document;
  return document;
}

std::string StoryDialogAsset::url() const {
  return SheetDocument() + "/gviz/tq?tqx=out:csv&sheet=" + sheetName;
}

void StoryDialogAsset::UpdateSpraedSheet() const {
  if (SheetDocument().empty()) {
    engine::Log::Warning("No spreadsheet document is set for the story sheets; " + sheetName + " is not downloaded");
    return;
  }
  // The callback holds nothing of the asset, which may be gone when the download ends.
  GoogleSheetUtil::DownloadDataTask(url(), [](std::optional<std::string> text) { OnDownloadComplete(text); });
}
