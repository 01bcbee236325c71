// The stand-in store's own sheet over the game, as a phone's store shows one: the product, its price, Buy and
// Cancel. A purchase waits for the player's answer; Cancel, or the back key, is the store's "the purchase dialog
// was closed".
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/services/Purchases.h"

class ButtonEx;
namespace engine::ui {
class Label;
}

class StoreSheet : public engine::Component {
 public:
  static constexpr const char* kTemplate = "views/StoreSheet";

  engine::Ref<engine::ui::Label> productName, price;
  engine::Ref<ButtonEx> buyButton, cancelButton;

  // Shows the sheet on the top layer; the answer is given once, as the sheet closes. Without a top layer to show
  // it on, the purchase is cancelled.
  static void Present(const engine::StoreProduct& product, std::function<void(bool buy)> answer);

  DESCRIBE(StoreSheet, engine::Component, productName, price, buyButton, cancelButton)

 protected:
  // Taken down unanswered (a restart clears the layers): the purchase is cancelled, never left waiting.
  void OnDestroy() override;

 private:
  void Answer(bool buy);
  void GiveBackInput();
  std::function<void(bool)> answer_;
  bool inputWasEnabled_ = true;
  bool inputTaken_ = false;
  std::function<void()> backBefore_;
};
