#include "atlas_packer.h"

#include <algorithm>
#include <vector>

namespace glyphs {

namespace {

constexpr int kPadding = 1;

// Places the items on shelves of the given width; returns the height used.
int shelve(const std::vector<std::pair<int, const PackItem*>>& order, int width, AtlasFrames& frames) {
    int x = kPadding, y = kPadding, shelfHeight = 0;
    for (const auto& [id, item] : order) {
        int w = item->ink.width, h = item->ink.height;
        if (x + w + kPadding > width) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        AtlasFrame frame{x, y, w, h, item->offsetX, item->offsetY, item->contentWidth, item->contentHeight};
        if (w == 0 || h == 0) frame.x = frame.y = 0;
        frames[id] = frame;
        if (w > 0 && h > 0) {
            x += w + kPadding;
            shelfHeight = std::max(shelfHeight, h);
        }
    }
    return y + shelfHeight + kPadding;
}

}  // namespace

PackedAtlas packAtlas(const std::map<int, PackItem>& items) {
    std::vector<std::pair<int, const PackItem*>> order;
    for (const auto& [id, item] : items) order.emplace_back(id, &item);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second->ink.height > b.second->ink.height; });

    PackedAtlas atlas;
    int width = 64, height = 0;
    for (;; width *= 2) {
        atlas.frames.clear();
        height = shelve(order, width, atlas.frames);
        if (height <= width) break;
    }
    height = (height + 3) / 4 * 4;
    atlas.image.width = width;
    atlas.image.height = height;
    atlas.image.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 3; i < atlas.image.rgba.size(); i += 4) atlas.image.rgba[i] = 0;
    for (const auto& [id, item] : items) {
        const AtlasFrame& frame = atlas.frames[id];
        for (int y = 0; y < item.ink.height; ++y) {
            for (int x = 0; x < item.ink.width; ++x) {
                size_t at = (static_cast<size_t>(frame.y + y) * width + frame.x + x) * 4 + 3;
                atlas.image.rgba[at] = item.ink.at(x, y);
            }
        }
    }
    return atlas;
}

}  // namespace glyphs
