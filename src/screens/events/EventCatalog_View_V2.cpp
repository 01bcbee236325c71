/*
 * Builds the event page from the schedule: InitPanel fills the limited and the normal list through
 * BuildList, which checks entries against the clock, loads their authored assets and makes their
 * tabs. The opening target, tab clicks and toggle changes then lead to ShowEntry, which finds the
 * asset and the schedule entry by id and has ShowEventObject replace the one content panel. The
 * controller maps, the two current ids and the asset map are shared by these steps, so the lists
 * have to be built before the toggle handlers are attached. The dungeon-run panel and its
 * countdown find their schedule entry on their own, through FindEntry.
 */
#include "screens/events/EventCatalog_View_V2.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string_view>
#include <vector>

#include "app/assets/AssetManager.h"
#include "app/services/Timing.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/events/EventAssets.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"

namespace {

using Schedule = EventCatalog_View_V2::Schedule;

const auto& Pool() {
  return GameState::CurrentPool();
}

void Log(const std::string& text) {
  DebugUtils::Log(text, "EventCatalog");
}

// The authored look of an entry, through the asset manager in the game.
engine::Task<std::optional<EventCatalogAsset>> LoadCatalogAsset(std::string eventCatalogId) {
  // The path is a separate constant because the id is moved away in the call below, and C++ leaves
  // the order in which arguments are evaluated open.
  const std::string contentPath = "events/catalog/" + eventCatalogId + "/EventCatalogAsset";
  return LoadEventAsset<EventCatalogAsset>(&AssetManager::GetEventCatalogAsset, std::move(eventCatalogId), contentPath,
                                           "Event catalog asset", "EventCatalog");
}

}  // namespace

// ---- Tabs, panels and the countdown ----------------------------------------------------------------------------

void EventCatalogListItemController::InitItem(const std::string& eventCatalogId,
                                              std::function<void(const std::string&)> onClick) {
  SetLocTitle(eventCatalogId);
  if (!btnItem) return;
  btnItem->clicked.Add(this, [eventCatalogId, onClick] {
    ViewServices::Main().Play(UiSound::Click);
    if (onClick) onClick(eventCatalogId);
  });
}

void EventCatalogListItemController::SetLocTitle(const std::string& eventCatalogId) {
  const std::string title = LocalizationUtils::GetEventCatalogListItemTitleLocalize(eventCatalogId);
  if (txtTitle && !title.empty()) txtTitle->SetText(title);
}

void EventCatalogListItemController::SetSelect(bool enable) {
  selected_ = enable;
  if (animator) animator->SetTrigger(enable ? "Select" : "Unselect");
}

engine::Task<void> EventCatalogContentControllerBase::InitPanel(std::string, std::string) {
  co_await engine::NextFrame();
}

// Looks up the end of the linked event and hands it to SetupTimer. An end of -1 stands for no end,
// and it stays -1 when the linked schedule is not found, when a dungeon run carries no end date,
// or when the event type is neither of the two handled. An id with no schedule entry hides the
// whole node instead of showing a text.
void EventCatalogTimer::InitTimer(const std::string& id) {
  eventCatalogId = id;
  const Schedule* entry = id.empty() ? nullptr : EventCatalog_View_V2::FindEntry(id);
  if (!entry) {
    Log("No schedule entry for the countdown of \"" + id + "\".");
    GetNode()->SetActive(false);
    return;
  }
  // curTime has to be read before SetupTimer, which compares it with the end and derives the
  // timer's length from it.
  curTime = GeneralUtils::GetCurrentUnixTimestamp();
  int64_t end = -1;
  if (entry->linkedEventType == "Mission_DungeonRun") {
    if (const auto* run = Pool().StaticDungeonRunSchedules().Find(entry->linkedEventId); run && run->endDate) {
      end = *run->endDate;
    }
  } else if (entry->linkedEventType == "LoginBonus") {
    if (const auto* bonus = Pool().StaticLoginBonusSchedules().Find(entry->linkedEventId)) end = bonus->endDate;
  }
  SetupTimer(end);
}

// Shows the first text at once and starts a timer only when there is an end that has not passed.
// The length is limited to 32 bits: with 2402444800 seconds left the timer gets 2147483647, where
// a plain cast would give a negative length. An end equal to curTime still starts a timer, of
// length 0.
void EventCatalogTimer::SetupTimer(int64_t end) {
  endTime = end;
  ShowTime();
  if (endTime == -1 || curTime > endTime) return;
  engine::Ref<EventCatalogTimer> self(this);
  qvTimer = engine::Ref<QvTimer>(QvTimer::StartTimer(
      // Schedules run to 2100: whole seconds beyond 32 bits are cut, not wrapped into the past.
      GetNode(), static_cast<int32_t>(std::min<int64_t>(endTime - curTime, INT32_MAX)),
      [self] {
        if (!self) return;
        self->curTime = GeneralUtils::GetCurrentUnixTimestamp();
        self->ShowTime();
      },
      [self] {
        if (self && self->txtTimer) self->txtTimer->SetText(LocalizationUtils::GetLocaleByTerm("Menu/Closed_Text"));
      }));
}

