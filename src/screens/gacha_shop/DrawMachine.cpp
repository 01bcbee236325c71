/*
 * Plays a pull's reply as a scene in three stages driven by different sources. Start takes the
 * reply and lays out the satellite, pointer drags on the handle then scrub the stage tabs and
 * launch, and the satellite's animation events call back for the counter and the first reveal
 * card. From there the card's own callback pulls one line after another until none is left and the
 * summary replaces it. The stages share the reply, a cursor into its lines, and two rarity lists
 * filled once in SetUp and later matched to lines by counting.
 */
#include "screens/gacha_shop/DrawMachine.h"

#include <algorithm>
#include <stdexcept>

#include "app/scenes/GameSceneManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "screens/gacha_shop/DrawResultSummary.h"
#include "views/widgets/NumberTextAnimation.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;

// The rarity of a drawn line's static record; nothing for a line without one.
std::optional<PC::Rarity> DrawnRarity(const DrawMachine::Result& line) {
  const auto& pool = GameState::CurrentPool();
  // Two null checks are needed because the lookup yields a pointer to a handle: the entry may be
  // absent, or present and empty.
  auto rarityOf = [](const auto* found) -> std::optional<PC::Rarity> {
    if (!found || !*found) return std::nullopt;
    return (*found)->rarity;
  };
  switch (line.itemType) {
    case PC::ItemType::Item:
      // A character piece is itself an item line, but its rarity is read from the character that
      // the piece id converts to.
      if (CharacterUtils::IsCharacterPieceId(line.itemId)) {
        return rarityOf(
            pool.StaticCharacters().Find(CharacterUtils::ConvertCharacterPieceIdToCharacterId(line.itemId)));
      }
      return rarityOf(pool.StaticInventories().Find(line.itemId));
    case PC::ItemType::Character:
      return rarityOf(pool.StaticCharacters().Find(line.itemId));
    case PC::ItemType::Mythos:
      return rarityOf(pool.StaticMythoses().Find(line.itemId));
    default:
      // Another kind of drawn line (gear, currency) has the rarity the rest of the game gives it.
      try {
        // Only out_of_range is turned into "no rarity"; another kind of exception passes on to the
        // caller.
        return GeneralUtils::GetRarity(line.itemId, line.itemType, pool);
      } catch (const std::out_of_range&) {
        return std::nullopt;
      }
  }
}

void Unload() {
  if (GameSceneManager* scenes = GameSceneManager::Instance()) {
    (void)scenes->UnloadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha);
  }
}
}  // namespace

// ---- The small relays ----------------------------------------------------------------------------------------

void DragObject::Setup(Callback drag, Callback beginDrag, Callback endDrag) {
  onDrag = std::move(drag);
  onBeginDrag = std::move(beginDrag);
  onEndDrag = std::move(endDrag);
}
void DragObject::OnBeginDrag(engine::ui::PointerEvent& event) {
  if (onBeginDrag) onBeginDrag(event);
}
void DragObject::OnDrag(engine::ui::PointerEvent& event) {
  if (onDrag) onDrag(event);
}
void DragObject::OnEndDrag(engine::ui::PointerEvent& event) {
  if (onEndDrag) onEndDrag(event);
}

void DragArea::Setup(Callback enter, Callback exit) {
  onPointerEnter = std::move(enter);
  onPointerExit = std::move(exit);
}
void DragArea::OnPointerEnter(engine::ui::PointerEvent&) {
  if (onPointerEnter) onPointerEnter(this);
}
void DragArea::OnPointerExit(engine::ui::PointerEvent&) {
  if (onPointerExit) onPointerExit(this);
}

void ShopSatellite::SetUp(Action ondragReady, Action onDropPodDrops, Action onShowingResult) {
  _ondragReady = std::move(ondragReady);
  _onDropPodDrops = std::move(onDropPodDrops);
  _onShowingResult = std::move(onShowingResult);
}
void ShopSatellite::OnDragReady() {
  if (_ondragReady) _ondragReady();
}
void ShopSatellite::OnDropPodDrops() {
  if (_onDropPodDrops) _onDropPodDrops();
}
void ShopSatellite::OnShowingResult() {
  if (_onShowingResult) _onShowingResult();
}

