/*
 * Builds a paged popup from a deck of pictures and texts and decides which buttons the player sees
 * on each page. SetupAsync passes the data to InitPopup, which makes the pages, wires the buttons
 * and sets the first page's state. From then on page changes go through OnSelectionChange, called
 * by the buttons in the current paging and by the pager's selection event in the older one. Both
 * the close and the redirect button leave through Close, which runs the opener's callback.
 */
#include "screens/tutorial/ShowTutorialDeck_PopupView_V2.h"

#include "platform/base/Format.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/lists/SnapPager.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/visuals/SmallVisuals.h"
#include "views/widgets/SetClick.h"

namespace {

// Acts on the button's node, and a layout that lacks the button is simply passed over.
void ShowButton(const engine::Ref<engine::ui::Button>& button, bool visible) {
  if (button) button->GetNode()->SetActive(visible);
}

// The results are compared for exact equality with the current language code, so spelling and case
// matter, as in "zh-HK". A value outside the enum falls through to English.
std::string LanguageCodeOf(TutorialLanguageCode code) {
  switch (code) {
    case TutorialLanguageCode::en:
      return "en";
    case TutorialLanguageCode::zhHK:
      return "zh-HK";
    case TutorialLanguageCode::ja:
      return "ja";
    case TutorialLanguageCode::vi:
      return "vi";
  }
  return "en";
}

}  // namespace

void TutorialPageController::InitController(const std::string& picture, const std::string& titleTerm,
                                            const std::string& descTerm) {
  if (imgDeck) imgDeck->sprite = picture;
  // An empty term blanks the text instead of being looked up, which also clears whatever the
  // template held.
  if (txtTitle) txtTitle->SetText(titleTerm.empty() ? std::string() : LocalizationUtils::GetLocaleByTerm(titleTerm));
  if (txtDesc) txtDesc->SetText(descTerm.empty() ? std::string() : LocalizationUtils::GetLocaleByTerm(descTerm));
}

engine::Task<void> ShowTutorialDeck_PopupView_V2::SetupAsync(ViewData obj) {
  // The base setup finishes before the popup is filled. The pointer form of any_cast gives null
  // for data of another type, and the popup is then left unfilled instead of throwing.
  co_await View::SetupAsync(obj);
  if (const auto* data = std::any_cast<ShowTutorialDeck_PopupView_V2_Data>(&obj)) InitPopup(*data);
}

void ShowTutorialDeck_PopupView_V2::AfterShow() {
  // Runs the opener's callback before the base class's own step. When InitPopup rejects a deck,
  // onShow was never assigned and nothing runs here.
  if (onShow) onShow();
  View::AfterShow();
}

// Closes the popup, then runs what the opener asked for, once whichever way out was taken.
void ShowTutorialDeck_PopupView_V2::Close(const Action& then) {
  if (closed_) return;
  // Set before anything else is called, so a second tap, or a callback that leads back here, finds
  // the popup already closed.
  closed_ = true;
  ViewController::ClosePopupView(this);
  if (then) then();
}

