// MainScene: construction, the page state machine, buttons and the back key.
#include "app/main_scene.h"

#include <cstdlib>
#include <limits>
#include <type_traits>

#include "app/baca_quran_data_class.h"
#include "app/rating_prompt.h"
#include "app/translasi_list_delegate.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "download/recitation_downloader.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/plist.h"
#include "engine/platform/settings_store.h"
#include "engine/run/director.h"
#include "engine/ui/layout.h"
#include "state/global_variables.h"
#include "state/i18n.h"
#include "widgets/qvx_list_view.h"

using namespace engine;

namespace {

const char* kLayoutName = "1MainScene";

// Timeline animations by identifier.
const char* const kAnimations[10] = {
    "animationOpening",         "animationOpeningToKeutamaan", "animationKeutamaanToBaca",
    "animationAudioOn",         "animationAudioOff",           "animationSetting",
    "animationSettingToSurah",  "animationSettingToTranlate",  "animationTranlateToSetting",
    "animationBacaToKeutamaan",
};
// The page that each animation leads to; -1 leaves the page unchanged.
const int kPageAfter[10] = {-1, 0, 1, 4, 1, 2, 1, 3, 2, 0};

// Points that Up and Down scroll.
constexpr float kKeyLine = 40;

// What a scrolling key asks of a list whose screen is `screen` points high: a distance, or
// (Home, End) one of its ends.
struct KeyScroll {
  float dy = 0;
  int end = 0;  // -1 the start, 1 the end
};
KeyScroll keyScroll(KeyCode key, float screen) {
  switch (key) {
    case KeyCode::UP: return {-kKeyLine};
    case KeyCode::DOWN: return {kKeyLine};
    case KeyCode::PAGE_UP: return {-screen};
    case KeyCode::PAGE_DOWN:
    case KeyCode::SPACE: return {screen};
    case KeyCode::HOME: return {0, -1};
    case KeyCode::END: return {0, 1};
    default: return {};
  }
}

}  // namespace

Scene* MainScene::createScene() {
  MainScene* layer = MainScene::create();
  if (!layer) return nullptr;
  Scene* scene = Scene::create();
  scene->addChild(layer);
  return scene;
}

