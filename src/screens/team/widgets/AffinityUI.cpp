/*
 * Fills the cells of an affinity strip from a character's affiliation list and switches the strip
 * as a whole on or off. affinityUISetup pairs targets with cells by position, ReadTarget turns a
 * target into a character id and a colour, and the cell then picks its sprites in the V4 or the V3
 * look. Character pictures load asynchronously, so a cell may be complete only after the setup
 * call has returned. Activation is separate from filling: it goes through SetActiveState, which
 * keeps the animator, the canvas group and the cell buttons in step with isActivated_.
 */
#include "screens/team/widgets/AffinityUI.h"

#include "app/assets/AssetManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

// An empty text counts as blank too, since the search finds no character at all in it.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// One sprite of each colour, in the order Red, Blue, Green, Yellow, Purple, other.
const std::string& ByColour(PC::ForceColor colour, const std::string& red, const std::string& blue,
                            const std::string& green, const std::string& yellow, const std::string& purple,
                            const std::string& other) {
  // The result refers to one of the arguments, so callers must pass strings that outlive the call,
  // as the fields of the shared assets do. A temporary would leave a dangling reference.
  switch (colour) {
    case PC::ForceColor::Red:
      return red;
    case PC::ForceColor::Blue:
      return blue;
    case PC::ForceColor::Green:
      return green;
    case PC::ForceColor::Yellow:
      return yellow;
    case PC::ForceColor::Purple:
      return purple;
    default:
      return other;
  }
}

void SetSprite(engine::ui::Image* image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}
void Show(engine::ui::Image* image, bool shown) {
  if (image) image->GetNode()->SetActive(shown);
}
}  // namespace

// ---- Cell -----------------------------------------------------------------------------------------------------

const std::string& AffinityUICell::FrontV4(PC::ForceColor c) const {
  const auto& a = SharedAssets();
  return ByColour(c, a.affinity_V4_R_FrontR, a.affinity_V4_R_FrontB, a.affinity_V4_R_FrontG, a.affinity_V4_R_FrontY,
                  a.affinity_V4_R_FrontP, a.affinity_V4_R_FrontNA);
}
const std::string& AffinityUICell::ColourNameV4(PC::ForceColor c) const {
  const auto& a = SharedAssets();
  // In the V4 look only the colour name depends on the facing; FrontV4 gives the same sprite for
  // both.
  if (faceRight) {
    return ByColour(c, a.affinityColorName_V4_R_R, a.affinityColorName_V4_R_B, a.affinityColorName_V4_R_G,
                    a.affinityColorName_V4_R_Y, a.affinityColorName_V4_R_P, a.affinityColorName_V4_R_NA);
  }
  return ByColour(c, a.affinityColorName_V4_L_R, a.affinityColorName_V4_L_B, a.affinityColorName_V4_L_G,
                  a.affinityColorName_V4_L_Y, a.affinityColorName_V4_L_P, a.affinityColorName_V4_L_NA);
}
const std::string& AffinityUICell::BackV3(PC::ForceColor c) const {
  const auto& a = SharedAssets();
  return ByColour(c, a.affinityBackRed, a.affinityBackBlue, a.affinityBackGreen, a.affinityBackYellow,
                  a.affinityBackPurple, a.affinityBackNA);
}
const std::string& AffinityUICell::FrontV3(PC::ForceColor c) const {
  const auto& a = SharedAssets();
  return ByColour(c, a.affinityFrontRed, a.affinityFrontBlue, a.affinityFrontGreen, a.affinityFrontYellow,
                  a.affinityFrontPurple, a.affinityFrontNA);
}
const std::string& AffinityUICell::ColourNameV3(PC::ForceColor c) const {
  const auto& a = SharedAssets();
  return ByColour(c, a.affinityColorNameRed, a.affinityColorNameBlue, a.affinityColorNameGreen,
                  a.affinityColorNameYellow, a.affinityColorNamePurple, a.affinityColorNameNA);
}

