// Every page and dialog of the app in each interface language: every text it shows comes from that
// language's UI strings and virtues texts, or is a name (the surah's, the translators'), a number
// or punctuation. A text of the other language, or one written into the code, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/filter_field.h"
#include "app/translasi_list_delegate.h"
#include "app/translation_chooser.h"
#include "app/translation_names.h"
#include "app_fixture.h"
#include "engine/platform/files.h"
#include "engine/platform/plist.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label_truetype.h"
#include "engine/ui/button.h"
#include "engine/ui/text_bmfont.h"
#include "state/translation_catalogue.h"
#include "state/translation_label.h"

namespace {

bool isLetter(unsigned char c) { return std::isalpha(c) || c >= 0x80; }

// What a language may show: its texts, cut into the literal pieces around their "{places}", and
// the names that are the same in any language.
class Vocabulary {
 public:
  Vocabulary(const std::string& language, const GlobalVariables& globals) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const auto& [key, value] :
         files->getValueMapFromFile(files->fullPathForFilename("string_" + language + ".plist")))
      addTemplate(value.asString());
    const engine::Value virtues = engine::parsePropertyList(
        files->getStringFromFile("keutamaan_" + std::to_string(globals.featuredSurah) + "_" + language + ".plist"));
    for (const engine::Value& text : virtues.asValueVector()) wholeTexts.insert(text.asString());
    add(globals.featuredSurahEntity->name);
    i18n strings;
    strings.setLanguage(language);
    strings.loadProperty("string");
    for (const TranslationRow& row : translationRows()) {
      // The translators' names, with the words around them as this language writes them.
      const std::string label = translationLabel(row.name, strings);
      if (const std::size_t cut = label.find(" - "); cut != std::string::npos) add(label.substr(cut + 3));
      add(shortenedTranslationName(label));
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  }

  // The part of `text` that none of the language's texts or names explains ("" when all is).
  std::string unexplained(const std::string& text) const {
    if (wholeTexts.count(text)) return "";
    std::string rest = text;
    for (const std::string& piece : pieces) {
      for (std::size_t at = rest.find(piece); at != std::string::npos; at = rest.find(piece, at)) {
        const bool startsWord = at == 0 || !isLetter(rest[at - 1]) || !isLetter(piece.front());
        const std::size_t end = at + piece.size();
        const bool endsWord = end == rest.size() || !isLetter(rest[end]) || !isLetter(piece.back());
        if (startsWord && endsWord) {
          rest.replace(at, piece.size(), " ");
        } else {
          ++at;
        }
      }
    }
    const bool anyLetter = std::any_of(rest.begin(), rest.end(), [](unsigned char c) { return isLetter(c); });
    return anyLetter ? rest : "";
  }

 private:
  void add(const std::string& piece) {
    const std::size_t first = piece.find_first_not_of(" \n");
    if (first != std::string::npos) pieces.push_back(piece.substr(first, piece.find_last_not_of(" \n") - first + 1));
  }
  void addTemplate(const std::string& text) {
    std::size_t from = 0;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
      add(text.substr(from, open - from));
      from = text.find('}', open) + 1;
    }
    add(text.substr(from));
    // A text cut in lines by the app is found line by line too.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = std::min(text.find('\n', start), text.size());
      if (start > 0 || end < text.size()) add(text.substr(start, end - start));
    }
  }

  std::vector<std::string> pieces;
  std::set<std::string> wholeTexts;
};

struct Language {
  const char* locale;
  const char* code;
};
void PrintTo(const Language& language, std::ostream* os) { *os << language.code; }

// A dialog fits its content: the panel inside the window, its texts and shown buttons inside the
// panel without overlapping, every caption inside its button and all at one size, and no band
// left empty between the texts and the buttons.
void expectFits(Dialog* dialog, const std::string& where) {
  ASSERT_NE(dialog, nullptr) << where;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Size panel = dialog->getPanel()->getContentSize();
  EXPECT_LE(panel.width, win.width) << where;
  EXPECT_LE(panel.height, win.height) << where;
  auto inside = [&](const engine::Rect& box) {
    return box.minX() >= 0 && box.maxX() <= panel.width && box.minY() >= 0 && box.maxY() <= panel.height;
  };
  const engine::Rect title = dialog->getTitleLabel()->getBoundingBox();
  EXPECT_TRUE(inside(title)) << where << ": the title";
  float textBottom = title.minY();
  if (dialog->getMessageLabel()->isVisible()) {
    const engine::Rect message = dialog->getMessageLabel()->getBoundingBox();
    EXPECT_TRUE(inside(message)) << where << ": the message";
    EXPECT_LE(message.maxY(), title.minY()) << where << ": the message runs into the title";
    textBottom = message.minY();
  }
  std::vector<engine::Rect> buttons;
  float buttonsTop = 0, captionScale = 0;
  for (int number = 1; number <= 4; ++number) {
    QVX_ClickSprite* button = dialog->getButton(number);
    if (!button->isVisible()) continue;
    const engine::Rect box = button->getBoundingBox();
    EXPECT_TRUE(inside(box)) << where << ": button " << number;
    for (const engine::Rect& other : buttons) EXPECT_FALSE(box.intersects(other)) << where << ": button " << number;
    buttons.push_back(box);
    buttonsTop = std::max(buttonsTop, box.maxY());
    EXPECT_LE(button->textLabel->getBoundingBox().size.width, box.size.width) << where << ": caption " << number;
    if (captionScale == 0) captionScale = button->textLabel->getScale();
    EXPECT_FLOAT_EQ(button->textLabel->getScale(), captionScale) << where << ": caption " << number;
  }
  EXPECT_GE(textBottom - buttonsTop, 10) << where << ": the texts run into the buttons";
  EXPECT_LE(textBottom - buttonsTop, 40) << where << ": an empty band above the buttons";
}

