#pragma once
// The overlay over every page while a download runs: a dim, a turning wheel, a status line and,
// for a download that can be cancelled, a Cancel button. While it is up it takes every touch that
// its own controls leave, so nothing under it starts another choice or another page.
#include <functional>
#include <string>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

class QVX_ClickSprite;
struct AppContext;

class DownloadOverlay {
 public:
  // Builds the overlay, hidden, on `layer`.
  DownloadOverlay(engine::Layer& layer, const AppContext& app);

  // Shows the overlay with the wheel turning; with `onCancel`, also the Cancel button, which
  // calls it (as does the back key).
  void show(std::function<void()> onCancel = {});
  void hide();
  bool isShown() const;
  void setStatus(const std::string& text);
  // The back key while the overlay is up: cancels a download that can be cancelled.
  void backPressed();
  // The interface language changed (only while the overlay is hidden): its first status line and
  // its Cancel caption in the new one.
  void languageChanged();
  // The theme changed: Cancel on the theme's soft surface.
  void themeChanged();

  // The overlay's whole-window node: the dim, and over it (at full opacity) its controls.
  engine::Node* getLayer() const { return root_; }
  engine::BitmapLabel* getStatusLabel() const { return status_; }
  QVX_ClickSprite* getCancelButton() const { return cancel_; }

 private:
  void buildCancelButton();

  const AppContext& app_;
  engine::Node* root_ = nullptr;  // a child of the layer
  engine::Sprite* wheel_ = nullptr;
  engine::BitmapLabel* status_ = nullptr;
  QVX_ClickSprite* cancel_ = nullptr;
  std::function<void()> onCancel_;
};
