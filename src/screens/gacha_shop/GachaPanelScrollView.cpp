/*
 * Runs the banner carousel of the recruitment screen, from picking a pool to confirming a draw.
 * The selected index lives in a context shared with the cells, and UpdateSelection is where it
 * changes, whether by scrolling or by SelectCell. Each cell stacks layer bodies built from the
 * pool's art and keeps them per pool for reuse. The top layer shows prices and, on a press,
 * compares cost with balance: it either opens the confirm popup or calls the pool's OnGachaClick
 * at once. Confirming ends in that same callback.
 */
#include "screens/gacha_shop/GachaPanelScrollView.h"

#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Data = GachaPanelScrollView::GachaPanelScrollViewData;
using Context = GachaPanelScrollView::GachaPanelScrollViewContext;
// Length of the scroll that SelectCell starts, in seconds.
constexpr float kSelectSeconds = 0.35f;
// Animator state that UpdatePosition poses a cell with; a cell whose animator lacks it is not
// posed.
constexpr const char* kScrollState = "GachaPanelScrollViewCellScroll";

// The label's own term is its format: the label shows it filled, and follows the language.
void FormatByTerm(engine::ui::Label* label, std::vector<engine::FormatArg> arguments) {
  if (!label) return;
  if (auto* text = label->GetNode()->GetComponent<engine::LocalizedText>(); text && !text->Term().empty()) {
    text->SetArguments(std::move(arguments));
    return;
  }
  // Without a term, the label's present text serves as the format string.
  label->SetText(engine::FormatWith(label->Text(), arguments));
}

// `which` is a position in the pool's list of supported draws: for a list of 1 and 10, position 1
// gives 10. A missing pool or a list that is too short gives 0, so callers need no check of their
// own.
int32_t DrawCount(const Data& data, size_t which) {
  if (!data.gachaStaticData || data.gachaStaticData->numOfDrawSupported.size() <= which) return 0;
  return data.gachaStaticData->numOfDrawSupported[which];
}

}  // namespace

// ---- Carousel -----------------------------------------------------------------------------------------------

void GachaPanelScrollView::Initialize() {
  // The template named on this component replaces the carousel's own cellTemplate only when it is
  // set.
  if (!gachaPanelScrollViewItemTemplate.empty()) cellTemplate = gachaPanelScrollViewItemTemplate;
  selectionChanged.Add(this, [this](int index) { UpdateSelection(index); });
}

void GachaPanelScrollView::UpdateData(std::vector<GachaPanelScrollViewData> items) {
  SetItems(std::move(items));
}

void GachaPanelScrollView::SelectCell(int index) {
  // Besides indexes out of range, the cell already selected is refused, so pressing it starts no
  // scroll.
  if (index < 0 || index >= ItemCount() || index == Context<GachaPanelScrollViewContext>().SelectedIndex) return;
  // The selection changes before the scroll starts. If the carousel then reports the same index
  // through selectionChanged, UpdateSelection returns early and OnPoolSelected is not called
  // twice.
  UpdateSelection(index);
  ScrollTo(index, kSelectSeconds);
}

void GachaPanelScrollView::UpdateSelection(int index) {
  auto& context = Context<GachaPanelScrollViewContext>();
  if (index == context.SelectedIndex) return;
  // The index is stored before the callback and the refresh, so both see the new selection, and a
  // callback that selects the same index again ends at the check above.
  context.SelectedIndex = index;
  if (OnPoolSelected) OnPoolSelected(index);
  RefreshCells();
}

void GachaPanelScrollView::OnDestroy() {
  selectionChanged.Clear();
  Carousel::OnDestroy();
}

// ---- Cell -----------------------------------------------------------------------------------------------------

void GachaPanelScrollViewCell::UpdateContent(int index) {
  // The index is checked against the current item count because Item reads the entry behind it.
  if (auto* view = View(); view && index >= 0 && index < view->ItemCount()) InitCellContent(Item<Data>());
}

// Shows one layer's body for a pool. The body shown before is hidden, not destroyed, and stays in
// `cache`, so a cell that returns to a pool reuses its body instead of making a second one.
// Returns null, after a warning, when the template is not found.
engine::Node* GachaPanelScrollViewCell::ShowLayer(const std::string& bodyTemplate, const std::string& poolId,
                                                  engine::Node* parent,
                                                  engine::OrderedMap<std::string, engine::Ref<engine::Node>>& cache,
                                                  engine::Ref<engine::Node>& current) {
  if (current) current->SetActive(false);
  engine::Node* body = nullptr;
  // A cached entry counts only while its node exists; otherwise a new body is made and
  // insert_or_assign overwrites the dead entry.
  if (auto* cached = cache.Find(poolId); cached && *cached) {
    body = cached->Get();
  } else if (auto prototype = engine::Template::Find(bodyTemplate)) {
    body = prototype->Instantiate(parent ? parent : GetNode());
    cache.insert_or_assign(poolId, body);
  } else {
    engine::Log::Warning("The recruitment panel has no template " + bodyTemplate);
    return nullptr;
  }
  current = body;
  body->SetActive(true);
  return body;
}

