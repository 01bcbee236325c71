// The panel-style presentation of recruitment pools: a carousel whose cells stack up to five art layers of a
// pool (its GachaCellItemAsset), the top one a body with the two draw buttons, their prices and the featured
// characters' labels. A draw the player can pay for asks first in the confirm popup; one the player cannot
// goes straight to the carousel's owner, which deals with the shortage. Also the page dot of the family.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"
#include "platform/ui/lists/Carousel.h"
#include "views/framework/View.h"

namespace Ulmar::Korvex::StaticData {
class GachaStaticData;
}
namespace engine {
class Animator;
class LocalizedText;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// The layered look of one pool's panel: a template address per layer, the fifth for the interface layer; an
// empty one leaves its layer alone (gacha/pools/<pool>/GachaCellItemAsset).
struct GachaCellItemAsset {
  std::string layer1Body, layer2Body, layer3Body, layer4Body, layer5Body;
  DESCRIBE_STRUCT(GachaCellItemAsset, layer1Body, layer2Body, layer3Body, layer4Body, layer5Body)
};

class GachaPanelScrollView : public engine::ui::Carousel {
 public:
  struct GachaPanelScrollViewData {
    std::shared_ptr<Ulmar::Korvex::StaticData::GachaStaticData> gachaStaticData;
    GachaCellItemAsset cellItemScrObj;
    std::function<void(int numOfDraw)> OnGachaClick;
  };
  struct GachaPanelScrollViewContext {
    int32_t SelectedIndex = -1;
  };

  std::function<void(int index)> OnPoolSelected;
  std::string gachaPanelScrollViewItemTemplate;

  void Initialize();
  void UpdateData(std::vector<GachaPanelScrollViewData> items);
  void SelectCell(int index);
  void UpdateSelection(int index);

  DESCRIBE(GachaPanelScrollView, engine::ui::Carousel, gachaPanelScrollViewItemTemplate)

 protected:
  void OnDestroy() override;
};

// Marks the fourth layer of a panel.
class GachaCellLayer4Body : public engine::Component {
 public:
  DESCRIBE(GachaCellLayer4Body, engine::Component)
};

class GachaCharacterInfoController : public engine::Component {
 public:
  std::string characterId;
  engine::Ref<engine::ui::Button> btnCharacterInfoController;
  engine::Ref<engine::LocalizedText> txtName;
  engine::Ref<engine::Node> starHolder;
  std::string rarityStarTemplate;

  void InitGachaCharacterInfo();

  DESCRIBE(GachaCharacterInfoController, engine::Component, characterId, btnCharacterInfoController, txtName,
           starHolder, rarityStarTemplate)

 private:
  std::vector<engine::Ref<engine::Node>> stars_;
};

class GachaCellLayer5Body : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> btnGachaOne, btnGachaTen;
  engine::Ref<engine::ui::Image> imgCurGachaOne, imgCurGachaTen;
  engine::Ref<engine::ui::Label> txtGachaOne, txtGachaTen, txtGachaOnePrice, txtGachaTenPrice;
  // The character labels, as the template lists them.
  std::vector<engine::Ref<GachaCharacterInfoController>> gachaCharacterInfoControllers;
  GachaPanelScrollView::GachaPanelScrollViewData itemData;

  engine::Task<void> InitLayer5Body(GachaPanelScrollView::GachaPanelScrollViewData itemData);
  void ShowGachaConfirmPopup(int numOfDraw);

  DESCRIBE(GachaCellLayer5Body, engine::Component, btnGachaOne, btnGachaTen, imgCurGachaOne, imgCurGachaTen,
           txtGachaOne, txtGachaTen, txtGachaOnePrice, txtGachaTenPrice, gachaCharacterInfoControllers)

 protected:
  void Awake() override;
};

class GachaPanelScrollViewCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> layer1, layer2, layer3, layer4, layerUI;
  engine::OrderedMap<std::string, engine::Ref<engine::Node>> layer1ObjDict, layer2ObjDict, layer3ObjDict, layer4ObjDict,
      layerUIObjDict;
  engine::Ref<engine::Node> layer1Obj, layer2Obj, layer3Obj, layer4Obj, layerUIObj;
  engine::Ref<GachaCellLayer4Body> gachaCellLayer4Body;
  engine::Ref<GachaCellLayer5Body> gachaCellLayer5Body;
  float currentPosition = 0;

  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void InitCellContent(const GachaPanelScrollView::GachaPanelScrollViewData& itemData);

  DESCRIBE(GachaPanelScrollViewCell, engine::ui::RecycledCell, animator, layer1, layer2, layer3, layer4, layerUI)

 protected:
  void OnEnable() override;

 private:
  engine::Node* ShowLayer(const std::string& bodyTemplate, const std::string& poolId, engine::Node* parent,
                          engine::OrderedMap<std::string, engine::Ref<engine::Node>>& cache,
                          engine::Ref<engine::Node>& current);
};

// A page dot with an edge that lights for the page shown.
class GachaDotController : public engine::Component {
 public:
  engine::Ref<engine::Node> imgDotEdge;
  void SetDotEdge(bool enable);
  DESCRIBE(GachaDotController, engine::Component, imgDotEdge)
};

// Asks before a pull: its price in the pool's currency and the balance before and after.
class GachaConfirm_PopupView_V2 : public AnimationView {
 public:
  struct GachaConfirm_PopupView_V2_Data {
    std::string currencyId;
    int32_t cost = 0;
    int32_t currencyBefore = 0;
    int32_t currencyLeft = 0;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
  };

  engine::Ref<engine::ui::Label> txtConfirmGacha, txtCurrencyLeftAfterGacha;
  engine::Ref<engine::ui::Button> btnConfirm, btnCancel;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override {}
  engine::Task<void> InitGachaConfirmPopupView(GachaConfirm_PopupView_V2_Data data);

  DESCRIBE(GachaConfirm_PopupView_V2, AnimationView, txtConfirmGacha, txtCurrencyLeftAfterGacha, btnConfirm, btnCancel)
  VIEW_INFO(GachaConfirm_PopupView_V2, ViewIdentifier::GachaConfirm_PopupView_V2, "GachaConfirm_PopupView_V2")
};