void ShopSatelliteCargo::SetUp(Rarity lv) {
  // All glows go dark first, so a slot set up again shows at most one. A rarity outside the four
  // cases keeps index -1 and leaves the slot dark.
  for (auto& effect : lvVfxObjList) {
    if (effect) effect->SetActive(false);
  }
  int index = -1;
  switch (lv) {
    case Rarity::R:
      index = 0;
      break;
    case Rarity::SR:
      index = 1;
      break;
    case Rarity::SSR:
      index = 2;
      break;
    case Rarity::UR:
      index = 3;
      break;
    default:
      break;
  }
  if (index >= 0 && index < static_cast<int>(lvVfxObjList.size()) && lvVfxObjList[index]) {
    lvVfxObjList[index]->SetActive(true);
  }
}

// ---- The scene --------------------------------------------------------------------------------------------

void DrawMachine::Awake() {
  // The whole game shares one input event system, so the scene never needs one of its own.
  tmpEventSytem = nullptr;
}

void DrawMachine::Start() {
  GameSceneManager* scenes = GameSceneManager::Instance();
  std::shared_ptr<Ulmar::Korvex::GachaResponse> reply;
  if (scenes) {
    auto found = scenes->tempObjDict.find(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult);
    if (found != scenes->tempObjDict.end()) {
      // The pointer form of any_cast gives null instead of throwing when the entry holds another
      // type, so a missing manager, key or matching type all end in the empty reply handled below.
      if (const auto* held = std::any_cast<std::shared_ptr<Ulmar::Korvex::GachaResponse>>(&found->second)) {
        reply = *held;
      }
    }
  }
  if (!reply) {
    DebugUtils::Log("Gacha response data not found.", "DrawMachine");
    // Nothing to show: the player would be left in an empty scene, so it goes at once.
    Unload();
    return;
  }
  // The shared pointer is kept for the scene's life because GetNextRewardData hands out pointers
  // into its result list.
  gachaResponse = reply;
  SetUp(reply->result);
}

void DrawMachine::SetUp(const std::vector<Result>& results) {
  actualRarityList.clear();
  displayRarityList.clear();
  for (const auto& line : results) {
    // Lines that are not main, and main lines without a rarity, add no entry, so these lists can
    // be shorter than the reply and their indexes are not reply indexes. ShowLine depends on
    // exactly this filter.
    if (line.rewardType != PC::GachaRewardType::main) continue;
    if (auto rarity = DrawnRarity(line)) actualRarityList.push_back(*rarity);
  }
  // The display rarity is rolled once and stored, so the cargo glow, the launch flame and the
  // reveal card work from the same value for a line.
  for (Rarity rarity : actualRarityList) displayRarityList.push_back(GetDisplayRarity(rarity));

  for (size_t i = 0; i < _stageTabAnimators.size(); ++i) {
    engine::Animator* tab = _stageTabAnimators[i].Get();
    if (!tab) continue;
    if (i < results.size()) {
      tab->GetNode()->SetActive(true);
      // With speed 0 a tab does not run by itself; its position comes from the normalized time
      // that ScrubStageTabs passes as the handle moves.
      tab->speed = 0;
      tab->Play(stageTabState, -1, 0);
      tab->Advance(0);
    } else {
      tab->GetNode()->SetActive(false);
    }
  }
  for (size_t i = 0; i < _cargoList.size(); ++i) {
    ShopSatelliteCargo* cargo = _cargoList[i].Get();
    if (!cargo) continue;
    const bool used = i < results.size() && i < displayRarityList.size();
    cargo->GetNode()->SetActive(used);
    if (used) cargo->SetUp(displayRarityList[i]);
  }
  for (auto& effect : _launchingLvVfxObjList) {
    if (effect) effect->SetActive(false);
  }
  if (!_launchingLvVfxObjList.empty()) {
    const int last = static_cast<int>(_launchingLvVfxObjList.size()) - 1;
    // Rarity values are shifted down by one to index the flames, then clamped: a highest value of
    // 3 gives index 2, and an empty list gives 0 - 1 = -1, raised to 0.
    const int index = std::clamp(static_cast<int>(GetHighestRarity(displayRarityList)) - 1, 0, last);
    if (_launchingLvVfxObjList[index]) _launchingLvVfxObjList[index]->SetActive(true);
  }

  if (!_confirmDragObj) _confirmDragObj = GetNode()->AddComponent<DragObject>();
  _confirmDragObj->Setup([this](engine::ui::PointerEvent& event) { OnConfirmObjectDrag(event); },
                         [this](engine::ui::PointerEvent& event) { OnConfirmObjectBeginDrag(event); },
                         [this](engine::ui::PointerEvent& event) { OnConfirmObjectEndDrag(event); });
  if (_confirmDragObjParentRectTF) {
    // The track's edges are read here in its local units, the same units that the pointer is
    // mapped into, so drag heights compare directly with them.
    const engine::ui::UiRect track = _confirmDragObjParentRectTF->Rect();
    _draggableAreaHighestY = track.Max().y;
    _draggableAreaLowestY = track.min.y;
  }
  if (_shopSatellite) {
    _shopSatellite->SetUp([this] { OnDragReady(); }, [this] { OnDropPodDrops(); }, [this] { (void)OnShowingResult(); });
  }
}