// The data belongs to the setup call, so whatever the buttons need later is copied into their
// handlers. The order matters below: pages are made first because totalDeck decides the buttons
// and dots, and the forced mode hides buttons only after the redirect block has shown them.
void ShowTutorialDeck_PopupView_V2::InitPopup(const ShowTutorialDeck_PopupView_V2_Data& data) {
  const auto& deck = data.deckCollection;
  const Action onClose = data.onClose;
  // Unless the deck opts out, each picture needs one title and one description. Three pictures
  // with two titles are logged, and the popup closes and runs onClose. A deck that opts out may
  // have shorter text lists, which is why they are bounds-checked further down.
  if (!deck.ignoreLocText &&
      (deck.decks.size() != deck.i2LocTutorialTitle.size() || deck.decks.size() != deck.i2LocTutorialDesc.size())) {
    DebugUtils::Log("Deck collection count not match with title or description count", "Tutorial");
    // The tutorial waiting for the deck goes on all the same.
    Close(onClose);
    return;
  }
  onShow = data.onShow;
  // Pictures of the interface language when a language deck of the same length exists.
  const std::vector<std::string>* pictures = &deck.decks;
  const std::string language = engine::Localization::Main().CurrentLanguageCode();
  // Only the first deck for the current language is considered. Its length must match because
  // pages index it by the same i: with four base pictures and three localized ones, the base
  // pictures are kept.
  for (const auto& localized : deck.languageDecks) {
    if (LanguageCodeOf(localized.language) != language) continue;
    if (localized.decks.size() == deck.decks.size()) pictures = &localized.decks;
    break;
  }
  for (size_t i = 0; i < deck.decks.size(); ++i) {
    // Pages beyond the end of the type list use the L template.
    const TutorialPageType type = i < deck.tutorialPageType.size() ? deck.tutorialPageType[i] : TutorialPageType::L;
    const std::string& address = type == TutorialPageType::S   ? pageSTemplate
                                 : type == TutorialPageType::F ? pageFTemplate
                                                               : pageLTemplate;
    auto made = engine::Template::Find(address);
    engine::Node* parent = useV3SnapPage ? sharpCutDeckList.Get() : deckList.Get();
    if (!made || !parent) continue;
    engine::Node* page = made->Instantiate(parent);
    // The current paging stands each page at the middle of the deck's area, at the size its template gives.
    if (useV3SnapPage) {
      if (auto* rect = engine::ui::RectOf(page)) {
        rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, rect->SizeDelta());
      }
    }
    deckIndexDict[static_cast<int>(i)] = engine::Ref<engine::Node>(page);
    std::string title, desc;
    // F pages get neither title nor description. For the others an entry of 12 becomes the term
    // "TutorV2Title/12"; a missing entry leaves the text empty.
    if (type != TutorialPageType::F) {
      if (i < deck.i2LocTutorialTitle.size()) title = engine::Format("TutorV2Title/{0}", deck.i2LocTutorialTitle[i]);
      if (i < deck.i2LocTutorialDesc.size()) desc = engine::Format("TutorV2Desc/{0}", deck.i2LocTutorialDesc[i]);
    }
    if (auto* controller = page->GetComponent<TutorialPageController>()) {
      controller->InitController((*pictures)[i], title, desc);
    }
    // Pages start hidden and the first is switched on after the loop, so only one shows at a time.
    if (useV3SnapPage) page->SetActive(false);
    // Counts pages that were made, not pictures in the deck.
    ++totalDeck;
  }
  if (useV3SnapPage && totalDeck > 0 && deckIndexDict[0]) {
    deckIndexDict[0]->SetActive(true);
    curIndex = 0;
  }
  forceSeenAllDeck = data.forceSeenAllDeck;
  if (horizontalScrollSnap) horizontalScrollSnap->GetNode()->SetActive(!useV3SnapPage);
  if (sharpCutDeckList) sharpCutDeckList->SetActive(useV3SnapPage);
  // The pager reports its own changes, so dragging and the buttons update the popup by the same
  // path.
  if (!useV3SnapPage && horizontalScrollSnap) {
    horizontalScrollSnap->selectionChanged.Add(this, [this](int index) { OnSelectionChange(index); });
  }
  // Skips missing buttons and copies the action into the click handler, because the handler
  // outlives this call.
  const auto onButton = [this](const engine::Ref<engine::ui::Button>& button, Action action) {
    if (!button) return;
    SetClick(*button, this, UiSound::Click, [action] { action(); });
  };
  if (useV3SnapPage) {
    // No range check is needed here: stepping before the first page or past the last is turned
    // away by OnSelectionChange.
    onButton(btnPrev, [this] { OnSelectionChange(curIndex - 1); });
    onButton(btnNext, [this] { OnSelectionChange(curIndex + 1); });
  } else {
    onButton(btnPrev, [this] {
      if (horizontalScrollSnap) horizontalScrollSnap->PreviousScreen();
    });
    onButton(btnNext, [this] {
      if (horizontalScrollSnap) horizontalScrollSnap->NextScreen();
    });
  }
  onButton(btnClose, [this, onClose] { Close(onClose); });
  if (deck.redirectType == BannerRedirectPage::None) {
    ShowButton(btnRedirect, false);
    needRedirect = false;
  } else {
    ShowButton(btnRedirect, true);
    // Remembers that the deck has a redirect, since the button itself may be hidden until the last
    // page.
    needRedirect = true;
    if (txtRedirect) {
      txtRedirect->SetText(
          LocalizationUtils::GetLocaleByTerm(engine::Format("TutorV2Title/{0}", deck.i2LocTutorialRedirect)));
    }
    // The enum member's name is itself the redirect target, so renaming a member changes where the
    // button leads.
    const std::string target(
        DescribeEnum(static_cast<BannerRedirectPage*>(nullptr)).NameOf(static_cast<int64_t>(deck.redirectType)));
    const std::string value = deck.redirectValue;
    onButton(btnRedirect, [this, onClose, target, value] {
      // The popup closes and onClose runs before the redirect starts.
      Close(onClose);
      GeneralUtils::RedirectPage(target, value, "");
    });
  }
  if (forceSeenAllDeck) {
    ShowButton(btnClose, false);
    ShowButton(btnRedirect, false);
  }
  ShowButton(btnPrev, false);
  // A lone page is also the last one, so close is shown even in forced mode; no page change would
  // come to reveal it.
  if (totalDeck <= 1) {
    ShowButton(btnNext, false);
    ShowButton(btnClose, true);
  } else {
    ShowButton(btnNext, true);
  }
  if (dotController) {
    dotController->InitController(totalDeck);
    dotController->SetActiveDot(0);
  }
  // Left until the pages are in place and the pager's node is active.
  if (!useV3SnapPage && horizontalScrollSnap) horizontalScrollSnap->UpdateLayout();
}

