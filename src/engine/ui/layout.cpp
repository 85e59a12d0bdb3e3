// Reads a layout file (JSON, see README.md) into a node tree and its timeline. Layout files are
// resources, but they are still checked: a wrong value is logged and skipped, never trusted.
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_bmfont.h"

namespace engine {

namespace {

using nlohmann::json;

// Deeper trees than this are refused rather than recursed into.
constexpr int kMaxDepth = 64;

// Numbers are kept as floats; larger ones would turn into infinities in positions and key frames.
bool isFloat(const json& j) { return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max(); }

// Z orders and tags far past any real one still convert to an int.
int toInt(float x) { return static_cast<int>(std::clamp(x, -1e9f, 1e9f)); }

// Turns the parsed JSON of one layout into nodes and a timeline. build makes a node with create,
// gives it the shared properties with applyCommon and then recurses into its items and children.
// The only state is the file name, used in warnings.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  Node* build(const json& j, int depth);
  RefPtr<Timeline> timeline(const json& j);

 private:
  Node* create(const json& j, const std::string& kind);
  void applyCommon(Node* node, const json& j);
  void warn(const std::string& what) { logWarn("layout %s: %s", file_.c_str(), what.c_str()); }

  // Typed getters: absent keys give false, keys of the wrong type a warning and false.
  bool number(const json& j, const char* key, float& out);
  bool boolean(const json& j, const char* key, bool& out);
  bool string(const json& j, const char* key, std::string& out);
  bool pair(const json& j, const char* key, float& a, float& b);
  bool color(const json& j, const char* key, Color4B& out);