void GachaPanelScrollViewCell::InitCellContent(const Data& itemData) {
  const std::string poolId = itemData.gachaStaticData ? itemData.gachaStaticData->poolId : std::string();
  const GachaCellItemAsset& art = itemData.cellItemScrObj;
  if (!art.layer1Body.empty()) ShowLayer(art.layer1Body, poolId, layer1.Get(), layer1ObjDict, layer1Obj);
  if (!art.layer2Body.empty()) ShowLayer(art.layer2Body, poolId, layer2.Get(), layer2ObjDict, layer2Obj);
  if (!art.layer3Body.empty()) ShowLayer(art.layer3Body, poolId, layer3.Get(), layer3ObjDict, layer3Obj);
  if (!art.layer4Body.empty()) {
    if (auto* body = ShowLayer(art.layer4Body, poolId, layer4.Get(), layer4ObjDict, layer4Obj)) {
      gachaCellLayer4Body = body->GetComponent<GachaCellLayer4Body>();
    }
  }
  if (!art.layer5Body.empty()) {
    if (auto* body = ShowLayer(art.layer5Body, poolId, layerUI.Get(), layerUIObjDict, layerUIObj)) {
      gachaCellLayer5Body = body->GetComponent<GachaCellLayer5Body>();
      // Runs for a reused body as well, so prices and callback follow the data the cell now holds.
      if (gachaCellLayer5Body) (void)gachaCellLayer5Body->InitLayer5Body(itemData);
    }
  }
}

void GachaPanelScrollViewCell::UpdatePosition(float position) {
  // Stored before the checks, so a position that arrives while the animator cannot play is not
  // lost: OnEnable applies it later.
  currentPosition = position;
  if (!animator || !animator->IsEnabled() || !animator->GetNode()->ActiveInHierarchy()) return;
  if (animator->HasState(kScrollState)) {
    // The state is used as a set of poses, not as a running animation. Play puts it at `position`,
    // Advance(0) applies that pose without time passing, and the speed of 0 below keeps it there
    // until the next call.
    animator->Play(kScrollState, 0, position);
    animator->Advance(0);
  }
  animator->speed = 0;
}

void GachaPanelScrollViewCell::OnEnable() {
  RecycledCell::OnEnable();
  UpdatePosition(currentPosition);
}

// ---- The top layer -------------------------------------------------------------------------------------------

void GachaCellLayer5Body::Awake() {
  Component::Awake();
  // The handlers are added once here and read itemData when pressed, so InitLayer5Body can run
  // again with another pool without adding them twice.
  if (btnGachaOne) btnGachaOne->clicked.Add(this, [this] { ShowGachaConfirmPopup(DrawCount(itemData, 0)); });
  if (btnGachaTen) btnGachaTen->clicked.Add(this, [this] { ShowGachaConfirmPopup(DrawCount(itemData, 1)); });
}

engine::Task<void> GachaCellLayer5Body::InitLayer5Body(Data data) {
  itemData = std::move(data);
  const int32_t price = itemData.gachaStaticData ? itemData.gachaStaticData->price : 0;
  // The price is per single draw: at 160, a count of 10 shows 1600. Without a pool the label shows
  // 0.
  if (txtGachaOnePrice) txtGachaOnePrice->SetText(engine::Format("{0}", price * DrawCount(itemData, 0)));
  if (txtGachaTenPrice) txtGachaTenPrice->SetText(engine::Format("{0}", price * DrawCount(itemData, 1)));
  FormatByTerm(txtGachaOne.Get(), {DrawCount(itemData, 0)});
  FormatByTerm(txtGachaTen.Get(), {DrawCount(itemData, 1)});
  for (const auto& label : gachaCharacterInfoControllers) {
    if (label) label->InitGachaCharacterInfo();
  }
  co_await engine::NextFrame();
}

void GachaCellLayer5Body::ShowGachaConfirmPopup(int numOfDraw) {
  if (!itemData.gachaStaticData) return;
  const auto& pool = *itemData.gachaStaticData;
  const std::string& currencyId = pool.currencyId;
  // The combined, free and paid crystal ids are all measured against the player's total crystals;
  // any other currency uses its own amount.
  const bool crystal = currencyId == PC::CurrencyId_CombinedCrystal || currencyId == PC::CurrencyId_FreeCrystal ||
                       currencyId == PC::CurrencyId_PaidCrystal;
  const auto balance = static_cast<int32_t>(crystal ? CurrencyUtils::GetPlayerTotalNumberOfCrystal()
                                                    : CurrencyUtils::GetCurrencyAmount(currencyId));
  const int32_t cost = pool.price * numOfDraw;
  const int32_t left = balance - cost;
  // A balance equal to the cost leaves 0 and still opens the popup. With 1000 held and a cost of
  // 1600, `left` is -600 and the popup is skipped. The callback receives only the draw count in
  // either case, so its owner has to find out about a shortage itself.
  if (left < 0) {
    // The owner of the carousel deals with the shortage.
    if (itemData.OnGachaClick) itemData.OnGachaClick(numOfDraw);
    return;
  }
  GachaConfirm_PopupView_V2::GachaConfirm_PopupView_V2_Data data;
  data.currencyId = currencyId;
  data.cost = cost;
  data.currencyBefore = balance;
  data.currencyLeft = left;
  // The popup may be confirmed after this body has gone, so the handler holds a reference it can
  // test instead of a bare `this`.
  engine::Ref<GachaCellLayer5Body> self = this;
  data.onConfirm = [self, numOfDraw] {
    if (self && self->itemData.OnGachaClick) self->itemData.OnGachaClick(numOfDraw);
  };
  data.onCancel = [] {};
  (void)ViewController::ShowPopupView(ViewIdentifier::GachaConfirm_PopupView_V2, data);
}

