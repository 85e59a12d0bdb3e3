// The glyph atlas on disk: an RGBA PNG and its frame list (an XML property list).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "atlas_frame_list.h"

namespace glyphs {

// One frame, in the fields of the frame list (glyph frames have no nine-slice insets).
using AtlasFrame = atlas::Frame;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top first
};

// Frames keyed by glyph id; their names are "<id>.png".
using AtlasFrames = std::map<int, AtlasFrame>;

std::string atlasPlistText(const std::string& textureName, const AtlasFrames& frames);
bool writeTextFile(const std::string& path, const std::string& text);
bool readFile(const std::string& path, std::string& bytes);

// Reads a frame list; frames whose name is not "<number>.png" or that lack a field are
// reported in error and skipped. Returns false when the file is not a frame list at all.
bool readAtlasPlist(const std::string& path, AtlasFrames& frames, std::string& textureName, std::string& error);

bool writePng(const std::string& path, const Image& image);
bool readPng(const std::string& path, Image& image, std::string& error);

}  // namespace glyphs