  std::string file_;
};

// Like the other getters, writes out only on success, so a caller can preset a default and ignore
// the result.
bool Reader::number(const json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if (!isFloat(*it)) {
    warn(std::string("\"") + key + "\" is not a number (of float range)");
    return false;
  }
  out = it->get<float>();
  return true;
}

bool Reader::boolean(const json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if (!it->is_boolean()) {
    warn(std::string("\"") + key + "\" is not true or false");
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool Reader::string(const json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if (!it->is_string()) {
    warn(std::string("\"") + key + "\" is not a string");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool Reader::pair(const json& j, const char* key, float& a, float& b) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  // The size is tested before the elements, because indexing a const array past its end is
  // undefined.
  if (!it->is_array() || it->size() != 2 || !isFloat((*it)[0]) || !isFloat((*it)[1])) {
    warn(std::string("\"") + key + "\" is not a pair of numbers (of float range)");
    return false;
  }
  a = (*it)[0].get<float>();
  b = (*it)[1].get<float>();
  return true;
}

// [r, g, b] or [r, g, b, a], each 0..255.
bool Reader::color(const json& j, const char* key, Color4B& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  bool ok = it->is_array() && (it->size() == 3 || it->size() == 4);
  // Stops at the first bad component. Only JSON integers pass, so 255.0 is refused.
  for (std::size_t i = 0; ok && i < it->size(); ++i)
    ok = (*it)[i].is_number_integer() && (*it)[i].get<int>() >= 0 && (*it)[i].get<int>() <= 255;
  if (!ok) {
    warn(std::string("\"") + key + "\" is not a colour [r, g, b(, a)] of 0..255");
    return false;
  }
  out = Color4B{(*it)[0].get<uint8_t>(), (*it)[1].get<uint8_t>(), (*it)[2].get<uint8_t>(),
                it->size() == 4 ? (*it)[3].get<uint8_t>() : uint8_t(255)};
  return true;
}

// Any name other than "local" means PLIST, without a warning.
ui::TextureResType textureType(const std::string& name) {
  return name == "local" ? ui::TextureResType::LOCAL : ui::TextureResType::PLIST;
}

// Reads only the keys particular to one kind. Shared keys wait for applyCommon, which runs
// afterwards so that an explicit "size" replaces the one an image or button took from its frame.
Node* Reader::create(const json& j, const std::string& kind) {
  std::string texture = "plist";
  string(j, "texture", texture);
  if (kind == "node") return Node::create();
  if (kind == "sprite") {
    std::string frame, image;
    // "frame" wins when both keys are present; "image" is read only if "frame" is absent or not a
    // string.
    if (string(j, "frame", frame)) {
      return Sprite::createWithSpriteFrameName(frame);
    } else if (string(j, "image", image)) {
      return Sprite::create(image);
    }
    return Sprite::create();
  }
  if (kind == "image") {
    std::string frame;
    string(j, "frame", frame);
    ui::ImageView* image = ui::ImageView::create(frame, textureType(texture));
    bool scale9 = false;
    if (boolean(j, "scale9", scale9)) image->setScale9Enabled(scale9);
    return image;
  }
  if (kind == "panel") {
    ui::Panel* panel = ui::Panel::create();
    Color4B background;
    if (color(j, "background", background)) panel->setBackgroundColor(background);
    return panel;
  }
  if (kind == "button") {
    std::string normal, pressed, disabled, title, font;
    string(j, "normal", normal);
    string(j, "pressed", pressed);
    string(j, "disabled", disabled);
    ui::Button* button = ui::Button::create(normal, pressed, disabled, textureType(texture));
    Color4B titleColor;
    // The caption has no alpha of its own here: a fourth component is checked but dropped.
    if (color(j, "titleColor", titleColor)) button->setTitleColor(Color3B{titleColor.r, titleColor.g, titleColor.b});
    if (string(j, "titleFont", font)) button->setTitleFontName(font);
    if (string(j, "title", title)) button->setTitleText(title);
    return button;
  }
  if (kind == "text") {
    std::string font, text, alignment;
    string(j, "font", font);
    string(j, "text", text);
    ui::TextBMFont* widget = ui::TextBMFont::create(text, font);
    float lineWidth = 0;
    if (number(j, "lineWidth", lineWidth)) widget->getVirtualRenderer()->setLineWidth(std::max(0.f, lineWidth));
    if (string(j, "alignment", alignment)) {
      if (alignment == "left")
        widget->getVirtualRenderer()->setAlignment(TextHAlignment::LEFT);
      else if (alignment == "center")
        widget->getVirtualRenderer()->setAlignment(TextHAlignment::CENTER);
      else if (alignment == "right")
        widget->getVirtualRenderer()->setAlignment(TextHAlignment::RIGHT);
      else
        warn("unknown alignment " + alignment);
    }
    // Line width and alignment were set on the label behind the widget's back, so the widget has
    // to measure it again. TextBMFont::visit does the same each time it draws, so a "size" given
    // for a text does not last.
    widget->adaptSizeToContent();
    return widget;
  }
  if (kind == "list") return ui::ListView::create();
  if (kind == "colorlayer") {
    // Opaque black stays in place when "color" is absent or wrong.
    Color4B c{0, 0, 0, 255};
    color(j, "color", c);
    float w = 0, h = 0;
    pair(j, "size", w, h);
    return ColorLayer::create(c, w, h);
  }
  warn("unknown kind \"" + kind + "\", read as a plain node");
  return Node::create();
}

void Reader::applyCommon(Node* node, const json& j) {
  std::string name;
  if (string(j, "name", name)) node->setName(name);
  // Left unset on purpose: x and y are read only after a getter has returned true and filled them.
  float x, y;
  if (pair(j, "anchor", x, y)) node->setAnchorPoint(Vec2(x, y));
  if (pair(j, "size", x, y)) node->setContentSize(Size(std::max(0.f, x), std::max(0.f, y)));
  if (pair(j, "position", x, y)) node->setPosition(x, y);
  // "scale" is either a pair or a single number. The array case is picked out first, since
  // number() would warn about an array. The contains() test must come before the indexing, as a
  // const json may not be indexed with an absent key.
  if (j.contains("scale") && j["scale"].is_array()) {
    if (pair(j, "scale", x, y)) node->setScale(x, y);
  } else if (number(j, "scale", x)) {
    node->setScale(x);
  }
  if (number(j, "rotation", x)) node->setRotation(x);
  // Clamped before the cast, because converting an out-of-range float to uint8_t is undefined. The
  // fraction is cut off: 127.9 becomes 127.
  if (number(j, "opacity", x)) node->setOpacity(static_cast<uint8_t>(std::clamp(x, 0.f, 255.f)));
  bool flag;
  if (boolean(j, "visible", flag)) node->setVisible(flag);
  Color4B c;
  // A colour layer already received its colour, alpha included, in create. Other nodes take only
  // the three colour channels.
  if (color(j, "color", c) && !dynamic_cast<ColorLayer*>(node)) node->setColor(Color3B{c.r, c.g, c.b});
  if (number(j, "z", x)) node->setLocalZOrder(toInt(x));
  if (number(j, "tag", x)) node->setTag(toInt(x));
  if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
    if (boolean(j, "touchEnabled", flag)) widget->setTouchEnabled(flag);
    if (boolean(j, "enabled", flag)) widget->setEnabled(flag);
  } else if (j.contains("touchEnabled")) {
    warn("\"touchEnabled\" applies to widgets only (" + node->getName() + ")");
  }
}

// Returns null only for a non-object or for too deep a node, after a warning; callers skip the
// null and keep the siblings.
Node* Reader::build(const json& j, int depth) {
  if (!j.is_object()) {
    warn("a node is not an object");
    return nullptr;
  }
  // The root has depth 0, so a node at depth 64 is still built and one at 65 is refused together
  // with everything below it.
  if (depth > kMaxDepth) {
    warn("nodes nested too deeply");
    return nullptr;
  }
  std::string kind = "node";
  string(j, "kind", kind);
  Node* node = create(j, kind);
  // Comes before the items and children so that their warnings can print the node's name.
  applyCommon(node, j);

  auto list = dynamic_cast<ui::ListView*>(node);
  if (auto items = j.find("items"); items != j.end()) {
    if (!list || !items->is_array()) {
      warn("\"items\" belong to lists and are an array (" + node->getName() + ")");
    } else {
      for (const json& item : *items) {
        Node* child = build(item, depth + 1);
        // A null child fails both tests and is skipped quietly, as build has already warned. A
        // node that is not a widget is never attached.
        if (auto* widget = dynamic_cast<ui::Widget*>(child))
          list->pushBackCustomItem(widget);
        else if (child)
          warn("list items must be widgets (" + child->getName() + ")");
      }
    }
  }
  // Lists may have children too; these are added to the list itself and are not stacked or
  // scrolled with its items.
  if (auto children = j.find("children"); children != j.end()) {
    if (!children->is_array()) {
      warn("\"children\" is not an array (" + node->getName() + ")");
    } else {
      for (const json& child : *children)
        if (Node* built = build(child, depth + 1)) node->addChild(built);
    }
  }
  return node;
}

// Returns a timeline even for bad input, possibly without animations. A bad key, track or
// animation is dropped on its own and the rest is kept.
RefPtr<Timeline> Reader::timeline(const json& j) {
  RefPtr<Timeline> timeline(Timeline::create());
  if (!j.is_object()) {
    // parseLayout passes null when the file has no timeline, which is no mistake and gets no
    // warning.
    if (!j.is_null()) warn("\"timeline\" is not an object");
    return timeline;
  }
  float fps = 60;
  if (number(j, "fps", fps) && fps <= 0) {
    warn("\"fps\" must be positive");
    // number() has already stored the bad value, and fps divides every key time below.
    fps = 60;
  }
  auto animations = j.find("animations");
  if (animations == j.end()) return timeline;
  if (!animations->is_object()) {
    warn("\"animations\" is not an object");
    return timeline;
  }
  for (const auto& [name, a] : animations->items()) {
    if (!a.is_object()) {
      warn("animation " + name + " is not an object");
      continue;
    }
    Timeline::Animation animation;
    // Counted in frames and shared by all tracks, so the longest one sets the default length.
    float lastFrame = 0;
    auto tracks = a.find("tracks");
    if (tracks != a.end() && tracks->is_array()) {
      for (const json& t : *tracks) {
        Timeline::Track track;
        std::string property;
        if (!t.is_object() || !string(t, "property", property) || !t.contains("keys") || !t["keys"].is_array()) {
          warn("animation " + name + ": a track needs \"property\" and \"keys\"");
          continue;
        }
        // Must match the names setProperty handles in timeline.cpp, which ignores others without a
        // word.
        static const char* kProperties[] = {"x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity", "visible"};
        if (std::find(std::begin(kProperties), std::end(kProperties), property) == std::end(kProperties)) {
          warn("animation " + name + ": unknown property " + property);
          continue;
        }
        track.property = property;
        // Without "node" the path stays empty and the track drives the node the timeline runs on.
        string(t, "node", track.path);
        for (const json& k : t["keys"]) {
          bool ok = k.is_array() && k.size() == 2 && isFloat(k[0]) && k[0].get<float>() >= 0 &&
                    (isFloat(k[1]) || k[1].is_boolean());
          if (!ok) {
            warn("animation " + name + ": a key is not [frame, value]");
            continue;
          }
          float frame = k[0].get<float>();
          float value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.f : 0.f) : k[1].get<float>();
          // Key times are stored in seconds: frame 30 at 60 fps becomes 0.5.
          track.keys.push_back({frame / fps, value});
          lastFrame = std::max(lastFrame, frame);
        }
        // Sampling an empty track gives 0, which would overwrite the property, so the track is
        // left out.
        if (track.keys.empty()) {
          warn("animation " + name + ": a track of " + property + " has no key frames");
          continue;
        }
        // Sampling walks the keys in time order. The sort is stable so that two keys on one frame
        // keep their file order and make a jump from the first value to the second.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Timeline::Key& x, const Timeline::Key& y) { return x.time < y.time; });
        animation.tracks.push_back(std::move(track));
      }
    } else if (tracks != a.end()) {
      warn("animation " + name + ": \"tracks\" is not an array");
    }
    float length = lastFrame;
    // "length" replaces the last key's frame, in either direction. With the last key at frame 45
    // and 60 fps the animation lasts 0.75 s; a length of 60 makes it 1 s, holding the final values
    // for the rest, and a length of 30 ends it at 0.5 s.
    if (number(a, "length", length)) length = std::max(length, 0.f);
    animation.duration = length / fps;
    timeline->animations[name] = std::move(animation);
  }
  return timeline;
}

}  // namespace

Layout loadLayout(const std::string& name) {
  // "menu" and "menu.json" both load menu.json.
  std::string file = name.ends_with(".json") ? name : name + ".json";
  std::string text = FileUtils::getInstance()->getStringFromFile(file);
  if (text.empty()) {
    logError("layout %s: missing or empty", file.c_str());
    return {};
  }
  return parseLayout(text, file);
}

Layout parseLayout(const std::string& text, const std::string& file) {
  // With exceptions off, a syntax error yields a discarded value, which the next test catches.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    logError("layout %s: not a JSON object", file.c_str());
    return {};
  }
  Reader reader(file);
  // Atlases load before any node is built, because nodes look their sprite frames up by name while
  // being created. Entries that are not strings are skipped.
  if (auto atlases = doc.find("atlases"); atlases != doc.end() && atlases->is_array()) {
    for (const json& atlas : *atlases)
      if (atlas.is_string()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas.get<std::string>());
  }
  auto root = doc.find("root");
  if (root == doc.end()) {
    logError("layout %s: no \"root\" node", file.c_str());
    return {};
  }
  Layout layout;
  // The reference held here keeps the autoreleased tree alive after this call.
  layout.root = reader.build(*root, 0);
  // build has already logged why; the result has neither root nor timeline.
  if (!layout.root) return {};
  layout.timeline = reader.timeline(doc.contains("timeline") ? doc["timeline"] : json());
  return layout;
}

}  // namespace engine