DrawMachine::Rarity DrawMachine::GetDisplayRarity(Rarity rarity) {
  if (static_cast<int>(rarity) <= static_cast<int>(Rarity::R) || !enableHack) return rarity;
  const float roll = engine::Random::Global().Value();
  // At the default rate of 0.1 a roll of 0.35 keeps the real rarity and a roll of 0.05 goes on to
  // draw a replacement. The real one stays in actualRarityList either way.
  if (roll > hackRate) return rarity;
  return static_cast<Rarity>(engine::Random::Global().Range(0, static_cast<int>(rarity)));
}

DrawMachine::Rarity DrawMachine::GetHighestRarity(const std::vector<Rarity>& rarities) {
  // Starting from 0 means an empty list yields the rarity of value 0.
  int highest = 0;
  for (Rarity rarity : rarities) highest = std::max(highest, static_cast<int>(rarity));
  return static_cast<Rarity>(highest);
}

engine::Vector3 DrawMachine::GetWorldPositionOnPlane(engine::Vector2 screenPosition, float z) {
  engine::ui::RectTransform* track = _confirmDragObjParentRectTF.Get();
  if (!track) return {0, 0, z};
  const auto local = track->ScreenToLocal(screenPosition);
  if (!local) return {0, 0, z};
  return {local->x, local->y, z};
}

void DrawMachine::SetHandleY(float y) {
  // Dereferences the handle unchecked, so callers must have tested _confirmDragObj first, as both
  // drag handlers do.
  engine::Node* handle = _confirmDragObj->GetNode();
  handle->localPosition.y = std::clamp(y, _draggableAreaLowestY, _draggableAreaHighestY);
}

void DrawMachine::ScrubStageTabs(float normalizedTime) {
  for (auto& tab : _stageTabAnimators) {
    if (!tab || !tab->IsEnabled() || !tab->GetNode()->ActiveInHierarchy()) continue;
    tab->Play(stageTabState, -1, normalizedTime);
    tab->Advance(0);
  }
}

void DrawMachine::OnConfirmObjectBeginDrag(engine::ui::PointerEvent&) {
  // A drag that begins while dragging is barred never sets the flag, so its later move and end
  // events are ignored too.
  if (_canDrag) _isDragging = true;
}

void DrawMachine::OnConfirmObjectDrag(engine::ui::PointerEvent& event) {
  if (!_isDragging || !_confirmDragObj) return;
  engine::Node* handle = _confirmDragObj->GetNode();
  const engine::Vector3 point = GetWorldPositionOnPlane(event.position, handle->localPosition.z);
  SetHandleY(point.y);
  const float span = _draggableAreaHighestY - _draggableAreaLowestY;
  // The fraction runs from 0 at the top to 1 at the bottom. On a track from -50 to 50, a handle at
  // 20 gives 1 - 70 / 100 = 0.3. A track without height gives 0 instead of dividing by zero.
  const float travelled = span > 0 ? 1 - (handle->localPosition.y - _draggableAreaLowestY) / span : 0;
  ScrubStageTabs(travelled);
  // The launch does not wait for the release: with the bottom at -50 and a threshold of about
  // 6.58, it fires once the handle is at or below about -43.42.
  if (handle->localPosition.y <= _draggableAreaLowestY + confirmThreshold) OnConfirmObjectEndDrag(event);
}

void DrawMachine::OnConfirmObjectEndDrag(engine::ui::PointerEvent&) {
  if (!_isDragging || !_confirmDragObj) return;
  // Cleared before anything else, so when the move handler has already ended the drag, the
  // pointer's real release returns early and does not confirm a second time.
  _isDragging = false;
  // A release above the threshold cancels: handle and tabs go back to their starting positions and
  // a new drag may begin.
  if (_confirmDragObj->GetNode()->localPosition.y > _draggableAreaLowestY + confirmThreshold) {
    SetHandleY(_draggableAreaHighestY);
    ScrubStageTabs(0);
    return;
  }
  OnConfirm();
}

