/*
 * Runs the team formation page from opening to its two ways out, back or into battle. SetupAsync
 * loads the atlases and takes the stage, then Init hands the deploy manager clones of the player's
 * normal teams. SaveTeam compares the manager's current team with the stored one and sends it if
 * they differ. LeavePage and LaunchBattle both save and close the picker before they close the
 * page. The show animation starts from Show, from the loading layer's dismissal or from the gear
 * page closing, and its events reach the cells through CellAnimationEvent.
 */
#include "screens/team/TeamDeploy_View_V2.h"

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "battle/screen/view/GamePlay_View.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/TeamUtils.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/team/TD_CharTeamDeployCell.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "screens/team/TD_CharacterSelectPanel.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Team = TeamDeploy_View_V2::Team;

void TeamDeploy_View_V2::Awake() {
  // A second page removes itself before it takes over instance or adds listeners. OnDestroy
  // recognises it by instance pointing elsewhere.
  if (instance && instance.Get() != this) {
    GetNode()->Destroy();
    return;
  }
  instance = this;
  if (!m_animator) m_animator = GetNode()->GetComponent<engine::Animator>();
  // Both listeners capture this page, so their handles are kept for OnDestroy to remove them.
  loadingListener_ = LoadingLayer::onLoadingDismissed.Add(this, [this] { PlayShow(); });
  staticListener_ = ViewController::OnStaticViewDismissed.Add(this, [this](ViewIdentifier id) {
    if (id == ViewIdentifier::GearEquip_View_V2) PlayShow();
  });
}

void TeamDeploy_View_V2::OnDestroy() {
  LoadingLayer::onLoadingDismissed.Remove(loadingListener_);
  ViewController::OnStaticViewDismissed.Remove(staticListener_);
  if (instance.Get() != this) return;  // a second page destroyed at once leaves the live one's asset
  instance = nullptr;
  if (auto* assets = AssetManager::Instance()) assets->ReleaseViewAsset(ViewIdentifier::TeamDeployView_V2);
}

// The show animation, whose events bring the cells in (`CellAnimationEvent`).
void TeamDeploy_View_V2::PlayShow() {
  if (m_animator) m_animator->SetTrigger("triggerShow");
}

void TeamDeploy_View_V2::CellAnimationEvent(int index) {
  // Valid indexes are 0 to 5. The manager may hold fewer cells or an empty entry, which is why the
  // size and the cell are checked as well.
  if (!deployManager || index < 0 || index > 5) return;
  if (index < static_cast<int>(deployManager->deployCell.size()) && deployManager->deployCell[size_t(index)]) {
    deployManager->deployCell[size_t(index)]->TriggerShowAnimation(true);
  }
}

void TeamDeploy_View_V2::Show(Action onComplete) {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  // Read before View::Show so that it describes the moment the page was asked to show. If an
  // overlay was up, the listener from Awake plays the animation on its dismissal, and playing it
  // here too would trigger it twice.
  const bool overlayBefore = loading && loading->currentLoadingMode != LoadingLayer::LoadingMode::None;
  View::Show(std::move(onComplete));
  if (!overlayBefore) PlayShow();
}

engine::Task<void> TeamDeploy_View_V2::SetupAsync(ViewData obj) {
  // The cells and the picker draw from these two atlases: loaded before the first cell is filled.
  if (AssetManager* assets = AssetManager::Instance()) {
    (void)co_await assets->GetSpriteAtlas(assets->characterGeneralAtlasName);
    (void)co_await assets->GetSpriteAtlas(assets->gearSpriteAtlasName);
  }
  // Without a stage the page serves only for editing teams: the launch button is hidden, and
  // LaunchBattle also returns when curDungeonData is null.
  if (const auto* stage = std::any_cast<std::shared_ptr<DungeonStaticData>>(&obj); stage && *stage) {
    curDungeonData = *stage;
  } else {
    curDungeonData = nullptr;
    if (launchBtn) launchBtn->GetNode()->SetActive(false);
  }
  co_await Init();
}

