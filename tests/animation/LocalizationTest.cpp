/*
 * Checks localization from raw CSV text up to a label on a node. The fixture imports one table
 * into a source and registers it with the shared Localization::Main(), which the tests then query
 * directly or through LocalizedText components. A language change travels from there to the text
 * components, which push the translated text and font into a TextSink. Because that object is
 * shared by all tests, it is reset both before and after each one.
 */
#include <memory>
#include <string>

#include "AnimationTestSupport.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Call.h"

namespace {

using engine::LanguageSource;
using engine::Localization;

// Each row carries an import edge case: a byte order mark before the first header, CRLF row ends,
// a quoted comma, doubled quotes, a line break inside a cell, and an empty Chinese cell that has
// to fall back to English.
constexpr const char* kTexts =
    "\xEF\xBB\xBFKey,Type,Desc,English [en],Chinese (Simplified) [zh-CN]\r\n"
    "Common/Confirm,Text,,Confirm,确认\r\n"
    "Story/Line_1,Text,\"a line, with a comma\",\"He said, \"\"Go.\"\"\nAnd left.\",他说：“走。”\r\n"
    "Mail/ExpireIn,Text,,{0} days left,剩余{0}天\r\n"
    "Common/OnlyEnglish,Text,,Only in English,\r\n"
    "Font/Body,Text,,Inter,WenQuanYi Micro Hei\r\n";

// A stand-in for a label: what a text component does with a localized text.
struct TextSink : engine::Component, engine::LocalizedTextTarget {
  std::string text, font;
  void SetLocalizedText(const std::string& value) override { text = value; }
  void SetLocalizedFont(const std::string& value) override { font = value; }
  DESCRIBE(TextSink, engine::Component)
};
DEFINE_DESCRIPTION(TextSink)

class LocalizationTest : public animtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Clears languages, sources and the current language choice first, so that the table added
    // below is the first source searched.
    Localization::Main().Reset();
    source = std::make_shared<LanguageSource>("main");
    source->ImportCsv(kTexts);
    Localization::Main().AddSource(source);
  }
  void TearDown() override {
    Localization::Main().Reset();
    SceneFixture::TearDown();
  }
  std::shared_ptr<LanguageSource> source;
};

TEST(CsvTest, QuotesCommasAndLineBreaks) {
  const auto rows = engine::ParseCsv("a,\"b,c\",\"d\"\"e\"\r\n\"multi\nline\",,x\nlast");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b,c", "d\"e"}));
  // The empty cell between two commas is kept, so columns after it do not shift.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"multi\nline", "", "x"}));
  // The last row counts even without a line break at its end.
  EXPECT_EQ(rows[2], (std::vector<std::string>{"last"}));
  // A quote that never closes is an error, not a cell running to the end of the text.
  EXPECT_THROW(engine::ParseCsv("a,\"open"), std::invalid_argument);
  EXPECT_THROW(LanguageSource().ImportCsv(""), std::invalid_argument);
}

TEST_F(LocalizationTest, ImportReadsLanguagesAndAddsOnlyMissingTerms) {
  ASSERT_EQ(source->Languages().size(), 2u);
  EXPECT_EQ(source->Languages()[0].code, "en");
  EXPECT_EQ(source->Languages()[1].code, "zh-CN");
  EXPECT_EQ(source->Languages()[1].name, "Chinese (Simplified)");
  EXPECT_EQ(source->Find("Story/Line_1", "en"), "He said, \"Go.\"\nAnd left.");
  EXPECT_EQ(source->Find("Common/Confirm", "zh"), "确认");  // the main part of a code finds the language

  // These headers carry no bracketed codes, yet the new term is found under "zh". Common/Confirm
  // already exists, so only Common/Cancel counts as added and the result is 1.
  const int added = source->ImportCsv("Key,English,Chinese\nCommon/Confirm,OK,好\nCommon/Cancel,Cancel,取消\n");
  EXPECT_EQ(added, 1);
  EXPECT_EQ(source->Find("Common/Confirm", "en"), "Confirm");  // kept as it was
  EXPECT_EQ(source->Find("Common/Cancel", "zh"), "取消");
  EXPECT_EQ(source->Terms().front(), "Common/Confirm");  // in the order they came
}

