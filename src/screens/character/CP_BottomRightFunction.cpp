/*
 * Runs the corner of the portfolio that changes with the page: a lock, the equipped mythos, or the
 * button that unlocks the character. CP_BR_Setup reads whether the character is owned and must run
 * before OnPageChange, which picks the part to show from that flag. A claim goes from the button
 * to the server call, and a successful one records the character, shows the reveal card and then
 * renews the portfolio and the select panel. The waits in between hold a Ref, since the player can
 * leave the page meanwhile.
 */
#include "screens/character/CP_BottomRightFunction.h"

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "core/character/CharacterMythos.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "screens/character/CP_CharacterSelectPanel.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Model = std::shared_ptr<Data::CharacterData>;

namespace {
// These are localization terms and not the shown words; SetTitle hands them to the localized
// title, which looks up the text.
constexpr const char* TERMS_CP_Other_Skill = "CharacterPortfo/Other_Skill_Text";
constexpr const char* TERMS_CP_Other_Mind = "CharacterPortfo/Other_Mind_Text";
constexpr const char* TERMS_CP_Other_Mythos = "CharacterPortfo/Other_Mythos_Text";
constexpr const char* TERMS_CP_Other_Unlock = "CharacterPortfo/Other_Unlock_Text";
}  // namespace

// ---- The row -----------------------------------------------------------------------------------------------------

void CP_BottomRightFunction::CP_BR_Setup() {
  const auto* manager = CP_CharacterPortfolioManager::instance.Get();
  // True means that the character is owned, and the lock is then hidden: the lock object shows the
  // opposite of this flag. Without a manager or a current character it is false, and the lock
  // shows.
  enableLock = manager && manager->curCharData && manager->curCharData->IsOwnChar;
}

void CP_BottomRightFunction::OnPageChange(CharacterPortfolioPage page, const Model& charData) {
  if (!charData) return;
  // A mythos left on the model after its id was cleared would still be drawn as worn. This changes
  // the shared model, not a copy.
  if (charData->equipedMythosId().empty()) charData->charMythos = nullptr;
  // Everything is hidden first, so a page has to switch on only its own part. The lock is set
  // again right after, and must come after this call.
  DisableAll();
  if (LockObj) LockObj->SetActive(!enableLock);
  switch (page) {
    case CharacterPortfolioPage::Skill:
      SetTitle(TERMS_CP_Other_Skill);
      break;
    case CharacterPortfolioPage::Mind:
      SetTitle(TERMS_CP_Other_Mind);
      break;
    case CharacterPortfolioPage::Physique:
      // An owned character shows its mythos here. For one not owned, the claim button takes the
      // place of the lock that was just shown.
      if (charData->IsOwnChar) {
        if (mythosUI) mythosUI->SetActive(true);
        (void)MythosUISetup(charData);
      } else {
        if (LockObj) LockObj->SetActive(false);
        if (claimObj) claimObj->SetActive(true);
        ClaimUISetup(charData);
      }
      break;
  }
}

void CP_BottomRightFunction::SetTitle(const char* term) {
  if (i2LocOtherTitle) i2LocOtherTitle->SetTerm(term);
}

void CP_BottomRightFunction::DisableAll() {
  for (auto* node : {mythosUI.Get(), claimObj.Get(), LockObj.Get()}) {
    if (node) node->SetActive(false);
  }
}

void CP_BottomRightFunction::EnableLock(bool enable) {
  static_cast<void>(enable);  // whether the Mind page's requirements are met does not change the lock
  if (LockObj) LockObj->SetActive(!enableLock);
}

engine::Task<void> CP_BottomRightFunction::MythosUISetup(Model characterData) {
  // Null both when no mythos is worn and when the worn one has no data; either way the empty sign
  // shows instead of the picture.
  const auto& worn = characterData->charMythos ? characterData->charMythos->mythosData : nullptr;
  const bool empty = !worn;
  if (goEmptyMythos) goEmptyMythos->SetActive(empty);
  if (mythosImg) mythosImg->GetNode()->SetActive(!empty);
  // The picture is loaded only when the mythos differs from the last one shown. Taking a mythos
  // off does not reset the id, so putting the same one back on shows the picture already held.
  if (!empty && worn->mythosId != curMythosID) {
    engine::Ref<CP_BottomRightFunction> self(this);
    // Noted before the wait, so a second call during the load does not start the same load again.
    curMythosID = worn->mythosId;
    if (mythosName) mythosName->SetText(LocalizationUtils::GetMythosName(curMythosID));
    co_await LoadMythosPicture(curMythosID);
    if (!self) co_return;
  }
  SetTitle(TERMS_CP_Other_Mythos);
}

// The landscape picture of the equipped mythos from the asset manager; none leaves the image without a picture.
engine::Task<void> CP_BottomRightFunction::LoadMythosPicture(std::string mythosId) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  engine::Ref<CP_BottomRightFunction> self(this);
  const std::string address = AssetManager::ContentAddress(engine::Format(assets->mythosImageLandscapePath, mythosId));
  const std::optional<engine::Sprite> picture = co_await assets->GetMythosImageLandscape(mythosId);
  // The row may have gone during the load, and the image is a member, so both are tested before
  // use.
  if (!self || !mythosImg) co_return;
  if (picture) {
    mythosImg->SetSprite(*picture, address);
  } else {
    // An empty sprite replaces the previous mythos's picture, which would otherwise stay under the
    // new name.
    mythosImg->SetSprite(engine::Sprite{});
  }
}