class LanguageWalk : public AppFixture, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    deviceLocale = GetParam().locale;
    AppFixture::SetUp();
    ASSERT_EQ(app().globals.uiLanguageCode(), GetParam().code);
    vocabulary = std::make_unique<Vocabulary>(GetParam().code, app().globals);
  }

  // Every text shown now, outside the ayahs of the reading list (the Quran's own text), must be
  // of the interface's language.
  void expectOnlyThisLanguage(const std::string& where) { expectOnly(*vocabulary, GetParam().code, where); }
  void expectOnly(const Vocabulary& language, const std::string& code, const std::string& where) {
    std::vector<std::string> texts;
    collect(engine::Director::getInstance()->getRunningScene(), texts);
    ASSERT_FALSE(texts.empty()) << where;
    for (const std::string& text : texts) {
      const std::string rest = language.unexplained(text);
      EXPECT_EQ(rest, "") << where << ": \"" << text << "\" is not of the " << code << " interface";
    }
    ++stops;
  }

  void collect(engine::Node* node, std::vector<std::string>& texts) {
    if (!node->isVisible() || node == scene->reading().getList()) return;
    // What the reader typed into the filter is theirs.
    FilterField* filter = scene->chooser().getFilter();
    if (node == filter && !filter->getText().empty()) return;
    const std::string* text = nullptr;
    if (auto* label = dynamic_cast<engine::BitmapLabel*>(node)) text = &label->getString();
    if (auto* widget = dynamic_cast<engine::ui::TextBMFont*>(node)) text = &widget->getString();
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) text = &button->getTitleText();
    if (auto* label = dynamic_cast<engine::TrueTypeLabel*>(node)) text = &label->getString();
    if (text && !text->empty()) texts.push_back(*text);
    for (engine::Node* child : node->getChildren()) collect(child, texts);
  }

  Dialog* waitForDialog() {
    waitSeconds(0.4f);
    return app().dialogs.getCurrentDialog();
  }

  void answer(Dialog* dialog, int button) {
    tapAt(centreOf(dialog->getButton(button)));
    waitSeconds(0.6f);
  }

  std::unique_ptr<Vocabulary> vocabulary;
  int stops = 0;
};

