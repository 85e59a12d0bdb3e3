#include "app/recitation_indicator.h"

#include "app/app_context.h"
#include "engine/run/director.h"
#include "state/global_variables.h"

using namespace engine;

namespace {

// Between the surah's name and the header's buttons, in the header's coordinates.
const Vec2 kTogglePosition(182, 58);
constexpr float kToggleScale = 0.45f;
const Vec2 kAyahPosition(230, 58);
const Size kAyahSize(50, 40);
constexpr float kAyahLabelScale = 0.6f;

ui::Button* tappable(ui::Button* button, std::function<void()> onTap) {
  button->setAnchorPoint(Vec2(0.5f, 0.5f));
  button->setVisible(false);
  button->addTouchEventListener([onTap = std::move(onTap)](Ref*, TouchEventType type) {
    if (type == TouchEventType::ENDED) onTap();
  });
  return button;
}

}  // namespace

RecitationIndicator::RecitationIndicator(Node& header, const AppContext& app, std::function<void()> playOrPause,
                                         std::function<void()> openPanel)
    : app_(app) {
  toggle_ = tappable(ui::Button::create("pause_2-01.png", "pause_2-02.png"), std::move(playOrPause));
  toggle_->setName("Button_Recitation_Toggle");
  toggle_->setPosition(kTogglePosition);
  toggle_->setScale(kToggleScale);
  header.addChild(toggle_);

  ayah_ = tappable(ui::Button::create("button3.png"), std::move(openPanel));
  ayah_->setName("Button_Recitation_Ayah");
  ayah_->setContentSize(kAyahSize);
  ayah_->setPosition(kAyahPosition);
  ayah_->setTitleFontName(app.globals.uiBitmapFont);
  header.addChild(ayah_);
}

void RecitationIndicator::show(int ayah, bool paused) {
  if (paused) {
    toggle_->loadTextures("iconplay-01.png", "iconplay2-01.png", "");
  } else {
    toggle_->loadTextures("pause_2-01.png", "pause_2-02.png", "");
  }
  ayah_->setTitleColor(app_.globals.colors().accent);
  ayah_->setTitleText(std::to_string(ayah));
  if (BitmapLabel* label = ayah_->getTitleRenderer()) label->setScale(kAyahLabelScale);
  toggle_->setVisible(true);
  ayah_->setVisible(true);
  Director::getInstance()->setNeedsDraw();
}

void RecitationIndicator::hide() {
  if (!isShown()) return;
  toggle_->setVisible(false);
  ayah_->setVisible(false);
  Director::getInstance()->setNeedsDraw();
}
