#include "app/layout_texts.h"

#include "app/app_context.h"
#include "engine/ui/button.h"
#include "engine/ui/text_bmfont.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;

LayoutTexts::LayoutTexts(Node& root, const AppContext& app) : app_(app) {
  find(root);
  show();
}

void LayoutTexts::find(Node& node) {
  std::string caption;
  if (auto* text = dynamic_cast<ui::TextBMFont*>(&node)) caption = text->getString();
  if (auto* button = dynamic_cast<ui::Button*>(&node)) caption = button->getTitleText();
  if (caption.starts_with("@")) captions_.push_back({&node, caption.substr(1)});
  for (Node* child : node.getChildren()) find(*child);
}

void LayoutTexts::show() const {
  for (const Caption& caption : captions_) {
    const std::string text =
        caption.key == "surah_name" ? app_.globals.featuredSurahEntity->name : app_.strings.getString(caption.key);
    if (auto* label = dynamic_cast<ui::TextBMFont*>(caption.node)) label->setString(text);
    if (auto* button = dynamic_cast<ui::Button*>(caption.node)) button->setTitleText(text);
  }
}