TEST_F(LocalizationTest, LanguagesFallBackToEnglishThenToAReadableForm) {
  int localized = 0;
  Localization::Main().onLocalize.Add(Root("Listener"), [&] { ++localized; });  // dropped with the scene
  EXPECT_EQ(Localization::Main().CurrentLanguageCode(), "en");
  EXPECT_TRUE(Localization::Main().SetLanguage("Chinese (Simplified)"));
  EXPECT_EQ(Localization::Main().CurrentLanguageCode(), "zh-CN");
  // "zh" resolves to zh-CN, which is already current: the call succeeds but raises nothing, so the
  // counter stays at 1.
  EXPECT_TRUE(Localization::Main().SetLanguage("zh"));
  EXPECT_EQ(localized, 1);  // raised on a change only
  EXPECT_EQ(Localization::Main().CurrentLanguage(), "Chinese (Simplified)");
  EXPECT_EQ(Localization::Main().Translate("Common/Confirm"), "确认");
  EXPECT_EQ(Localization::Main().Translate("Common/OnlyEnglish"), "Only in English");
  EXPECT_EQ(Localization::Main().Format("Mail/ExpireIn", 3), "剩余3天");

  engine::LogCapture log;
  // With no translation anywhere, the part after the slash is shown with underscores as spaces.
  // The warning comes once for the term, not once for each lookup.
  EXPECT_EQ(Localization::Main().Translate("Common/Start_Battle"), "Start Battle");
  EXPECT_EQ(Localization::Main().Translate("Common/Start_Battle"), "Start Battle");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  // An unknown language is refused and the current one stays.
  EXPECT_FALSE(Localization::Main().SetLanguage("Klingon"));
  EXPECT_EQ(Localization::Main().CurrentLanguageCode(), "zh-CN");

  // A source added at run time is searched after the first.
  auto extra = std::make_shared<LanguageSource>("extra");
  // This term is in both sources and the first one wins; Event/Title is only here, so the search
  // has to go on to the second source.
  extra->SetTranslation("Common/Confirm", "zh-CN", "别的");
  extra->SetTranslation("Event/Title", "zh-CN", "活动");
  Localization::Main().AddSource(extra);
  EXPECT_EQ(Localization::Main().Translate("Common/Confirm"), "确认");
  EXPECT_EQ(Localization::Main().Translate("Event/Title"), "活动");
}

TEST_F(LocalizationTest, LocalizedTextFollowsTermsArgumentsAndLanguage) {
  engine::Node* node = Root("Label");
  auto* sink = node->AddComponent<TextSink>();
  auto* text = node->AddComponent<engine::LocalizedText>();
  // The secondary term is translated like any other, but its result names a font and goes to
  // SetLocalizedFont.
  text->SetSecondaryTerm("Font/Body");
  text->SetTerm("Common/Confirm");
  EXPECT_EQ(text->Text(), "Confirm");  // at once
  EXPECT_EQ(sink->text, "Confirm");
  EXPECT_EQ(sink->font, "Inter");
  EXPECT_EQ(text->Term(), "Common/Confirm");

  text->SetTerm("Mail/ExpireIn");
  // Setting arguments refreshes the label by itself, with no call to Localize.
  text->SetArguments({engine::FormatArg(5)});
  EXPECT_EQ(sink->text, "5 days left");

  engine::Node* hidden = Root("Hidden");
  auto* hiddenSink = hidden->AddComponent<TextSink>();
  auto* hiddenText = hidden->AddComponent<engine::LocalizedText>();
  hiddenText->SetTerm("Common/Confirm");
  hidden->SetActive(false);

  Localization::Main().SetLanguage("zh");
  EXPECT_EQ(sink->text, "剩余5天");  // live
  EXPECT_EQ(sink->font, "WenQuanYi Micro Hei");
  EXPECT_EQ(hiddenSink->text, "Confirm");  // an inactive one waits...
  hidden->SetActive(true);
  EXPECT_EQ(hiddenSink->text, "确认");  // ...and catches up when enabled

  // Data can point it at another term by name.
  engine::Call call("SetTerm(Common/Confirm)");
  ASSERT_TRUE(call.Bind(node));
  call.Invoke();
  EXPECT_EQ(sink->text, "确认");
  // No arguments are set again here: the 5 given earlier outlasts the change to another term and
  // back, as the last check shows.
  text->SetTerm("Mail/ExpireIn");

  // A listener may change the text before it reaches the label.
  text->onLocalize.Add(text, [](std::string& value) { value = "<b>" + value + "</b>"; });
  text->Localize();
  EXPECT_EQ(sink->text, "<b>剩余5天</b>");
}

}  // namespace
