#include "app/translation_chooser.h"

#include "app/app_context.h"
#include "app/download_overlay.h"
#include "app/filter_field.h"
#include "app/key_scroll.h"
#include "app/layout_nodes.h"
#include "app/reading_page.h"
#include "app/settings_panel.h"
#include "app/translation_names.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "engine/base/log.h"
#include "engine/ui/panel.h"
#include "state/global_variables.h"
#include "state/i18n.h"
#include "state/translation_label.h"

using namespace engine;

namespace {
// The filter field at the top, the list under it.
const Rect kChooserArea(0, 0, 614, 820);
const Rect kFilterArea(20, 834, 574, 64);
constexpr float kAboveChooser = 1024 - 820;  // its header and the filter field
const char* kDownloadDialogTitle = "download_translation";
// A name is drawn at this size on lines of this width; one that would need more than two lines
// is drawn smaller, on lines of the same width on screen, until it takes two.
constexpr float kNameScale = 0.9f, kSmallestNameScale = 0.5f, kNameScaleStep = 0.05f;
constexpr float kNameWidth = 450;
constexpr int kNameLines = 2;
}  // namespace

// --- rows ------------------------------------------------------------------------------------

TranslateItem* TranslateItem::create(TranslationEntity* entity, State state, const std::string& font,
                                     const i18n& strings) {
  auto* item = new TranslateItem(entity, state, font, strings);
  item->autorelease();
  return item;
}

TranslateItem::TranslateItem(TranslationEntity* e, State state, const std::string& font, const i18n& strings)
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

  onMachineSprite = Sprite::createWithSpriteFrameName("on_device.png");
  onMachineSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
  onMachineSprite->setPosition(564, 44);
  background->addChild(onMachineSprite);

  showState(state);
  height = 88;
}