MainScene* MainScene::create() {
  auto* scene = new MainScene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

MainScene::~MainScene() {
  if (Downloader* downloader = Downloader::getInstance(); downloader->delegate == this) downloader->delegate = nullptr;
  RecitationDownloader* fetcher = RecitationDownloader::getInstance();
  if (fetcher->delegate == this) fetcher->delegate = nullptr;
}

bool MainScene::init() {
  if (!Layer::init()) return false;
  GlobalVariables::getInstance();
  const Size win = Director::getInstance()->getWinSize();
  setContentSize(win);
  lastBoundIndex = -1;
  audioPaused = false;
  dialogShowing = false;

  setKeyboardEnabled(true);

  Layout layout = loadLayout(kLayoutName);
  if (!layout.root) return false;  // the loader has said why
  if (!layout.timeline) {
    logError("MainScene: the layout %s has no timeline", kLayoutName);
    return false;
  }
  rootNode = layout.root.get();
  addChild(rootNode);
  timeline = layout.timeline;
  rootNode->runAction(timeline.get());
  timeline->setLastFrameCallFunc([this] {
    timeline->pause();
    animationFinish();
  });

  if (!findLayoutNodes()) return false;
  translateLayoutTexts(rootNode);

  loadVirtuesTexts();
  keutamaanLabel = dynamic_cast<ui::TextBMFont*>(nodes.keutamaanList->getItem(0));
  if (keutamaanLabel) {
    keutamaanLabel->setScale(0.85f);
    keutamaanLabel->getVirtualRenderer()->setLineWidth(550);
    keutamaanLabel->getVirtualRenderer()->setAlignment(TextHAlignment::CENTER);
    keutamaanLabel->setString(keutamaanTexts[0]);
  } else {
    logError("MainScene: Panel_2/Image_1/ListView_1 has no text item");
  }

  nodes.audioPlayPause->setTag(0);

  createReadingList();
  preloadReadingResources();
  createTranslationChooser();
  Downloader::getInstance()->delegate = this;
  buildDownloadOverlay();
  return true;
}

bool MainScene::findLayoutNodes() {
  // The layout ships with the app; a node it lacks is a build fault: reported in one line, and
  // the scene does not start. Every button found goes to the one button handler.
  std::string missing;
  auto find = [&](auto*& slot, const char* path) {
    using Kind = std::remove_reference_t<decltype(*slot)>;
    slot = dynamic_cast<Kind*>(rootNode->findByPath(path));
    if (!slot) {
      missing += (missing.empty() ? "" : ", ") + std::string(path);
    } else if constexpr (std::is_same_v<Kind, ui::Button>) {
      slot->addTouchEventListener([this](Ref* sender, TouchEventType type) { buttonCallback(sender, type); });
    }
  };
  find(nodes.toSurah, "Panel_2/Button_to_surah");
  find(nodes.keutamaanList, "Panel_2/Image_1/ListView_1");
  find(nodes.audioPanel, "Panel_2/Image_4/Button_7");
  find(nodes.openSettings, "Panel_2/Image_4/Button_6");
  find(nodes.nodeQuran, "Panel_2/Node_Quran");
  find(nodes.closeSettings, "Panel_2/Image_Header_Setting/Button_18");
  find(nodes.tajweedSwitch, "Panel_2/Image_2/Button_2");
  find(nodes.arabicMinus, "Panel_2/Image_Arabic/Button_Min");
  find(nodes.arabicPlus, "Panel_2/Image_Arabic/Button_Plus");
  find(nodes.arabicZoomLabel, "Panel_2/Image_Arabic/BitmapSetting_0_0");
  find(nodes.latinMinus, "Panel_2/Image_Latin/Button_Min_0");
  find(nodes.latinPlus, "Panel_2/Image_Latin/Button_Plus_0");
  find(nodes.latinZoomLabel, "Panel_2/Image_Latin/BitmapSetting_0_0");
  find(nodes.transliterationSwitch, "Panel_2/Image_2_1/Button_2");
  find(nodes.transliterationIna, "Panel_2/Image_2_1/Button_15_1");
  find(nodes.transliterationOther, "Panel_2/Image_2_1/Button_15_0_0");
  find(nodes.translationSwitch, "Panel_2/Image_2_1_0/Button_2_0");
  find(nodes.openTranslations, "Panel_2/Image_2_1_0/Button_15");
  find(nodes.translationName, "Panel_2/Image_2_1_0/Button_15/BitmapSetting_0_0");
  find(nodes.mushafType1, "Panel_2/Image_2_1_0_0/Button_15");
  find(nodes.mushafType0, "Panel_2/Image_2_1_0_0/Button_15_0");
  find(nodes.panelTranslate, "Panel_Translate");
  find(nodes.closeTranslations, "Panel_Translate/Image_Header_Translate/Button_18");
  find(nodes.audioBack, "Panel_4/Button_9_0");
  find(nodes.audioPlayPause, "Panel_4/Button_8");
  find(nodes.audioForward, "Panel_4/Button_9");
  find(nodes.audioStop, "Panel_4/Button_Stop");
  find(nodes.recitationPanel, "Panel_4");
  if (missing.empty()) return true;
  logError("MainScene: the layout %s is broken: missing, or of another kind: %s", kLayoutName, missing.c_str());
  return false;
}

// Captions of the layout written as "@key" are UI strings, shown in the interface language;
// "@surah_name" is the featured surah's name.
void MainScene::translateLayoutTexts(Node* node) {
  auto translated = [](const std::string& caption) {
    if (caption == "@surah_name") return GlobalVariables::getInstance()->featuredSurahEntity->name;
    return i18n::getInstance()->getString(caption.substr(1));
  };
  if (auto* text = dynamic_cast<ui::TextBMFont*>(node)) {
    if (text->getString().starts_with("@")) text->setString(translated(text->getString()));
  } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
    if (button->getTitleText().starts_with("@")) button->setTitleText(translated(button->getTitleText()));
  }
  for (Node* child : node->getChildren()) translateLayoutTexts(child);
}

// The texts of the interface's language: "keutamaan_<surah>_<language>.plist".
void MainScene::loadVirtuesTexts() {
  GlobalVariables* g = GlobalVariables::getInstance();
  const std::string name = "keutamaan_" + std::to_string(g->featuredSurah) + "_" + g->uiLanguageCode() + ".plist";
  const std::string xml = FileUtils::getInstance()->getStringFromFile(name);
  // The list lives inside the parsed document, which must outlive it.
  const Value document = parsePropertyList(xml);
  const ValueVector& texts = document.asValueVector();
  for (std::size_t i = 0; i < keutamaanTexts.size(); ++i) {
    keutamaanTexts[i] = i < texts.size() ? texts[i].asString() : "";
  }
  if (texts.size() < keutamaanTexts.size())
    logWarn("MainScene: %s holds %zu of 3 virtues texts", name.c_str(), texts.size());
}

void MainScene::onEnter() {
  Layer::onEnter();
  playAnimation(0);
}

void MainScene::onExit() {
  saveReadingPosition();
  Layer::onExit();
  timeline.reset();
}

// --- pages -----------------------------------------------------------------------------------

void MainScene::playAnimation(int id) {
  if (!timeline || timeline->isPlaying()) return;  // dropped: the user presses again
  if (id < 0 || id > 9) return;
  currentAnimation = id;
  switch (id) {
    case 4:
      fitReadingListToPanel(false);  // the panel leaves
      break;
    case 5:
      initSetting();
      fitReadingListToPanel(false);
      break;
    case 8: translationListView->setTouchEnabled(false); break;
    case 9: nodes.nodeQuran->setPosition(-1000, 0); break;
    default: break;
  }
  timeline->play(kAnimations[id], false);
  if (kPageAfter[id] >= 0) currentPage = kPageAfter[id];
  if (id == 7) openTranslationChooser();
}

