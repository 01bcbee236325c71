// The lines that show one gear-set skill: a row of up to four piece squares and the skill's description, on one
// line (inventory, gear equip, detail panels) or as a block with a pieces caption.
#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Label;
}

class GearSkillDescOneLineController : public engine::Component {
 public:
  engine::Ref<engine::Node> p1, p2, p3, p4;
  engine::Ref<engine::ui::Label> txtDetails;
  engine::Ref<engine::LocalizedText> i2LocDetails;

  // A colour of fully transparent black keeps the template's colour; pure green colours the whole text and
  // leaves the numbers unmarked.
  void InitItem(int numOfPiece, const std::string& gearSetSkillId, engine::Color color);
  void InitEmptyItem(int numOfPiece);
  void SetSquareGroup(int numOfPiece);

  DESCRIBE(GearSkillDescOneLineController, engine::Component, p1, p2, p3, p4, txtDetails, i2LocDetails)
};

class GearSkillDescController : public engine::Component {
 public:
  engine::Ref<engine::Node> p1, p2, p3, p4;
  engine::Ref<engine::ui::Label> NtxtNumOfPiece;
  engine::Ref<engine::LocalizedText> i2LocDetails;

  void InitItem(int numOfPiece, const std::string& gearSetSkillId);
  void SetSquareGroup(int numOfPiece);

  DESCRIBE(GearSkillDescController, engine::Component, p1, p2, p3, p4, NtxtNumOfPiece, i2LocDetails)
};
