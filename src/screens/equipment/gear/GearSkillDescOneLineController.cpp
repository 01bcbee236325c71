/*
 * Fills gear skill description rows: squares show the piece count, and a localization term built
 * from the skill id picks the text. Both controllers share one square helper, and the one-line
 * variant can also recolour its label and mark the numbers in it.
 */
#include "screens/equipment/gear/GearSkillDescOneLineController.h"

#include "battle/skills/QvAffiliationSkill.h"
#include "platform/base/Text.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Label.h"
#include "views/localization/LocalizationUtils.h"

namespace {

// Squares 1..n shown and the rest hidden, for n from 1 to 4; any other count leaves them as they were.
void ShowSquares(int numOfPiece, const engine::Ref<engine::Node> (&squares)[4]) {
  if (numOfPiece < 1 || numOfPiece > 4) return;
  for (int i = 0; i < 4; ++i) {
    // A count of 2 shows indexes 0 and 1 and hides 2 and 3; unassigned squares are skipped.
    if (squares[i]) squares[i]->SetActive(i < numOfPiece);
  }
}

// All-zero means no colour was given, so the label keeps its own.
bool IsClear(engine::Color c) {
  return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0;
}
// Exact comparison: a green of 0.99 does not match.
bool IsPureGreen(engine::Color c) {
  return c.r == 0 && c.g == 1 && c.b == 0 && c.a == 1;
}

}  // namespace

void GearSkillDescOneLineController::SetSquareGroup(int numOfPiece) {
  ShowSquares(numOfPiece, {p1, p2, p3, p4});
}

void GearSkillDescOneLineController::InitItem(int numOfPiece, const std::string& gearSetSkillId, engine::Color color) {
  SetSquareGroup(numOfPiece);
  if (i2LocDetails) i2LocDetails->SetTerm("GearSkillDesc/" + gearSetSkillId);
  if (!txtDetails) return;
  if (!IsClear(color)) txtDetails->color = color;
  // The numbers of the text as it stands now are marked.
  if (!IsPureGreen(color)) txtDetails->SetText(ExtensionTools::ReplaceNumberToColor(txtDetails->Text(), ""));
}

// Leaves the label's colour alone, so a reused row keeps its last one.
void GearSkillDescOneLineController::InitEmptyItem(int numOfPiece) {
  SetSquareGroup(numOfPiece);
  if (i2LocDetails) i2LocDetails->SetTerm("Menu/EmptyGearAbility_Text");
}

void GearSkillDescController::SetSquareGroup(int numOfPiece) {
  ShowSquares(numOfPiece, {p1, p2, p3, p4});
}

void GearSkillDescController::InitItem(int numOfPiece, const std::string& gearSetSkillId) {
  SetSquareGroup(numOfPiece);
  if (NtxtNumOfPiece) {
    // The text takes any count, even one the squares ignore, such as 6.
    NtxtNumOfPiece->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("Menu/NPieceSet_Text"), numOfPiece));
  }
  if (i2LocDetails) i2LocDetails->SetTerm("GearSkillDesc/" + gearSetSkillId);
}

DEFINE_DESCRIPTION(GearSkillDescOneLineController)
DEFINE_DESCRIPTION(GearSkillDescController)