// The end second itself still counts as running: with an end of 500, a curTime of 500 shows a
// remaining time and 501 shows the closed text.
void EventCatalogTimer::ShowTime() {
  if (!txtTimer) return;
  if (endTime == -1) {
    txtTimer->SetText(LocalizationUtils::GetLocaleByTerm("Menu/PermanentEvent_Text"));
  } else if (curTime <= endTime) {
    txtTimer->SetText(GeneralUtils::GetTimeDifferentInHHMMOrMMSSFormat(curTime, endTime));
  } else {
    txtTimer->SetText(LocalizationUtils::GetLocaleByTerm("Menu/Closed_Text"));
  }
}

// The {1, 50} also covers a history entry that is present but null. With a history, the total is
// the number of stage records in it, so a currentStage of 12 among 60 records shows as 12/60.
std::pair<int32_t, int32_t> EventCatalogAbyssRunController::GetCurrentSchudles(const std::string& dungeonGroupId) {
  const auto* history = GameState::CurrentPlayer().DungeonRunHistories().Find(dungeonGroupId);
  if (!history || !*history) return {1, 50};
  return {(*history)->currentStage, static_cast<int32_t>((*history)->dungeonRunStages.size())};
}

engine::Task<void> EventCatalogAbyssRunController::InitPanel(std::string catalogId, std::string linkedEventId) {
  if (catalogId.empty()) {
    Log("The dungeon-run panel has no catalog id.");
    co_return;
  }
  eventCatalogId = catalogId;
  if (eventCatalogTimer) eventCatalogTimer->InitTimer(catalogId);
  const Schedule* entry = EventCatalog_View_V2::FindEntry(catalogId);
  if (!entry) {
    Log("No schedule entry for the dungeon-run panel \"" + catalogId + "\".");
    co_return;
  }
  const auto [stage, stages] = GetCurrentSchudles(entry->linkedEventId);
  if (txtCurrentProgress) txtCurrentProgress->SetText(std::to_string(stage) + "/" + std::to_string(stages));
  if (btnDeployer) {
    const std::string groupId = entry->linkedEventId;
    btnDeployer->clicked.Add(this, [groupId] {
      ViewServices::Main().Play(UiSound::ConfirmClick);
      const auto open = [groupId] {
        ViewController::CloseStaticView(ViewIdentifier::EventCatalog_View_V2);
        (void)ViewController::ShowStaticView(ViewIdentifier::DungeonRun_View_V2, groupId, false, true, true);
      };
      if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->ShowOrganizationFadeIn(open);
    });
  }
  co_await EventCatalogContentControllerBase::InitPanel(catalogId, linkedEventId);
}

// ---- The page ------------------------------------------------------------------------------------------------

bool EventCatalog_View_V2::CheckEventCatalogItemValid(const Schedule& entry, int64_t now) {
  // A login bonus is listed from showTime to hideDate, both included, while its countdown runs to
  // endDate. With showTime 100, endDate 200 and hideDate 300, at 250 the tab is still listed and
  // the countdown reads closed.
  if (entry.linkedEventType == "LoginBonus") {
    const auto* bonus = Pool().StaticLoginBonusSchedules().Find(entry.linkedEventId);
    return bonus && bonus->showTime <= now && now <= bonus->hideDate;
  }
  if (entry.linkedEventType == "Mission_DungeonRun") {
    const auto* run = Pool().StaticDungeonRunSchedules().Find(entry.linkedEventId);
    return run && run->startDate && run->endDate && *run->startDate <= now && now <= *run->endDate;
  }
  // An event type not named above is never listed. A new type needs a branch here and, to show its
  // end, one in EventCatalogTimer::InitTimer.
  return false;
}

const EventCatalog_View_V2::Schedule* EventCatalog_View_V2::FindEntry(const std::string& eventCatalogId) {
  if (const auto* normal = Pool().StaticEventCatalogNormals().Find(eventCatalogId)) return normal;
  return Pool().StaticEventCatalogLimits().Find(eventCatalogId);
}

engine::Task<void> EventCatalog_View_V2::SetupAsync(ViewData obj) {
  co_await InitPanel(obj);
  co_await AnimationView::SetupAsync(obj);
}

