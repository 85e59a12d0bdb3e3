#pragma once
// A modal panel with a title, a message and up to four buttons. It slides in from the top over a
// darkened backdrop, takes every touch while it is up, and reports the button that closed it.
#include <array>
#include <string>

#include "dialogs/dialog_delegate.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "widgets/qvx_click_sprite.h"

class DialogUtils;

// Dialogs and toasts are drawn, and take touches, above everything else on the layer they open on
// (an overlay of the app lies lower).
inline constexpr int kDialogZOrder = 1000;

class Dialog : public engine::Layer {
 public:
  struct Buttons {
    bool yes = false, no = false, cancel = false, rate = false;
  };
  // A dialog of `owner`, which captions it and hears when it is gone; `owner` outlives it.
  static Dialog* create(DialogUtils& owner, engine::Layer* parentLayer, int type, const std::string& title,
                        const std::string& message, Buttons shown, DialogDelegate* delegate);

  const char* kind() const override { return "dialog"; }
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  // Modal: the wheel scrolls nothing under it, and a long press or the secondary button asks
  // nothing of what lies under it (nor closes it).
  bool onScroll(engine::Vec2, float) override { return true; }
  bool onContextMenu(engine::Touch*) override { return true; }
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // Starts the closing animation; the delegate hears dialogClosed at its end.
  void closeDialog();
  int getType() const { return type; }
  int getClickedButton() const { return clickedButton; }
  engine::Scale9Sprite* getPanel() const { return panel; }
  QVX_ClickSprite* getButton(int number) const { return buttons.at(number - 1); }
  engine::BitmapLabel* getTitleLabel() const { return titleLabel; }
  engine::BitmapLabel* getMessageLabel() const { return messageLabel; }
  // Gives button `number` (1 to 4) another caption than its usual one, and lays the panel out again.
  void setCaption(int number, const std::string& caption);

 private:
  void build(const std::string& title, const std::string& message, Buttons shown);
  void layOut();
  void closeDialogFinish();

  DialogUtils* owner = nullptr;          // not owned
  engine::Layer* parentLayer = nullptr;  // not owned
  DialogDelegate* delegate = nullptr;    // not owned
  engine::Scale9Sprite* panel = nullptr;
  engine::BitmapLabel* titleLabel = nullptr;
  engine::BitmapLabel* messageLabel = nullptr;
  std::array<QVX_ClickSprite*, 4> buttons{};
  Buttons shown;
  int type = 0;
  int clickedButton = 0;
  bool closing = false;
};
