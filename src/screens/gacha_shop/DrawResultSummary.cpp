/*
 * Lays out the results of a pull of one or ten as a grid of cells and plays their entrance. The
 * controller's InitPanel picks a template by rarity for each drawn line, lets every cell load its
 * pictures, waits for all of them, then binds the cells to the numbered timeline tracks and starts
 * the timeline. The flash, new-marker and blink methods just pass the step on to the cells, which
 * decide for themselves whether to react. The next button collects the bonus lines into a popup
 * and hands it the step that unloads the scene.
 */
#include "screens/gacha_shop/DrawResultSummary.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "app/scenes/GameSceneManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/player/PlayerUtils.h"
#include "screens/gacha_shop/GachaBonusReward.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
using Sprite = std::optional<engine::Sprite>;

// Gives a non-owning pointer into the static table, null for an unknown id or an empty entry.
template <class Table>
auto FindRecord(const Table& table, const std::string& id) -> decltype(table.Find(id)->get()) {
  const auto* found = table.Find(id);
  return found && *found ? found->get() : nullptr;
}

// Serves both the summary's own timeline and the one in each cell. Null means no address or an
// unreadable one, and only the second is logged.
std::shared_ptr<const engine::TimelineAsset> LoadTimeline(const std::string& address) {
  if (address.empty()) return nullptr;
  auto text = engine::Assets::Main().Read(address);
  if (!text) {
    engine::Log::Error("no timeline at " + address);
    return nullptr;
  }
  return engine::TimelineAsset::Parse(*text);
}

// Turns a JSON text into a record. Text that makes the reader throw gives an empty optional, so
// one bad line does not break the summary.
template <class Record>
std::optional<Record> ReadRecord(const std::string& text) {
  Record record;
  try {
    engine::ReadJson(record, text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return record;
}

// Whether a line is flagged NEW, at most once per key in one summary (the pull is already in the player state).
bool FlagNew(const DrawResultSummaryController::Result& line, std::vector<std::string>& flagged) {
  const auto& player = GameState::CurrentPlayer();
  // Remembers a key only when it is reported as new. If two lines carry the same new key, the
  // first returns true and the second false.
  auto once = [&flagged](const std::string& key, bool isNew) {
    if (!isNew || std::find(flagged.begin(), flagged.end(), key) != flagged.end()) return false;
    flagged.push_back(key);
    return true;
  };
  switch (line.itemType) {
    case PC::ItemType::Gear: {
      // The gear's id and type come from the JSON in additionalData; if it cannot be read, the
      // line is simply not flagged.
      auto gear = ReadRecord<Ulmar::Korvex::PlayfabPlayer::Gear>(line.additionalData);
      if (!gear) return false;
      // The key joins id and type, so the same gear id with two types can be flagged once for
      // each.
      return once(GearUtils::GetGearIdWithType(gear->gearId, gear->gearType),
                  PlayerUtils::IsNewGear(gear->gearId, gear->gearType));
    }
    case PC::ItemType::Mythos: {
      auto mythos = ReadRecord<Ulmar::Korvex::PlayfabPlayer::Mythos>(line.additionalData);
      if (!mythos) return false;
      return once(mythos->mythosId, !player.Mythoses().contains(mythos->instanceId));
    }
    case PC::ItemType::Character:
      return once(line.itemId, player.Characters().contains(line.itemId));
    default:
      return once(line.itemId, PlayerUtils::IsNewPlayerItemByType(line.itemId, line.itemType, PC::GearType::none));
  }
}

// Starts the unloading without waiting for it, and does nothing when the scene manager is gone.
void Unload() {
  if (GameSceneManager* scenes = GameSceneManager::Instance()) {
    (void)scenes->UnloadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha);
  }
}
}  // namespace

void NewItemController::FlashIn() {
  if (animator) animator->SetTrigger(sFlashIn);
}

// ---- The summary ------------------------------------------------------------------------------------------

