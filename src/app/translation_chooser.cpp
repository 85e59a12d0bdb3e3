#include "app/translation_chooser.h"

#include "app/app_context.h"
#include "app/download_overlay.h"
#include "app/key_scroll.h"
#include "app/layout_nodes.h"
#include "app/reading_page.h"
#include "app/settings_panel.h"
#include "app/translation_names.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "engine/base/log.h"
#include "state/global_variables.h"
#include "state/i18n.h"
#include "state/translation_label.h"

using namespace engine;

namespace {
const Rect kChooserArea(0, 0, 614, 900);
const Color3B kMarkedText{95, 42, 128}, kMarkedPanel{236, 229, 240};
// Unmarked rows keep their warm brown, dark enough to read on white (5:1).
const Color3B kPlainText{128, 107, 86}, kPlainPanel{255, 255, 255};
const char* kDownloadDialogTitle = "download_translation";
// A name is drawn at this size on lines of this width; one that would need more than two lines
// is drawn smaller, on lines of the same width on screen, until it takes two.
constexpr float kNameScale = 0.9f, kSmallestNameScale = 0.5f, kNameScaleStep = 0.05f;
constexpr float kNameWidth = 450;
constexpr int kNameLines = 2;
}  // namespace

// --- rows ------------------------------------------------------------------------------------

TranslateItem* TranslateItem::create(TranslationEntity* entity, bool marked, const std::string& font,
                                     const i18n& strings) {
  auto* item = new TranslateItem(entity, marked, font, strings);
  item->autorelease();
  return item;
}

TranslateItem::TranslateItem(TranslationEntity* e, bool marked, const std::string& font, const i18n& strings)
    : entity(e), strings_(strings) {
  background = Scale9Sprite::createWithSpriteFrameName("kotak.png");
  background->setPreferredSize(Size(614, 90));
  background->setAnchorPoint(Vec2(0.5f, 0.5f));
  background->setPosition(307, -45);
  addChild(background);

  nameLabel = BitmapLabel::create("", font, kNameWidth / kNameScale, TextHAlignment::LEFT);
  nameLabel->setAnchorPoint(Vec2(0, 0.5f));
  nameLabel->setPosition(33, 44);
  showName(e ? translationLabel(e->name, strings_) : "");
  background->addChild(nameLabel);

  checkSprite = Sprite::createWithSpriteFrameName("check.png");
  checkSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
  checkSprite->setPosition(564, 44);
  background->addChild(checkSprite);

  showMarked(marked);
  height = 88;
}

void TranslateItem::setEntity(TranslationEntity* e, bool marked) {
  entity = e;
  showName(e ? translationLabel(e->name, strings_) : "");
  showMarked(marked);
}

void TranslateItem::showName(const std::string& name) {
  float scale = kNameScale;
  for (;;) {
    nameLabel->setLineWidth(kNameWidth / scale);
    nameLabel->setString(name);
    const float lines = nameLabel->getContentSize().height / nameLabel->getLineHeight();
    if (lines <= kNameLines + 0.01f || scale - kNameScaleStep < kSmallestNameScale) break;
    scale -= kNameScaleStep;
  }
  nameLabel->setScale(scale);
}

void TranslateItem::showMarked(bool marked) {
  nameLabel->setColor(marked ? kMarkedText : kPlainText);
  background->setColor(marked ? kMarkedPanel : kPlainPanel);
  checkSprite->setVisible(marked);
}

// --- data source and delegate ------------------------------------------------------------------

int TranslasiListDelegate::numberOfItems(QVX_ListView*) { return static_cast<int>(globals_.translationList.size()); }

QVX_ListViewItem* TranslasiListDelegate::itemForIndex(QVX_ListView* list, unsigned int index) {
  const auto& catalogue = globals_.translationList;
  if (index >= catalogue.size()) return nullptr;
  TranslationEntity* entry = catalogue[index].get();
  const bool marked = static_cast<int>(index) == selectedIndex;
  if (auto* row = dynamic_cast<TranslateItem*>(list->getReuseNode())) {
    row->setEntity(entry, marked);
    return row;
  }
  return TranslateItem::create(entry, marked, globals_.uiBitmapFont, strings_);
}

void TranslasiListDelegate::listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) {
  if (!item) return;
  log("LIST CLICKED %d", item->index);
  selectedIndex = item->index;
  list->invalidate();
}

// --- the page ----------------------------------------------------------------------------------

