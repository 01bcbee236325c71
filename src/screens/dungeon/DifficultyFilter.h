// The row of difficulty buttons above the maze and resource level lists: one button per difficulty key,
// labelled with a Roman numeral, reporting its key when tapped. Which button looks selected is the panel's
// to say, through the items; a tap changes no look by itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

class DifficultyFilterItemController : public engine::Component {
 public:
  std::string diff;
  engine::Ref<engine::ui::Label> txtSelectedDiff, txtNotSelectedDiff;
  engine::Ref<engine::ui::Button> btnItem;
  engine::Ref<engine::Animator> animator;
  std::string aSelected = "On", aNotSelected = "Off";
  engine::OrderedMap<std::string, std::string> difficultyDefaultMap{
      {"0", "I"}, {"1", "II"}, {"2", "III"}, {"3", "IV"}, {"4", "V"}};

  void InitController(const std::string& key, bool isSelected, std::function<void(std::string)> onItemClick);
  void SetSelected(bool isSelected);

  DESCRIBE(DifficultyFilterItemController, engine::Component, txtSelectedDiff, txtNotSelectedDiff, btnItem, animator,
           aSelected, aNotSelected)

 protected:
  void Awake() override;
};

class DifficultyFilterController : public engine::Component {
 public:
  engine::Ref<engine::Node> difficultyItemContainer;
  std::string difficultyItemTemplate;
  engine::OrderedMap<std::string, engine::Ref<DifficultyFilterItemController>> itemDict;
  bool isInit = false;

  // Builds the row the first time only; later calls keep the first buttons and callback.
  void InitController(const std::vector<std::string>& diffs, std::function<void(std::string)> onDiffClick);
  DifficultyFilterItemController* GetItemController(const std::string& key) const;

  DESCRIBE(DifficultyFilterController, engine::Component, difficultyItemContainer, difficultyItemTemplate)
};
