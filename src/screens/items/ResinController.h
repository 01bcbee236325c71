// The currency counter of screen headers: the amount, an optional maximum, the currency's icon and an add
// button. By default it shows resin ("CUR80001") over 160; it can show any currency.
#pragma once

#include <functional>
#include <string>

#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

class ResinController : public engine::Component {
 public:
  static constexpr const char* kResinId = "CUR80001";
  static constexpr int kResinMax = 160;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Label> txtResin, txtMaxResin;
  engine::Ref<engine::ui::Image> imgIcon;
  engine::Ref<engine::ui::Button> btnAddResin;
  std::string curCurrencyId;
  int32_t curAmount = 0;
  // A counter of a page's top bar shows this currency (with this maximum, -1 for none) whenever it shows, and
  // follows its amount while it shows.
  std::string shownCurrencyId;
  int32_t shownMax = -1;

  void InitController();
  void InitController(int32_t resin, int32_t maxResin, std::function<void()> onBtnAddResinClick);
  engine::Task<void> InitController(std::string currencyId, int32_t max,
                                    std::function<void(const std::string&)> onBtnAddResinClick);
  void UpdateAmount(int32_t amount);
  void UpdateRefreshableItems();
  void PlayFlashIn();

  DESCRIBE(ResinController, engine::Component, animator, txtResin, txtMaxResin, imgIcon, btnAddResin, shownCurrencyId,
           shownMax)

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Show(int32_t amount, int32_t max);
  // Listens for the refresh of refreshable currencies once, however often the counter is set up; the listener
  // goes with the counter.
  void RegisterForRefresh();
  bool registered_ = false;
};
