#include "app/main_scene.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "app/download_overlay.h"
#include "app/exit_question.h"
#include "app/focus_ring.h"
#include "app/keys_help.h"
#include "app/layout_colors.h"
#include "app/layout_nodes.h"
#include "app/layout_texts.h"
#include "app/rating_prompt.h"
#include "app/reading_page.h"
#include "app/reading_position.h"
#include "app/recitation_panel.h"
#include "app/settings_panel.h"
#include "app/translation_chooser.h"
#include "app/virtues_page.h"
#include "dialogs/dialog_utils.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/run/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_bmfont.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;

namespace {

const char* kLayoutName = "1MainScene";

// The page that an animation leads to; none leaves the page unchanged.
std::optional<PageId> pageAfter(Animation animation) {
  switch (animation) {
    case Animation::Opening: return std::nullopt;
    case Animation::OpeningToVirtues:
    case Animation::ReadingToVirtues: return PageId::Virtues;
    case Animation::OpeningToReading:
    case Animation::VirtuesToReading:
    case Animation::RecitationPanelDown:
    case Animation::SettingsToReading: return PageId::Reading;
    case Animation::RecitationPanelUp: return PageId::Recitation;
    case Animation::ReadingToSettings:
    case Animation::TranslationsToSettings: return PageId::Settings;
    case Animation::SettingsToTranslations: return PageId::Translations;
  }
  return std::nullopt;
}

}  // namespace

Scene* MainScene::createScene(const AppContext& app) {
  MainScene* layer = MainScene::create(app);
  if (!layer) return nullptr;
  Scene* scene = Scene::create();
  scene->addChild(layer);
  return scene;
}

