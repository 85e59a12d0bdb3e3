#include "app/reader_tools.h"

#include <algorithm>
#include <charconv>

#include "app/app_context.h"
#include "app/page.h"
#include "app/reading_page.h"
#include "dialogs/dialog_utils.h"
#include "engine/platform/clipboard.h"
#include "engine/run/director.h"
#include "render/ayat_and_translation_view.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;

namespace {
constexpr float kToastSeconds = 1.5f;
// The results line names this many ayahs, then "…".
constexpr std::size_t kResultsShown = 12;
// The keyboard's menu opens this far inside the ayah's top left corner.
constexpr float kMenuInset = 24;
}  // namespace

ReaderTools::ReaderTools(PageHost& host, const AppContext& app, ReadingPage& page)
    : host_(host),
      app_(app),
      page_(page),
      bookmarks_(app.store, app.globals.featuredSurah, page.ayahCount()),
      prompt_(host.layer(), app.globals.uiBitmapFont, app.globals.translationTtfFont, app.globals),
      list_(host.layer(), app.globals.uiBitmapFont, app.globals.latinBitmapFont, app.globals),
      menu_(host.layer(), app.globals.uiBitmapFont) {}

std::string ReaderTools::text(const char* key) const { return app_.strings.getString(key); }

int ReaderTools::selectedAyah() const { return page_.selectedIndex() + 1; }

bool ReaderTools::keyPressed(KeyCode key) {
  const KeyModifiers held = Director::getInstance()->getEventDispatcher()->modifiers();
  if (menu_.isOpen()) {
    // The focus ring has had the menu's keys (Tab, the arrows, Return); nothing under it acts.
    if (isBackKey(key)) menu_.close();
    return true;
  }
  if (key == KeyCode::MENU || (key == KeyCode::F10 && held.shift)) {
    openMenuByKey();
    return true;
  }
  if (key == KeyCode::F3) {
    stepResult(held.shift ? -1 : 1);
    return true;
  }
  if (held.ctrl) {
    switch (key) {
      case KeyCode::G: openGoTo(); return true;
      case KeyCode::F: openSearch(); return true;
      case KeyCode::C: copySelected(false); return true;
      case KeyCode::B:
        if (held.shift) {
          toggleBookmarkList();
        } else {
          toggleBookmark(selectedAyah());
        }
        return true;
      default: break;
    }
  }
  if (!prompt_.isOpen()) return false;
  if (key == KeyCode::ESCAPE) endSearch();  // the search given up, not gone to
  prompt_.keyPressed(key);
  return true;  // the field's keys scroll nothing under it
}

bool ReaderTools::backPressed() {
  if (menu_.isOpen()) {
    menu_.close();
    return true;
  }
  if (list_.isOpen()) {
    list_.close();
    return true;
  }
  if (prompt_.isOpen()) {
    prompt_.backPressed();
    return true;
  }
  // After a search the first back puts its highlight away; the next one leaves the page.
  if (hits_.empty()) return false;
  endSearch();
  return true;
}

void ReaderTools::toggleBookmarkList() {
  if (list_.isOpen()) {
    list_.close();
    return;
  }
  prompt_.close();
  endSearch();
  menu_.close();
  std::vector<BookmarkList::Row> rows;
  const auto& ayats = page_.ayats();
  for (int ayah : bookmarks_.ayahs()) {
    const bool loaded = ayah <= static_cast<int>(ayats.size());
    rows.push_back({ayah, loaded ? ayats[ayah - 1]->translation : ""});
  }
  list_.open({text("bookmarks_title"), text("bookmarks_empty"), text("bookmarks_earlier"), text("bookmarks_more")},
             std::move(rows), [this](int ayah) { goTo(ayah); });
}

void ReaderTools::openGoTo() {
  list_.close();
  endSearch();
  menu_.close();
  const std::string range = i18n::fillIn(text("goto_range"), "count", std::to_string(page_.ayahCount()));
  prompt_.open(text("goto_title"), range, {nullptr, [this](const std::string& typed) { submitGoTo(typed); }});
}

