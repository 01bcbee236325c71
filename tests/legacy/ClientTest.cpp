// The first-generation HTTP client and the identity manager against the local services, and against a
// gateway whose replies are scripted here.
#include <mutex>

#include "LegacyHarness.h"
#include "legacy/client/LambdaResponse.h"
#include "legacy/client/ServiceSettings.h"
#include "server/firstgen/RouteListener.h"

namespace legacytest {
namespace {

using legacy::AuthenticationManager;
using legacy::AWSLambdaManager;
using legacy::LambdaResponse;

// The status must be the JSON number 200. The string "200" counts as a failure, yet its body is
// still parsed and handed out, through Errors() instead of JSONData().
TEST(LambdaResponseTest, OnlyTheNumber200IsASuccess) {
  struct Case {
    const char* reply;
    bool errors;
    const char* node;  // the data on success, the errors otherwise
  };
  // A body is JSON text inside a JSON string, so it is parsed a second time: the reply's
  // "{\"a\":1}" becomes the node {"a":1}.
  const Case cases[] = {
      {R"({"statusCode":200,"body":"{\"a\":1}"})", false, R"({"a":1})"},
      {R"({"statusCode":"200","body":"{\"a\":1}"})", true, R"({"a":1})"},
      {R"({"statusCode":500,"body":"{}"})", true, "{}"},
      {R"({"message":"Internal server error"})", true, R"("")"},
      {R"({"statusCode":400,"body":"{\"error\":\"timeout\"}"})", true, R"({"error":"timeout"})"},
  };
  for (const Case& c : cases) {
    LambdaResponse response(c.reply);
    EXPECT_EQ(response.HasErrors(), c.errors) << c.reply;
    const legacy::JsonNode* node = c.errors ? response.Errors() : response.JSONData();
    ASSERT_NE(node, nullptr) << c.reply;
    EXPECT_EQ(node->value.dump(), c.node) << c.reply;
    // The two nodes exclude each other: whichever one the outcome does not select must be null, so
    // a caller can tell success from failure by either pointer.
    EXPECT_EQ(c.errors ? response.JSONData() : response.Errors(), nullptr);
    EXPECT_EQ(response.JSONString().has_value(), !c.errors);
  }
  // The constructor throws both for text that is not JSON and for JSON that is not an object, so
  // code that builds a response from a raw reply has to expect std::invalid_argument.
  EXPECT_THROW(LambdaResponse("not json"), std::invalid_argument);
  EXPECT_THROW(LambdaResponse("[1,2]"), std::invalid_argument);
}

TEST_F(LegacyTest, TheShownMessageIsTheTranslatedMessageOrTheError) {
  auto message = [](const char* body, const std::string& fallback) {
    engine::Json node = engine::Json::parse(body);
    legacy::JsonNode handle{node};
    return AWSLambdaManager::GetRequestMessage(&handle, fallback);
  };
  EXPECT_EQ(message(R"({"message":"Menu/ConfirmNetwork_Text"})", ""), "The connection was lost. Try again?");
  EXPECT_EQ(message(R"({"message":"Plain words"})", ""), "Plain words");
  EXPECT_EQ(message(R"({"error":"timeout"})", ""), "The connection was lost. Try again?");
  // An error without a translation of its own is shown as it stands, whereas "timeout" above is
  // mapped to the connection text.
  EXPECT_EQ(message(R"({"error":"boom"})", ""), "boom");
  // A non-empty fallback wins over the raw error: the same body gives "boom" without one and
  // "fallback" with one.
  EXPECT_EQ(message(R"({"error":"boom"})", "fallback"), "fallback");
  EXPECT_EQ(message(R"({"other":1})", ""), "");
  EXPECT_EQ(AWSLambdaManager::GetRequestMessage(nullptr, "fallback"), "fallback");
}

TEST(LoggableBodyTest, APurchaseReceiptIsLeftOutOfTheLog) {
  const std::string body =
      R"({"recordID":"R1","transactionIdentifier":"T9","transactionReceipt":"MIIsecret\"quoted\"end"})";
  const std::string logged = AWSLambdaManager::LoggableBody(body);
  EXPECT_EQ(logged.find("MIIsecret"), std::string::npos);
  // The receipt holds escaped quotes. Cutting it at the first quote character would leave its tail
  // in the log, so the text after that quote is searched for as well.
  EXPECT_EQ(logged.find("quoted"), std::string::npos);
  EXPECT_NE(logged.find(R"("transactionIdentifier":"T9")"), std::string::npos);
  // The key stays in the logged text, which still shows that a receipt was part of the request.
  EXPECT_NE(logged.find(R"("transactionReceipt":)"), std::string::npos);
}

