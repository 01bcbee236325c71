#include "app/ui/StoreSheet.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"

void StoreSheet::Present(const engine::StoreProduct& product, std::function<void(bool buy)> answer) {
  engine::Node* layer = ViewController::instance ? ViewController::instance->Layer(GameLayer::TopLayer) : nullptr;
  auto made = engine::Template::Find(kTemplate);
  StoreSheet* sheet = layer && made ? made->Instantiate(layer)->GetComponent<StoreSheet>() : nullptr;
  if (!sheet) {
    engine::Log::Warning("the store's sheet cannot be shown: the purchase of " + product.id + " is cancelled");
    if (answer) answer(false);
    return;
  }
  sheet->answer_ = std::move(answer);
  // The store's sheet is not the game's: it takes touches while the game waits with its input blocked, and its
  // dim keeps them from the game beneath. The back key closes it as Cancel does: the game beneath, waiting for
  // the answer, must not take the key (it closed the page that waited, and its loading overlay stayed up).
  auto& input = engine::ui::EventSystem::Main();
  sheet->inputWasEnabled_ = input.InputEnabled();
  sheet->inputTaken_ = true;
  input.SetInputEnabled(true);
  sheet->backBefore_ = std::exchange(input.backTaken, [shown = engine::Ref<StoreSheet>(sheet)] {
    if (shown) shown->Answer(false);
  });
  if (sheet->productName) sheet->productName->SetText(product.title.empty() ? product.id : product.title);
  if (sheet->price) sheet->price->SetText(product.priceText);
  if (sheet->buyButton) sheet->buyButton->Setup([sheet] { sheet->Answer(true); });
  if (sheet->cancelButton) sheet->cancelButton->Setup([sheet] { sheet->Answer(false); });
}

void StoreSheet::Answer(bool buy) {
  std::function<void(bool)> answer = std::exchange(answer_, {});
  GiveBackInput();
  GetNode()->Destroy();
  if (answer) answer(buy);
}

void StoreSheet::GiveBackInput() {
  if (!inputTaken_) return;
  inputTaken_ = false;
  auto& input = engine::ui::EventSystem::Main();
  input.backTaken = std::move(backBefore_);
  if (input.InputEnabled()) input.SetInputEnabled(inputWasEnabled_);
}

void StoreSheet::OnDestroy() {
  if (std::function<void(bool)> answer = std::exchange(answer_, {})) {
    GiveBackInput();
    answer(false);
  }
}

DEFINE_DESCRIPTION(StoreSheet)
