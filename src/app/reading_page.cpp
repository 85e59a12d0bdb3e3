#include "app/reading_page.h"

#include <cmath>
#include <memory>

#include "app/app_context.h"
#include "app/key_scroll.h"
#include "app/layout_nodes.h"
#include "dialogs/dialog_utils.h"
#include "engine/base/log.h"
#include "engine/platform/settings_store.h"
#include "engine/run/director.h"
#include "engine/scene/bitmap_font.h"
#include "engine/scene/label_truetype.h"
#include "engine/ui/widget.h"
#include "quran/quran_generator.h"
#include "render/ayat_and_translation_view.h"
#include "render/ayat_view.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;

namespace {
// The reading list's area in the coordinates of Node_Quran.
// The header and its ornament above the list: at the design size the list's area is 614 x 820.
constexpr float kAboveList = 1024 - 820;
// The reading column grows with the window up to this width: about 70 characters of the
// translation line at its default size, the wide end of a comfortable line, where the Arabic
// lines hold some ten words.
constexpr float kMaxReadingWidth = 960;
const char* kPositionTimer = "saveReadingPosition";
const char* kPreloadTimer = "preloadReadingResources";
const char* kFollowTimer = "followRecitationAgain";
// After the reader has moved the list, the recitation waits this long before moving it again.
constexpr float kFollowAfterSeconds = 5.0f;
const Size kFollowButtonSize(330, 48);
// While the reader scrolls, the position is written at most this often.
constexpr float kPositionWriteInterval = 1.0f;
// The size of the ayah items' translation lines (AyatAndTranslationView).
constexpr float kTranslationFontSize = 32;
// Where the list waits while its page is not in front.
const Vec2 kOffScreen(-1000, 0);
}  // namespace

// --- the list's data source ----------------------------------------------------------------------

int BacaQuranDataClass::numberOfItems(QVX_ListView*) { return page_.ayahCount(); }

QVX_ListViewItem* BacaQuranDataClass::itemForIndex(QVX_ListView* list, unsigned int index) {
  const AyahStyle& style = page_.currentStyle();
  auto* item = dynamic_cast<AyatAndTranslationView*>(list->getReuseNode());
  if (!item) {
    log("Menu::itemForIndex Null");
    item = AyatAndTranslationView::create(style, glyphs_);
  }
  log("Menu::itemForIndex SET AYAT NYA");
  // The loader may deliver fewer ayahs than the table counts; such an item shows nothing.
  const SurahAyats& ayats = page_.ayats();
  NewAyat* ayat = index < ayats.size() ? ayats[index].get() : nullptr;
  if (!ayat) {
    logWarn("Menu::itemForIndex: no ayah record at index %u", index);
    static NewAyat emptyAyat;
    ayat = &emptyAyat;
  }
  item->setAyatAndTranslation(ayat, ayat->transliteration, ayat->translation);
  item->index = static_cast<int>(index);
  item->selected = static_cast<int>(index) == selectedIndex;
  item->marked = page_.isMarked(static_cast<int>(index));
  item->bookmarked = page_.tools().isBookmarked(static_cast<int>(index) + 1);
  item->setSearchMatches(page_.tools().matchesIn(static_cast<int>(index) + 1));
  log("Menu::itemForIndex FINISH SET AYAT");
  return item;
}

void BacaQuranDataClass::listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) {
  if (!item) return;
  selectedIndex = item->index;
  list->invalidate();
  page_.positionMoved();
}

bool BacaQuranDataClass::listItemMenuAsked(QVX_ListView*, QVX_ListViewItem* item, Vec2 point) {
  if (!item || item->index < 0 || item->index >= static_cast<int>(page_.ayats().size())) return false;
  page_.tools().openMenu(item->index + 1, point);
  return true;
}

void BacaQuranDataClass::firstItemIndex(QVX_ListView*, int) {
  page_.positionMoved();
  page_.listMoved();
}

// --- the page ------------------------------------------------------------------------------------

