// The event catalog: the running events in two lists, limited and normal, each a column of tabs, and the content
// panel of the selected event beside them. Which events exist comes from the operations schedule; how each tab
// and panel looks comes from one authored asset per catalog id ("events/catalog/<id>/EventCatalogAsset").
// Validity is decided once, when the page opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/static_data/OpsScheduleStaticData.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "views/framework/View.h"

class QvTimer;
namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace engine::ui

// The authored look of one catalog entry: its tab and its content panel (template addresses).
struct EventCatalogAsset {
  std::string eventCatalogId;
  std::string eventCatalogListItem;
  std::string eventCatalogContent;
  DESCRIBE_STRUCT(EventCatalogAsset, eventCatalogId, eventCatalogListItem, eventCatalogContent)
};

// One tab of a list (the gacha screens' pool tabs share its shape).
class EventCatalogListItemController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Button> btnItem;
  engine::Ref<engine::ui::Label> txtTitle;

  virtual void InitItem(const std::string& eventCatalogId, std::function<void(const std::string&)> onClick);
  virtual void SetLocTitle(const std::string& eventCatalogId);
  void SetSelect(bool enable);
  bool IsSelected() const { return selected_; }

  DESCRIBE(EventCatalogListItemController, engine::Component, animator, btnItem, txtTitle)

 private:
  bool selected_ = false;
};

// The base of every content panel: the catalog calls InitPanel with the entry's ids.
class EventCatalogContentControllerBase : public engine::Component {
 public:
  virtual engine::Task<void> InitPanel(std::string eventCatalogId, std::string linkedEventId);
  DESCRIBE(EventCatalogContentControllerBase, engine::Component)
};

// The countdown text of one entry, to the end of its linked event.
class EventCatalogTimer : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtTimer;
  std::string eventCatalogId;
  int64_t curTime = 0;
  int64_t endTime = -1;  // -1: no end
  engine::Ref<QvTimer> qvTimer;

  void InitTimer(const std::string& eventCatalogId);
  void SetupTimer(int64_t end);

  DESCRIBE(EventCatalogTimer, engine::Component, txtTimer)

 private:
  void ShowTime();
};

// The dungeon-run panel: its countdown, the player's progress and the button that leads to the run.
class EventCatalogAbyssRunController : public EventCatalogContentControllerBase {
 public:
  engine::Ref<EventCatalogTimer> eventCatalogTimer;
  engine::Ref<engine::ui::Label> txtCurrentProgress;
  engine::Ref<engine::ui::Button> btnDeployer;
  std::string eventCatalogId;

  engine::Task<void> InitPanel(std::string eventCatalogId, std::string linkedEventId) override;
  // The player's floor and the run's floor count in a dungeon-run group: 1 of 50 without a history.
  static std::pair<int32_t, int32_t> GetCurrentSchudles(const std::string& dungeonGroupId);

  DESCRIBE(EventCatalogAbyssRunController, EventCatalogContentControllerBase, eventCatalogTimer, txtCurrentProgress,
           btnDeployer)
};

class EventCatalog_View_V2 : public AnimationView {
 public:
  using Schedule = Ulmar::Korvex::StaticData::OpsScheduleStaticData::EventCatalogSchedule;

  engine::OrderedMap<std::string, EventCatalogAsset> eventCatalogAssetDict;
  engine::OrderedMap<std::string, engine::Ref<EventCatalogListItemController>> limitControllerDict,
      normalControllerDict;
  std::string currentLimitSelectedItemId, currentNormalSelectedItemId;
  engine::Ref<engine::Node> currentEventObject;

  engine::Ref<engine::Node> goEventLimit, goEventNormal, eventLimitContent, eventNormalContent, eventHolder;
  engine::Ref<engine::ui::Toggle> tgLimit, tgNormal;
  engine::Ref<engine::ui::Image> imgTgLimit, imgTgNormal;
  engine::Color cTgOn = engine::Color(0, 0, 0, 1);
  engine::Color cTgOff = engine::Color(0.5f, 0.5f, 0.5f, 1);

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  // Whether an entry is running now (its login bonus shown, or its dungeon run open).
  static bool CheckEventCatalogItemValid(const Schedule& entry, int64_t now);
  // The entry of a catalog id, normal list first.
  static const Schedule* FindEntry(const std::string& eventCatalogId);

  DESCRIBE(EventCatalog_View_V2, AnimationView, goEventLimit, goEventNormal, eventLimitContent, eventNormalContent,
           eventHolder, tgLimit, tgNormal, imgTgLimit, imgTgNormal, cTgOn, cTgOff)
  VIEW_INFO(EventCatalog_View_V2, ViewIdentifier::EventCatalog_View_V2, "EventCatalog_View_V2")

 protected:
  void OnDestroy() override;

 private:
  engine::Task<void> InitPanel(ViewData obj);
  engine::Task<void> BuildList(bool limited);
  void OnToggle(bool limited, bool on);
  void OnTabClick(bool limited, const std::string& eventCatalogId);
  void ShowEventObject(const std::string& contentTemplate, const std::string& eventCatalogId,
                       const std::string& linkedEventId);
  void ShowEntry(bool limited, const std::string& eventCatalogId);
};
