// The info panel of the Skill page: the selected skill's name and description at the player's level, and a
// strip of level cells (I, II, III ...) that the player scrolls through to read the description at each level;
// levels not yet reached read in green.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/ui/lists/Carousel.h"
#include "screens/character/CP_SkillPage.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

struct SkillLevelData {
  SkillLevelData(int id, std::string name, CP_SkillState cP_SkillState)
      : skillLevelId(id), skillLevelName(std::move(name)), skillStats(cP_SkillState) {}
  int skillLevelId = 0;
  std::string skillLevelName;
  CP_SkillState skillStats = CP_SkillState::Lock;
};

// What the strip and its cells share: the selected cell (-1: none yet).
struct SkillLevelContext {
  int SelectedIndex = -1;
};

// A level cell's look at one state.
struct SkillLvScrollViewCellAppearance {
  CP_SkillState stage = CP_SkillState::Active;
  std::string image;  // sprite address
  engine::Color imageColor = engine::Color::White();
  engine::Color levelNameColor = engine::Color::White();
  DESCRIBE_STRUCT(SkillLvScrollViewCellAppearance, stage, image, imageColor, levelNameColor)
};

// One level of the strip: its name in a frame that looks as its state says, posed by the animator's "Scroll"
// state at its place across the strip.
class SkillLevelScrollViewCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Label> levelName;
  engine::Ref<engine::ui::Image> imgFrame;
  std::vector<SkillLvScrollViewCellAppearance> cellAppearances;
  float currentPosition = 0;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdateContent(const SkillLevelData& itemData);
  void UpdatePosition(float position) override;
  DESCRIBE(SkillLevelScrollViewCell, engine::ui::RecycledCell, animator, levelName, imgFrame, cellAppearances)

 protected:
  void OnEnable() override;
};

// The strip of level cells: a snapping carousel (its own scroller) over `SkillLevelData`. Where a scroll comes
// to a level, and where a cell is picked, the selection changes and `onSelectionChanged` is raised.
class SkillLevelScrollView : public engine::ui::Carousel {
 public:
  static constexpr float ScrollSeconds = 0.35f;
  std::string levelCell = "views/character/SkillLevelCell";
  std::function<void(int, const SkillLevelData&)> onSelectionChanged;

  void UpdateData(std::vector<SkillLevelData> items);
  void UpdateSelection(int index);
  void SelectCell(int index);
  SkillLevelContext& LevelContext() { return Context<SkillLevelContext>(); }
  DESCRIBE(SkillLevelScrollView, engine::ui::Carousel, levelCell)

 protected:
  void Awake() override;
  std::string CellTemplate() const override { return levelCell; }

 private:
  void Initialize();
};

class CP_CharSkillInfoPanel : public engine::Component {
 public:
  static const std::map<int, std::string>& skillLevelDisplayDict();
  engine::Ref<CP_SkillPage> skillPage;
  engine::Ref<engine::ui::Label> skillNameText, skillDescText;
  engine::Ref<SkillLevelScrollView> skillLevelScrollView;
  engine::Ref<engine::ui::Label> txtSkillLv, txtSkillShortDesc;
  engine::Ref<engine::Node> goUnlockRequirement;
  SkillInfoPanelData skillInfoData;

  void InitInfoV2(CP_SkillPage* page, const SkillInfoPanelData& data);
  void UpdateSkillDesc();
  void UpdateSkillLevelDesc(int selectedLv);
  void OnScrollViewSelectionChanged(int index, const SkillLevelData& skillLevelData);
  DESCRIBE(CP_CharSkillInfoPanel, engine::Component, skillNameText, skillDescText, skillLevelScrollView, txtSkillLv,
           txtSkillShortDesc, goUnlockRequirement)
};