const CharacterSharedAssets& AffinityUICell::SharedAssets() const {
  return charSharedAssets ? *charSharedAssets : CharacterSharedAssets::Shared();
}

void AffinityUICell::ShowChar(bool shown) {
  if (goChar) goChar->SetActive(shown);
}

engine::ui::Button* AffinityUICell::Button() {
  // Looked up on first use when m_button is not set yet, then kept. EnableButton and DisableButton
  // accept a null result.
  if (!m_button) m_button = GetNode()->GetComponent<engine::ui::Button>();
  return m_button.Get();
}

void AffinityUICell::EnableButton() {
  if (auto* button = Button()) button->SetEnabled(true);
}

void AffinityUICell::DisableButton() {
  if (auto* button = Button()) button->SetEnabled(false);
}

void AffinityUICell::AffinityUICellSetup(PC::ForceColor forceColor, bool v4) {
  if (v4) {
    AffinityUICellSetupV4(forceColor);
  } else {
    StartRoutine(AffinityUICellSetupV3(forceColor));
  }
}

void AffinityUICell::AffinityUICellSetup(const std::string& charID, PC::ForceColor forceColor, bool v4) {
  if (v4) {
    // Nothing waits for the task, so the caller cannot tell from this call when the character
    // picture is in place.
    static_cast<void>(AffinityUICellSetupV4(charID, forceColor));
  } else {
    static_cast<void>(AffinityUICellSetupV3(charID, forceColor));
  }
}

void AffinityUICell::AffinityUICellSetupV4(PC::ForceColor forceColor) {
  SetSprite(imgTopCover.Get(), FrontV4(forceColor));
  SetSprite(imgColorName.Get(), ColourNameV4(forceColor));
  // Both visibilities are set on a colour-only fill, so a cell that showed a character before goes
  // back to its colour name.
  Show(imgColorName.Get(), true);
  ShowChar(false);
}

engine::Routine AffinityUICell::AffinityUICellSetupV3(PC::ForceColor forceColor) {
  SetSprite(imgBg.Get(), BackV3(forceColor));
  SetSprite(imgTopCover.Get(), FrontV3(forceColor));
  SetSprite(imgColorName.Get(), ColourNameV3(forceColor));
  Show(imgTopCover.Get(), true);
  ShowChar(false);
  // The sprites are in place before this wait. It is also the only co_await here, which is what
  // makes the function a coroutine that StartRoutine can take.
  co_await engine::NextFrame{};
}

// The id is taken by value because the task can outlast its caller's string: affinityUISetup
// passes one that lives for a single loop pass.
engine::Task<void> AffinityUICell::AffinityUICellSetupV4(std::string charID, PC::ForceColor forceColor) {
  if (Blank(charID)) {
    AffinityUICellSetupV4(forceColor);
    co_return;
  }
  if (AssetManager* assets = AssetManager::Instance()) {
    auto sprite = co_await assets->GetCharacterListSprite(charID, "0");
    // The image is tested after the load, at the moment of use, and the character node is switched
    // on only once its sprite is set.
    if (sprite && imgChar) {
      imgChar->SetSprite(*sprite);
      ShowChar(true);
    }
  }
  SetSprite(imgTopCover.Get(), FrontV4(forceColor));
  // The character picture replaces the colour name; the front sprite still carries the force
  // colour.
  Show(imgColorName.Get(), false);
}

engine::Task<void> AffinityUICell::AffinityUICellSetupV3(std::string charID, PC::ForceColor forceColor) {
  if (Blank(charID)) {
    ShowChar(false);
    SetSprite(imgBg.Get(), BackV3(PC::ForceColor::None));
    SetSprite(imgTopCover.Get(), FrontV3(PC::ForceColor::None));
    SetSprite(imgColorName.Get(), ColourNameV3(PC::ForceColor::None));
    Show(imgTopCover.Get(), true);
    co_return;
  }
  if (AssetManager* assets = AssetManager::Instance()) {
    auto sprite = co_await assets->GetCharacterListSprite(charID, "0");
    if (sprite && imgChar) {
      imgChar->SetSprite(*sprite);
      ShowChar(true);
    }
  }
  SetSprite(imgBg.Get(), BackV3(forceColor));
  // With the cover hidden, the background is what carries the force colour behind the character.
  Show(imgTopCover.Get(), false);
}

