#include "app/window_layout.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/image_view.h"

using namespace engine;

namespace {

using Across = WindowLayout::Across;
using Along = WindowLayout::Along;

struct Rule {
  const char* path;
  Across across;
  Along along;
};

// clang-format off
const Rule kRules[] = {
    // The virtues page.
    {"Panel_2/Image_Keutamaan_Ornament", Across::Column, Along::Top},
    {"Panel_2/Text_Keutamaan_Title",     Across::Column, Along::Top},
    {"Panel_2/Text_Keutamaan_Surah",     Across::Column, Along::Top},
    {"Panel_2/Image_1",                  Across::Column, Along::Centre},
    {"Panel_2/Button_to_surah",          Across::Column, Along::Bottom},
    // The reading page's header (the list is placed by the reading page).
    {"Panel_2/Image_4",                  Across::Span,   Along::Top},
    {"Panel_2/Image_4/Button_Search",    Across::RightOfSpan, Along::Bottom},
    {"Panel_2/Image_4/Button_Bookmarks", Across::RightOfSpan, Along::Bottom},
    {"Panel_2/Image_4/Button_7",         Across::RightOfSpan, Along::Bottom},
    {"Panel_2/Image_4/Button_6",         Across::RightOfSpan, Along::Bottom},
    {"Panel_2/Image_Reading_Ornament",   Across::Column, Along::Top},
    // The settings panel.
    {"Panel_2/Image_Setting_Sheet",      Across::Column, Along::Fill},
    {"Panel_2/Image_Header_Setting",     Across::Column, Along::Top},
    {"Panel_2/Image_2",                  Across::Column, Along::Top},
    {"Panel_2/Image_Arabic",             Across::Column, Along::Top},
    {"Panel_2/Image_Latin",              Across::Column, Along::Top},
    {"Panel_2/Image_2_1",                Across::Column, Along::Top},
    {"Panel_2/Image_2_1_0",              Across::Column, Along::Top},
    {"Panel_2/Image_2_1_0_0",            Across::Column, Along::Top},
    {"Panel_2/Image_Language",           Across::Column, Along::Top},
    {"Panel_2/Image_Theme",              Across::Column, Along::Top},
    // The recitation panel, the translation chooser and the opening.
    {"Panel_4",                          Across::Column, Along::Bottom},
    {"Panel_Translate",                  Across::Column, Along::Bottom},
    {"Panel_Translate/Image_Header_Translate", Across::Keep, Along::Top},
    {"Node_Splash",                      Across::Column, Along::Centre},
};
// clang-format on

}  // namespace

float WindowLayout::mapAcross(Across rule, float v, Size size) {
  const float extra = size.width - kLayoutWidth;
  if (rule == Across::Keep) return v;
  if (rule == Across::RightOfSpan) return v + extra;
  // Off the layout to the left stays off the window to the left, off to the right stays off to
  // the right; inside, the column is centred.
  if (v < 0) return v;
  if (v >= kLayoutWidth) return v + extra;
  return v + extra / 2;
}

float WindowLayout::mapAlong(Along rule, float v, Size size) {
  const float extra = size.height - kLayoutHeight;
  switch (rule) {
    case Along::Fill: return v * size.height / kLayoutHeight;
    case Along::Top: return v < 0 ? v : v + extra;
    case Along::Bottom: return v < kLayoutHeight ? v : v + extra;
    case Along::Centre: return v < 0 ? v : v >= kLayoutHeight ? v + extra : v + extra / 2;
  }
  return v;
}

WindowLayout::WindowLayout(Node* root, Timeline* timeline) : timeline_(timeline) {
  for (const Rule& rule : kRules) {
    Node* node = root->findByPath(rule.path);
    if (!node) {
      logWarn("window layout: no node %s; it keeps its place", rule.path);
      continue;
    }
    nodes_[node] = {rule.across, rule.along, node->getPosition(), node->getContentSize()};
  }
  background_ = root->findByPath("Image_Background");
  if (background_) backgroundSize_ = background_->getContentSize();
  if (timeline_) {
    timeline_->setPositionMap([this](Node* node, bool horizontal, float v) {
      auto it = nodes_.find(node);
      if (it == nodes_.end()) return v;
      return horizontal ? mapAcross(it->second.across, v, size_) : mapAlong(it->second.along, v, size_);
    });
  }
}

void WindowLayout::layOut(Size size) {
  size_ = Size(std::max(size.width, kLayoutWidth), std::max(size.height, kLayoutHeight));
  const float extra = size_.width - kLayoutWidth;
  for (auto& [node, placed] : nodes_) {
    node->setPosition(mapAcross(placed.across, placed.position.x, size_),
                      mapAlong(placed.along, placed.position.y, size_));
    Size content = placed.contentSize;
    if (placed.across == Across::Span && extra > 0) {
      // A header wider than its image stretches the image's middle, keeping its ends.
      if (auto* image = dynamic_cast<ui::ImageView*>(node)) image->setScale9Enabled(true);
      content.width += extra;
    }
    if (placed.along == Along::Fill) content.height *= size_.height / kLayoutHeight;
    node->setContentSize(content);
  }
  if (background_ && backgroundSize_.width > 0 && backgroundSize_.height > 0) {
    // The pattern covers the window, kept square, centred.
    const float cover = std::max(size_.width / backgroundSize_.width, size_.height / backgroundSize_.height);
    background_->setScale(cover);
    background_->setPosition(size_.width / 2, size_.height / 2);
  }
  // Nodes the timeline placed last go where their key frames map to now.
  if (timeline_) timeline_->remapPositions();
}