void CP_BottomRightFunction::ClaimUISetup(Model characterData) {
  if (claimController) {
    engine::Ref<CP_BottomRightFunction> self(this);
    // The action holds the model itself, so a click claims the character this button was set up
    // for, and the model lives as long as the action does.
    claimController->InitButton(characterData->staticID(), PC::costForUnlockCharacter, false, [self, characterData] {
      if (self) (void)self->Claim(characterData);
    });
  }
  SetTitle(TERMS_CP_Other_Unlock);
}

engine::Task<void> CP_BottomRightFunction::Claim(Model characterData) {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) co_return;
  // Shown before the request and dismissed after it, whether or not the success callback ran. The
  // layer is tested each time, as it may go during the wait.
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  engine::Ref<CP_BottomRightFunction> self(this);
  co_await client->UnLockCharacter(characterData->staticID(),
                                   [self](std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> record) {
                                     // The task is not awaited, so the request can finish and the
                                     // loading layer can go without waiting for the player to deal
                                     // with the card.
                                     if (self) (void)self->OnUnlockCharacterSuccess(std::move(record));
                                   });
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

engine::Task<void> CP_BottomRightFunction::OnUnlockCharacterSuccess(
    std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> unlockedChar) {
  if (!unlockedChar) co_return;
  engine::Ref<CP_BottomRightFunction> self(this);
  engine::Ref<CharacterPortfolio_view_v2> portfolio(
      ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2));
  // Null when the portfolio view is not there; the player's record is still written, and the steps
  // on the model are skipped.
  const Model model = portfolio ? portfolio->curCharData() : nullptr;
  // The unlock is recorded before the card is made, so that a card that fails, or leaving the character
  // meanwhile, cannot lose it.
  auto& characters = GameState::CurrentPlayer().Characters();
  // Adds the record only when the player has none under this id, so an existing one is not
  // replaced.
  if (!characters.Find(unlockedChar->characterId)) characters.insert_or_assign(unlockedChar->characterId, unlockedChar);
  if (model) {
    // The model that the portfolio shows is updated in place, and the same object then goes into
    // the index, so both see one state.
    model->UnlockCharacter(unlockedChar);
    if (auto* indexes = QvGameDataManager::Instance();
        indexes && !indexes->gameCharData.Find(unlockedChar->characterId)) {
      indexes->gameCharData.insert_or_assign(unlockedChar->characterId, model);
    }
  }
  // The draw scene's reveal card, over the portfolio, until the player taps it.
  Ulmar::Korvex::GachaResponseResult line;
  // The card takes a draw result, so the unlock is dressed up as a draw of one character.
  line.itemId = unlockedChar->characterId;
  line.itemType = PC::ItemType::Character;
  line.amount = 1;
  // Without a model the original rarity is not known, and R is used.
  co_await ShowRevealCard(line, model ? model->originRarity() : PC::Rarity::R);
  if (!self) co_return;
  // Switched on after the card's set-up has been awaited; the card's closing action switches it
  // off again.
  if (drawMachineHolder) drawMachineHolder->SetActive(true);
  if (portfolio) portfolio->RenewCharacterPortfolioData(model, false);
  if (auto* panel = ViewController::GetStaticView<CP_CharacterSelectPanel>(ViewIdentifier::CP_CharacterSelectPanel)) {
    // Only a select panel that already exists is renewed; none is opened for it.
    co_await panel->RenewSelectPanelCharacters(false);
  }
}

engine::Task<void> CP_BottomRightFunction::ShowRevealCard(Ulmar::Korvex::GachaResponseResult line, PC::Rarity rarity) {
  if (!drawMachineHolder) co_return;
  const auto prototype = engine::Template::Find(drawMachineResultTemplate);
  if (!prototype) co_return;
  engine::Node* node = prototype->Instantiate(drawMachineHolder.Get());
  auto* card = node ? node->GetComponent<DrawMachineResult>() : nullptr;
  if (!card) {
    // A template without the card component would leave a node in the holder that nothing closes,
    // so it is destroyed.
    if (node) node->Destroy();
    co_return;
  }
  revealCard_ = node;
  // The closing action holds the two nodes and not this row, so the card can still be closed after
  // the row has been destroyed.
  engine::Ref<engine::Node> holder = drawMachineHolder;
  engine::Ref<engine::Node> shown(node);
  // The closing action is given before the card's set-up is awaited, so it is in place by the time
  // the card can be seen.
  card->BaseSetUp([holder, shown] {
    if (shown) shown->Destroy();
    if (holder) holder->SetActive(false);
  });
  co_await card->SetUp(line, rarity, rarity, true, true, false);
}

DEFINE_DESCRIPTION(CP_BottomRightFunction)
