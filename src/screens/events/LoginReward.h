// The login bonus, shown as the content panel of its event-catalog entry: for a weekly bonus six day items and
// the grand reward of day 7 (a character, a mythos or an item), the days the backend makes claimable, and the
// time left. The client decides nothing about which day may be claimed: it draws the player's counters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "platform/render/Color.h"
#include "screens/events/EventCatalog_View_V2.h"

class MD_MythosCard;
class QvTimer;
namespace Ulmar::Korvex::PlayfabPlayer {
class LoginBonus;
}
namespace engine::ui {
class CanvasGroup;
}

class LoginRewardItemController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  enum class ItemState { CheckInClaim = 0, Claim = 1, Claimed = 2 };

  engine::Ref<engine::ui::Button> btnItem;
  engine::Ref<engine::ui::Label> txtDayCheckInClaimed, txtDayClaim, txtAmount;
  engine::Ref<engine::Node> goCheckInClaimed, goClaim, goTxtAwaitCheckIn, goTxtClaimed, goOverlay;
  engine::Ref<engine::ui::Image> imgItem;
  engine::Color cCheckInClaimed = engine::Color::Hex(0xC9C9C9, 1);
  engine::Color cClaim = engine::Color::Hex(0xFDFAD2, 1);
  // The state the day was filled with: a click claims only when it was Claim.
  ItemState state = ItemState::CheckInClaim;

  void InitItem(int index, const std::string& itemId, PC::ItemType itemType, int32_t amount, int dayForDisplay,
                ItemState itemState, std::function<void(int)> onItemClick);
  void UpdateState(ItemState itemState);

  DESCRIBE(LoginRewardItemController, engine::Component, btnItem, txtDayCheckInClaimed, txtDayClaim, txtAmount,
           goCheckInClaimed, goClaim, goTxtAwaitCheckIn, goTxtClaimed, goOverlay, imgItem, cCheckInClaimed, cClaim)

 private:
  engine::Task<void> LoadIcon(std::string itemId, PC::ItemType itemType);
};

class LoginRewardController : public EventCatalogContentControllerBase {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using ItemState = LoginRewardItemController::ItemState;

  bool overrideConfig = false;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Label> txtTimeRemain, txtGrandRewardDay, txtGrandRewardName;
  std::vector<engine::Ref<LoginRewardItemController>> loginRewardItemControllers;  // the six days, in order
  engine::Ref<engine::ui::Button> btnClaimGrandReward;
  engine::Ref<engine::Node> goCharacterReward, portraitHolder, goMythos, goStar, goGrandRewardClaimParticle,
      goGrandRewardClaimOverlay;
  engine::Ref<engine::ui::Image> imgGrandRewardbg, imgRarity;
  // The grand reward's mythos.
  engine::Ref<MD_MythosCard> mD_MythosCard;
  bool flipCharacter = false;
  std::string sGrandRewardCheckInClaimed, sGrandRewardClaim;
  engine::Color cCheckInClaimed = engine::Color::Hex(0xFFFFFF, 1);
  engine::Color cClaim = engine::Color::Hex(0xFDFAD2, 1);
  // The reveal card that shows a new character after the rewards popup, and the full-screen holder it opens in.
  std::string drawMachineResultTemplate;
  engine::Ref<engine::Node> drawMachineHolder;

  PC::LoginBonusType loginRewardType = PC::LoginBonusType{};
  std::string sTimeDaysHours, sTimeHoursMins;
  std::optional<Ulmar::Korvex::StaticData::OpsScheduleStaticData::LoginBonusSchedule> loginBonusSchedule;
  engine::Ref<QvTimer> qvTimer;

  engine::Task<void> InitPanel(std::string eventCatalogId, std::string linkedEventId) override;
  engine::Task<void> ClaimLoginReward(std::string loginBonusId);
  void UpdateRewardItemState(const Ulmar::Korvex::PlayfabPlayer::LoginBonus& record);
  void UpdateTimer(int64_t now);
  // The look of the seven days for the counters: claimed first, then claimable, then not yet reached.
  static std::vector<ItemState> DayStates(int32_t numOfClaimed, int32_t numCanClaim);

  // The animated portrait of the grand reward's character, made under the portrait holder.
  engine::Ref<engine::Node> characterPortrait;

  DESCRIBE(LoginRewardController, EventCatalogContentControllerBase, overrideConfig, canvasGroup, txtTimeRemain,
           txtGrandRewardDay, txtGrandRewardName, loginRewardItemControllers, btnClaimGrandReward, goCharacterReward,
           portraitHolder, goMythos, goStar, goGrandRewardClaimParticle, goGrandRewardClaimOverlay, imgGrandRewardbg,
           imgRarity, mD_MythosCard, flipCharacter, sGrandRewardCheckInClaimed, sGrandRewardClaim, cCheckInClaimed,
           cClaim, drawMachineResultTemplate, drawMachineHolder)

  // Plays the reveal card for a character line; the card goes, and the holder hides, at the card's tap.
  engine::Task<void> RevealCharacter(Ulmar::Korvex::RewardItem character);

 private:
  engine::Task<void> InitGrandRewardInfo(Ulmar::Korvex::RewardItem grand, ItemState grandState,
                                         std::string loginBonusId);
  void UpdateGrandRewardState(ItemState grandState, bool withNameColour);
  engine::Task<void> InitCharacterGrandReward(std::string characterId);
  engine::Task<void> InitMythosGrandReward(std::string mythosId);
  void StartTimer(int64_t now);
  void MakeInert();
};

// The login bonus as a page of its own. Nothing opens it: the bonus is shown inside the event catalog. Its set-up
// waits a frame and fills nothing; its home button leads back to the lobby.
class LoginBonus_View_V2 : public View {
 public:
  engine::Task<void> SetupAsync(ViewData obj) override;
  DESCRIBE(LoginBonus_View_V2, View)
  VIEW_INFO(LoginBonus_View_V2, ViewIdentifier::LoginBonus_View_V2, "LoginBonus_View_V2")
};
