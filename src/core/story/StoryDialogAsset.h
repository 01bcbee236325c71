// The story script of one chapter: named sections, each a list of lines. A line says who talks, which text is
// shown, which portraits stand in the three slots and how they leave, the background, shakes, sound and effect,
// which line follows, and an optional acting command (a flash, a choice, the name entry). A section is named by
// any of its line ids: the section token is the id up to its last "_".
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Describe.h"

struct DIALOG {
  static constexpr int CHAR_COUNT = 3;
};

enum class ScreenShakeTiming : int32_t { None = 0, Before = 1, During = 2, After = 3 };
DESCRIBE_ENUM(ScreenShakeTiming, None, Before, During, After)

enum class DialogCharFadeOut : int32_t { None = 0, Leave = 1, RightLeave = 2, LeftLeave = 3 };
DESCRIBE_ENUM(DialogCharFadeOut, None, Leave, RightLeave, LeftLeave)

struct StoryDialogData {
  std::string ID;
  std::string talkingCharID;
  std::string chartitleID;
  int32_t talkingPos = -1;  // -1 none, 0 left, 1 middle, 2 right
  std::string BgImgName;
  bool fade = false;
  bool flipY = false;
  bool charShake = false;
  bool useDialogBox = false;
  ScreenShakeTiming screenShake = ScreenShakeTiming::None;
  std::array<std::string, DIALOG::CHAR_COUNT> charID;
  std::array<bool, DIALOG::CHAR_COUNT> charMask{};
  std::array<bool, DIALOG::CHAR_COUNT> hideFace{};
  std::array<DialogCharFadeOut, DIALOG::CHAR_COUNT> leave{};
  std::string go2ID;
  std::string vfxOnTalker;
  std::string acting;
  std::string sound;
};

struct StoryDialogSectionData {
  std::string IDToken;
  std::vector<StoryDialogData> dialogDatas;
  std::map<std::string, int> dialogDict;

  // Builds the line index when its size differs from the number of lines.
  void Setup();
};

class StoryDialogAsset {
 public:
  std::string Chapter;
  std::vector<StoryDialogSectionData> sectionDatas;
  std::map<std::string, int> sectionDict;
  std::string sheetName;

  // Builds the section index once; a built index is kept even when sections were added since.
  void Setup();
  // The position of the section with that token; a missing token logs "<token> not find" and gives 0.
  int GetSectionIndex(const std::string& token) const;

  // Reads a chapter script from its stored text; a text that is no script gives none (logged).
  static std::optional<StoryDialogAsset> Parse(std::string_view text);
  // The stored text that `Parse` reads back: JSON, enumerations by name.
  std::string Write() const;

  // The address of the authors' spreadsheet document that holds the chapter sheets; the authoring tools set
  // it (empty until then).
  static std::string& SheetDocument();
  // Where the sheet `sheetName` of that document is exported as CSV.
  std::string url() const;
  // Downloads the sheet; its text is not used.
  void UpdateSpraedSheet() const;
  static void OnDownloadComplete(const std::optional<std::string>& /*content*/) {}
};

// The section token of a line id: the id before its last "_" (an id without "_" is its own token).
std::string StorySectionToken(std::string_view id);
// Whether a portrait entry names a portrait ("" and "-" leave the slot as it is).
inline bool IsStoryPortraitEntry(std::string_view entry) {
  return !entry.empty() && entry != "-";
}