void ReaderTools::submitGoTo(const std::string& typed) {
  int ayah = 0;
  const char* end = typed.data() + typed.size();
  const auto [stop, error] = std::from_chars(typed.data(), end, ayah);
  const std::string count = std::to_string(page_.ayahCount());
  if (typed.empty() || error != std::errc() || stop != end) {
    prompt_.setMessage(i18n::fillIn(text("goto_not_a_number"), "count", count));
  } else if (ayah < 1 || ayah > page_.ayahCount()) {
    prompt_.setMessage(i18n::fillIn(text("goto_out_of_range"), "count", count));
  } else {
    prompt_.close();
    goTo(ayah);
  }
}

void ReaderTools::goTo(int ayah) {
  page_.getList()->jumpToIndex(ayah - 1);
  select(ayah);
}

void ReaderTools::openSearch() {
  list_.close();
  menu_.close();
  std::vector<SearchableAyah> ayahs;
  const ReaderSettings& shown = app_.globals.settings;
  for (const auto& ayat : page_.ayats()) {
    ayahs.push_back({ayat->ayahNumber, ayat->arabic, shown.showTransliteration ? ayat->transliteration : "",
                     shown.showTranslation ? ayat->translation : ""});
  }
  search_ = std::make_unique<AyahSearch>(ayahs);
  endSearch();
  prompt_.open(text("search_title"), text("search_hint"),
               {[this](const std::string& typed) { searchChanged(typed); },
                [this](const std::string&) {
                  if (!hits_.empty()) goToResult(0);
                }});
}

void ReaderTools::searchChanged(const std::string& typed) {
  hits_ = search_ ? search_->find(typed) : std::vector<SearchHit>{};
  hitIndex_ = -1;
  showMatches();
  if (typed.empty()) {
    prompt_.setMessage(text("search_hint"));
    return;
  }
  if (hits_.empty()) {
    prompt_.setMessage(text("search_none"));
    return;
  }
  // Each number shown is a link to its ayah.
  const std::string line = i18n::fillIn(text("search_results"), "count", std::to_string(hits_.size()));
  const std::size_t at = line.find("{ayahs}");
  std::string numbers;
  std::vector<TextPrompt::Link> links;
  for (std::size_t i = 0; i < hits_.size() && i < kResultsShown; ++i) {
    if (i) numbers += ", ";
    const std::string number = std::to_string(hits_[i].ayah);
    if (at != std::string::npos) {
      const std::size_t begin = at + numbers.size();
      links.push_back({begin, begin + number.size(), [this, i] { goToResult(static_cast<int>(i)); }});
    }
    numbers += number;
  }
  if (hits_.size() > kResultsShown) numbers += ", …";
  prompt_.setMessage(i18n::fillIn(line, "ayahs", numbers), links);
}

const std::vector<SearchSpan>& ReaderTools::matchesIn(int ayah) const {
  static const std::vector<SearchSpan> kNone;
  const auto hit = std::lower_bound(hits_.begin(), hits_.end(), ayah,
                                    [](const SearchHit& h, int number) { return h.ayah < number; });
  return hit != hits_.end() && hit->ayah == ayah ? hit->spans : kNone;
}

void ReaderTools::showMatches() {
  if (!page_.getList()) return;
  for (const auto& item : page_.getList()->getActiveItems()) {
    if (auto* ayahItem = dynamic_cast<AyatAndTranslationView*>(item.get())) {
      ayahItem->setSearchMatches(matchesIn(item->index + 1));
    }
  }
}

void ReaderTools::endSearch() {
  hitIndex_ = -1;
  if (hits_.empty()) return;
  hits_.clear();
  showMatches();
}

void ReaderTools::goToResult(int index) {
  prompt_.close();
  hitIndex_ = index;
  goTo(hits_[static_cast<std::size_t>(index)].ayah);
}