void TeamDeploy_View_V2::InitNewTeam() {
  auto& teams = GameState::CurrentPlayer().Teams();
  for (const auto& id : normalTeamIds) {
    // Existing entries are kept untouched; only missing IDs get a new team with an empty formation
    // unless Team itself fills one.
    if (teams.contains(id)) continue;
    auto team = std::make_shared<Team>();
    team->teamId = id;
    // If the localized text were "Team", the team with ID "2" would be named "Team 2".
    team->teamName = LocalizationUtils::Direct("BattleTeamUI/team_Text") + " " + id;
    teams.insert_or_assign(id, team);
  }
}

engine::Task<void> TeamDeploy_View_V2::Init() {
  // Has to come before the loop, so that each normal ID has an entry to clone.
  InitNewTeam();
  std::vector<std::shared_ptr<Team>> teams;
  for (const auto& [id, team] : GameState::CurrentPlayer().Teams()) {
    // The player's teams may include IDs that are not normal teams, and these stay off the page,
    // as do null entries.
    if (std::find(normalTeamIds.begin(), normalTeamIds.end(), id) == normalTeamIds.end() || !team) continue;
    // Editing a clone leaves the stored team as it was, which gives SaveTeam something to compare
    // against.
    teams.push_back(std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(*team)));
  }
  if (deployManager) deployManager->SetupCharTeamDeploy(teams, curDungeonData);
  if (txtLv) txtLv->SetText(std::to_string(GameState::CurrentPlayer().Lv()));
  // The launch listeners are added after this pause, so on a fresh page a tap during the first 0.1
  // seconds does not launch.
  co_await engine::Seconds{0.1};
  if (launchBtn) {
    launchBtn->clicked.Add(this, [this] { (void)LaunchBattle(); });
    launchBtn->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::ConfirmClick); });
  }
}

engine::Task<void> TeamDeploy_View_V2::SaveTeam() {
  auto team = deployManager ? deployManager->GetCurTeam() : nullptr;
  if (!team) co_return;
  const auto& stored = GameState::CurrentPlayer().Teams();
  auto found = stored.find(team->teamId);
  // An unchanged team costs no server call. A team that is not stored, or is stored as null,
  // counts as changed.
  if (found != stored.end() && found->second && TeamUtils::CheckTeamIsEqual(*team, *found->second)) co_return;
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) co_return;
  // A separate clone is sent, so edits made on the page during the call do not alter the data
  // being saved.
  const bool saved = co_await client->EditTeam(std::make_shared<Team>(GeneralUtils::DeepCloneViaJson(*team)));
  // The outcome goes to the engine's log only; a failure does not stop the caller.
  engine::Log::Info(saved ? "Edit Team Success" : "Edit Team fail");
}

// The picker goes with the page: closed, and its answer slot cleared, before the page closes.
static void ClosePicker() {
  if (ViewController::IsPopupViewExist(ViewIdentifier::TD_CharacterSelectPanel)) {
    ViewController::ClosePopupView(ViewIdentifier::TD_CharacterSelectPanel);
  }
  // The slot belongs to the game manager, which is not tied to this page, so it is cleared even
  // when no picker is open. Otherwise a callback set for this page could be called after it
  // closes.
  if (MainGameManager* game = MainGameManager::Instance()) game->SelectCharResponse = nullptr;
}

void TeamDeploy_View_V2::BackButtonClick() {
  (void)LeavePage();
}

