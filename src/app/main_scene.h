#pragma once
// The app's one scene layer. It holds every page at once (virtues page, reading page with its
// recitation panel, settings panel, translation chooser) from the layout "1MainScene", and moves
// between pages only by playing the layout's named animations, one at a time.
//
// The work is split over several files: main_scene.cpp (construction, pages, buttons, back key),
// reading_page.cpp, recitation_player.cpp, recitation_fetch.cpp, settings_panel.cpp,
// translation_chooser.cpp and exit_question.cpp.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/reading_position.h"
#include "dialogs/dialog_delegate.h"
#include "download/downloader_delegate.h"
#include "download/recitation_downloader.h"
#include "download/recitation_size.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/timeline.h"
#include "quran/new_ayat.h"

class BacaQuranDataClass;
class QVX_ClickSprite;
class QVX_ListView;
class TranslasiListDelegate;

class MainScene : public engine::Layer,
                  public DialogDelegate,
                  public DownloaderDelegate,
                  public RecitationDownloaderDelegate {
 public:
  // Page numbers of `currentPage`.
  enum Page { PAGE_VIRTUES = 0, PAGE_READING = 1, PAGE_SETTINGS = 2, PAGE_TRANSLATIONS = 3, PAGE_RECITATION = 4 };
  // Types of the scene's dialogs.
  enum DialogType {
    kDownloadQuestion = 0,
    kRecitationQuestion = 1,
    kRecitationRetryAsk = 2,    // the size query found no server: ask again
    kRecitationRetryFetch = 3,  // the fetch lost the server: fetch the rest
    kExitQuestion = 4
  };

  static engine::Scene* createScene();
  static MainScene* create();
  ~MainScene() override;
  const char* kind() const override { return "mainscene"; }

  void onEnter() override;
  void onExit() override;
  bool init() override;
  void onKeyReleased(engine::KeyCode key) override;
  // Up/Down a line, Page Up/Page Down and Space a screen, Home/End to either end of the list of
  // the page in front.
  void onKeyPressed(engine::KeyCode key) override;

  // DialogDelegate
  void dialogShowed(int type) override;
  void dialogClosed(int type, int button) override;
  // DownloaderDelegate
  void downloadStart() override;
  void downloadStatusChange(std::string message) override;
  void downloadError(std::string message) override;
  void downloadCanceled() override;
  void downloadFinish(int kind) override;
  // RecitationDownloaderDelegate
  void recitationProgress(int done, int total) override;
  void recitationFinished() override;
  void recitationFailed(DownloadFailure cause, const std::string& file) override;
  void recitationCancelled() override;

  // Pages.
  void playAnimation(int id);
  void animationFinish();
  void buttonCallback(engine::Ref* sender, engine::TouchEventType type);

  // Reading page.
  void loadSurahAndFillList();
  void resetAllAyyahGenerated();
  void mushafTransationChanged();
  // The reader's place: written at most once a second while it changes, and at once by
  // saveReadingPosition() (the app ending or going to the background).
  void readingPositionMoved();
  void saveReadingPosition();

  // Recitation player.
  void doPlay();
  void doPlayPaused();
  void doStop();
  void doAudioForward();
  void doAudioBackward();
  void audioManager(float dt);
  static std::string getReciterFileName(int reciter, int surah, int ayah);
  // True when every file of the recitation can be played; otherwise asks to fetch the missing
  // ones (or, with no recitation server set, says so) and returns false.
  bool recitationReadyOrAsk();
  void startRecitationFetch();
  // The size query's answers so far: the question once all are in, or why not to fetch.
  void recitationSizeKnown(const RecitationSizeQuery::Tally& tally);

  // Settings panel.
  void initSetting();

  // Translation chooser.
  void openTranslationChooser();
  void applyChosenTranslation();

  // A translation's display name, cut to 30 bytes and "..." when longer.
  static std::string shortenName(const std::string& name);

  // --- state, open to the page helpers and to tests ---------------------------------------
  engine::Node* rootNode = nullptr;
  engine::RefPtr<engine::Timeline> timeline;
  int currentAnimation = 0;
  int currentPage = PAGE_VIRTUES;
  int keutamaanIndex = 0;
  std::array<std::string, 3> keutamaanTexts;
  engine::ui::TextBMFont* keutamaanLabel = nullptr;
  engine::ColorLayer* loadingLayer = nullptr;
  engine::Sprite* loadingSprite = nullptr;
  engine::BitmapLabel* loadingLabel = nullptr;
  QVX_ClickSprite* recitationCancel = nullptr;  // on the overlay while a recitation fetch runs
  std::vector<std::string> missingRecitationFiles;
  std::unique_ptr<RecitationSizeQuery> recitationSizeQuery;  // while the question waits for the size
  std::unique_ptr<BacaQuranDataClass> bacaQuranData;
  QVX_ListView* quranListView = nullptr;
  int lastBoundIndex = -1;
  SurahAyats ayats;
  ReadingPosition savedReadingPosition;  // as last written
  int pendingTranslationId = 0;
  std::string pendingTranslationName;
  QVX_ListView* translationListView = nullptr;
  std::unique_ptr<TranslasiListDelegate> translasiDelegate;
  bool dialogShowing = false;
  bool bismillahPending = false;
  bool bismillahDone = false;
  int audioAyah = 0;
  bool audioPaused = false;

  // Layout nodes the scene keeps.
  struct Nodes {
    engine::ui::Button* toSurah = nullptr;          // Panel_2/Button_to_surah
    engine::ui::ListView* keutamaanList = nullptr;  // Panel_2/Image_1/ListView_1
    engine::ui::Button* audioPanel = nullptr;       // Panel_2/Image_4/Button_7
    engine::ui::Button* openSettings = nullptr;     // Panel_2/Image_4/Button_6
    engine::Node* nodeQuran = nullptr;              // Panel_2/Node_Quran
    engine::ui::Button* closeSettings = nullptr;    // Panel_2/Image_Header_Setting/Button_18
    engine::ui::Button* tajweedSwitch = nullptr;    // Panel_2/Image_2/Button_2
    engine::ui::Button* arabicMinus = nullptr;      // Panel_2/Image_Arabic/Button_Min
    engine::ui::Button* arabicPlus = nullptr;       // Panel_2/Image_Arabic/Button_Plus
    engine::ui::TextBMFont* arabicZoomLabel = nullptr;
    engine::ui::Button* latinMinus = nullptr;  // Panel_2/Image_Latin/Button_Min_0
    engine::ui::Button* latinPlus = nullptr;   // Panel_2/Image_Latin/Button_Plus_0
    engine::ui::TextBMFont* latinZoomLabel = nullptr;
    engine::ui::Button* transliterationSwitch = nullptr;  // Panel_2/Image_2_1/Button_2
    engine::ui::Button* transliterationIna = nullptr;     // Panel_2/Image_2_1/Button_15_1
    engine::ui::Button* transliterationOther = nullptr;   // Panel_2/Image_2_1/Button_15_0_0
    engine::ui::Button* translationSwitch = nullptr;      // Panel_2/Image_2_1_0/Button_2_0
    engine::ui::Button* openTranslations = nullptr;       // Panel_2/Image_2_1_0/Button_15
    engine::ui::TextBMFont* translationName = nullptr;    // .../Button_15/BitmapSetting_0_0
    engine::ui::Button* mushafType1 = nullptr;            // Panel_2/Image_2_1_0_0/Button_15
    engine::ui::Button* mushafType0 = nullptr;            // Panel_2/Image_2_1_0_0/Button_15_0
    engine::Node* panelTranslate = nullptr;               // Panel_Translate
    engine::ui::Button* closeTranslations = nullptr;      // Panel_Translate/Image_Header_Translate/Button_18
    engine::ui::Button* audioBack = nullptr;              // Panel_4/Button_9_0
    engine::ui::Button* audioPlayPause = nullptr;         // Panel_4/Button_8
    engine::ui::Button* audioForward = nullptr;           // Panel_4/Button_9
    engine::ui::Button* audioStop = nullptr;              // Panel_4/Button_Stop
    engine::Node* recitationPanel = nullptr;              // Panel_4
  } nodes;

 private:
  MainScene() = default;
  bool findLayoutNodes();
  void loadVirtuesTexts();
  void translateLayoutTexts(engine::Node* node);
  void createReadingList();
  void preloadReadingResources();
  // While the recitation panel is up, the reading list ends at the panel's top.
  void fitReadingListToPanel(bool panelUp);
  void regenerateSurahAndRebuildList();
  void createTranslationChooser();
  void buildDownloadOverlay();
  void hideDownloadOverlay();
  void buildRecitationCancel();
  void showFetchOverlay();
  // A toast with the cause; a server out of reach is offered a retry (of the fetch or the ask).
  void tellRecitationFailure(DownloadFailure cause, bool duringFetch);
  void endRecitationFetch();
  void askToQuit();
  void warnIfSettingsCannotBeSaved();
  // Settings panel helpers.
  bool handleSettingsButton(engine::Ref* sender);
  void showSwitch(engine::ui::Button* button, bool on);
  void showChoice(engine::ui::Button* chosen, engine::ui::Button* other);
  void showZoomLabels();
  void invalidateReadingList();
  // Player helpers.
  bool handlePlayerButton(engine::Ref* sender);
  void showPlaySet();
  void showPauseSet();
  void startTick();
  void stopTick();
  // Ends the run at an ayah (0: the opening formula) whose file does not play, with a toast.
  void stopAtUnplayableFile(int ayah);
};