ReadingPage::ReadingPage(PageHost& host, const AppContext& app, LayoutNodes& nodes)
    : host_(host), app_(app), source_(*this, app.glyphs), tools_(std::make_unique<ReaderTools>(host, app, *this)) {
  nodes.button("Panel_2/Image_4/Button_7", [this] {
    host_.play(host_.lastAnimation() == Animation::RecitationPanelUp ? Animation::RecitationPanelDown
                                                                     : Animation::RecitationPanelUp);
  });
  nodes.button("Panel_2/Image_4/Button_6", [this] { host_.play(Animation::ReadingToSettings); });
  nodes.button("Panel_2/Image_4/Button_Search", [this] { tools_->openSearch(); });
  nodes.button("Panel_2/Image_4/Button_Bookmarks", [this] { tools_->toggleBookmarkList(); });
  // A tap on the surah's title asks for an ayah to go to.
  if (auto* title = nodes.find<ui::Widget>("Panel_2/Image_4/Text_Surah_Title")) {
    title->setTouchEnabled(true);
    title->addTouchEventListener([this](Ref*, TouchEventType type) {
      if (type == TouchEventType::ENDED) tools_->openGoTo();
    });
  }
  area_ = nodes.find<Node>("Panel_2/Node_Quran");
  panel_ = nodes.find<Node>("Panel_4");
  if (!area_ || !panel_) return;  // the scene reports the broken layout

  list_ = QVX_ListView::create();
  list_->setClippingRegion(readingArea_);
  list_->setDataSource(&source_);
  list_->setDelegate(&source_);
  area_->addChild(list_);
  area_->setPosition(kOffScreen);
  buildFollowButton();
  preloadResources();
}

const AyahStyle& ReadingPage::currentStyle() {
  style_ = ayahStyleOf(app_.globals);
  return style_;
}

int ReadingPage::ayahCount() const { return app_.globals.featuredSurahEntity->ayahCount; }

// The glyph atlas and the reading list's fonts are read during the opening animation, one a
// step, so that neither the first frame nor the first fill of the list waits for them.
void ReadingPage::preloadResources() {
  const float kStartAfter = 0.1f;  // past the first frames
  auto next = std::make_shared<int>(0);
  Layer& layer = host_.layer();
  layer.schedule(
      [this, next, &layer](float) {
        const GlobalVariables& g = app_.globals;
        switch ((*next)++) {
          case 0: AyatView::loadGlyphAtlas(); break;
          case 1: BitmapFont::load(g.latinBitmapFont); break;
          case 2: BitmapFont::load(g.latinTransBitmapFont); break;
          case 3: BitmapFont::load(g.uiBitmapFont); break;
          default:
            // Laying out once loads the translation font and fills fontconfig's caches.
            TrueTypeLabel::create("", g.translationTtfFont, kTranslationFontSize)->getContentSize();
            layer.unschedule(kPreloadTimer);
        }
      },
      kPreloadTimer, kStartAfter);
}

bool ReadingPage::keyPressed(KeyCode key) { return tools_->keyPressed(key) || scrollByKey(*list_, key); }

void ReadingPage::backPressed() {
  if (tools_->backPressed()) return;
  host_.play(host_.lastAnimation() == Animation::RecitationPanelUp ? Animation::RecitationPanelDown
                                                                   : Animation::ReadingToVirtues);
}

void ReadingPage::animationStarts(Animation animation) {
  switch (animation) {
    case Animation::RecitationPanelDown:
    case Animation::ReadingToSettings: fitListToPanel(false); break;  // the panel leaves
    case Animation::ReadingToVirtues: area_->setPosition(kOffScreen); break;
    default: break;
  }
}

void ReadingPage::animationEnded(Animation animation) {
  switch (animation) {
    case Animation::Opening: loadSurahAndFillList(); break;
    case Animation::OpeningToReading:
    case Animation::VirtuesToReading: area_->setPosition(inPlace_); break;
    case Animation::RecitationPanelUp: fitListToPanel(true); break;
    default: break;
  }
}