TEST_F(LegacyTest, WithoutASessionNoRequestLeavesAndTheDialogLeadsToTheTitle) {
  PlaceWithoutSession();
  // The old lobby open as a page over the main view, as the game opens the first generation's screens.
  static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::Lobby_View));
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::Lobby_View); }, 5));
  StepSeconds(0.5);
  Answer answer;
  // Without an id token the call ends in a dialog and its callback never runs, not even once the
  // dialog is confirmed. A caller must not rely on the callback to finish its own work.
  AWSLambdaManager::instance->GetMails(Into(answer));
  StepSeconds(0.5);
  EXPECT_FALSE(answer.came);
  EXPECT_TRUE(SentBody("GetMails").empty());
  // The overlay it showed is gone, so that the dialog can be confirmed.
  EXPECT_FALSE(loading->isShowing());
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(DialogText(dialogs[0]), "Id Token unavailable");
  dialogs[0]->Comfirnm_OnClick();
  // The result of the wait is dropped on purpose of the next line: after a timeout, that
  // comparison fails and prints the view that is current instead.
  StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::Landing_View; }, 5);
  EXPECT_EQ(ViewController::CurrentViewId(), ViewIdentifier::Landing_View);
  StepSeconds(1);
  // The page went with it: the title is not left under the old lobby.
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Lobby_View));
  EXPECT_FALSE(answer.came);
}

TEST_F(LegacyTest, TheDeviceAccountSignsInSavesItsSessionAndReadsItsProfile) {
  ASSERT_TRUE(SignInDevice());
  const auto& session = AuthenticationManager::instance->GetAuthCache();
  ASSERT_TRUE(session);
  // This also guards the log search below: an empty token would be "found" at position 0 of every
  // line.
  EXPECT_FALSE(session->_idToken.empty());
  EXPECT_EQ(session->_userId, AuthenticationManager::instance->userid());
  EXPECT_FALSE(session->_userId.empty());
  EXPECT_EQ(legacy::FirstGenerationServices::Profile()->playerName(), "Commander");

  const std::string saved = GameSaveManager::instance->LoadKey(AuthenticationManager::kSessionKey, "", true, true);
  const engine::Json record = engine::Json::parse(saved);
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.items()) keys.push_back(key);
  // The vectors are compared in order, so the order in which the record's keys are written is
  // checked along with their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"_idToken", "_accessToken", "_refreshToken", "_userId"}));
  // The device password is a setting, kept across runs; nothing in the log carries it or a token.
  const std::string password = engine::SettingsStore::Shared().GetText(legacy::ServiceSettings::kDevicePasswordKey);
  EXPECT_EQ(password.size(), 12u);
  // Asking again returns the stored password; a new one made on each call would lock the device
  // out of the account it signed up with.
  EXPECT_EQ(legacy::ServiceSettings::DevicePassword(), password);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(line.find(session->_idToken), std::string::npos) << line;
  }
}

