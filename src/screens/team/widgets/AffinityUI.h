// The affinity strip: the targets of a character's affiliation, one cell each, either a character in its force
// colour or a force colour alone. It is the affiliation content of a team cell and a part of the physique
// page; it shows the affiliation list as it stands and evaluates none of its conditions.
#pragma once

#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/team/TeamDeployTypes.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

class AffinityUICell : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::Node> goChar;
  engine::Ref<engine::ui::Image> imgBg, imgChar, imgTopCover, imgColorName;
  engine::Ref<engine::ui::Button> m_button;
  // The shared character pictures; the game's shared set unless one is given.
  const CharacterSharedAssets* charSharedAssets = nullptr;
  bool faceRight = true;

  void AffinityUICellSetup(PC::ForceColor forceColor, bool v4);
  void AffinityUICellSetup(const std::string& charID, PC::ForceColor forceColor, bool v4);
  void AffinityUICellSetupV4(PC::ForceColor forceColor);
  engine::Routine AffinityUICellSetupV3(PC::ForceColor forceColor);
  engine::Task<void> AffinityUICellSetupV4(std::string charID, PC::ForceColor forceColor);
  engine::Task<void> AffinityUICellSetupV3(std::string charID, PC::ForceColor forceColor);
  void EnableButton();
  void DisableButton();

  DESCRIBE(AffinityUICell, engine::Component, goChar, imgBg, imgChar, imgTopCover, imgColorName, m_button, faceRight)

 private:
  engine::ui::Button* Button();
  const CharacterSharedAssets& SharedAssets() const;
  // The sprites of a colour in each look; a colour outside the five takes the NA sprite.
  const std::string& FrontV4(PC::ForceColor colour) const;
  const std::string& ColourNameV4(PC::ForceColor colour) const;
  const std::string& BackV3(PC::ForceColor colour) const;
  const std::string& FrontV3(PC::ForceColor colour) const;
  const std::string& ColourNameV3(PC::ForceColor colour) const;
  void ShowChar(bool shown);
};

class AffinityUI : public engine::Component, public Ulmar::Korvex::ITeamDeployCellViewComponent {
 public:
  using Affiliation = Ulmar::Korvex::StaticData::CharacterStaticData::Affiliation;
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::Animator> m_animator;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  // The cells in the order targets are placed: the AffinityUICell below the strip.
  std::vector<engine::Ref<AffinityUICell>> affinityCell;
  bool v4 = true;

  bool isActivated() const override { return isActivated_; }
  void Toggle(bool activate) override;
  void Activate() override;
  void Deactivate() override;
  // Runs the deactivation whatever the strip's state.
  void ForceDeactivate();
  void affinityUISetup(const std::vector<Affiliation>* charAffiliation);

  // The character id and colour a target names: "Char_N" (the character in its colour), "Force_Colour" (the
  // colour alone), anything else a character id with no colour.
  static std::pair<std::string, PC::ForceColor> ReadTarget(const std::string& conditionTarget);

  DESCRIBE(AffinityUI, engine::Component, m_animator, m_canvasGroup, affinityCell, v4)

 private:
  std::vector<AffinityUICell*> Cells();
  void FetchComponents();
  void SetActiveState(bool active);
  bool isActivated_ = false;
};