void DrawMachine::OnConfirm() {
  _canDrag = false;
  if (!_satelliteAnimator) return;
  // OnDragReady switched this animator off, so it has to be enabled again before the launch state
  // can play.
  _satelliteAnimator->SetEnabled(true);
  _satelliteAnimator->Play(confirmState, -1, 0);
  _satelliteAnimator->Advance(0);
}

void DrawMachine::OnDragReady() {
  _canDrag = true;
  if (_satelliteAnimator) _satelliteAnimator->SetEnabled(false);
}

void DrawMachine::OnDropPodDrops() {
  if (_heightNumTextAnim) _heightNumTextAnim->SetNum(heightCounterTarget, "0", heightCounterSeconds);
}

const DrawMachine::Result* DrawMachine::GetNextRewardData() {
  if (!gachaResponse) return nullptr;
  const auto& lines = gachaResponse->result;
  for (int i = _nextRewardDataIndex; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].rewardType != PC::GachaRewardType::main) continue;
    _nextRewardDataIndex = i + 1;
    return &lines[i];
  }
  return nullptr;
}

engine::Task<void> DrawMachine::ShowLine(const Result* line) {
  // The rarity lists hold the drawn lines that have a record, in reply order; a reply may put a bonus line
  // between drawn ones, so the line's place among those is counted rather than its place in the reply.
  // A line without a record has no entry of its own, and must not take the one of the line before it.
  int index = -1;
  // Must run before the cursor moves on, since the cursor is one past this line and the count
  // therefore includes the line itself. With a recorded line, a non-main line, an unrecorded line
  // and then this one, only the first and last count, giving index 1. An unrecorded line stops the
  // loop at once, and -1 falls back to R.
  for (int i = 0; i < _nextRewardDataIndex && gachaResponse && DrawnRarity(*line); ++i) {
    const Result& earlier = gachaResponse->result[i];
    if (earlier.rewardType == PC::GachaRewardType::main && DrawnRarity(earlier)) ++index;
  }
  const auto at = [index](const std::vector<Rarity>& list) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : Rarity::R;
  };
  co_await _drawMachineResult->SetUp(*line, at(actualRarityList), at(displayRarityList), true, true, false);
}

engine::Task<void> DrawMachine::OnShowingResult() {
  auto made = engine::Template::Find(_drawMachineResultPrefab);
  engine::Node* card = made ? made->Instantiate(_popUpLayer ? _popUpLayer.Get() : GetNode()) : nullptr;
  _drawMachineResult = card ? card->GetComponent<DrawMachineResult>() : nullptr;
  if (!_drawMachineResult) {
    engine::Log::Error("the draw scene has no reveal card at " + _drawMachineResultPrefab);
    co_return;
  }
  engine::Ref<DrawMachine> self = this;
  // The callback holds a reference it tests on each call, so a tap after the scene object has gone
  // does nothing. It is set before the first line is shown.
  _drawMachineResult->BaseSetUp([self] {
    if (self) (void)self->GetNextReward();
  });
  if (const Result* line = GetNextRewardData()) co_await ShowLine(line);
  // The satellite is hidden only after the first card's set-up has been awaited, so it stays in
  // place until then.
  if (_shopSatellite) _shopSatellite->GetNode()->SetActive(false);
}

engine::Task<void> DrawMachine::GetNextReward() {
  if (summaryMade_ || !_drawMachineResult) co_return;
  if (const Result* line = GetNextRewardData()) {
    co_await ShowLine(line);
    co_return;
  }
  // After the last card the summary is made once; taps while it loads change nothing.
  summaryMade_ = true;
  auto made = engine::Template::Find(_drawResultSummaryPrefab);
  engine::Node* node = made ? made->Instantiate(_popUpLayer ? _popUpLayer.Get() : GetNode()) : nullptr;
  auto* controller = node ? node->GetComponent<DrawResultSummaryController>() : nullptr;
  if (!controller) {
    engine::Log::Error("the draw scene has no summary at " + _drawResultSummaryPrefab);
    co_return;
  }
  summary = node;
  co_await controller->InitPanel(gachaResponse);
  // The card stays up while the summary loads and is checked again here, because it may have gone
  // during the wait.
  if (_drawMachineResult) _drawMachineResult->GetNode()->SetActive(false);
}

void DrawMachine::OnDestroy() {
  if (tmpEventSytem) tmpEventSytem->Destroy();
}

DEFINE_DESCRIPTION(DragObject)
DEFINE_DESCRIPTION(DragArea)
DEFINE_DESCRIPTION(ShopSatellite)
DEFINE_DESCRIPTION(ShopSatelliteCargo)
DEFINE_DESCRIPTION(DrawMachine)
