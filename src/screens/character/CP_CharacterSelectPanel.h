// The roster page of the character screens (static view 2101): every playable character as a cell, the
// owned ones and those that can be unlocked now in one grid (the unlockable first, with the new mark), all
// others grey in a second grid. A tap opens that character in the portfolio, or renews the portfolio this
// panel opened earlier. Cells are built once per opening and only moved and refreshed after that.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "views/framework/View.h"

namespace Data {
class CharacterData;
}
class CharacterPortfolio_view_v2;
class TD_CharSelectCell;

class CP_CharacterSelectPanel : public View {
 public:
  std::string selectCharCellTemple = "views/character/RosterCell";
  engine::Ref<engine::Node> cellContainer, ownCharParent, nonOwnCharParent;
  // One cell per listed character, in filing order.
  std::vector<std::string> cellOrder;
  std::map<std::string, engine::Ref<TD_CharSelectCell>> charCellList;
  engine::Ref<CharacterPortfolio_view_v2> charPortfolioView;
  bool isSetup = false;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void BackButtonClick() override;
  engine::Task<void> RenewSelectPanelCharacters(bool setup);
  void ShowCharacterCell();
  void OnCharacterCellClick(std::any responseObj);
  TD_CharSelectCell* Cell(const std::string& id) const;
  bool InOwnedGrid(const std::string& id) const;

  DESCRIBE(CP_CharacterSelectPanel, View, selectCharCellTemple, cellContainer, ownCharParent, nonOwnCharParent)
  VIEW_INFO(CP_CharacterSelectPanel, ViewIdentifier::CP_CharacterSelectPanel, "CP_CharacterSelectPanel_View")

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayFadeInAnimation();
  engine::Task<void> OpenPortfolio(std::shared_ptr<Data::CharacterData> model);
  TD_CharSelectCell* NewCell(const std::string& id, engine::Node* parent);
  void MoveTo(TD_CharSelectCell* cell, engine::Node* parent);
};