TEST_P(LanguageWalk, EveryPageAndDialogShowsOnlyItsLanguageAndEveryDialogFits) {
  // The virtues page with each of its three texts.
  for (int text = 0; text < 3; ++text) {
    expectOnlyThisLanguage("virtues page, text " + std::to_string(text));
    openReadingPage();
    back();
    waitForAnimations();
  }
  back();
  expectOnlyThisLanguage("exit question");
  Dialog* exitQuestion = waitForDialog();
  expectFits(exitQuestion, "exit question");
  answer(exitQuestion, 2);

  app().rating.setPageUrl("https://example.org/app");
  app().rating.setPageOpener([](const std::string&) { return true; });
  ASSERT_TRUE(app().rating.showIfNeeded(scene, true));
  expectOnlyThisLanguage("rating prompt");
  Dialog* rating = waitForDialog();
  expectFits(rating, "rating prompt");
  answer(rating, RatingPrompt::kLaterButton);

  openReadingPage();
  expectOnlyThisLanguage("reading page");
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  expectOnlyThisLanguage("recitation panel");
  tap("Panel_4/Button_8");  // no recitation and no server: a toast says so
  waitSeconds(0.4f);
  expectOnlyThisLanguage("no recitation toast");
  waitSeconds(3.5f);
  app().recitation.setServerUrl("http://127.0.0.1:9/");
  tap("Panel_4/Button_8");
  Dialog* question = waitForDialog();
  ASSERT_NE(question, nullptr);
  expectOnlyThisLanguage("recitation question");
  expectFits(question, "recitation question");
  answer(question, 2);
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();

  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  expectOnlyThisLanguage("settings panel");
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  // The whole catalogue, a screen at a time.
  for (int first = 0; first < 100; first += 8) {
    scene->chooser().getList()->jumpToIndex(first);
    engine::testing::stepFrames(1);
    expectOnlyThisLanguage("translation chooser from row " + std::to_string(first));
  }

  // A filter that finds nothing says so.
  engine::Director::getInstance()->getEventDispatcher()->textInput("qqq");
  engine::testing::stepFrames(1);
  ASSERT_EQ(scene->chooser().shownPositions().size(), 0u);
  expectOnlyThisLanguage("translation chooser, nothing found");
  for (int i = 0; i < 3; ++i) back();
  ASSERT_EQ(scene->chooser().shownPositions().size(), 100u);

  // The translation with the longest name, not on the machine, from a server that does not answer.
  app().translations.setBaseUrl("http://127.0.0.1:9/");
  const auto& catalogue = app().globals.translationList;
  const i18n& strings = app().strings;
  const auto longest = std::max_element(catalogue.begin(), catalogue.end(), [&](const auto& a, const auto& b) {
    return translationLabel(a->name, strings).size() < translationLabel(b->name, strings).size();
  });
  scene->chooser().getList()->jumpToIndex(static_cast<int>(longest - catalogue.begin()));
  engine::testing::stepFrames(1);
  for (const auto& row : scene->chooser().getList()->getActiveItems()) {
    if (row->index == longest - catalogue.begin()) tapAt(centreOf(row->getChildren().front()));
  }
  Dialog* download = waitForDialog();
  ASSERT_NE(download, nullptr);
  expectOnlyThisLanguage("download question");
  expectFits(download, "download question");
  tapAt(centreOf(download->getButton(1)));
  for (int frame = 0; frame < 120 && !scene->overlay().getLayer()->isVisible(); ++frame) engine::testing::stepFrames(1);
  ASSERT_TRUE(scene->overlay().getLayer()->isVisible());
  expectOnlyThisLanguage("download overlay");
  for (int frame = 0; frame < 600 && scene->overlay().getLayer()->isVisible(); ++frame) engine::testing::stepFrames(1);
  waitSeconds(0.4f);
  expectOnlyThisLanguage("failed download toast");
  EXPECT_EQ(stops, 27);
}

// The switch in the settings shows every page in the other language at once, keeps the choice as
// --lang does, and leaves the reading list where it was.
TEST_P(LanguageWalk, TheSwitchInTheSettingsShowsEveryPageInTheOtherLanguageAndKeepsThePlace) {
  const bool indonesian = std::string(GetParam().code) == "ina";
  const char* otherCode = indonesian ? "en" : "ina";
  const int other = indonesian ? 1 : 0;
  openReadingPage();
  QVX_ListView* list = scene->reading().getList();
  list->scrollToPosition({40, 120});
  scene->reading().setSelectedIndex(42);
  engine::testing::stepFrames(1);
  const QVX_ListView::ScrollPosition place = list->getScrollPosition();
  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();

  tap(indonesian ? "Panel_2/Image_Language/Button_Language_En" : "Panel_2/Image_Language/Button_Language_Ina");
  EXPECT_EQ(app().globals.uiLanguageCode(), otherCode);
  EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("language", -1), other);
  const Vocabulary otherLanguage(otherCode, app().globals);
  expectOnly(otherLanguage, otherCode, "settings panel after the switch");
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  expectOnly(otherLanguage, otherCode, "translation chooser after the switch");
  back();
  waitForAnimations();
  back();
  waitForAnimations();
  const QVX_ListView::ScrollPosition now = list->getScrollPosition();
  EXPECT_EQ(now.index, place.index);
  EXPECT_FLOAT_EQ(now.offset, place.offset);
  EXPECT_EQ(scene->reading().selectedIndex(), 42);
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  expectOnly(otherLanguage, otherCode, "recitation panel after the switch");
  back();
  waitForAnimations();
  back();
  waitForAnimations();
  expectOnly(otherLanguage, otherCode, "virtues page after the switch");

  // The same choice again changes nothing.
  openReadingPage();
  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  tap(indonesian ? "Panel_2/Image_Language/Button_Language_En" : "Panel_2/Image_Language/Button_Language_Ina");
  EXPECT_EQ(app().globals.uiLanguageCode(), otherCode);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageWalk,
                         ::testing::Values(Language{"id_ID.UTF-8", "ina"}, Language{"en_US.UTF-8", "en"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
