#pragma once
// The reading page's recitation panel: the player, ayah by ayah from per-ayah audio files, the
// opening formula first, with the selection and the reading list following; and, when the play
// button finds files missing, the server asked for their size, then a question with it (or, when
// the data folder lacks the space, a toast saying so), then the fetch under the download overlay.
// A server that cannot be reached may be tried again. The end of
// a file is found by polling the audio engine ten times a second, which leaves frames that change
// nothing undrawn while a file plays. A file that does not play ends the run there, with a toast.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/page.h"
#include "app/recitation_repeat.h"
#include "dialogs/dialog_delegate.h"
#include "download/recitation_downloader.h"
#include "download/recitation_size.h"
#include "engine/ui/button.h"

class DownloadOverlay;
class LayoutNodes;
class RecitationControls;
class RecitationIndicator;
class ReadingPage;
struct AppContext;

class RecitationPanel : public Page, public DialogDelegate, public RecitationDownloaderDelegate {
 public:
  RecitationPanel(PageHost& host, const AppContext& app, LayoutNodes& nodes, ReadingPage& reading,
                  DownloadOverlay& overlay);
  ~RecitationPanel() override;

  // The player's buttons.
  void playOrPause();
  // Starts the recitation at the selected ayah, whether it plays, is paused or stopped (files
  // missing are asked for as Play does).
  void playFromSelection();
  void stop();
  void forward();
  void backward();

  bool isPlaying() const { return playButton_->getTag() != 0; }
  bool isPaused() const { return paused_; }
  engine::ui::Button* getPlayButton() const { return playButton_; }
  RecitationControls& controls() const { return *controls_; }
  RecitationIndicator& indicator() const { return *indicator_; }
  // The ayah the recitation has reached (0: none yet, or the opening formula).
  int recitedAyah() const { return ayah_; }
  // The range of the repeats in force while a run has one.
  std::optional<AyahRange> playingRange() const;

  // The media keys on any page; on the reading page also P (play or pause) and F (back to the
  // recited ayah). True when the key was the recitation's.
  bool recitationKey(engine::KeyCode key, bool onReadingPage);

  // Page: the header shows the recitation while the panel is closed.
  void animationStarts(Animation animation) override;
  void languageChanged() override;
  void themeChanged() override { languageChanged(); }  // the captions are drawn in the theme's colours

  // DialogDelegate: the question whether to fetch the missing files, and whether to try again.
  void dialogClosed(int type, int button) override;
  // RecitationDownloaderDelegate
  void recitationProgress(int done, int total) override;
  void recitationFinished() override;
  void recitationFailed(DownloadFailure cause, const std::string& file) override;
  void recitationCancelled() override;

 private:
  void play();
  void beginRun(int ayah);
  void tick(float dt);
  void step(int by);
  // The repeats or the speed changed: they apply from the ayah playing on.
  void repeatsChanged();
  // The player changed state: the header and the list's marks follow.
  void changed();
  void startTick();
  void stopTick();
  void showPlayImage();
  void showPauseImage();
  // Ends the run at an ayah (0: the opening formula) whose file does not play, with a toast.
  void stopAtUnplayableFile(int ayah);
  // True when every file of the recitation can be played; otherwise asks to fetch the missing
  // ones (or, with no recitation server set, says so) and returns false.
  bool readyOrAsk();
  // The size query's answers so far: the question once all are in, or why not to fetch.
  void sizeKnown(const RecitationSizeQuery::Tally& tally);
  void showFetchOverlay();
  void startFetch();
  void endFetch();
  // A toast with the cause; a server out of reach is offered a retry (of the fetch or the ask).
  void tellFailure(DownloadFailure cause, bool duringFetch);
  void toast(const std::string& text, float seconds);

  enum DialogType {
    kFetchQuestion = 1,
    kRetryAsk = 2,    // the size query found no server: ask again
    kRetryFetch = 3,  // the fetch lost the server: fetch the rest
  };
  PageHost& host_;
  const AppContext& app_;
  ReadingPage& reading_;
  DownloadOverlay& overlay_;
  engine::ui::Button* playButton_ = nullptr;  // Panel_4/Button_8; its tag is 1 while it shows the pause image
  std::vector<std::string> missingFiles_;
  std::string damagedAyahs_;                        // the ayahs among them whose files are there but damaged: "5, 17"
  std::unique_ptr<RecitationSizeQuery> sizeQuery_;  // while the question waits for the size
  std::unique_ptr<RecitationControls> controls_;
  std::unique_ptr<RecitationIndicator> indicator_;
  std::optional<RecitationRepeat> repeat_;  // the run's repeats, from its start on
  RecitationCue next_;                      // what plays when the ayah playing has ended
  int ayah_ = 0;                            // the ayah started last; 0 none yet, or the formula
  bool playing_ = false;                    // ayah_'s file has been started and not yet ended
  double played_ = 0;                       // seconds ayah_ has played
  double quiet_ = 0;                        // seconds of the pause before next_ still to come
  int pausedAt_ = -1;                       // the selection when the recitation was paused
  bool panelUp_ = false;
  bool paused_ = false;
  bool formulaPending_ = false;
  bool formulaDone_ = false;
};