PC::Rarity DrawResultSummaryController::LineRarity(const Result& line) {
  // Needed before a cell exists, to choose its template. The cell works out its rarity again in
  // SetupItem by the same rules, so a change here has to be made there too, or frame and stars
  // would disagree. Pieces take the rarity of their character, gear is always SSR, and a missing
  // record counts as C.
  const auto& pool = GameState::CurrentPool();
  auto rarityOf = [](const auto* record) { return record ? record->rarity : PC::Rarity::C; };
  switch (line.itemType) {
    case PC::ItemType::Item:
      if (CharacterUtils::IsCharacterPieceId(line.itemId)) {
        return rarityOf(
            FindRecord(pool.StaticCharacters(), CharacterUtils::ConvertCharacterPieceIdToCharacterId(line.itemId)));
      }
      return rarityOf(FindRecord(pool.StaticInventories(), line.itemId));
    case PC::ItemType::Gear:
      return PC::Rarity::SSR;
    case PC::ItemType::Character:
      return rarityOf(FindRecord(pool.StaticCharacters(), line.itemId));
    case PC::ItemType::Mythos:
      return rarityOf(FindRecord(pool.StaticMythoses(), line.itemId));
    default:
      return PC::Rarity::C;
  }
}

// Returns a reference to a field of this controller, so it is valid only as long as the controller
// is. Rarities without a case of their own share the C template.
const std::string& DrawResultSummaryController::CellTemplate(PC::Rarity rarity) const {
  switch (rarity) {
    case PC::Rarity::R:
      return drawResultSummaryItemRTemplate;
    case PC::Rarity::SR:
      return drawResultSummaryItemSRTemplate;
    case PC::Rarity::SSR:
      return drawResultSummaryItemSSRTemplate;
    case PC::Rarity::EX:
      return drawResultSummaryItemEXTemplate;
    default:
      return drawResultSummaryItemCTemplate;
  }
}

// Builds the whole summary for one reply. The cells are added to the list without clearing it
// first, so a summary that is filled again needs ResetRow before this call; otherwise ten old and
// ten new cells would make twenty, and BindTimeline would bind none.
engine::Task<void> DrawResultSummaryController::InitPanel(std::shared_ptr<Ulmar::Korvex::GachaResponse> response) {
  // Stored for ShowBonusPopup, which reads the bonus lines once the player presses next.
  gachaResponse = response;
  if (!response) co_return;
  const auto& lines = response->result;
  // Counts only the drawn lines: a reply with ten main lines and one bonus line has eleven entries
  // but counts as ten.
  const int drawn = static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [](const Result& line) { return line.rewardType == PC::GachaRewardType::main; }));
  if (playableDirector) playableDirector->SetAsset(LoadTimeline(drawn == 10 ? flashIn10 : flashIn1));
  if (drawn != 1 && drawn != 10) {
    DebugUtils::Log("Gacha result count should be 10 or 1.", "DrawResultSummary");
    // Nothing to lay out, but the player still needs a way out of the scene.
    if (btnNext) btnNext->clicked.Add(this, [] { Unload(); });
    co_return;
  }
  // Shared by all the lines of this pull, which is how a duplicate finds out that an earlier line
  // was already flagged.
  std::vector<std::string> flagged;
  std::vector<engine::Task<void>> loads;
  // The drawn lines in reply order; a bonus line between them is left to the bonus popup.
  std::vector<const Result*> shown;
  for (const auto& line : lines) {
    if (line.rewardType == PC::GachaRewardType::main) shown.push_back(&line);
  }
  for (int i = 0; i < drawn; ++i) {
    const Result& line = *shown[i];
    const PC::Rarity rarity = LineRarity(line);
    const bool isNew = FlagNew(line, flagged);
    // A single result goes in the second row. Ten are split 3, 4 and 3: indexes 0 to 2 in the
    // first row, 3 to 6 in the second and 7 to 9 in the third.
    engine::Node* row = secondRow.Get();
    if (drawn == 10) row = i < 3 ? firstRow.Get() : i < 7 ? secondRow.Get() : thirdRow.Get();
    auto made = engine::Template::Find(CellTemplate(rarity));
    engine::Node* node = made && row ? made->Instantiate(row) : nullptr;
    auto* cell = node ? node->GetComponent<DrawResultSummaryItemController>() : nullptr;
    // Covers a missing template, a missing row and a template without the cell component alike.
    // The line is skipped, which leaves fewer than ten cells in a pull of ten, and BindTimeline
    // then binds nothing.
    if (!cell) {
      engine::Log::Error("the summary has no cell template for " + std::to_string(static_cast<int>(rarity)));
      continue;
    }
    // The load is collected here and awaited with the others after the loop. The order of adding
    // matters, because a cell's place in the list decides its track number.
    loads.push_back(cell->InitPanel(line, isNew));
    drawResultSummaryItemControllers.push_back(cell);
  }
  // Nothing plays until every cell has its pictures and its rarity.
  co_await engine::WhenAll(std::move(loads));
  // Attached only now, so a press during loading cannot open the bonus popup.
  if (btnNext) {
    btnNext->clicked.Add(this, [this] { ShowBonusPopup(); });
  }
  // Binding comes before the restart so that the tracks already have their animators when playback
  // begins.
  BindTimeline();
  if (playableDirector) playableDirector->Restart();
}