void ReadingPage::fitListToPanel(bool panelUp) {
  const float panelTop =
      panelUp ? list_->convertToNodeSpace(panel_->convertToWorldSpace(Vec2(0, panel_->getContentSize().height))).y
              : readingArea_.minY();
  list_->setClippingRegion(
      Rect(readingArea_.minX(), panelTop, readingArea_.size.width, readingArea_.size.height - panelTop));
  followButton_->setPosition(readingArea_.midX(), panelTop + 40);
}

void ReadingPage::layOut(Size window) {
  if (!list_) return;
  const float width = std::min(window.width, kMaxReadingWidth);
  const Rect area(0, 0, width, window.height - kAboveList);
  const Vec2 inPlace((window.width - width) / 2, 0);
  if (area.size.width == readingArea_.size.width && area.size.height == readingArea_.size.height &&
      inPlace.x == inPlace_.x) {
    return;
  }
  const bool shown = area_->getPosition().x == inPlace_.x && area_->getPosition().y == inPlace_.y;
  const bool wider = area.size.width != readingArea_.size.width;
  readingArea_ = area;
  inPlace_ = inPlace;
  if (shown) area_->setPosition(inPlace_);
  // The ayah being read stays at the top; new lines wrap to the new width.
  const QVX_ListView::ScrollPosition place = list_->getScrollPosition();
  fitListToPanel(host_.lastAnimation() == Animation::RecitationPanelUp);
  if (wider) {
    for (auto& ayat : ayats_) ayat->generated = false;
    list_->recreateListViewData();
    list_->scrollToPosition(place);
  }
}

void ReadingPage::loadSurahAndFillList() {
  log("===== LOADING & GENERATE QURAN");
  // The page opens where the reader left it, the surah's start the first time.
  saved_ = ReadingPosition::load(app_.store, ayahCount());
  source_.selectedIndex = saved_.selectedIndex;
  ayats_ = app_.quran.generateSurah(app_.globals.featuredSurah);
  keepShownTranslation();
  tellUnreadableTranslation();
  list_->scrollToPosition({saved_.firstIndex, saved_.offset});
  log("reading page opens at ayah %d, %.0f points in, ayah %d selected", saved_.firstIndex + 1, saved_.offset,
      saved_.selectedIndex + 1);
  area_->setPosition(kOffScreen);
}

void ReadingPage::followRecitation(int index) {
  source_.selectedIndex = index;
  recitedIndex_ = index;
  jumping_ = true;
  if (readerMovedRecently_) {
    list_->invalidate();  // the highlight moves; the list stays where the reader put it
  } else {
    list_->jumpToIndex(index < 0 ? 0 : index);
  }
  jumping_ = false;
  shownAt_ = list_->getScrollPosition();
  Director::getInstance()->setNeedsDraw();  // the selection is drawn by the items, not a node's property
}

// Each move of the reader's puts following off for a few seconds more.
void ReadingPage::listMoved() {
  const QVX_ListView::ScrollPosition at = list_->getScrollPosition();
  const bool moved = at.index != shownAt_.index || std::fabs(at.offset - shownAt_.offset) > 0.5f;
  shownAt_ = at;
  if (jumping_ || !moved || recitedIndex_ < 0) return;
  readerMovedRecently_ = true;
  followButton_->setVisible(true);
  Layer& layer = host_.layer();
  layer.unschedule(kFollowTimer);
  layer.schedule(
      [this, &layer](float) {
        layer.unschedule(kFollowTimer);
        readerMovedRecently_ = false;
        followButton_->setVisible(false);
      },
      kFollowTimer, kFollowAfterSeconds);
}

void ReadingPage::followAgain() {
  host_.layer().unschedule(kFollowTimer);
  readerMovedRecently_ = false;
  followButton_->setVisible(false);
  if (recitedIndex_ >= 0) followRecitation(recitedIndex_);
}

