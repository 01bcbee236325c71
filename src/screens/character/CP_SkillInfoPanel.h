// The info panel of the Skill page: the selected skill's name and description at the player's level, and a
// strip of level cells (I, II, III ...) in which the player picks a level to read its numbers; levels not yet
// reached read in green.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "screens/character/CP_SkillPage.h"

namespace engine::ui {
class Button;
class Graphic;
class Label;
class ScrollArea;
}  // namespace engine::ui

struct SkillLevelData {
  SkillLevelData(int id, std::string name, CP_SkillState state)
      : skillLevelId(id), skillLevelName(std::move(name)), skillStats(state) {}
  int skillLevelId = 0;
  std::string skillLevelName;
  CP_SkillState skillStats = CP_SkillState::Lock;
};

// One level of the strip: its name in a frame coloured by its state.
class SkillLevelScrollViewCell : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> levelName;
  engine::Ref<engine::ui::Graphic> imgFrame;
  engine::Ref<engine::Node> goSelected;
  engine::Ref<engine::ui::Button> button;
  void UpdateContent(const SkillLevelData& itemData, bool selected);
  DESCRIBE(SkillLevelScrollViewCell, engine::Component, levelName, imgFrame, goSelected, button)
};

// The strip of level cells; a selection change raises `onSelectionChanged`, and selecting a cell scrolls the
// strip to it when the cells are wider than the strip.
class SkillLevelScrollView : public engine::Component {
 public:
  static constexpr float ScrollSeconds = 0.35f;
  std::string levelCell = "views/character/SkillLevelCell";
  // Where the cells go (the scroller's content; none: the strip itself) and what scrolls them.
  engine::Ref<engine::Node> cellHolder;
  engine::Ref<engine::ui::ScrollArea> scroller;
  std::function<void(int, const SkillLevelData&)> onSelectionChanged;
  int SelectedIndex = -1;

  void UpdateData(std::vector<SkillLevelData> items);
  void UpdateSelection(int index);
  void SelectCell(int index);
  const std::vector<SkillLevelData>& Items() const { return items_; }
  DESCRIBE(SkillLevelScrollView, engine::Component, levelCell, cellHolder, scroller)

 private:
  void Refresh();
  std::vector<SkillLevelData> items_;
  std::vector<engine::Ref<SkillLevelScrollViewCell>> cells_;
};

class CP_CharSkillInfoPanel : public engine::Component {
 public:
  static const std::map<int, std::string>& skillLevelDisplayDict();
  engine::Ref<CP_SkillPage> skillPage;
  engine::Ref<engine::ui::Label> skillNameText, skillDescText;
  engine::Ref<SkillLevelScrollView> skillLevelScrollView;
  engine::Ref<engine::ui::Label> txtSkillLv, txtSkillShortDesc;
  SkillInfoPanelData skillInfoData;

  void InitInfoV2(CP_SkillPage* page, const SkillInfoPanelData& data);
  void UpdateSkillDesc();
  void UpdateSkillLevelDesc(int selectedLv);
  void OnScrollViewSelectionChanged(int index, const SkillLevelData& skillLevelData);
  DESCRIBE(CP_CharSkillInfoPanel, engine::Component, skillNameText, skillDescText, skillLevelScrollView, txtSkillLv,
           txtSkillShortDesc)
};