// Ties each cell's animator to its appear and flash tracks. Track numbers start at 1, so cell 0 of
// the list fills the name format with 1 and the last of ten with 10. Tracks missing from the
// timeline, and cells without an animator, are passed over.
void DrawResultSummaryController::BindTimeline() {
  const int count = static_cast<int>(drawResultSummaryItemControllers.size());
  if (count != 1 && count != 10) {
    DebugUtils::Log("DrawResultSummaryItemControllers count should be 10 or 1.", "DrawResultSummary");
    return;
  }
  if (!playableDirector) return;
  for (int i = 1; i <= count; ++i) {
    auto& cell = drawResultSummaryItemControllers[i - 1];
    if (!cell || !cell->animator) continue;
    for (const std::string& format : {sItemAppearTrack, sItemFlashTrack}) {
      const std::string track = engine::Format(format, i);
      if (playableDirector->FindTrack(track)) playableDirector->Bind(track, cell->animator.Get());
    }
  }
}

void DrawResultSummaryController::ShowBonusPopup() {
  // Only the first press opens the popup: a second one would merge the same lines again and unload twice.
  if (bonusPopup || !gachaResponse) return;
  // The bonus lines are copied, because the popup takes over the list while the reply keeps its
  // own.
  std::vector<Result> bonus;
  for (const auto& line : gachaResponse->result) {
    if (line.rewardType == PC::GachaRewardType::add) bonus.push_back(line);
  }
  auto made = engine::Template::Find(gachaBonusRewardTemplate);
  // The popup becomes a sibling of the summary when the summary has a parent, and otherwise its
  // child.
  engine::Node* parent = GetNode()->Parent() ? GetNode()->Parent() : GetNode();
  engine::Node* node = made ? made->Instantiate(parent) : nullptr;
  auto* popup = node ? node->GetComponent<GachaBonusRewardController>() : nullptr;
  // Without a popup nobody would call the unload step, so it is done here to let the player leave.
  if (!popup) {
    engine::Log::Error("the summary has no bonus popup at " + gachaBonusRewardTemplate);
    Unload();
    return;
  }
  // Set only once the popup exists, which is what makes later presses return at the top. The popup
  // is opened even when there are no bonus lines.
  bonusPopup = node;
  popup->InitPopup(std::move(bonus), [] { Unload(); });
}

// One call starts all the cells, but they do not move in step, since each picks its own random
// delay.
void DrawResultSummaryController::DrawResultSummaryItemFlashIn() {
  for (auto& cell : drawResultSummaryItemControllers) {
    if (cell) cell->FlashIn();
  }
}

// Goes to every cell; those whose line was not flagged as new ignore it.
void DrawResultSummaryController::DrawResultSummaryItemNewItemObjFlashIn() {
  for (auto& cell : drawResultSummaryItemControllers) {
    if (cell) cell->ShowNewItemFlashIn();
  }
}

// Cells of rarity R and below do not respond.
void DrawResultSummaryController::DrawResultSummaryItemAllBlink() {
  for (auto& cell : drawResultSummaryItemControllers) {
    if (cell) cell->Blink();
  }
}

void DrawResultSummaryController::DrawResultSummaryRARotate() {
  if (raAnimator) raAnimator->SetTrigger("Rotate");
}

