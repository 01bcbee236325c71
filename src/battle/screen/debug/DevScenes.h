// The development scenes as views that only `korvex --open NAME` (and the driver's `open`) reach: the
// status paging row, the drag lines, the figure played from the keys, the snapping list, the effects
// browser, and the battle tools laid over a running battle with the developer overlay. A scene with a
// field of its own gives the field's camera to the pointer input while it is open.
#pragma once

#include "platform/scene/Call.h"
#include "views/framework/View.h"

class BattleCamera;

// The development views' numbers, far from the game's own.
struct DevSceneIds {
  static constexpr int32_t StatusPaging = 90101;
  static constexpr int32_t DragLine = 90102;
  static constexpr int32_t FigureKeys = 90103;
  static constexpr int32_t CellScroll = 90104;
  static constexpr int32_t EffectsBrowser = 90105;
  static constexpr int32_t BattleTools = 90106;
};

class DevScene_View : public View {
 public:
  engine::Task<void> SetupAsync(ViewData obj) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  // Shows the developer overlay of the scene (it hides itself when made).
  void ShowOverlay();
  // The figure scene's buttons: its figure's random skill chain, and back to idle.
  void FigureChain();
  void FigureIdle();
  void Close();

  engine::Ref<engine::Node> scene3D;
  engine::Ref<BattleCamera> sceneCamera;
  engine::Ref<engine::Node> overlay;

  DESCRIBE(DevScene_View, View, scene3D, sceneCamera, overlay)
  OPERATIONS(DevScene_View, ShowOverlay, FigureChain, FigureIdle, Close)
  VIEW_INFO(DevScene_View, DevSceneIds::StatusPaging, "debug/StatusPaging_Scene")
  VIEW_INFO(DevScene_View, DevSceneIds::DragLine, "debug/DragLine_Scene")
  VIEW_INFO(DevScene_View, DevSceneIds::FigureKeys, "debug/FigureKeys_Scene")
  VIEW_INFO(DevScene_View, DevSceneIds::CellScroll, "debug/CellScroll_Scene")
  VIEW_INFO(DevScene_View, DevSceneIds::EffectsBrowser, "debug/EffectsBrowser_Scene")
  VIEW_INFO(DevScene_View, DevSceneIds::BattleTools, "debug/BattleTools_Popup")

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ReleasePointer();
};