engine::Task<void> TeamDeploy_View_V2::LeavePage() {
  // Raised before the save, so the flag already stands while the page waits for the server.
  if (deployManager) deployManager->leaving = true;
  ClosePicker();
  co_await SaveTeam();
  // With the lobby as the neighbouring page, its entry animation is played once this page has
  // closed. The lobby is looked up inside the callback because it may no longer be there by then.
  if (ViewController::GetUpperStaticViewId(ViewIdentifier::TeamDeployView_V2) == ViewIdentifier::Lobby_View_V3) {
    ViewController::CloseStaticView(
        ViewIdentifier::TeamDeployView_V2,
        [] {
          if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
            lobby->PlayShowLobbyAnimation();
          }
        },
        true, true, true);
  } else {
    ViewController::CloseStaticView(ViewIdentifier::TeamDeployView_V2, {}, true, true, true);
  }
}

engine::Task<void> TeamDeploy_View_V2::LaunchBattle() {
  enterBattleTeam = deployManager ? deployManager->GetCurTeam() : nullptr;
  // These checks come before the loading overlay, so a tap with no team, an empty formation or no
  // stage leaves the page as it is.
  if (!enterBattleTeam || enterBattleTeam->formation.empty() || !curDungeonData) co_return;
  BattleGamePlayViewData data(curDungeonData, enterBattleTeam, false);
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->ShowFullLoading();
  // The save is awaited before the dungeon is entered, so a changed formation is sent ahead of the
  // entry request.
  co_await SaveTeam();
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  // This kind of dungeon is entered without an EnterDungeon call: the response is made up locally
  // and given to the player directly, so no client is needed. A dungeonId of "7" gives the
  // instance ID "DungeonRun_7".
  if (curDungeonData->dungeonType == PC::DungeonType::DungeonRun) {
    auto entered = std::make_shared<Ulmar::Korvex::EnterDungeonResponse>();
    entered->dungeonId = curDungeonData->dungeonId;
    entered->dungeonInstanceId = "DungeonRun_" + curDungeonData->dungeonId;
    GameState::CurrentPlayer().OnEnterDungeon(entered);
  } else {
    if (!client) co_return;
    auto entered = co_await client->EnterDungeon(curDungeonData->dungeonId, enterBattleTeam);
    if (!entered) co_return;
  }
  ClosePicker();
  // The battle opens from the close callback, after this page is done. The callback holds its own
  // copy of data, since the local one ends with this coroutine.
  ViewController::CloseStaticView(
      ViewIdentifier::TeamDeployView_V2,
      [data] { (void)ViewController::ShowStaticView(ViewIdentifier::GamePlay_View, data, false, true, true); }, true,
      true, true);
}

void TD_DropDownTeamItem::Awake() {
  // Later changes arrive through this listener; Start covers the state the toggle already has.
  if (auto* toggle = GetNode()->GetComponent<engine::ui::Toggle>())
    toggle->changed.Add(this, [this](bool isOn) { OnToggleValueChanged(isOn); });
}

// The list sets the chosen option without a notice: the first look follows the toggle as it stands.
void TD_DropDownTeamItem::Start() {
  if (auto* toggle = GetNode()->GetComponent<engine::ui::Toggle>()) OnToggleValueChanged(toggle->IsOn());
}

void TD_DropDownTeamItem::OnToggleValueChanged(bool isOn) {
  if (txtLabel) txtLabel->color = isOn ? cSelected : cNormal;
}

void TD_TeamSlotDropDown::TeamSlotSetup(const std::vector<std::string>& teamNameList) {
  if (!dropDown) dropDown = GetNode()->GetComponent<engine::ui::Dropdown>();
  // Rebuilt on each call so that no earlier names remain. Options keep the order of the names, so
  // an option's index is also its index in teamNameList, and an empty list gives an empty
  // dropdown.
  optionDataList.clear();
  for (const auto& name : teamNameList) {
    optionData = name;
    optionDataList.push_back(optionData);
  }
  if (dropDown) dropDown->SetOptions(optionDataList);
}

DEFINE_DESCRIPTION(TeamDeploy_View_V2)
DEFINE_DESCRIPTION(TD_DropDownTeamItem)
DEFINE_DESCRIPTION(TD_TeamSlotDropDown)
