#pragma once
// The app's one scene layer. It holds every page at once (virtues page, reading page with its
// recitation panel, settings panel, translation chooser) from the layout "1MainScene", and moves
// between pages only by playing the layout's named animations, one at a time. Key presses and
// the back key go to the page in front while no dialog, download overlay or animation covers it.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/page.h"
#include "app/window_layout.h"
#include "engine/scene/layer.h"
#include "engine/ui/timeline.h"

class DownloadOverlay;
class ExitQuestion;
class LayoutColors;
class LayoutTexts;
class FocusRing;
class ReadingPage;
class RecitationPanel;
class SettingsPanel;
class TranslationChooser;
class VirtuesPage;

class MainScene : public engine::Layer, public PageHost {
 public:
  // A scene holding a new main scene layer over the app's services, which must outlive it; null
  // when the layout is broken.
  static engine::Scene* createScene(const AppContext& app);
  static MainScene* create(const AppContext& app);
  ~MainScene() override;
  const char* kind() const override { return "mainscene"; }

  void onEnter() override;
  void onExit() override;
  void onKeyReleased(engine::KeyCode key) override;
  void onKeyPressed(engine::KeyCode key) override;
  void onTextInput(const std::string& text) override;
  void onDesignSizeChanged(engine::Size size) override;

  // PageHost
  void play(Animation animation) override;
  Animation lastAnimation() const override { return lastAnimation_; }
  engine::Layer& layer() override { return *this; }
  void useLanguage(int language) override;
  void useTheme(Theme theme) override;

  PageId currentPage() const { return currentPage_; }
  bool isAnimating() const { return timeline_ && timeline_->isPlaying(); }
  engine::Node* getRoot() const { return root_; }
  const AppContext& app() const { return app_; }

  VirtuesPage& virtues() const { return *virtues_; }
  ReadingPage& reading() const { return *reading_; }
  RecitationPanel& recitation() const { return *recitation_; }
  SettingsPanel& settings() const { return *settings_; }
  TranslationChooser& chooser() const { return *chooser_; }
  ExitQuestion& exitQuestion() const { return *exitQuestion_; }
  DownloadOverlay& overlay() const { return *overlay_; }
  FocusRing& focusRing() const { return *focusRing_; }

 private:
  explicit MainScene(const AppContext& app);
  bool init() override;
  bool buildPages();
  void animationFinished();
  void warnIfSettingsCannotBeSaved();
  // The colours of the theme in use on what the pages do not draw themselves.
  void showThemeColors();
  // The page that keys reach; null while something covers the pages.
  Page* pageInFront();
  // The pages that hear every animation and a change of language.
  std::array<Page*, 5> pages() const;

  const AppContext& app_;
  engine::Node* root_ = nullptr;
  engine::RefPtr<engine::Timeline> timeline_;
  std::unique_ptr<WindowLayout> windowLayout_;
  Animation lastAnimation_ = Animation::Opening;
  PageId currentPage_ = PageId::Virtues;
  std::unique_ptr<LayoutTexts> layoutTexts_;
  std::unique_ptr<LayoutColors> layoutColors_;
  std::unique_ptr<DownloadOverlay> overlay_;
  std::unique_ptr<ExitQuestion> exitQuestion_;
  std::unique_ptr<VirtuesPage> virtues_;
  std::unique_ptr<ReadingPage> reading_;
  std::unique_ptr<RecitationPanel> recitation_;
  std::unique_ptr<SettingsPanel> settings_;
  std::unique_ptr<TranslationChooser> chooser_;
  std::unique_ptr<FocusRing> focusRing_;
  // Escape or Backspace whose press the page used: its release is not the back key.
  std::optional<engine::KeyCode> takenBackKey_;
};