TranslationChooser::TranslationChooser(PageHost& host, const AppContext& app, LayoutNodes& nodes,
                                       SettingsPanel& settings, ReadingPage& reading, DownloadOverlay& overlay)
    : host_(host),
      app_(app),
      settings_(settings),
      reading_(reading),
      overlay_(overlay),
      rows_(app.globals, app.strings) {
  nodes.button("Panel_Translate/Image_Header_Translate/Button_18",
               [this] { host_.play(Animation::TranslationsToSettings); });
  Node* panel = nodes.find<Node>("Panel_Translate");
  if (!panel) return;  // the scene reports the broken layout
  list_ = QVX_ListView::create();
  list_->setClippingRegion(kChooserArea);
  list_->setDataSource(&rows_);
  list_->setDelegate(&rows_);
  list_->setTouchEnabled(false);
  panel->addChild(list_);
  app_.translations.delegate = this;
}

TranslationChooser::~TranslationChooser() {
  if (app_.translations.delegate == this) app_.translations.delegate = nullptr;
}

bool TranslationChooser::keyPressed(KeyCode key) { return scrollByKey(*list_, key); }

void TranslationChooser::backPressed() { host_.play(Animation::TranslationsToSettings); }

void TranslationChooser::animationStarts(Animation animation) {
  if (animation == Animation::SettingsToTranslations) open();
  if (animation == Animation::TranslationsToSettings) list_->setTouchEnabled(false);
}

void TranslationChooser::animationEnded(Animation animation) {
  if (animation == Animation::TranslationsToSettings) applyChoice();
}

void TranslationChooser::open() {
  const GlobalVariables& g = app_.globals;
  const auto& catalogue = g.translationList;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (catalogue[i]->id == g.settings.translation) {
      list_->jumpToIndex(static_cast<int>(i));
      rows_.selectedIndex = static_cast<int>(i);
      break;
    }
  }
  list_->invalidate();
  list_->setTouchEnabled(true);
}

void TranslationChooser::applyChoice() {
  const auto& catalogue = app_.globals.translationList;
  const int position = rows_.selectedIndex;
  if (position < 0 || position >= static_cast<int>(catalogue.size())) return;
  const TranslationEntity* entry = catalogue[position].get();
  if (entry->id == app_.globals.settings.translation) return;

  pendingId_ = entry->id;
  pendingName_ = shortenedTranslationName(translationLabel(entry->name, app_.strings));
  if (app_.translations.checkTranslationFileAvailable(pendingId_)) {
    useTranslation(pendingId_, pendingName_);
    return;
  }
  const i18n& strings = app_.strings;
  const std::string message = strings.getString("setting_translation") + " " + pendingName_ + " " +
                              strings.getString("is_not_downloaded_yet") + " \n" +
                              strings.getString("are_you_sure_to_download_now");
  app_.dialogs.showDialog(&host_.layer(), kDownloadQuestion, strings.getString(kDownloadDialogTitle), message,
                          Dialog::Buttons{.yes = true, .no = true}, this);
}

void TranslationChooser::useTranslation(int id, const std::string& shownName) {
  app_.globals.settings.translation = id;
  settings_.showTranslationName(shownName);
  reading_.generateSurahAgain();  // saves the settings
}

void TranslationChooser::dialogClosed(int, int button) {
  if (button == 1) app_.translations.startDownloadTranslation(pendingId_);
}

void TranslationChooser::downloadStart() {
  log("DOWNLOAD STARTING ..................");
  overlay_.show();
}

void TranslationChooser::downloadStatusChange(std::string message) {
  log("DOWNLOADING : %s", message.c_str());
  overlay_.setStatus(message);
}

void TranslationChooser::downloadError(std::string message) {
  log("ERROR DOWNLOAD message : %s", message.c_str());
  app_.translations.state = Downloader::STATE_IDLE;
  app_.dialogs.showToast(&host_.layer(), 1.5f, app_.globals.uiBitmapFont, app_.strings.getString(message), 1.0f);
  overlay_.hide();
}

void TranslationChooser::downloadCanceled() {
  log("DOWNLOAD CANCELLED ");
  app_.translations.state = Downloader::STATE_IDLE;
  overlay_.hide();
}

void TranslationChooser::downloadFinish(int kind) {
  log("DOWNLOAD FINISHED");
  app_.translations.state = Downloader::STATE_IDLE;
  overlay_.hide();
  if (kind == Downloader::STATE_TRANSLATION) useTranslation(pendingId_, pendingName_);
}