TEST_F(LegacyTest, ARefusedSignUpKeepsTheCurrentSessionAndARefreshKeepsTheUserId) {
  ASSERT_TRUE(SignInDevice());
  auto* authentication = AuthenticationManager::instance.Get();
  // A copy, not a reference: the cache changes with the refresh below, and the old tokens are
  // needed for comparison and for the replay.
  const auto before = *authentication->GetAuthCache();
  // The device's user name was registered by SignInDevice, so signing it up again is refused
  // whatever the password.
  EXPECT_FALSE(Await(authentication->Signup(AWSLambdaManager::DeviceUserName(), "another-password")));
  ASSERT_TRUE(authentication->GetAuthCache());
  EXPECT_EQ(authentication->GetAuthCache()->_idToken, before._idToken);

  ASSERT_TRUE(Await(authentication->RefreshSession()));
  const auto after = *authentication->GetAuthCache();
  EXPECT_NE(after._refreshToken, before._refreshToken);
  EXPECT_EQ(after._userId, before._userId);
  // The replaced refresh token is spent.
  GameSaveManager::instance->SaveKey(AuthenticationManager::kSessionKey, before.ToJson(), true, true);
  // The cache still holds the newer token here, yet the refresh fails: RefreshSession takes its
  // token from the saved record, not from the cache. The failure then leaves the cache as it was.
  EXPECT_FALSE(Await(authentication->RefreshSession()));
  EXPECT_EQ(authentication->GetAuthCache()->_refreshToken, after._refreshToken);
  // With no refresh token nothing is asked.
  GameSaveManager::instance->SaveKey(AuthenticationManager::kSessionKey,
                                     AuthenticationManager::UserSessionCache{}.ToJson(), true, true);
  EXPECT_FALSE(Await(authentication->RefreshSession()));
}

TEST_F(LegacyTest, AnAcceptedSignUpEmptiesTheSessionAndALogInWithoutTheRightPasswordFails) {
  ASSERT_TRUE(SignInDevice());
  auto* authentication = AuthenticationManager::instance.Get();
  // A fresh GUID keeps the name from colliding with an account that already exists, which would
  // turn the sign-up into a refusal.
  const std::string user = "pilot-" + engine::NewGuidText();
  EXPECT_TRUE(Await(authentication->Signup(user, "long-enough-1")));
  ASSERT_TRUE(authentication->GetAuthCache());
  // Signing up does not sign in. The cache object exists afterwards but holds no id token until
  // Login succeeds, so testing only for its presence is not enough.
  EXPECT_TRUE(authentication->GetAuthCache()->_idToken.empty());
  EXPECT_FALSE(Await(authentication->Login(user, "wrong-password")));
  EXPECT_TRUE(Await(authentication->Login(user, "long-enough-1")));
  EXPECT_FALSE(authentication->GetAuthCache()->_idToken.empty());
}

TEST_F(LegacyTest, BodiesAreSentAsTheRoutesAskAndOnlyCheckNewDateLoginShowsNoOverlay) {
  ASSERT_TRUE(SignInDevice());
  auto* client = AWSLambdaManager::instance.Get();
  Answer answer;
  client->CharacterAddExp(7, engine::OrderedMap<int, int>{{5, 3}, {12, 1}}, Into(answer));
  // The route's keys in their order, then the game session whose character grows.
  EXPECT_EQ(SentBody("CharacterAddExp").rfind(R"({"characterID":7,"items":{"5":3,"12":1},"playerId":)", 0), 0u)
      << SentBody("CharacterAddExp");
  EXPECT_NE(SentBody("CharacterAddExp").find(R"("sessionToken":)"), std::string::npos);
  client->ShopRefresh("S1", true, Into(answer));
  // The flag travels as the number 1, not as true.
  EXPECT_EQ(SentBody("ShopRefresh"), R"({"shopID":"S1","rewardAD":1})");
  client->GetMails(Into(answer));
  EXPECT_EQ(SentBody("GetMails"), "{}");
  EXPECT_TRUE(loading->isShowing());
  // The requests above share one overlay, so it has to be down before the next call can show that
  // it raises none.
  StepUntil([&] { return !loading->isShowing(); });

  client->CheckNewDateLogin(Into(answer));
  // Checked with no frame stepped in between, because an overlay goes up inside the call itself,
  // as after GetMails.
  EXPECT_FALSE(loading->isShowing());
}

