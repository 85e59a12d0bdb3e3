#include "atlas_frame_list.h"

#include <fstream>
#include <sstream>

namespace atlas {

namespace {
void writeInteger(std::ostream& out, const char* key, int value) {
  out << "      <key>" << key << "</key><integer>" << value << "</integer>\n";
}
}  // namespace

std::string frameListText(const std::string& textureName, const std::vector<NamedFrame>& frames) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n"
      << "  <key>texture</key>\n  <string>" << textureName << "</string>\n"
      << "  <key>frames</key>\n  <dict>\n";
  for (const auto& [name, frame] : frames) {
    out << "    <key>" << name << "</key>\n    <dict>\n";
    writeInteger(out, "x", frame.x);
    writeInteger(out, "y", frame.y);
    writeInteger(out, "width", frame.width);
    writeInteger(out, "height", frame.height);
    writeInteger(out, "offsetX", frame.offsetX);
    writeInteger(out, "offsetY", frame.offsetY);
    writeInteger(out, "contentWidth", frame.contentWidth);
    writeInteger(out, "contentHeight", frame.contentHeight);
    if (const auto& insets = frame.insets) {
      writeInteger(out, "insetLeft", insets->left);
      writeInteger(out, "insetTop", insets->top);
      writeInteger(out, "insetRight", insets->right);
      writeInteger(out, "insetBottom", insets->bottom);
    }
    out << "    </dict>\n";
  }
  out << "  </dict>\n</dict>\n</plist>\n";
  return out.str();
}

bool writeFrameList(const std::string& path, const std::string& textureName, const std::vector<NamedFrame>& frames) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << frameListText(textureName, frames);
  return static_cast<bool>(out.flush());
}

}  // namespace atlas
