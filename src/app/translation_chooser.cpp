// The translation chooser: the catalogue as a list, the choice applied when the chooser closes,
// and a missing translation downloaded after a question, under the download overlay.
#include "app/main_scene.h"
#include "app/translasi_list_delegate.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "engine/base/log.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"
#include "engine/scene/backdrop.h"
#include "engine/scene/input.h"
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

TranslateItem* TranslateItem::create(TranslationEntity* entity, bool marked) {
  auto* item = new TranslateItem(entity, marked);
  item->autorelease();
  return item;
}

TranslateItem::TranslateItem(TranslationEntity* e, bool marked) : entity(e) {
  const std::string& font = GlobalVariables::getInstance()->uiBitmapFont;
  background = Scale9Sprite::createWithSpriteFrameName("kotak.png");
  background->setPreferredSize(Size(614, 90));
  background->setAnchorPoint(Vec2(0.5f, 0.5f));
  background->setPosition(307, -45);
  addChild(background);

  nameLabel = BitmapLabel::create("", font, kNameWidth / kNameScale, TextHAlignment::LEFT);
  nameLabel->setAnchorPoint(Vec2(0, 0.5f));
  nameLabel->setPosition(33, 44);
  showName(e ? translationLabel(e->name, *i18n::getInstance()) : "");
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
  showName(e ? translationLabel(e->name, *i18n::getInstance()) : "");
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

int TranslasiListDelegate::numberOfItems(QVX_ListView*) {
  return static_cast<int>(GlobalVariables::getInstance()->translationList.size());
}

QVX_ListViewItem* TranslasiListDelegate::itemForIndex(QVX_ListView* list, unsigned int index) {
  auto& catalogue = GlobalVariables::getInstance()->translationList;
  if (index >= catalogue.size()) return nullptr;
  TranslationEntity* entry = catalogue[index].get();
  const bool marked = static_cast<int>(index) == selectedIndex;
  if (auto* row = dynamic_cast<TranslateItem*>(list->getReuseNode())) {
    row->setEntity(entry, marked);
    return row;
  }
  return TranslateItem::create(entry, marked);
}

void TranslasiListDelegate::listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) {
  if (!item) return;
  log("LIST CLICKED %d", item->index);
  selectedIndex = item->index;
  list->invalidate();
}

// --- the scene's part --------------------------------------------------------------------------

void MainScene::createTranslationChooser() {
  translasiDelegate = std::make_unique<TranslasiListDelegate>(this);
  translationListView = QVX_ListView::create();
  translationListView->setClippingRegion(kChooserArea);
  translationListView->setDataSource(translasiDelegate.get());
  translationListView->setDelegate(translasiDelegate.get());
  translationListView->setTouchEnabled(false);
  nodes.panelTranslate->addChild(translationListView);
}

void MainScene::buildDownloadOverlay() {
  const Size win = Director::getInstance()->getWinSize();
  loadingLayer = Backdrop::create(Color4B{0, 0, 0, 187});
  loadingLayer->setVisible(false);
  addChild(loadingLayer, 100);
  // While it is up the overlay takes every touch that its own controls (drawn above it) leave:
  // nothing under it can start another choice or another page.
  TouchListener* blocker = TouchListener::create();
  blocker->swallowTouches = true;
  blocker->onTouchBegan = [](Touch*) { return true; };
  blocker->onScroll = [](Vec2, float) { return true; };  // and the wheel
  Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(blocker, loadingLayer);

  loadingSprite = Sprite::createWithSpriteFrameName("loading.png");
  loadingSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
  loadingSprite->setPosition(win.width / 2, win.height / 2);
  loadingLayer->addChild(loadingSprite);

  loadingLabel = BitmapLabel::create(i18n::getInstance()->getString("loading"),
                                     GlobalVariables::getInstance()->uiBitmapFont, 500, TextHAlignment::CENTER);
  loadingLabel->setAnchorPoint(Vec2(0.5f, 1.0f));
  loadingLabel->setPosition(win.width / 2, win.height / 2 - 50);
  loadingLayer->addChild(loadingLabel);
  buildRecitationCancel();
}

void MainScene::openTranslationChooser() {
  GlobalVariables* g = GlobalVariables::getInstance();
  auto& catalogue = g->translationList;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (catalogue[i]->id == g->settings.translation) {
      translationListView->jumpToIndex(static_cast<int>(i));
      translasiDelegate->selectedIndex = static_cast<int>(i);
      break;
    }
  }
  translationListView->invalidate();
  translationListView->setTouchEnabled(true);
}

void MainScene::applyChosenTranslation() {
  GlobalVariables* g = GlobalVariables::getInstance();
  auto& catalogue = g->translationList;
  const int position = translasiDelegate->selectedIndex;
  if (position < 0 || position >= static_cast<int>(catalogue.size())) return;
  TranslationEntity* entry = catalogue[position].get();
  if (entry->id == g->settings.translation) return;

  pendingTranslationId = entry->id;
  pendingTranslationName = shortenName(translationLabel(entry->name, *i18n::getInstance()));
  if (Downloader::getInstance()->checkTranslationFileAvailable(pendingTranslationId)) {
    g->settings.translation = pendingTranslationId;
    g->saveSetting();
    nodes.translationName->setString(pendingTranslationName);
    mushafTransationChanged();
    return;
  }
  i18n* strings = i18n::getInstance();
  const std::string message = strings->getString("setting_translation") + " " + pendingTranslationName + " " +
                              strings->getString("is_not_downloaded_yet") + " \n" +
                              strings->getString("are_you_sure_to_download_now");
  DialogUtils::getInstance()->showDialog(this, kDownloadQuestion, strings->getString(kDownloadDialogTitle), message,
                                         true, true, false, this, false);
}

void MainScene::hideDownloadOverlay() {
  loadingLayer->setVisible(false);
  recitationCancel->setVisible(false);
  loadingSprite->stopAllActions();
}

void MainScene::downloadStart() {
  log("DOWNLOAD STARTING ..................");
  loadingLayer->setVisible(true);
  loadingSprite->runAction(RepeatForever::create(RotateBy::create(0.2f, 360)));
}

void MainScene::downloadStatusChange(std::string message) {
  log("DOWNLOADING : %s", message.c_str());
  loadingLabel->setString(message);
}

void MainScene::downloadError(std::string message) {
  log("ERROR DOWNLOAD message : %s", message.c_str());
  Downloader::getInstance()->state = Downloader::STATE_IDLE;
  DialogUtils::getInstance()->showToast(this, 1.5f, GlobalVariables::getInstance()->uiBitmapFont,
                                        i18n::getInstance()->getString(message), 1.0f);
  hideDownloadOverlay();
}

void MainScene::downloadCanceled() {
  log("DOWNLOAD CANCELLED ");
  Downloader::getInstance()->state = Downloader::STATE_IDLE;
  hideDownloadOverlay();
}

void MainScene::downloadFinish(int kind) {
  log("DOWNLOAD FINISHED");
  Downloader::getInstance()->state = Downloader::STATE_IDLE;
  hideDownloadOverlay();
  if (kind != Downloader::STATE_TRANSLATION) return;
  GlobalVariables* g = GlobalVariables::getInstance();
  g->settings.translation = pendingTranslationId;
  g->saveSetting();
  pendingTranslationName = shortenName(pendingTranslationName);
  nodes.translationName->setString(pendingTranslationName);
  mushafTransationChanged();
}