void ReadingPage::stopFollowing() {
  host_.layer().unschedule(kFollowTimer);
  readerMovedRecently_ = false;
  recitedIndex_ = -1;
  followButton_->setVisible(false);
}

void ReadingPage::markRange(std::optional<AyahRange> range) {
  if (range == range_) return;
  range_ = range;
  if (!ayats_.empty()) list_->invalidate();
  Director::getInstance()->setNeedsDraw();
}

// The ayahs themselves are the Quran's and stay as they are, where they are.
void ReadingPage::languageChanged() { followButton_->setTitleText(app_.strings.getString("recitation_follow")); }

// Over the list's foot, in the reading area's coordinates, above the panel when it is up.
void ReadingPage::buildFollowButton() {
  followButton_ = ui::Button::create("button3.png");
  followButton_->setName("Button_Follow");
  followButton_->setContentSize(kFollowButtonSize);
  followButton_->setAnchorPoint(Vec2(0.5f, 0.5f));
  followButton_->setPosition(readingArea_.midX(), readingArea_.minY() + 40);
  followButton_->setTitleFontName(app_.globals.uiBitmapFont);
  followButton_->setTitleColor(app_.globals.colors().accent);
  followButton_->setTitleText(app_.strings.getString("recitation_follow"));
  if (BitmapLabel* label = followButton_->getTitleRenderer()) label->setScale(0.6f);
  followButton_->setVisible(false);
  followButton_->addTouchEventListener([this](Ref*, TouchEventType type) {
    if (type == TouchEventType::ENDED) followAgain();
  });
  area_->addChild(followButton_, 1);
}

// The items take the theme's colours from their style, which is brought up to date as they are
// bound again.
void ReadingPage::themeChanged() {
  followButton_->setTitleColor(app_.globals.colors().accent);
  list_->invalidate();
}

void ReadingPage::invalidateList() { list_->invalidate(); }

void ReadingPage::layOutAyahsAgain() {
  for (auto& ayat : ayats_) ayat->generated = false;
  list_->invalidate();
  app_.globals.saveSetting();
}

// A new generation of the featured surah replaces the ayahs; the old records stay alive until the
// list has been rebuilt from the new ones, since its items point at them until then. The reader
// stays where they were: the same first ayah in the area, as far in, and the same selection.
void ReadingPage::generateSurahAgain() {
  const QVX_ListView::ScrollPosition place = list_->getScrollPosition();
  SurahAyats previous = app_.quran.generateSurah(app_.globals.featuredSurah);
  keepShownTranslation();
  tellUnreadableTranslation();
  std::swap(ayats_, previous);
  list_->scrollToPosition(place);
  app_.globals.saveSetting();
}

void ReadingPage::keepShownTranslation() {
  ReaderSettings& settings = app_.globals.settings;
  if (app_.quran.shownTranslation() == settings.translation) return;
  settings.translation = app_.quran.shownTranslation();
  app_.globals.saveSetting();
}

void ReadingPage::tellUnreadableTranslation() {
  const TranslationEntity* entry = app_.globals.getTranslation(app_.quran.takeUnreadableTranslation());
  if (!entry) return;
  app_.dialogs.showToast(&host_.layer(), 5.0f, app_.globals.uiBitmapFont,
                         i18n::fillIn(app_.strings.getString("translation_unreadable"), "name", entry->name), 1.0f);
}

void ReadingPage::positionMoved() {
  Layer& layer = host_.layer();
  if (ayats_.empty() || layer.isScheduled(kPositionTimer)) return;
  layer.schedule([this](float) { savePosition(); }, kPositionTimer, kPositionWriteInterval);
}

void ReadingPage::savePosition() {
  host_.layer().unschedule(kPositionTimer);
  if (ayats_.empty()) return;  // the list was never filled: nothing the reader saw
  const QVX_ListView::ScrollPosition shown = list_->getScrollPosition();
  const ReadingPosition now{shown.index, shown.offset, source_.selectedIndex};
  if (now == saved_) return;
  now.save(app_.store);
  saved_ = now;
}