MainScene* MainScene::create(const AppContext& app) {
  auto* scene = new MainScene(app);
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

MainScene::MainScene(const AppContext& app) : app_(app) {}
MainScene::~MainScene() = default;

bool MainScene::init() {
  if (!Layer::init()) return false;
  setContentSize(Director::getInstance()->getWinSize());
  setKeyboardEnabled(true);

  Layout layout = loadLayout(kLayoutName);
  if (!layout.root) return false;  // the loader has said why
  if (!layout.timeline) {
    logError("MainScene: the layout %s has no timeline", kLayoutName);
    return false;
  }
  root_ = layout.root.get();
  addChild(root_);
  timeline_ = layout.timeline;
  root_->runAction(timeline_.get());
  timeline_->setLastFrameCallFunc([this] {
    timeline_->pause();
    animationFinished();
  });
  return buildPages();
}

bool MainScene::buildPages() {
  LayoutNodes nodes(*root_);
  overlay_ = std::make_unique<DownloadOverlay>(*this, app_);
  exitQuestion_ = std::make_unique<ExitQuestion>(*this, app_);
  virtues_ = std::make_unique<VirtuesPage>(*this, app_, nodes, *exitQuestion_);
  reading_ = std::make_unique<ReadingPage>(*this, app_, nodes);
  settings_ = std::make_unique<SettingsPanel>(*this, app_, nodes, *reading_);
  chooser_ = std::make_unique<TranslationChooser>(*this, app_, nodes, *settings_, *reading_, *overlay_);
  recitation_ = std::make_unique<RecitationPanel>(*this, app_, nodes, *reading_, *overlay_);
  if (!nodes.missing().empty()) {
    logError("MainScene: the layout %s is broken: missing, or of another kind: %s", kLayoutName,
             nodes.missing().c_str());
    return false;
  }
  layoutTexts_ = std::make_unique<LayoutTexts>(*root_, app_);
  layoutColors_ = std::make_unique<LayoutColors>(*root_);
  focusRing_ = std::make_unique<FocusRing>(*this, *root_, app_.dialogs, *overlay_, std::vector{chooser_->getList()},
                                           &reading_->tools().menu().node());
  focusRing_->openPanel = [this] { return pageInFront() == reading_.get() ? reading_->tools().openPanel() : nullptr; };
  reading_->tools().playFromSelection = [this] { recitation_->playFromSelection(); };
  windowLayout_ = std::make_unique<WindowLayout>(root_, timeline_.get());
  onDesignSizeChanged(getContentSize());
  showThemeColors();  // the application delegate loaded the theme's atlas
  return true;
}

void MainScene::onDesignSizeChanged(Size size) {
  Layer::onDesignSizeChanged(size);
  if (!windowLayout_) return;
  windowLayout_->layOut(size);
  for (Page* page : std::initializer_list<Page*>{virtues_.get(), reading_.get(), settings_.get(), chooser_.get()}) {
    page->layOut(size);
  }
}

void MainScene::onEnter() {
  Layer::onEnter();
  play(Animation::Opening);
}

void MainScene::onExit() {
  reading_->savePosition();
  Layer::onExit();
  timeline_.reset();
}

// --- pages -----------------------------------------------------------------------------------

std::array<Page*, 5> MainScene::pages() const {
  return {virtues_.get(), reading_.get(), recitation_.get(), settings_.get(), chooser_.get()};
}

void MainScene::play(Animation animation) {
  if (!timeline_ || timeline_->isPlaying()) return;  // dropped: the user presses again
  lastAnimation_ = animation;
  if (const std::optional<PageId> next = pageAfter(animation)) currentPage_ = *next;
  for (Page* page : pages()) {
    page->animationStarts(animation);
  }
  timeline_->play(animationName(animation), false);
}

void MainScene::animationFinished() {
  const Animation ended = lastAnimation_;
  log("===== ANIM FINISHED %d", static_cast<int>(ended));
  if (ended == Animation::Opening) {
    app_.rating.showIfNeeded(this, false);
    warnIfSettingsCannotBeSaved();
  }
  for (Page* page : pages()) {
    page->animationEnded(ended);
  }
  // A reader who has read before opens where they left off; the back key still leads to the virtues.
  if (ended == Animation::Opening) {
    play(ReadingPosition::isStored(app_.store) ? Animation::OpeningToReading : Animation::OpeningToVirtues);
  }
}

// Once a start, when the data directory or its settings file cannot be written: the user is told
// that changes will not be kept, and where.
void MainScene::warnIfSettingsCannotBeSaved() {
  if (app_.store.canSave()) return;
  std::string folder = FileUtils::getInstance()->getWritablePath();
  if (folder.size() > 1) folder.pop_back();  // the trailing "/"
  // The home folder as "~" keeps the usual path short enough for one line of the toast.
  const char* home = std::getenv("HOME");
  const std::string homeFolder = home ? std::string(home) + "/" : "";
  if (homeFolder.size() > 1 && folder.starts_with(homeFolder)) folder = "~/" + folder.substr(homeFolder.size());
  app_.dialogs.showToast(this, 4.0f, app_.globals.uiBitmapFont,
                         app_.strings.getString("settings_not_saved") + "\n" + folder, 1.0f);
}

// Every page in the new language at once; nothing is rebuilt, so the reading position stays.
void MainScene::useLanguage(int language) {
  if (language == app_.globals.settings.uiLanguage) return;
  app_.globals.setInterfaceLanguage(language);
  layoutTexts_->show();
  overlay_->languageChanged();
  for (Page* page : pages()) page->languageChanged();
}

// Every page in the other theme at once: the interface atlas's frames take the theme's pixels in
// place, so every sprite, button and panel shows them; the pages recolour their own texts and
// rows. Nothing is rebuilt, so the reading position stays.
void MainScene::useTheme(Theme theme) {
  if (theme == app_.globals.settings.theme) return;
  // Without its atlas a theme's colours would lie on the other theme's panels: it stays as it is.
  const char* atlas = themeColors(theme).atlas;
  if (!SpriteFrameCache::getInstance()->replaceSpriteFramesWithFile(atlas)) {
    logError("MainScene: the interface atlas %s could not be loaded; the theme stays as it is", atlas);
    return;
  }
  app_.globals.settings.theme = theme;
  app_.globals.saveSetting();
  showThemeColors();
  Director::getInstance()->setNeedsDraw();
}

void MainScene::showThemeColors() {
  const ThemeColors& colors = app_.globals.colors();
  app_.dialogs.useColors(colors);
  layoutColors_->show(colors);
  overlay_->themeChanged();
  for (Page* page : pages()) page->themeChanged();
}

// --- keys ------------------------------------------------------------------------------------

Page* MainScene::pageInFront() {
  if (app_.dialogs.isDialogOpen() || overlay_->isShown() || isAnimating()) return nullptr;
  switch (currentPage_) {
    case PageId::Virtues: return virtues_.get();
    case PageId::Reading:
    case PageId::Recitation: return reading_.get();
    case PageId::Settings: return settings_.get();
    case PageId::Translations: return chooser_.get();
  }
  return nullptr;
}

void MainScene::onKeyReleased(KeyCode key) {
  if (!isBackKey(key)) return;
  // Escape or Backspace that a field used when pressed (closing it, deleting) is no back key too.
  if (takenBackKey_ == key) {
    takenBackKey_.reset();
    return;
  }
  // A dialog that is up takes the back key, as a tap beside it would; no page changes under it.
  if (app_.dialogs.isDialogOpen()) {
    app_.dialogs.closedDialog();
    return;
  }
  // The download overlay allows only what its own controls do.
  if (overlay_->isShown()) {
    overlay_->backPressed();
    return;
  }
  if (Page* page = pageInFront()) page->backPressed();
}

void MainScene::onKeyPressed(KeyCode key) {
  const KeyModifiers modifiers = Director::getInstance()->getEventDispatcher()->modifiers();
  if (key == KeyCode::F1 && !modifiers.ctrl && !modifiers.alt) {
    showKeysHelp(app_, *this);
    return;
  }
  Page* page = pageInFront();
  const bool onReading = page == reading_.get();
  // A field open on the reading page takes Return and the letters typed into it; its menu takes
  // the focus ring's keys and nothing else acts under it.
  const bool typing = onReading && reading_->tools().typing();
  const bool menu = onReading && reading_->tools().menuOpen();
  if (!typing && focusRing_->keyPressed(key, modifiers)) return;
  if (!page) return;
  // The recitation's keys: the media keys on every page, its own on the reading page, unless a
  // field or the menu there is open or the key is a Ctrl shortcut of the page.
  const bool pagesOwn = typing || menu || modifiers.ctrl;
  if (!pagesOwn && recitation_->recitationKey(key, onReading)) return;
  if (!page->keyPressed(key)) return;
  if (isBackKey(key)) takenBackKey_ = key;
  focusRing_->focusOpenedPopup();  // a menu the key opened starts with its first entry
}

void MainScene::onTextInput(const std::string& text) {
  if (focusRing_->takeTypedSpace(text)) return;
  if (Page* page = pageInFront()) page->textTyped(text);
}