engine::Task<void> EventCatalog_View_V2::InitPanel(ViewData obj) {
  std::string target;
  // The pointer form of any_cast gives null when the data is not a std::string, so any other
  // payload, or none, simply means no target.
  if (const auto* text = std::any_cast<std::string>(&obj)) target = *text;
  co_await BuildList(true);
  co_await BuildList(false);
  // The starting state is set without notifying, and the handlers are added after it and after
  // both lists are built, because OnToggle reads the controller maps and the current ids.
  if (tgLimit) tgLimit->SetIsOnWithoutNotify(true);
  if (tgNormal) tgNormal->SetIsOnWithoutNotify(false);
  if (tgLimit) tgLimit->changed.Add(this, [this](bool on) { OnToggle(true, on); });
  if (tgNormal) tgNormal->changed.Add(this, [this](bool on) { OnToggle(false, on); });

  // A target that is scheduled but not listed now counts as no target; one that no schedule list names selects
  // and shows nothing.
  if (!target.empty() && !limitControllerDict.contains(target) && !normalControllerDict.contains(target)) {
    if (!FindEntry(target)) co_return;
    Log("Event catalog " + target + " is not running now.");
    target.clear();
  }
  if (!target.empty()) {
    const bool limited = limitControllerDict.contains(target);
    if (limited) {
      currentLimitSelectedItemId = target;
      if (tgLimit) tgLimit->SetIsOn(true);
      if (tgNormal) tgNormal->SetIsOn(false);
      (*limitControllerDict.Find(target))->SetSelect(true);
    } else {
      // The current id must be set before the toggles move: the handler run by SetIsOn(true)
      // selects whatever id is current. With tabs A and B and target B, toggling first would also
      // select A, which BuildList had made current.
      currentNormalSelectedItemId = target;
      if (tgLimit) tgLimit->SetIsOn(false);
      if (tgNormal) tgNormal->SetIsOn(true);  // its handler shows the normal list
      (*normalControllerDict.Find(target))->SetSelect(true);
    }
    // Needed even after the toggles, since OnToggle returns early when its list is already
    // visible. If the handler did make a panel, ShowEventObject replaces it, so one remains.
    ShowEntry(limited, target);
    co_return;
  }
  // Without a target the page opens on the first limited entry; when no limited tab was built,
  // nothing is selected here.
  if (auto* current = limitControllerDict.Find(currentLimitSelectedItemId); current && *current) {
    (*current)->SetSelect(true);
    ShowEntry(true, currentLimitSelectedItemId);
  }
}

// Adds a tab for each entry that is running and has a readable asset, a usable content panel and a
// tab component. An entry that is not running is passed over silently, one that fails a later step
// is logged and skipped. Assets are awaited one after another, so the tabs are made in schedule
// order.
engine::Task<void> EventCatalog_View_V2::BuildList(bool limited) {
  const auto& entries = limited ? Pool().StaticEventCatalogLimits() : Pool().StaticEventCatalogNormals();
  auto& controllers = limited ? limitControllerDict : normalControllerDict;
  auto& current = limited ? currentLimitSelectedItemId : currentNormalSelectedItemId;
  engine::Node* parent = limited ? eventLimitContent.Get() : eventNormalContent.Get();
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  for (const auto& [id, entry] : entries) {
    if (!CheckEventCatalogItemValid(entry, now)) continue;
    auto asset = co_await LoadCatalogAsset(id);
    if (!asset) {
      Log("Event catalog " + id + " has no asset.");
      continue;
    }
    // An entry whose panel has no content component could show nothing: it is left out.
    auto contentTemplate = engine::Template::Find(asset->eventCatalogContent);
    // The component is looked for on the template's prototype, before a tab is made, so an entry
    // rejected here puts no tab in the list.
    if (!contentTemplate || !contentTemplate->Prototype() ||
        !contentTemplate->Prototype()->GetComponent<EventCatalogContentControllerBase>()) {
      Log("Event catalog " + id + " has no content panel.");
      continue;
    }
    auto tabTemplate = engine::Template::Find(asset->eventCatalogListItem);
    auto* tab = tabTemplate && parent ? tabTemplate->Instantiate(parent)->GetComponent<EventCatalogListItemController>()
                                      : nullptr;
    if (!tab) {
      Log("Event catalog " + id + " has no tab.");
      continue;
    }
    // The maps are filled only once a tab exists, so each id in a controller map also has an asset
    // for ShowEntry to find.
    eventCatalogAssetDict.insert_or_assign(id, *asset);
    tab->InitItem(id, [this, limited](const std::string& clicked) { OnTabClick(limited, clicked); });
    controllers.insert_or_assign(id, engine::Ref<EventCatalogListItemController>(tab));
    // The first entry accepted becomes the current one: if A is over and B and C are running, it
    // is B. The tab is not marked selected here; InitPanel or OnToggle does that.
    if (current.empty()) current = id;
  }
}

