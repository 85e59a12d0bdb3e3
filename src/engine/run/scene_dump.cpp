/*
 * Turns a node tree into nested JSON by recursion: a node adds its rectangle, state, text and
 * frame, then its children do the same. Text and frame are found by casting to the node types
 * known here, so a new kind of text or image node needs its own case to show them in the dump.
 */
#include "engine/run/scene_dump.h"

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/label_truetype.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_bmfont.h"

namespace engine {

Rect worldBounds(const Node* node) {
  // A TrueType label lays out lazily; asking for its size brings the content size up to date.
  if (auto* ttf = dynamic_cast<const TrueTypeLabel*>(node)) ttf->getContentSize();
  const Size& s = node->getContentSize();
  return node->getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

namespace {

// The text a node shows, if it is a text node.
const std::string* textOf(const Node* node) {
  // The pointer leads into the node, so it holds only while the node lives and its text stays
  // unchanged.
  if (auto* label = dynamic_cast<const BitmapLabel*>(node)) return &label->getString();
  if (auto* label = dynamic_cast<const TrueTypeLabel*>(node)) return &label->getString();
  if (auto* text = dynamic_cast<const ui::TextBMFont*>(node)) return &text->getString();
  // A button without a title falls through to nullptr and gets no "text" key, whereas a label with
  // an empty string gets "text": "".
  if (auto* button = dynamic_cast<const ui::Button*>(node); button && !button->getTitleText().empty())
    return &button->getTitleText();
  return nullptr;
}

// The sprite frame a node shows, if it shows one.
const std::string* frameOf(const Node* node) {
  if (auto* sprite = dynamic_cast<const Sprite*>(node)) return &sprite->getSpriteFrameName();
  if (auto* sprite = dynamic_cast<const Scale9Sprite*>(node)) return &sprite->getSpriteFrameName();
  if (auto* image = dynamic_cast<const ui::ImageView*>(node)) return &image->getFrameName();
  if (auto* button = dynamic_cast<const ui::Button*>(node)) return &button->getCurrentFrameName();
  return nullptr;
}

}  // namespace

nlohmann::json dumpSceneGraph(const Node* node) {
  Rect b = worldBounds(node);
  nlohmann::json j = {
      {"name", node->getName()},
      {"kind", node->kind()},
      {"bounds", {b.origin.x, b.origin.y, b.size.width, b.size.height}},
      {"visible", node->isEffectivelyVisible()},
      {"color", {node->getColor().r, node->getColor().g, node->getColor().b}},
      {"opacity", node->getOpacity()},
  };
  if (const std::string* text = textOf(node)) j["text"] = *text;
  if (const std::string* frame = frameOf(node)) j["frame"] = *frame;
  // Made as an array up front so that a leaf dumps as [] and not as null.
  nlohmann::json children = nlohmann::json::array();
  for (const Node* child : node->getChildren()) children.push_back(dumpSceneGraph(child));
  j["children"] = std::move(children);
  return j;
}

bool writeSceneDump(const Node* root, const std::string& path) {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to create. A failure here is not reported at once; it shows
  // when the file cannot be opened.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Invalid UTF-8 in a label is replaced rather than aborting the dump.
  out << dumpSceneGraph(root).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.close();
  // Tested once after close(), which flushes: a failed open, write or flush leaves the stream in a
  // failed state.
  if (!out) {
    logError("cannot write the scene dump %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