TEST_F(LegacyTest, AReplyWithoutAMessageAnswersAtOnceAndARefusalAfterItsDialog) {
  ASSERT_TRUE(SignInDevice());
  auto* client = AWSLambdaManager::instance.Get();
  Answer mails;
  client->GetMails(Into(mails));
  ASSERT_TRUE(StepUntil([&] { return mails.came; }));
  EXPECT_TRUE(mails.success);
  EXPECT_TRUE(mails.node["publicMails"].is_array());
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_FALSE(loading->isShowing());

  Answer refused;
  client->ChangeDisplayName("", Into(refused));
  ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }));
  // The refusal has arrived and its dialog is open, but the callback is held back until the player
  // confirms.
  EXPECT_FALSE(refused.came);
  EXPECT_FALSE(loading->isShowing());
  Dialogs()[0]->Comfirnm_OnClick();
  // Confirming runs the callback within the click; no frame has to pass.
  EXPECT_TRUE(refused.came);
  EXPECT_FALSE(refused.success);
  // The callback receives the service's own key; translation applies to the text in the dialog,
  // not to the node.
  EXPECT_EQ(refused.node["message"], "Error_InvalidName");
}

// The client's API base pointed at a gateway that answers every route with the reply set by `Reply`. The
// client's routes are GET requests with a body, so the gateway is the services' own route listener, which
// reads them.
class ScriptedGatewayTest : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    // Signing in comes before the base is changed, because it needs the real local services and
    // not the scripted replies.
    ASSERT_TRUE(SignInDevice());
    // Start returns an error text, empty on success. The port is known only once it has started,
    // so the base is built afterwards.
    ASSERT_EQ(gateway.Start("127.0.0.1"), "");
    UseBase("http://127.0.0.1:" + std::to_string(gateway.Port()) + "/Dev/");
  }
  void TearDown() override {
    // The settings store is shared by the whole process; a base left behind would send later tests
    // to a stopped gateway.
    engine::SettingsStore::Shared().Delete(legacy::ServiceSettings::kApiBaseKey);
    gateway.Stop();
    LegacyTest::TearDown();
  }
  void UseBase(const std::string& base) {
    engine::SettingsStore::Shared().SetText(legacy::ServiceSettings::kApiBaseKey, base);
  }
  void Reply(std::string text) {
    // The handler reads the reply under the same lock, since the listener may call it on another
    // thread while the test sets the next one.
    std::lock_guard lock(mutex);
    reply = std::move(text);
  }
  // The log lines pile up over a test, so the count means something only against one taken before
  // the request.
  size_t Completed() const {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("Post request complete :", 0) == 0;
    }));
  }

  // The mutex and the reply are declared before the gateway, so they are built before it and
  // destroyed after it. Its handler uses both through this.
  std::mutex mutex;
  std::string reply = "{}";
  Ulmar::Korvex::Server::RouteListener gateway{[this](const Ulmar::Korvex::Server::RouteListener::Request&) {
    std::lock_guard lock(mutex);
    // The HTTP status is 200 for every reply; the failures in the cases are told apart by the
    // statusCode inside the envelope.
    return Ulmar::Korvex::Server::RouteListener::Response{200, reply};
  }};
};