// ---- Strip ----------------------------------------------------------------------------------------------------

std::vector<AffinityUICell*> AffinityUI::Cells() {
  std::vector<AffinityUICell*> cells;
  // Unset references are dropped, so positions count only the cells that exist: with A, unset, B,
  // the second target goes to B.
  for (const auto& cell : affinityCell) {
    if (cell) cells.push_back(cell.Get());
  }
  return cells;
}

void AffinityUI::FetchComponents() {
  if (!m_animator) m_animator = GetNode()->GetComponent<engine::Animator>();
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
}

void AffinityUI::SetActiveState(bool active) {
  // The components must be fetched before they are used below, as the strip may be switched before
  // anything else has looked them up.
  FetchComponents();
  isActivated_ = active;
  if (m_animator) m_animator->SetBool("isActive", active);
  if (m_canvasGroup) m_canvasGroup->interactable = active;
  for (AffinityUICell* cell : Cells()) {
    if (active) {
      cell->EnableButton();
    } else {
      cell->DisableButton();
    }
  }
}

void AffinityUI::Activate() {
  if (isActivated_) return;
  SetActiveState(true);
}

void AffinityUI::Deactivate() {
  if (!isActivated_) return;
  SetActiveState(false);
}

void AffinityUI::Toggle(bool activate) {
  if (activate) {
    Activate();
  } else {
    Deactivate();
  }
}

void AffinityUI::ForceDeactivate() {
  // Raising the flag first gets past the early return in Deactivate. A new strip starts with the
  // flag false, so a plain Deactivate would leave its animator and buttons untouched.
  isActivated_ = true;
  Deactivate();
}

std::pair<std::string, PC::ForceColor> AffinityUI::ReadTarget(const std::string& conditionTarget) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Splits at each underscore. "Char_12" gives "Char" at position 4 and then the rest, "12"; a
  // text without an underscore gives one part, so front() below has something to read.
  for (size_t at; (at = conditionTarget.find('_', start)) != std::string::npos; start = at + 1) {
    parts.push_back(conditionTarget.substr(start, at - start));
  }
  parts.push_back(conditionTarget.substr(start));
  if (parts.front() == "Char") {
    // A character the static table lacks is a data fault that stops the fill.
    const auto& record = GameState::CurrentPool().StaticCharacters().at(conditionTarget);
    return {conditionTarget, record->forceColor};
  }
  // "Force_Red" has two parts and yields an empty id with Red, while an unknown colour name yields
  // None. "Force_Red_2" has three parts and falls through to the last return as a plain id.
  if (parts.front() == "Force" && parts.size() == 2) {
    const engine::EnumInfo& colours = DescribeEnum(static_cast<PC::ForceColor*>(nullptr));
    const auto value = colours.Parse(parts[1]);
    return {"", value ? static_cast<PC::ForceColor>(*value) : PC::ForceColor::None};
  }
  return {conditionTarget, PC::ForceColor::None};
}

void AffinityUI::affinityUISetup(const std::vector<Affiliation>* charAffiliation) {
  const auto cells = Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    // Cells beyond the list, or all of them when there is no list, get the colourless look. With
    // three cells and two targets the third cell is reset this way; targets beyond the last cell
    // are not shown.
    if (!charAffiliation || i >= charAffiliation->size()) {
      cells[i]->AffinityUICellSetup(PC::ForceColor::None, v4);
      continue;
    }
    const auto [characterId, colour] = ReadTarget((*charAffiliation)[i].conditionTarget);
    cells[i]->AffinityUICellSetup(characterId, colour, v4);
  }
}

DEFINE_DESCRIPTION(AffinityUICell)
DEFINE_DESCRIPTION(AffinityUI)