void MainScene::animationFinish() {
  log("===== ANIM FINISHED %d", currentAnimation);
  switch (currentAnimation) {
    case 0:
      RatingPrompt::getInstance()->showIfNeeded(this, false);
      warnIfSettingsCannotBeSaved();
      loadSurahAndFillList();
      playAnimation(1);
      break;
    case 2: nodes.nodeQuran->setPosition(0, 0); break;
    case 3: fitReadingListToPanel(true); break;
    case 8: applyChosenTranslation(); break;
    case 9:
      keutamaanIndex = (keutamaanIndex + 1) % 3;
      if (keutamaanLabel) keutamaanLabel->setString(keutamaanTexts[keutamaanIndex]);
      nodes.keutamaanList->requestDoLayout();
      nodes.keutamaanList->jumpToTop();  // a new text is read from its title
      break;
    default: break;
  }
}

// Once a start, when the data directory or its settings file cannot be written: the user is told
// that changes will not be kept, and where.
void MainScene::warnIfSettingsCannotBeSaved() {
  if (SettingsStore::getInstance()->canSave()) return;
  std::string folder = FileUtils::getInstance()->getWritablePath();
  if (folder.size() > 1) folder.pop_back();  // the trailing "/"
  // The home folder as "~" keeps the usual path short enough for one line of the toast.
  const char* home = std::getenv("HOME");
  const std::string homeFolder = home ? std::string(home) + "/" : "";
  if (homeFolder.size() > 1 && folder.starts_with(homeFolder)) folder = "~/" + folder.substr(homeFolder.size());
  DialogUtils::getInstance()->showToast(this, 4.0f, GlobalVariables::getInstance()->uiBitmapFont,
                                        i18n::getInstance()->getString("settings_not_saved") + "\n" + folder, 1.0f);
}

void MainScene::buttonCallback(Ref* sender, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  if (sender == nodes.toSurah) {
    playAnimation(2);
  } else if (sender == nodes.openSettings) {
    playAnimation(5);
  } else if (sender == nodes.closeSettings) {
    playAnimation(6);
  } else if (sender == nodes.openTranslations) {
    playAnimation(7);
  } else if (sender == nodes.closeTranslations) {
    playAnimation(8);
  } else if (sender == nodes.audioPanel) {
    playAnimation(currentAnimation == 3 ? 4 : 3);
  } else if (!handleSettingsButton(sender)) {
    handlePlayerButton(sender);
  }
}

void MainScene::onKeyReleased(KeyCode key) {
  if (key != KeyCode::BACK) return;
  // A dialog that is up takes the back key, as a tap beside it would; no page changes under it.
  if (DialogUtils::getInstance()->isDialogOpen()) {
    DialogUtils::getInstance()->closedDialog();
    return;
  }
  // The download overlay allows only what its own controls do.
  if (loadingLayer->isVisible()) {
    if (recitationCancel->isVisible()) RecitationDownloader::getInstance()->cancel();
    return;
  }
  if (timeline && timeline->isPlaying()) return;
  switch (currentPage) {
    case PAGE_VIRTUES: askToQuit(); break;
    case PAGE_READING: playAnimation(9); break;
    case PAGE_SETTINGS: playAnimation(6); break;
    case PAGE_TRANSLATIONS: playAnimation(8); break;
    case PAGE_RECITATION: playAnimation(4); break;
    default: break;
  }
}

void MainScene::onKeyPressed(KeyCode key) {
  if (dialogShowing || loadingLayer->isVisible() || (timeline && timeline->isPlaying())) return;
  if (currentPage == PAGE_VIRTUES) {
    ui::ListView* list = nodes.keutamaanList;
    const KeyScroll want = keyScroll(key, list->getContentSize().height);
    // The list keeps its offset within its bounds, so an end is any offset past it.
    if (want.end != 0) list->setScrollOffset(want.end < 0 ? 0 : std::numeric_limits<float>::max());
    if (want.dy != 0) list->setScrollOffset(list->getScrollOffset() + want.dy);
    return;
  }
  QVX_ListView* list = currentPage == PAGE_TRANSLATIONS ? translationListView
                       : currentPage == PAGE_SETTINGS   ? nullptr
                                                        : quranListView;
  if (!list) return;
  const KeyScroll want = keyScroll(key, list->getClippingRegion().size.height);
  if (want.end < 0) list->scrollToPosition({0, 0});
  if (want.end > 0) list->scrollToPosition({std::numeric_limits<int>::max(), 0});
  if (want.dy != 0) list->scrollBy(want.dy);
}

std::string MainScene::shortenName(const std::string& name) {
  if (name.size() <= 30) return name;
  return name.substr(0, 30) + "...";
}