void EventCatalog_View_V2::OnToggle(bool limited, bool on) {
  if (!on) return;
  engine::Ref<engine::Node>& shown = limited ? goEventLimit : goEventNormal;
  if (shown && shown->ActiveSelf()) return;
  if (goEventLimit) goEventLimit->SetActive(limited);
  if (goEventNormal) goEventNormal->SetActive(!limited);
  if (imgTgLimit) imgTgLimit->color = limited ? cTgOn : cTgOff;
  if (imgTgNormal) imgTgNormal->color = limited ? cTgOff : cTgOn;
  auto& controllers = limited ? limitControllerDict : normalControllerDict;
  const std::string& current = limited ? currentLimitSelectedItemId : currentNormalSelectedItemId;
  if (auto* tab = controllers.Find(current); tab && *tab) {
    (*tab)->SetSelect(true);
    ShowEntry(limited, current);
  }
}

void EventCatalog_View_V2::OnTabClick(bool limited, const std::string& eventCatalogId) {
  auto& controllers = limited ? limitControllerDict : normalControllerDict;
  std::string& current = limited ? currentLimitSelectedItemId : currentNormalSelectedItemId;
  if (eventCatalogId == current) return;
  ShowEntry(limited, eventCatalogId);
  if (controllers.size() > 1) {
    // current is a reference to the member and still holds the old id here, so the old tab has to
    // be unselected before the assignment.
    if (auto* previous = controllers.Find(current); previous && *previous) (*previous)->SetSelect(false);
    current = eventCatalogId;
    if (auto* tab = controllers.Find(current); tab && *tab) (*tab)->SetSelect(true);
  }
}

// A tab shows the content of its own list's entry.
void EventCatalog_View_V2::ShowEntry(bool limited, const std::string& eventCatalogId) {
  const auto* asset = eventCatalogAssetDict.Find(eventCatalogId);
  const Schedule* entry = limited ? Pool().StaticEventCatalogLimits().Find(eventCatalogId)
                                  : Pool().StaticEventCatalogNormals().Find(eventCatalogId);
  if (!asset || !entry) return;
  ShowEventObject(asset->eventCatalogContent, eventCatalogId, entry->linkedEventId);
}

void EventCatalog_View_V2::ShowEventObject(const std::string& contentTemplate, const std::string& eventCatalogId,
                                           const std::string& linkedEventId) {
  // The old panel is destroyed before the new template is looked up, so a missing template leaves
  // the holder empty. The reference is cleared along with it.
  if (currentEventObject) currentEventObject->Destroy();
  currentEventObject = {};
  auto made = engine::Template::Find(contentTemplate);
  if (!made || !eventHolder) return;
  engine::Node* panel = made->Instantiate(eventHolder.Get());
  currentEventObject = engine::Ref<engine::Node>(panel);
  auto* content = panel->GetComponent<EventCatalogContentControllerBase>();
  if (!content) {
    Log("The content of event catalog " + eventCatalogId + " has no panel component.");
    return;
  }
  (void)content->InitPanel(eventCatalogId, linkedEventId);
}

void EventCatalog_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(ViewIdentifier::EventCatalog_View_V2, [] {
    if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
      lobby->PlayShowLobbyAnimation();
    }
  });
}

void EventCatalog_View_V2::OnDestroy() {
  if (AssetManager* assets = AssetManager::Instance()) {
    for (const auto& [id, asset] : eventCatalogAssetDict) assets->ReleaseAddressablesAsset(id);
    // The character backgrounds a login-bonus reveal loaded sit in the general cache under the portrait key
    // ("CharBG_007.png_SpinePortrait"): every key holding the template's part from its first "_" goes too.
    const std::string_view keyTemplate = AssetManager::Key_CharSpinePortrait;
    const std::string suffix(keyTemplate.substr(keyTemplate.find('_')));
    std::vector<std::string> portraits;
    // The keys are gathered first and released afterwards, so the loop does not walk the map while
    // releases may remove entries from it.
    for (const auto& [key, handle] : assets->assetDict_V2) {
      if (key.find(suffix) != std::string::npos) portraits.push_back(key);
    }
    for (const auto& key : portraits) assets->ReleaseAddressablesAsset(key);
  }
  AnimationView::OnDestroy();
}

VIEW_SAMPLE(EventCatalog_View_V2, ViewIdentifier::EventCatalog_View_V2,
            [] { return ViewData(std::string("EC000004")); })

DEFINE_DESCRIPTION(EventCatalogAsset)
DEFINE_DESCRIPTION(EventCatalogListItemController)
DEFINE_DESCRIPTION(EventCatalogContentControllerBase)
DEFINE_DESCRIPTION(EventCatalogTimer)
DEFINE_DESCRIPTION(EventCatalogAbyssRunController)
DEFINE_DESCRIPTION(EventCatalog_View_V2)
