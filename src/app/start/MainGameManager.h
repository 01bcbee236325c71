// The one game-flow manager of a run: the splash, the gateway "Entry" call and the patching phase, the main
// scene, the log-in data chain with its 60-second refresh of refreshable currencies, the device's play
// settings, and the relays between popups and skeleton animations. Created by the managers' loader at every
// start; a restart destroys it with the other managers.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerData.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"

namespace engine {
class Node;
}

namespace Ulmar::Korvex {
struct BackendError;
}

class MainGameManager : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Action = std::function<void()>;
  enum class GameState { None = 0, Splash = 1, MainScene = 2, Initialize = 3, Normal = 4 };
  DESCRIBE_NESTED_ENUM(GameState, None, Splash, MainScene, Initialize, Normal)

  static constexpr const char* KEY_PLAYERID = "KEY_PLAYERID";
  // The gateway's base address, ending in "/"; the start-up sets it (the local services' or --gateway).
  static inline std::string GATE_URL = "http://127.0.0.1:7350/gateway/";
  static inline std::string API_URL;
  static inline std::string API_KEY;
  // The application's package identifier, for the store link of a forced update.
  static inline std::string PackageIdentifier = "com.ulmar.korvex";
  // Refreshable currencies are refreshed this often, in scaled game seconds.
  static constexpr double kRefreshSeconds = 60;

  static MainGameManager* Instance();

  GameState CurrentState() const { return currentState; }

  engine::Event<> OnGameInitializeCompleted;
  engine::Event<> OnGetDocVersionSuccess;
  engine::Event<> OnGetPlayerDataSuccess;
  engine::Event<> OnRefreshableItemsUpdate;
  engine::Event<> OnPauseSpineAnimation;
  engine::Event<> OnResumeSpineAnimation;
  // The one answer slot of every character picker: the screen that opens a picker sets it, the picker calls it
  // with a `std::shared_ptr<Data::CharacterData>` or, in quick select, a map of team position to character.
  std::function<void(std::any)> SelectCharResponse;

  // ---- Start-up -------------------------------------------------------------------------------------------
  void ShowSplash();
  void PauseSpineAnimation();
  void ResumeSpineAnimation();
  void SelectCharacterViewResponse(std::any responseObj);
  // The main camera's object (named "Main Camera") and the interface camera, its first child.
  engine::Node* mainCamera();
  engine::Node* UICamera();

  // ---- Gateway and patching -------------------------------------------------------------------------------
  engine::Task<std::optional<Ulmar::Korvex::EntryResponse>> GetEntryData();
  engine::Task<std::optional<Ulmar::Korvex::CheckServerStateResponse>> GetServerState(std::string playerId);
  engine::Task<bool> CheckServerState(std::string playerId);
  engine::Task<void> CheckForAssetUpdate();
  void PatchingSceneStartDownload();
  engine::Task<void> ShowMainScene();

  // ---- Log-in data chain ----------------------------------------------------------------------------------
  engine::Task<void> GameInitialize();
  engine::Task<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::PlayerData>> InitPlayerData(
      PC::AuthType authType, std::function<void(const Ulmar::Korvex::BackendError&)> failure);
  engine::Task<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::PlayerData>> GetPlayerData(std::vector<std::string> keys);
  engine::Task<bool> GetStaticData();
  engine::Task<bool> RefreshDispatchMission();
  engine::Task<bool> RefreshShop();
  engine::Task<bool> UpdateRefreshItem();
  engine::Task<bool> RefreshQuest();
  engine::Task<bool> RefreshLoginBonus();
  engine::Task<void> LoadLanguagePack();
  void GameInitializeComplete();
  void UpdateRefreshableItems();
  // The 33 player-data keys the chain asks for: every key but the gacha history, in ascending order.
  static std::vector<std::string> PlayerDataKeys();

  // ---- Device settings ------------------------------------------------------------------------------------
  bool auto2xSpd() const { return _auto2xSpd; }
  void auto2xSpd(bool value);
  bool autoBattle() const { return _autoBattle; }
  void autoBattle(bool value);
  int frameRate() const { return _frameRate; }
  void frameRate(int value);
  bool graphicPostProcessing() const { return _graphicPostProcessing; }
  void graphicPostProcessing(bool value);
  bool dungeonRunAutoNextBattle() const { return _dungeonRunAutoNextBattle; }
  void dungeonRunAutoNextBattle(bool value);
  // Gives the switch to every enabled camera of the loaded scenes that has one (the battle camera, whose
  // depth of field is the game's post-processing); cameras made later keep their own until the next scene load.
  void SetCameraPostProcessing();
  void OnSceneLoaded(const std::string& path);

  DESCRIBE(MainGameManager, engine::Component)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadSettings();
  void SetState(GameState state) { currentState = state; }
  engine::Routine SplashRoutine();
  engine::Routine SplashEndRoutine();
  engine::Task<void> GatewayStep();
  engine::Routine DownloadRoutine();
  void ShowDownloadPopup(float bytes);
  void UnloadPatchingThen(Action next);
  engine::Task<bool> DataChain();
  engine::Task<void> RunChain();
  void ShowLoginFailure(const Ulmar::Korvex::BackendError* error = nullptr, const std::string& message = {});
  void RefreshLoop();

  GameState currentState = GameState::None;
  bool _auto2xSpd = false;
  bool _autoBattle = false;
  int _frameRate = 30;
  bool _graphicPostProcessing = false;
  bool _dungeonRunAutoNextBattle = false;
  engine::Ref<engine::Node> mainCamera_;
  engine::Ref<engine::Node> uiCamera_;
  uint64_t sceneLoadedListener_ = 0;
  uint64_t relayListener_ = 0;
  bool refreshing_ = false;
};
