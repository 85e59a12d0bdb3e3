#include "app/virtues_page.h"

#include "app/app_context.h"
#include "app/exit_question.h"
#include "app/key_scroll.h"
#include "app/layout_nodes.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/plist.h"
#include "state/global_variables.h"

using namespace engine;

VirtuesPage::VirtuesPage(PageHost& host, const AppContext& app, LayoutNodes& nodes, ExitQuestion& exitQuestion)
    : host_(host), app_(app), exitQuestion_(exitQuestion) {
  nodes.button("Panel_2/Button_to_surah", [this] { host_.play(Animation::VirtuesToReading); });
  list_ = nodes.find<ui::ListView>("Panel_2/Image_1/ListView_1");
  loadTexts(app.globals);
  label_ = list_ ? dynamic_cast<ui::TextBMFont*>(list_->getItem(0)) : nullptr;
  if (label_) {
    label_->setScale(0.85f);
    label_->getVirtualRenderer()->setLineWidth(550);
    label_->getVirtualRenderer()->setAlignment(TextHAlignment::CENTER);
    label_->setString(texts_[0]);
  } else if (list_) {
    logError("MainScene: Panel_2/Image_1/ListView_1 has no text item");
  }
}

// The texts of the interface's language: "keutamaan_<surah>_<language>.plist".
void VirtuesPage::loadTexts(const GlobalVariables& g) {
  const std::string name = "keutamaan_" + std::to_string(g.featuredSurah) + "_" + g.uiLanguageCode() + ".plist";
  const std::string xml = FileUtils::getInstance()->getStringFromFile(name);
  // The list lives inside the parsed document, which must outlive it.
  const Value document = parsePropertyList(xml);
  const ValueVector& texts = document.asValueVector();
  for (std::size_t i = 0; i < texts_.size(); ++i) texts_[i] = i < texts.size() ? texts[i].asString() : "";
  if (texts.size() < texts_.size()) logWarn("MainScene: %s holds %zu of 3 virtues texts", name.c_str(), texts.size());
}

bool VirtuesPage::keyPressed(KeyCode key) { return scrollByKey(*list_, key); }

void VirtuesPage::backPressed() { exitQuestion_.ask(); }

void VirtuesPage::animationEnded(Animation animation) {
  if (animation != Animation::ReadingToVirtues) return;
  index_ = (index_ + 1) % static_cast<int>(texts_.size());
  if (label_) label_->setString(texts_[index_]);
  list_->requestDoLayout();
  list_->jumpToTop();  // a new text is read from its title
}

// The same text, in the other language, from its title.
void VirtuesPage::languageChanged() {
  loadTexts(app_.globals);
  if (!label_) return;
  label_->setString(texts_[index_]);
  list_->requestDoLayout();
  list_->jumpToTop();
}
