#pragma once
// The translation chooser: the catalogue as a list under a filter field, the tick on the
// translation in use and a mark on those on the machine. A tapped translation on the machine is
// used at once; a missing one is asked for at once and downloaded under the download overlay, and
// the tick moves only when it is in use.
#include <string>
#include <vector>

#include "app/page.h"
#include "app/translasi_list_delegate.h"
#include "dialogs/dialog_delegate.h"
#include "download/downloader_delegate.h"
#include "widgets/qvx_list_view.h"

class DownloadOverlay;
class FilterField;
class LayoutNodes;
class ReadingPage;
class SettingsPanel;
struct AppContext;

class TranslationChooser : public Page, public DialogDelegate, public DownloaderDelegate {
 public:
  TranslationChooser(PageHost& host, const AppContext& app, LayoutNodes& nodes, SettingsPanel& settings,
                     ReadingPage& reading, DownloadOverlay& overlay);
  ~TranslationChooser() override;

  // Typed text goes to the filter and Backspace takes off its last character; Escape clears it,
  // and leaves the chooser when it is empty. The platform's back key takes off a character, and
  // leaves the chooser when the filter is empty.
  bool keyPressed(engine::KeyCode key) override;
  bool textTyped(const std::string& text) override;
  void layOut(engine::Size window) override;
  void backPressed() override;
  void animationStarts(Animation animation) override;
  void languageChanged() override;
  void themeChanged() override;

  QVX_ListView* getList() const { return list_; }
  FilterField* getFilter() const { return filter_; }
  // The catalogue positions the list shows, in order.
  const std::vector<int>& shownPositions() const { return rows_.shown; }
  // The translation at `position` in the catalogue chosen, as a tap on its row does.
  void choose(int position);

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
  void showFiltered(const std::string& query);
  void useTranslation(int id, const std::string& shownName);

  static constexpr int kDownloadQuestion = 0;
  PageHost& host_;
  const AppContext& app_;
  SettingsPanel& settings_;
  ReadingPage& reading_;
  DownloadOverlay& overlay_;
  QVX_ListView* list_ = nullptr;
  FilterField* filter_ = nullptr;
  TranslasiListDelegate rows_;
  std::vector<std::string> names_;  // the catalogue's names, for the filter
  int pendingId_ = 0;               // the translation being asked for or downloaded
  std::string pendingName_;
};