void TranslateItem::setEntity(TranslationEntity* e, State state) {
  entity = e;
  showName(e ? translationLabel(e->name, strings_) : "");
  showState(state);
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

void TranslateItem::showState(State state) {
  const Surface& row = state.inUse ? state.colors->markedRow : state.colors->plainRow;
  nameLabel->setColor(row.text);
  background->setColor(row.tint);
  checkSprite->setVisible(state.inUse);
  onMachineSprite->setVisible(state.onMachine && !state.inUse);
}

// --- data source and delegate ------------------------------------------------------------------

TranslasiListDelegate::TranslasiListDelegate(const GlobalVariables& globals, const i18n& strings)
    : globals_(globals), strings_(strings) {
  for (std::size_t i = 0; i < globals.translationList.size(); ++i) shown.push_back(static_cast<int>(i));
}

int TranslasiListDelegate::numberOfItems(QVX_ListView*) { return static_cast<int>(shown.size()); }

QVX_ListViewItem* TranslasiListDelegate::itemForIndex(QVX_ListView* list, unsigned int index) {
  if (index >= shown.size()) return nullptr;
  TranslationEntity* entry = globals_.translationList.at(shown[index]).get();
  const TranslateItem::State state{entry->id == globals_.settings.translation, onMachine.count(entry->id) > 0,
                                   &globals_.colors()};
  if (auto* row = dynamic_cast<TranslateItem*>(list->getReuseNode())) {
    row->setEntity(entry, state);
    return row;
  }
  return TranslateItem::create(entry, state, globals_.uiBitmapFont, strings_);
}

void TranslasiListDelegate::listItemClicked(QVX_ListView*, QVX_ListViewItem* item) {
  if (!item || item->index < 0 || item->index >= static_cast<int>(shown.size())) return;
  log("LIST CLICKED %d", item->index);
  if (onTapped) onTapped(shown[item->index]);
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
  for (const auto& entry : app.globals.translationList) names_.push_back(entry->name);
  rows_.onTapped = [this](int position) { choose(position); };
  list_ = QVX_ListView::create();
  list_->setClippingRegion(kChooserArea);
  list_->setDataSource(&rows_);
  list_->setDelegate(&rows_);
  list_->setTouchEnabled(false);
  panel->addChild(list_);
  filter_ = FilterField::create(kFilterArea.size, app.globals.uiBitmapFont, "");
  filter_->setPosition(kFilterArea.origin);
  filter_->onChanged = [this](const std::string& query) { showFiltered(query); };
  panel->addChild(filter_);
  languageChanged();
  app_.translations.delegate = this;
}

void TranslationChooser::layOut(Size window) {
  if (!list_) return;
  const Rect area(kChooserArea.minX(), kChooserArea.minY(), kChooserArea.size.width, window.height - kAboveChooser);
  if (area.size.height != list_->getClippingRegion().size.height) list_->setClippingRegion(area);
  // The filter field stays under the header, at the top.
  if (filter_)
    filter_->setPosition(kFilterArea.minX(), kFilterArea.minY() + area.size.height - kChooserArea.size.height);
}

TranslationChooser::~TranslationChooser() {
  if (app_.translations.delegate == this) app_.translations.delegate = nullptr;
}

// Space is typed into the filter, not a page down. Backspace deletes in the filter; Escape clears
// it, or leaves the chooser when it is empty.
bool TranslationChooser::keyPressed(KeyCode key) {
  switch (key) {
    case KeyCode::BACKSPACE: filter_->deleteLast(); return true;
    case KeyCode::ESCAPE:
      if (filter_->getText().empty()) {
        host_.play(Animation::TranslationsToSettings);
      } else {
        filter_->clear();
      }
      return true;
    default: return key == KeyCode::SPACE || scrollByKey(*list_, key);
  }
}

bool TranslationChooser::textTyped(const std::string& text) {
  filter_->type(text);
  return true;
}

void TranslationChooser::backPressed() {
  if (!filter_->deleteLast()) host_.play(Animation::TranslationsToSettings);
}

void TranslationChooser::animationStarts(Animation animation) {
  if (animation == Animation::SettingsToTranslations) open();
  if (animation == Animation::TranslationsToSettings) list_->setTouchEnabled(false);
}

void TranslationChooser::themeChanged() {
  if (auto* panel = dynamic_cast<ui::Panel*>(list_->getParent())) {
    const Color3B page = app_.globals.colors().page;
    panel->setBackgroundColor(Color4B{page.r, page.g, page.b, 255});
  }
  filter_->useColors(app_.globals.colors());
  list_->invalidate();
}

void TranslationChooser::languageChanged() {
  filter_->setHint(app_.strings.getString("filter_hint"));
  list_->getEmptyLabel()->setString(app_.strings.getString("no_translation_found"));
  list_->invalidate();
}

// The whole catalogue, the translation in use first, and which ones are on the machine.
void TranslationChooser::open() {
  rows_.onMachine.clear();
  for (const auto& entry : app_.globals.translationList) {
    if (app_.translations.checkTranslationFileAvailable(entry->id)) rows_.onMachine.insert(entry->id);
  }
  filter_->clear();
  showFiltered("");
  list_->setTouchEnabled(true);
}

void TranslationChooser::showFiltered(const std::string& query) {
  rows_.shown = filterTranslations(names_, query, app_.strings);
  // With the whole catalogue shown, the translation in use comes first; a narrowed list starts at
  // its first match.
  int first = 0;
  const auto& catalogue = app_.globals.translationList;
  for (std::size_t i = 0; query.empty() && i < rows_.shown.size(); ++i) {
    if (catalogue[rows_.shown[i]]->id == app_.globals.settings.translation) first = static_cast<int>(i);
  }
  list_->jumpToIndex(first);
}

void TranslationChooser::choose(int position) {
  const auto& catalogue = app_.globals.translationList;
  if (position < 0 || position >= static_cast<int>(catalogue.size())) return;
  const TranslationEntity* entry = catalogue[position].get();
  if (entry->id == app_.globals.settings.translation) return;
  if (app_.translations.state != Downloader::STATE_IDLE) return;  // one download at a time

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

// The translation in use from now on: the tick moves to it, the reading list shows it.
void TranslationChooser::useTranslation(int id, const std::string& shownName) {
  app_.globals.settings.translation = id;
  rows_.onMachine.insert(id);
  settings_.showTranslationName(shownName);
  reading_.generateSurahAgain();  // saves the settings
  list_->invalidate();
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
