/*
 * Drives a local purchase store, a local game account and a timed video through the main
 * scheduler: a request is made, a frame is stepped, and then the outcome is read. The store tests
 * write each event down as text, so one comparison covers both what was raised and in what order.
 * A restart is played by building a second service on the same folder, so whatever survives it
 * must have been kept there. The scheduler and the wall clock are shared by the process, so frame
 * times only move forward and a frozen clock is released again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/services/GameServices.h"
#include "platform/services/Purchases.h"
#include "platform/services/VideoPlayback.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder for a local service's files; the test removes it.
fs::path FreshFolder(const std::string& stem) {
  // mkdtemp writes the chosen letters over the six X's in place, so the text holds the real path
  // afterwards. ADD_FAILURE is used because the ASSERT macros cannot leave a function that returns
  // a value.
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no folder for " << stem;
  return pattern;
}

// One frame of the main scheduler, a second after the last.
void NextFrame() {
  // Counting from the scheduler's own time, not from zero, keeps time moving forward whichever
  // test ran before.
  const double now = Scheduler::Main().RealNow() + 1;
  Scheduler::Main().BeginFrame(now, now);
  Scheduler::Main().EndFrame();
}

// A store in a fresh home folder, its events written down as text, and frames to step.
class Purchases : public ::testing::Test {
 protected:
  // The folder has to exist before MakeStore, which hands it to the service.
  void SetUp() override {
    folder = FreshFolder("korvex-store");
    store = MakeStore();
  }
  void TearDown() override {
    // The frame after the reset gives work still queued its turn while the lists that the handlers
    // write to are alive and the folder is still there.
    store.reset();
    Frame();
    fs::remove_all(folder);
  }

  // The handlers capture the fixture and not the store, so a replacement writes into the same
  // lists and a test clears them between runs. In "store = MakeStore()" the new store is built
  // before the old one is destroyed, so for a moment both stand on one folder.
  std::unique_ptr<LocalPurchaseService> MakeStore() {
    auto made = std::make_unique<LocalPurchaseService>(folder);
    made->SetListings({{"gem_small", "Handful of Gems", "60 gems", "US$0.99", "USD", 0.99, true},
                       {"gem_large", "Chest of Gems", "680 gems", "US$9.99", "USD", 9.99, true}});
    made->onInitialized.Add(Detached([this] { events.push_back("initialized"); }));
    // The colon appears only when there is a message, so a bare reason reads "init failed
    // NoProductsAvailable".
    made->onInitializeFailed.Add(Detached([this](const std::string& reason, const std::string& message) {
      events.push_back("init failed " + reason + (message.empty() ? "" : ": " + message));
    }));
    // The text records only whether there was a receipt. The purchase itself is kept too, for
    // tests that need its transaction id or the receipt's content.
    made->onDelivered.Add(Detached([this](const StorePurchase& purchase) {
      events.push_back("delivered " + purchase.productId + (purchase.HasReceipt() ? " with receipt" : ""));
      delivered.push_back(purchase);
    }));
    made->onPurchaseFailed.Add(
        Detached([this](const std::string& product, const std::string& reason, const std::string&) {
          events.push_back("failed " + product + " " + reason);
        }));
    made->onDeferred.Add(Detached([this](const std::string& product) { events.push_back("deferred " + product); }));
    return made;
  }

  static void Frame() { NextFrame(); }

  // The receipt is JSON nested as text, hence three parses: the outer object holds Payload,
  // Payload holds "json" and "signature", and "json" holds the product and the token. A missing
  // field makes at() throw, which fails the test.
  static std::string TokenOf(const StorePurchase& purchase) {
    const auto receipt = nlohmann::json::parse(purchase.receipt);
    EXPECT_EQ(receipt.at("Store").get<std::string>(), "GooglePlay");
    EXPECT_EQ(receipt.at("TransactionID").get<std::string>(), purchase.transactionId);
    const auto payload = nlohmann::json::parse(receipt.at("Payload").get<std::string>());
    EXPECT_FALSE(payload.at("signature").get<std::string>().empty());
    const auto data = nlohmann::json::parse(payload.at("json").get<std::string>());
    EXPECT_EQ(data.at("productId").get<std::string>(), purchase.productId);
    return data.at("purchaseToken").get<std::string>();
  }

  fs::path folder;
  std::unique_ptr<LocalPurchaseService> store;
  std::vector<std::string> events;
  std::vector<StorePurchase> delivered;
};

TEST_F(Purchases, ListingDeliveryAndSignedTokens) {
  LogCapture log;
  // Asked for before Initialize, this purchase must fail with PurchasingUnavailable and so stands
  // first in the event list.
  store->InitiatePurchase("gem_small");
  Frame();
  // An id without a listing does not stop initialization: the product can still be found, is
  // marked as not available, and is named in the log.
  store->Initialize({"gem_small", "gem_large", "unlisted"});
  EXPECT_FALSE(store->IsInitialized());  // never inside the call
  Frame();
  ASSERT_TRUE(store->IsInitialized());
  EXPECT_EQ(store->FindProduct("gem_large")->priceText, "US$9.99");
  EXPECT_FALSE(store->FindProduct("unlisted")->availableToPurchase);
  EXPECT_TRUE(log.Contains("unlisted"));

  store->InitiatePurchase("gem_large");
  store->InitiatePurchase("unlisted");
  // The two events are the early failure and "initialized". Neither of the two purchases just
  // asked for has reported yet; the next frame brings both, in the order they were requested.
  EXPECT_EQ(events.size(), 2u);
  Frame();
  EXPECT_EQ(events,
            (std::vector<std::string>{"failed gem_small PurchasingUnavailable", "initialized",
                                      "delivered gem_large with receipt", "failed unlisted ProductUnavailable"}));
  ASSERT_EQ(delivered.size(), 1u);
  const std::string token = TokenOf(delivered[0]);
  EXPECT_TRUE(LocalPurchaseService::VerifyPurchaseToken(folder, token, "gem_large"));
  // A token is bound to its product: the same token fails for another id.
  EXPECT_FALSE(LocalPurchaseService::VerifyPurchaseToken(folder, token, "gem_small"));
  std::string forged = token;
  // Picks a letter that differs from the present one, so the token is changed even when it already
  // begins with 'a'.
  forged[0] = forged[0] == 'a' ? 'b' : 'a';
  EXPECT_FALSE(LocalPurchaseService::VerifyPurchaseToken(folder, forged, "gem_large"));
  // The check depends on the folder as well, so a token made in one folder does not count in
  // another.
  EXPECT_FALSE(LocalPurchaseService::VerifyPurchaseToken(folder / "elsewhere", token, "gem_large"));
}

TEST_F(Purchases, UnconfirmedPurchasesComeBackAfterARestartUntilConfirmed) {
  store->Initialize({"gem_small", "gem_large"});
  Frame();
  store->InitiatePurchase("gem_small");
  Frame();
  // A frame after each purchase makes sure that both were delivered, and so are waiting for
  // confirmation, before the restart.
  store->InitiatePurchase("gem_large");
  Frame();
  ASSERT_EQ(store->Unconfirmed().size(), 2u);
  const std::string firstTransaction = delivered[0].transactionId;

  // The game restarts before it confirmed anything.
  store = MakeStore();
  // Cleared so that the comparison below sees the second run alone.
  events.clear();
  delivered.clear();
  store->Initialize({"gem_small", "gem_large"});
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"initialized", "delivered gem_small with receipt",
                                              "delivered gem_large with receipt"}));
  // The same transaction id shows that this is the first purchase coming back and not a new one.
  EXPECT_EQ(delivered[0].transactionId, firstTransaction);
  store->ConfirmPendingPurchase("gem_small");
  store->ConfirmPendingPurchase("gem_small");  // nothing left to confirm: harmless

  // Only gem_small was confirmed, so a second restart brings back gem_large alone: confirmation
  // goes by product and outlives the store object.
  store = MakeStore();
  events.clear();
  store->Initialize({"gem_small", "gem_large"});
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"initialized", "delivered gem_large with receipt"}));
}

// With the store's sheet, a purchase waits for the player: the sheet is given the product as listed, a yes
// delivers with a receipt, a no is the store's cancel; a purchase whose outcome a script set answers at once.
TEST_F(Purchases, TheSheetAsksBeforeAPurchaseIsPaid) {
  std::vector<std::pair<std::string, std::string>> asked;
  std::function<void(bool)> answer;
  // The sheet answers nothing by itself. It parks the callback in "answer", so the test decides
  // when the player replies.
  store->SetConfirmation([&](const engine::StoreProduct& product, std::function<void(bool)> given) {
    asked.emplace_back(product.title, product.priceText);
    answer = std::move(given);
  });
  store->Initialize({"gem_small", "gem_large"});
  Frame();
  events.clear();
  store->InitiatePurchase("gem_large");
  Frame();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"Chest of Gems", "US$9.99"}));
  EXPECT_TRUE(events.empty());  // nothing until the player answers
  // The exchange empties "answer" before calling it, so each reply is used once and a later check
  // that "answer" is set can only be met by a new question.
  std::exchange(answer, {})(false);
  store->InitiatePurchase("gem_small");
  Frame();
  ASSERT_EQ(asked.size(), 2u);
  std::exchange(answer, {})(true);
  // A set outcome goes round the sheet, so the number of questions stays at two although a third
  // purchase is made.
  store->SetNextOutcome(PurchaseOutcome::Deliver);
  store->InitiatePurchase("gem_small");
  Frame();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"failed gem_large UserCancelled", "delivered gem_small with receipt",
                                              "delivered gem_small with receipt"}));
  // An answer given after the store is gone reaches nothing.
  store->InitiatePurchase("gem_large");
  Frame();
  ASSERT_TRUE(answer);
  store.reset();
  events.clear();
  answer(true);
  EXPECT_TRUE(events.empty());
}

TEST_F(Purchases, DialogOutcomes) {
  store->Initialize({"gem_small"});
  Frame();
  events.clear();
  // An outcome is used up by one purchase, so it is set anew before each. Defer comes last because
  // it leaves gem_small waiting for ResolveDeferred below.
  for (PurchaseOutcome outcome : {PurchaseOutcome::Cancel, PurchaseOutcome::Decline,
                                  PurchaseOutcome::DeliverWithoutReceipt, PurchaseOutcome::Defer}) {
    store->SetNextOutcome(outcome);
    store->InitiatePurchase("gem_small");
    Frame();
  }
  EXPECT_TRUE(store->Unconfirmed().empty());  // a purchase without a receipt is never kept
  // A deferred purchase that is approved ends as an ordinary delivery with a receipt.
  store->ResolveDeferred("gem_small", true);
  Frame();
  store->InitiatePurchase("gem_small");  // the outcome was for one purchase only
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"failed gem_small UserCancelled", "failed gem_small PaymentDeclined",
                                              "delivered gem_small", "deferred gem_small",
                                              "delivered gem_small with receipt", "delivered gem_small with receipt"}));

  store->SetInitializeFailure("NoProductsAvailable");
  store->Initialize({"gem_small"});
  store->InitiatePurchase("gem_small");
  store.reset();  // gone before the frame: nothing is raised into the void
  events.clear();
  Frame();
  EXPECT_TRUE(events.empty());
  // The same failure on a store that lives through the frame is reported, which shows that the
  // silence above came from destroying the store.
  store = MakeStore();
  store->SetInitializeFailure("NoProductsAvailable");
  store->Initialize({"gem_small"});
  Frame();
  EXPECT_EQ(events, std::vector<std::string>{"init failed NoProductsAvailable"});
  EXPECT_FALSE(store->IsInitialized());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(GameServices, SignInThenOneTimeServerCodes) {
  const std::filesystem::path folder = FreshFolder("korvex-games");
  {
    LocalGameServicesSignIn games(folder);
    // A refusal is a finished task with an empty text, so a caller has to test for the empty code.
    Task<std::string> early = games.RequestServerSideAccess(false);
    NextFrame();
    EXPECT_EQ(early.Result(), "");  // not signed in: no code

    // The set status does not stay: the later sign-in by hand succeeds without a reset.
    games.SetNextStatus(SignInStatus::Canceled);
    Task<SignInStatus> canceled = games.Authenticate(true);
    EXPECT_FALSE(canceled.IsDone());
    NextFrame();
    EXPECT_EQ(canceled.Result(), SignInStatus::Canceled);
    EXPECT_FALSE(games.IsSignedIn());

    // Nobody has signed in by hand on this device yet: a silent sign-in fails.
    Task<SignInStatus> silent = games.Authenticate(false);
    NextFrame();
    EXPECT_EQ(silent.Result(), SignInStatus::Canceled);
    EXPECT_FALSE(games.IsSignedIn());
    Task<SignInStatus> byHand = games.Authenticate(true);
    NextFrame();
    ASSERT_EQ(byHand.Result(), SignInStatus::Success);
    const std::string account = games.UserId();
    EXPECT_FALSE(account.empty());
    Task<std::string> first = games.RequestServerSideAccess(false);
    // Both codes are asked for within one frame and must still differ. The second stays unused for
    // the expiry check.
    Task<std::string> second = games.RequestServerSideAccess(false);
    NextFrame();
    const std::string code = first.Result();
    const std::string secondCode = second.Result();
    ASSERT_FALSE(code.empty());
    EXPECT_NE(code, secondCode);

    // Redeeming takes only the folder, not the service object. It gives the account for a good
    // code and an empty optional otherwise.
    EXPECT_EQ(LocalGameServicesSignIn::RedeemServerAuthCode(folder, code), account);
    EXPECT_FALSE(LocalGameServicesSignIn::RedeemServerAuthCode(folder, code));  // once only
    EXPECT_FALSE(LocalGameServicesSignIn::RedeemServerAuthCode(folder, "4/forged"));
    // 301 * 1000 milliseconds puts the clock 301 seconds ahead, so the code fails by its age and
    // not because it was used.
    WallClock::Freeze(WallClock::NowMilliseconds() + 301 * 1000);
    EXPECT_FALSE(LocalGameServicesSignIn::RedeemServerAuthCode(folder, secondCode));  // expired
    // The clock belongs to the whole process; left frozen, it would stand still for the tests that
    // follow.
    WallClock::UseSystem();

    LocalGameServicesSignIn again(folder);  // the same device account in the next run
    Task<SignInStatus> later = again.Authenticate(false);
    NextFrame();
    EXPECT_EQ(later.Result(), SignInStatus::Success);
    EXPECT_EQ(again.UserId(), account);
  }
  // The inner block has ended both services by now, so their folder can go.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(VideoPlayback, AlwaysReachesItsEndAfterItsLength) {
  double now = Scheduler::Main().RealNow();
  // BeginFrame alone is enough here, since a due end is raised within it.
  const auto frameAt = [&](double seconds) {
    now += seconds;
    Scheduler::Main().BeginFrame(now, now);
  };
  VideoPlayback video(2.0);
  int ends = 0;
  video.onEndReached.Add(Detached([&] { ++ends; }));
  // Counted from here, the first end would be due at 2 seconds. Playing again at 1 moves it to 3,
  // so the frame at 2.5 raises nothing, the one at 3 raises one end, and the one at 8 adds none.
  video.Play();
  frameAt(1.0);
  EXPECT_TRUE(video.IsPlaying());
  video.Play();  // from the start again: the first end is dropped
  frameAt(1.5);
  EXPECT_EQ(ends, 0);
  frameAt(0.5);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(video.IsPlaying());
  frameAt(5);
  EXPECT_EQ(ends, 1);

  // A video without a length still reports its end, at the next frame however short, so code that
  // waits for the end is not left hanging.
  VideoPlayback empty;
  empty.onEndReached.Add(Detached([&] { ++ends; }));
  empty.Play();
  EXPECT_EQ(ends, 1);  // never inside Play
  frameAt(0.01);
  EXPECT_EQ(ends, 2);
  empty.Play();
  // Stop withdraws the end that Play had set up, so the count stays at two.
  empty.Stop();
  frameAt(1);
  EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace engine
