#pragma once
// The translation chooser: the catalogue as a list, the choice applied when the chooser closes,
// and a missing translation downloaded after a question, under the download overlay.
#include <string>

#include "app/page.h"
#include "app/translasi_list_delegate.h"
#include "dialogs/dialog_delegate.h"
#include "download/downloader_delegate.h"
#include "widgets/qvx_list_view.h"

class DownloadOverlay;
class LayoutNodes;
class ReadingPage;
class SettingsPanel;
struct AppContext;

class TranslationChooser : public Page, public DialogDelegate, public DownloaderDelegate {
 public:
  TranslationChooser(PageHost& host, const AppContext& app, LayoutNodes& nodes, SettingsPanel& settings,
                     ReadingPage& reading, DownloadOverlay& overlay);
  ~TranslationChooser() override;

  bool keyPressed(engine::KeyCode key) override;
  void backPressed() override;
  void animationStarts(Animation animation) override;
  void animationEnded(Animation animation) override;

  QVX_ListView* getList() const { return list_; }
  int markedIndex() const { return rows_.selectedIndex; }
  void markRow(int index) { rows_.selectedIndex = index; }
  // Applies the marked translation, or asks to download it (as closing the chooser does).
  void applyChoice();

  // DialogDelegate: the question whether to download the chosen translation.
  void dialogClosed(int type, int button) override;
  // DownloaderDelegate
  void downloadStart() override;
  void downloadStatusChange(std::string message) override;
  void downloadError(std::string message) override;
  void downloadCanceled() override;
  void downloadFinish(int kind) override;

 private:
  void open();
  void useTranslation(int id, const std::string& shownName);

  static constexpr int kDownloadQuestion = 0;
  PageHost& host_;
  const AppContext& app_;
  SettingsPanel& settings_;
  ReadingPage& reading_;
  DownloadOverlay& overlay_;
  QVX_ListView* list_ = nullptr;
  TranslasiListDelegate rows_;
  int pendingId_ = 0;  // the translation being asked for or downloaded
  std::string pendingName_;
};