TEST_F(ScriptedGatewayTest, EachReplyAnswersOnceAtOnceOrAfterItsDialogWithTheOverlayGoneFirst) {
  const std::string network = engine::Localization::Main().Translate("Menu/ConfirmNetwork_Text");
  const std::string notice = engine::Localization::Main().Translate("Menu/Notice_Text");
  const std::string error = engine::Localization::Main().Translate("Menu/ErrorMessage_Text");
  struct Case {
    std::string reply;
    bool answers;  // the callback runs at all
    bool success;
    std::string title;  // empty: no dialog, the answer comes at once
    std::string content;
    std::string node;  // the answered node
  };
  // A message or error in the body brings up a dialog, on success too, titled as a notice or as an
  // error. The failure with status 500 and an empty body has nothing to show and answers at once.
  const Case cases[] = {
      {R"({"statusCode":200,"body":"{\"a\":1}"})", true, true, "", "", R"({"a":1})"},
      {R"({"statusCode":200,"body":"{\"message\":\"Menu/ConfirmNetwork_Text\",\"a\":1}"})", true, true, notice, network,
       R"({"message":"Menu/ConfirmNetwork_Text","a":1})"},
      {R"({"statusCode":200,"body":"{\"message\":\"Plain words\"}"})", true, true, notice, "Plain words",
       R"({"message":"Plain words"})"},
      {R"({"statusCode":"200","body":"{\"a\":1}"})", true, false, "", "", R"({"a":1})"},
      {R"({"statusCode":400,"body":"{\"error\":\"timeout\"}"})", true, false, error, network, R"({"error":"timeout"})"},
      {R"({"statusCode":500,"body":"{}"})", true, false, "", "", "{}"},
      // The gateway's own error object: no status, no body.
      {R"({"message":"Internal server error"})", true, false, "", "", R"("")"},
      // Not an envelope: the request ends with neither answer nor dialog.
      {"<html>bad gateway</html>", false, false, "", "", ""},
  };
  auto* client = AWSLambdaManager::instance.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Reply(c.reply);
    const size_t before = Completed();
    // A new capture for each case, so that a failure logged by an earlier one is not counted here.
    engine::LogCapture log(true);
    Answer answer;
    // Counted apart from the answer, since a second call would merely overwrite it and go
    // unnoticed.
    int calls = 0;
    client->GetConfigData([&](bool success, const legacy::JsonNode& node) {
      ++calls;
      answer = {true, success, node.value};
    });
    EXPECT_TRUE(loading->isShowing());
    // The log line is the one sign shared by all the cases: the HTML reply gives neither an answer
    // nor a dialog to wait for.
    ASSERT_TRUE(StepUntil([&] { return Completed() > before; }));
    // The reply is in; its dialog or its answer follows within a few frames (more on a loaded machine).
    if (c.answers || !c.title.empty()) StepUntil([&] { return calls > 0 || !Dialogs().empty(); }, 5);
    // Extra frames give an unwanted second answer or dialog time to show up before the checks.
    StepSeconds(0.2);
    // The overlay that blocks every touch is down before the dialog or the answer.
    EXPECT_FALSE(loading->isShowing());
    auto dialogs = Dialogs();
    if (c.title.empty()) {
      EXPECT_TRUE(dialogs.empty());
    } else {
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0]->titleLabel->Text(), c.title);
      EXPECT_EQ(DialogText(dialogs[0]), c.content);
      EXPECT_FALSE(answer.came);
      dialogs[0]->Comfirnm_OnClick();
      StepSeconds(0.5);
    }
    EXPECT_EQ(calls, c.answers ? 1 : 0);
    if (!c.answers) continue;
    // A failed reply says so in the engine's log.
    EXPECT_EQ(log.Contains("Log Event Request Fail"), !c.success);
    EXPECT_EQ(answer.success, c.success);
    EXPECT_EQ(answer.node.dump(), c.node);
  }
}

TEST_F(ScriptedGatewayTest, AnUnreachableGatewayShowsTheErrorWithoutAnAnswerAndLeadsToTheTitle) {
  gateway.Stop();
  // The base can be changed while the client is running; the next request already uses the new
  // one.
  UseBase("http://127.0.0.1:1/Dev/");
  Answer answer;
  AWSLambdaManager::instance->GetMails(Into(answer));
  ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }, 10));
  EXPECT_FALSE(loading->isShowing());
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->titleLabel->Text(), engine::Localization::Main().Translate("Menu/ErrorMessage_Text"));
  EXPECT_FALSE(DialogText(dialogs[0]).empty());
  const bool logged = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    // The dialog's text is not fixed here, only that it is not empty and that the same text was
    // logged. It is read before the click that dismisses the dialog.
    return line == "Network error: " + DialogText(dialogs[0]);
  });
  EXPECT_TRUE(logged);
  dialogs[0]->Comfirnm_OnClick();
  StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::Landing_View; }, 5);
  EXPECT_EQ(ViewController::CurrentViewId(), ViewIdentifier::Landing_View);
  StepSeconds(0.5);
  // Unlike a refusal by the service, confirming a network error does not run the callback; the way
  // on is the title screen.
  EXPECT_FALSE(answer.came);
}

}  // namespace
}  // namespace legacytest