void ReaderTools::stepResult(int step) {
  if (hits_.empty()) return;
  const int count = static_cast<int>(hits_.size());
  hitIndex_ = hitIndex_ < 0 ? (step > 0 ? 0 : count - 1) : ((hitIndex_ + step) % count + count) % count;
  prompt_.close();
  goTo(hits_[hitIndex_].ayah);
  toast(i18n::fillIn(i18n::fillIn(text("search_step"), "index", std::to_string(hitIndex_ + 1)), "count",
                     std::to_string(count)));
}

void ReaderTools::copyAyah(int ayah, bool arabicOnly) {
  const auto& ayats = page_.ayats();
  const int index = ayah - 1;
  if (index < 0 || index >= static_cast<int>(ayats.size())) return;
  const NewAyat& ayat = *ayats[index];
  const ReaderSettings& shown = app_.globals.settings;
  const std::string copied = arabicOnly ? ayat.arabic + "\n"
                                        : ayahCopyText(ayat, app_.globals.featuredSurahEntity->name,
                                                       CopyLines{shown.showTransliteration, shown.showTranslation});
  const bool done = Clipboard::getInstance()->setText(copied);
  toast(i18n::fillIn(text(done ? "copied" : "copy_failed"), "ayah", std::to_string(ayat.ayahNumber)));
}

void ReaderTools::toggleBookmark(int ayah) {
  if (ayah < 1 || ayah > static_cast<int>(page_.ayats().size())) return;
  const bool marked = bookmarks_.toggle(ayah);
  page_.invalidateList();
  toast(i18n::fillIn(text(marked ? "bookmark_added" : "bookmark_removed"), "ayah", std::to_string(ayah)));
}

void ReaderTools::openMenu(int ayah, Vec2 at) {
  if (ayah < 1 || ayah > static_cast<int>(page_.ayats().size())) return;
  prompt_.close();
  list_.close();
  select(ayah);
  const std::string number = std::to_string(ayah);
  std::vector<AyahMenu::Entry> entries{
      {"Entry_Copy", text("menu_copy"), [this, ayah] { copyAyah(ayah, false); }},
      {"Entry_CopyArabic", text("menu_copy_arabic"), [this, ayah] { copyAyah(ayah, true); }},
      {"Entry_Bookmark", text(isBookmarked(ayah) ? "menu_bookmark_remove" : "menu_bookmark"),
       [this, ayah] { toggleBookmark(ayah); }},
      {"Entry_Play", text("menu_play"),
       [this, ayah] {
         select(ayah);  // the recitation may have moved the selection meanwhile
         if (playFromSelection) playFromSelection();
       }},
  };
  menu_.open(i18n::fillIn(text("menu_title"), "ayah", number), std::move(entries), at, app_.globals.colors());
}

void ReaderTools::openMenuByKey() {
  QVX_ListView* list = page_.getList();
  const QVX_ListViewItem* target = nullptr;
  for (const auto& item : list->getActiveItems()) {
    if (list->isItemOutOfSight(item.get())) continue;
    if (!target) target = item.get();  // the top one
    if (item->index == page_.selectedIndex()) {
      target = item.get();
      break;
    }
  }
  if (!target) return;
  // Inside the ayah's top left corner, or the list's top edge when the ayah begins above it.
  const Rect area = list->getClippingRegion();
  const float top = std::min(target->getPositionY(), area.maxY()) - kMenuInset;
  openMenu(target->index + 1, list->convertToWorldSpace(Vec2(area.minX() + kMenuInset, top)));
}

void ReaderTools::select(int ayah) {
  page_.setSelectedIndex(ayah - 1);
  page_.invalidateList();
  page_.positionMoved();
  Director::getInstance()->setNeedsDraw();
}

void ReaderTools::toast(const std::string& message) {
  app_.dialogs.showToast(&host_.layer(), kToastSeconds, app_.globals.uiBitmapFont, message, 1.0f);
}