void ShowTutorialDeck_PopupView_V2::OnSelectionChange(int index) {
  if (index < 0 || index >= totalDeck) return;
  if (useV3SnapPage) {
    // Hiding comes before showing so that choosing the current page again leaves it visible.
    if (auto& shown = deckIndexDict[curIndex]) shown->SetActive(false);
    if (auto& next = deckIndexDict[index]) next->SetActive(true);
  }
  curIndex = index;
  const bool last = curIndex == totalDeck - 1;
  ShowButton(btnNext, !last);
  // Close is revealed before the previous button is worked out below, because that step looks at
  // it. Once revealed it stays, even when the player pages back.
  if (last && forceSeenAllDeck) {
    ShowButton(btnClose, true);
    if (needRedirect) ShowButton(btnRedirect, true);
  }
  const bool closeHidden = btnClose && !btnClose->GetNode()->ActiveSelf();
  // In forced mode the player cannot go back until close has appeared. With three pages, page 1
  // shows only next; page 2 reveals close and with it previous; returning to page 1 then keeps
  // previous, and page 0 hides it.
  ShowButton(btnPrev, curIndex != 0 && !(forceSeenAllDeck && closeHidden));
  if (dotController) dotController->SetActiveDot(curIndex);
}

namespace {

// The lobby tutorial's deck, as the gallery shows it.
ViewData SampleDeck() {
  auto made = engine::Template::Find("views/around/tutorials/Lobby");
  // Reads the deck from the template's prototype without making an instance. The deck is copied
  // out, and a missing template or tutorial leaves it empty.
  const auto* tutorial = made && made->Prototype() ? made->Prototype()->GetComponent<BaseTutorial>() : nullptr;
  BaseTutorial::DeckCollection deck;
  if (tutorial && !tutorial->deckCollections.empty()) deck = tutorial->deckCollections.front();
  return ViewData(ShowTutorialDeck_PopupView_V2::ShowTutorialDeck_PopupView_V2_Data(deck, {}, {}));
}

}  // namespace

VIEW_SAMPLE(ShowTutorialDeck_PopupView_V2, ViewIdentifier::ShowTutorialDeck_PopupView_V2, SampleDeck)

DEFINE_DESCRIPTION(TutorialPageController)
DEFINE_DESCRIPTION(ShowTutorialDeck_PopupView_V2)