// Empties the rows and the list together, because the list refers to cells that live in those
// rows.
void DrawResultSummaryController::ResetRow() {
  for (auto& row : {firstRow, secondRow, thirdRow}) {
    if (row) row->DestroyChildrenNow();
  }
  drawResultSummaryItemControllers.clear();
}

// ---- One cell ---------------------------------------------------------------------------------------------

engine::Task<void> DrawResultSummaryItemController::InitPanel(Result line, bool newItem) {
  // Stored before the setup starts because ShowAmount reads the amount from this field and not
  // from the line passed along.
  result = line;
  co_await SetupItem(std::move(line), newItem);
}

// Items and characters need different frames in the same image, so the caller gives position and
// size. Simple type with the aspect kept prevents the picture from being stretched to that frame.
void DrawResultSummaryItemController::Place(engine::Vector2 position, engine::Vector2 size) {
  if (!imgItem) return;
  engine::ui::RectTransform* rect = engine::ui::RectOf(imgItem->GetNode());
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  imgItem->type = engine::ui::ImageType::Simple;
  imgItem->preserveAspect = true;
}

// Needs result and rarity to be set already. An amount of 5 reads "x5", while 1 or less hides the
// label. Rarities other than R, SR and SSR keep the label's present colour.
void DrawResultSummaryItemController::ShowAmount() {
  if (!txtAmount) return;
  if (result.amount <= 1) {
    txtAmount->GetNode()->SetActive(false);
    return;
  }
  txtAmount->SetText("x" + std::to_string(result.amount));
  if (rarity == PC::Rarity::R) txtAmount->color = cAmountR;
  if (rarity == PC::Rarity::SR) txtAmount->color = cAmountSR;
  if (rarity == PC::Rarity::SSR) txtAmount->color = cAmountSSR;
  txtAmount->GetNode()->SetActive(true);
}

// Adds as many stars as the numeric value of the rarity, so a value of 3 gives three and 0 gives
// none. It does not remove earlier stars, so running it twice on one cell would add them up.
void DrawResultSummaryItemController::MakeStars() {
  auto star = engine::Template::Find(rarityStarTemplate);
  if (!star || !rarityGroup) return;
  for (int i = 0; i < static_cast<int>(rarity); ++i) star->Instantiate(rarityGroup.Get());
}