// ---- Character label -----------------------------------------------------------------------------------------

void GachaCharacterInfoController::InitGachaCharacterInfo() {
  if (txtName) {
    txtName->SetTerm(engine::Format("Character/{0}", characterId));
    txtName->Localize();
  }
  // A label filled again shows its stars once: the earlier ones go first.
  for (auto& star : stars_) {
    if (star) star->DestroyNow();
  }
  stars_.clear();
  // The lookup can fail in two ways, with no entry or with an empty one, and both leave the label
  // without stars.
  const auto* found = GameState::CurrentPool().StaticCharacters().Find(characterId);
  if (found && *found && starHolder) {
    if (auto prototype = engine::Template::Find(rarityStarTemplate)) {
      // The numeric value of the rarity is the number of stars: a value of 3 makes three.
      const int count = static_cast<int>((*found)->rarity);
      for (int i = 0; i < count; ++i) stars_.push_back(prototype->Instantiate(starHolder.Get()));
    }
  }
  if (btnCharacterInfoController) {
    SetClick(*btnCharacterInfoController, this, [] {});
  }
}

void GachaDotController::SetDotEdge(bool enable) {
  if (imgDotEdge) imgDotEdge->SetActive(enable);
}

// ---- Confirm popup -------------------------------------------------------------------------------------------

engine::Task<void> GachaConfirm_PopupView_V2::SetupAsync(ViewData obj) {
  if (const auto* data = std::any_cast<GachaConfirm_PopupView_V2_Data>(&obj)) {
    co_await InitGachaConfirmPopupView(*data);
  } else {
    engine::Log::Info("Missing Data for GachaConfirm_PopupView_V2 Setup.");
  }
}

engine::Task<void> GachaConfirm_PopupView_V2::InitGachaConfirmPopupView(GachaConfirm_PopupView_V2_Data data) {
  // The order of the arguments is fixed by the placeholders in the texts: cost then currency name
  // here, balance before then balance after in the next label.
  FormatByTerm(txtConfirmGacha.Get(), {data.cost, LocalizationUtils::GetCurrencyName(data.currencyId)});
  FormatByTerm(txtCurrencyLeftAfterGacha.Get(), {data.currencyBefore, data.currencyLeft});
  if (btnConfirm) {
    // The handler copies just the callback, because `data` ends with this coroutine while the
    // button can be pressed much later. The callback runs before the popup closes.
    btnConfirm->clicked.Add(this, [onConfirm = data.onConfirm] {
      if (onConfirm) onConfirm();
      ViewController::ClosePopupView(ViewIdentifier::GachaConfirm_PopupView_V2);
    });
  }
  if (btnCancel) {
    btnCancel->clicked.Add(this, [onCancel = data.onCancel] {
      if (onCancel) onCancel();
      ViewController::ClosePopupView(ViewIdentifier::GachaConfirm_PopupView_V2);
    });
  }
  co_await engine::NextFrame();
}

VIEW_SAMPLE(GachaConfirm_PopupView_V2, ViewIdentifier::GachaConfirm_PopupView_V2, [] {
  // The amounts agree with each other as in a real draw: 4800 less 1600 leaves 3200.
  GachaConfirm_PopupView_V2::GachaConfirm_PopupView_V2_Data sample;
  sample.currencyId = "CUR00005";
  sample.cost = 1600;
  sample.currencyBefore = 4800;
  sample.currencyLeft = 3200;
  return ViewData(sample);
})

DEFINE_DESCRIPTION(GachaCellItemAsset)
DEFINE_DESCRIPTION(GachaPanelScrollView)
DEFINE_DESCRIPTION(GachaCellLayer4Body)
DEFINE_DESCRIPTION(GachaCharacterInfoController)
DEFINE_DESCRIPTION(GachaCellLayer5Body)
DEFINE_DESCRIPTION(GachaPanelScrollViewCell)
DEFINE_DESCRIPTION(GachaDotController)
DEFINE_DESCRIPTION(GachaConfirm_PopupView_V2)