// Fills the cell by item type. In each branch the rarity is set before ShowAmount and MakeStars,
// which depend on it. The line is a copy, so it stays valid across the awaits even if the caller's
// list goes away.
engine::Task<void> DrawResultSummaryItemController::SetupItem(Result line, bool newItem) {
  const auto& pool = GameState::CurrentPool();
  AssetManager* assets = AssetManager::Instance();
  auto show = [](const auto& ref, bool active) {
    if (ref) ref->GetNode()->SetActive(active);
  };
  auto set = [](const engine::Ref<engine::ui::Image>& image, const Sprite& sprite) {
    if (image && sprite) image->SetSprite(*sprite);
  };
  bool shown = true;
  // Pieces also have the type Item, so they are sorted out first; they show their character's
  // piece picture, rarity and organization.
  if (line.itemType == PC::ItemType::Item && CharacterUtils::IsCharacterPieceId(line.itemId)) {
    const std::string characterId = CharacterUtils::ConvertCharacterPieceIdToCharacterId(line.itemId);
    const auto* record = FindRecord(pool.StaticCharacters(), characterId);
    rarity = record ? record->rarity : PC::Rarity::C;
    if (assets) {
      set(imgItem, co_await assets->GetCharacterPieceSprite(characterId, "0"));
      // The organization comes from the record, so without one there is no logo to ask for.
      if (record) set(imgLogo, co_await assets->GetCharacterOrganizationIcon(record->organization));
    }
    Place(itemPos, itemSize);
    show(imgItem, true);
    show(imgLogo, true);
    ShowAmount();
  } else if (line.itemType == PC::ItemType::Item) {
    const auto* record = FindRecord(pool.StaticInventories(), line.itemId);
    rarity = record ? record->rarity : PC::Rarity::C;
    if (assets) {
      set(imgItem, co_await assets->GetIconByItemType(line.itemId, line.itemType));
      set(imgLogo, co_await assets->GetCharacterOrganizationIcon(PC::Organization::Korvex));
    }
    Place(itemPos, itemSize);
    show(imgItem, true);
    show(imgLogo, true);
    ShowAmount();
  } else if (line.itemType == PC::ItemType::Gear) {
    // The line's id holds both gear id and type, and the two helpers take it apart for the icon
    // request. Gear does not call Place, so the image keeps the layout of its template.
    const std::string gearId = GearUtils::GetGearIdFromGearIdWithType(line.itemId);
    const PC::GearType gearType = GearUtils::GetGearTypeFromId(line.itemId);
    (void)FindRecord(pool.StaticGears(), gearId);
    rarity = PC::Rarity::SSR;
    if (assets) {
      set(imgItem, co_await assets->GetGearIcon(gearId, gearType));
      set(imgLogo, co_await assets->GetCharacterOrganizationIcon(PC::Organization::Korvex));
    }
    show(imgItem, true);
    show(imgLogo, true);
    show(txtAmount, false);
  } else if (line.itemType == PC::ItemType::Character) {
    const auto* record = FindRecord(pool.StaticCharacters(), line.itemId);
    rarity = record ? record->rarity : PC::Rarity::C;
    // Characters use their own position and size, and show no amount.
    Place(characterPos, characterSize);
    if (assets) {
      set(imgItem, co_await assets->GetCharacterPortraitAsset(line.itemId, "0"));
      if (record) set(imgLogo, co_await assets->GetCharacterOrganizationIcon(record->organization));
    }
    show(imgItem, true);
    show(imgLogo, true);
    show(txtAmount, false);
  } else if (line.itemType == PC::ItemType::Mythos) {
    const auto* record = FindRecord(pool.StaticMythoses(), line.itemId);
    rarity = record ? record->rarity : PC::Rarity::C;
    if (assets) {
      set(imgItem, co_await assets->GetMythosIcon(line.itemId));
      set(imgLogo, co_await assets->GetCharacterOrganizationIcon(PC::Organization::Korvex));
    }
    Place(itemPos, itemSize);
    show(imgItem, true);
    show(imgLogo, true);
    show(txtAmount, false);
  } else {
    // An unknown type hides its pictures and gets no stars.
    shown = false;
    show(imgItem, false);
    show(imgLogo, false);
    show(txtAmount, false);
  }
  if (shown) MakeStars();
  // Set after the loads, so ShowNewItemFlashIn has no effect on a cell that is still being filled.
  isNew = newItem;
}

// Loads the cell's timeline on the first call and keeps it for later ones. The start is put off by
// a random time between minDelay and maxDelay, drawn anew on each call.
void DrawResultSummaryItemController::FlashIn() {
  if (playableDirector && !playableDirector->Asset()) playableDirector->SetAsset(LoadTimeline(flashInTimeline));
  ranDelay = engine::Random::Global().Range(minDelay, maxDelay);
  // The delayed call holds its own reference and tests it, because the player may be gone when the
  // delay ends.
  engine::Ref<engine::TimelinePlayer> director = playableDirector;
  engine::Tweens::DelayedCall(this, ranDelay, [director] {
    if (director) director->Restart();
  });
}

void DrawResultSummaryItemController::ShowNewItemFlashIn() {
  if (!isNew || !newItemController) return;
  // The marker's node is switched on before its trigger is set, so the flash plays on a visible
  // object.
  newItemController->GetNode()->SetActive(true);
  newItemController->FlashIn();
}

// Compares numeric values, so it relies on the rarities being declared in rising order: SR passes,
// R does not.
void DrawResultSummaryItemController::Blink() {
  if (static_cast<int>(rarity) > static_cast<int>(PC::Rarity::R) && animator) animator->SetTrigger(sBlink);
}

void DrawResultSummaryItemController::OnDestroy() {
  if (AssetManager* assets = AssetManager::Instance()) assets->ReleaseAllCharacterPortraitAssets();
}

DEFINE_DESCRIPTION(NewItemController)
DEFINE_DESCRIPTION(DrawResultSummaryItemController)
DEFINE_DESCRIPTION(DrawResultSummaryController)
