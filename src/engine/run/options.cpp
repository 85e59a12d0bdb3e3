// Command-line options: the engine's, then the program's own from its description.
#include "engine/run/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace engine {

namespace {

// The engine's options that take a value, and where they go.
struct WithValue {
  std::string_view name;
  std::string Options::*field;
};
const WithValue kWithValue[] = {
    {"--script", &Options::scriptFile}, {"--data-dir", &Options::dataDir}, {"--resources", &Options::resourceRoot}};

// Reads the value of the option at argv[i] into `value`, from "--name=VALUE" or the next word;
// false (with an error) when there is none.
bool takeValue(int argc, char** argv, int& i, std::string_view name, std::string& value, Options& o) {
  std::string_view arg = argv[i];
  if (name.size() < arg.size()) {
    value = std::string(arg.substr(name.size() + 1));
  } else if (i + 1 < argc && std::string_view(argv[i + 1]).starts_with("--")) {
    // "--script --data-dir D": the next word is an option, not this one's value.
    o.errors.push_back("option " + std::string(name) + " needs a value, not the option " + argv[i + 1] + " (write " +
                       std::string(name) + "=VALUE for a value that starts with --)");
    value.clear();
    return false;
  } else if (i + 1 < argc) {
    value = argv[++i];
  } else {
    value.clear();
  }
  if (value.empty()) o.errors.push_back("option " + std::string(name) + " needs a value");
  return !value.empty();
}

// "614x1024" -> 614 x 1024; false unless both sides are whole numbers from 1 to 8192.
bool parseSize(std::string_view text, Size& size) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
  auto [hEnd, hError] = std::from_chars(text.data() + x + 1, end, h);
  if (wError != std::errc() || hError != std::errc() || wEnd != text.data() + x || hEnd != end) return false;
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
  size = Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

// "2" or "1.5" -> that many output pixels per design point, from 1 to 4.
bool parseScale(std::string_view text, float& scale) {
  float v = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || !(v >= 1 && v <= 4)) return false;
  scale = v;
  return true;
}

}  // namespace

std::string Options::value(const std::string& name) const {
  auto it = appValues.find(name);
  return it == appValues.end() ? "" : it->second;
}

Options Options::parse(int argc, char** argv, const std::vector<OptionSpec>& appOptions) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg.substr(0, arg.find('='));
    bool inlineValue = name.size() < arg.size();
    if (!inlineValue && arg == "--headless") {
      o.headless = true;
      continue;
    }
    if (!inlineValue && arg == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (!inlineValue && arg == "--frame-stats") {
      o.frameStats = true;
      continue;
    }
    if (!inlineValue && (arg == "--help" || arg == "-h")) {
      o.help = true;
      continue;
    }
    if (name == "--window-size") {
      std::string value;
      if (takeValue(argc, argv, i, name, value, o) && !parseSize(value, o.windowSize))
        o.errors.push_back("option --window-size needs WIDTHxHEIGHT, each 1 to 8192, not \"" + value + "\"");
      continue;
    }
    if (name == "--renderer") {
      std::string value;
      if (!takeValue(argc, argv, i, name, value, o)) continue;
      if (auto choice = parseRendererChoice(value)) {
        o.renderer = *choice;
      } else {
        o.errors.push_back("option --renderer needs software, accelerated or auto, not \"" + value + "\"");
      }
      continue;
    }
    if (name == "--scale") {
      std::string value;
      if (takeValue(argc, argv, i, name, value, o) && !parseScale(value, o.scale))
        o.errors.push_back("option --scale needs a number from 1 to 4, not \"" + value + "\"");
      continue;
    }
    auto engineOption =
        std::find_if(std::begin(kWithValue), std::end(kWithValue), [&](const WithValue& w) { return w.name == name; });
    if (engineOption != std::end(kWithValue)) {
      takeValue(argc, argv, i, name, o.*engineOption->field, o);
      continue;
    }
    auto appOption =
        std::find_if(appOptions.begin(), appOptions.end(), [&](const OptionSpec& s) { return s.name == name; });
    if (appOption == appOptions.end() || (appOption->valueName.empty() && inlineValue)) {
      o.errors.push_back("unknown option " + std::string(arg));
    } else if (appOption->valueName.empty()) {
      o.appValues[appOption->name] = "";
    } else {
      std::string value;
      if (!takeValue(argc, argv, i, name, value, o)) continue;
      if (const std::string wrong = appOption->check ? appOption->check(value) : ""; !wrong.empty()) {
        o.errors.push_back("option " + appOption->name + " \"" + value + "\": " + wrong);
        continue;
      }
      o.appValues[appOption->name] = value;
    }
  }
  return o;
}

std::string Options::usage(const AppInfo& app) {
  std::vector<OptionSpec> all = {
      {"--headless", "",
       "no window: offscreen software drawing and a virtual clock of exactly\n"
       "1/60 s per frame, as fast as possible (the default without a display)"},
      {"--script", "FILE",
       "run the commands in FILE (tap, tap-at, tap-text, drag, rightclick,\n"
       "longpress, back, key, type, wait, sleep, screenshot, dump, clipboard, quit;\n"
       "see src/engine/README.md);\n"
       "headless, the program ends with the script"},
      {"--data-dir", "DIR",
       "writable directory for settings and downloads\n"
       "(default $XDG_DATA_HOME/" +
           app.dataFolder + ", else ~/.local/share/" + app.dataFolder + ")"},
      {"--resources", "DIR", "resource root (default: the resources generated by the build)"},
      {"--window-size", "WxH",
       "the window's size, or headless the output's in pixels (default: the\n"
       "size it was left at, else the design size)"},
      {"--scale", "N",
       "output pixels per design point, 1 to 4 (default: the display's density;\n"
       "headless 1); from 1.5 on it draws with the sharper 2x images"},
      {"--renderer", "KIND",
       "software, accelerated or auto (the default: software where the only\n"
       "OpenGL is a software rasteriser, else accelerated)"},
      {"--verbose", "", "show debug log lines"},
      {"--frame-stats", "",
       "at exit, print the frames drawn and skipped and the CPU time of the\n"
       "drawn ones (median, 95th and 99th percentile, longest)"},
  };
  all.insert(all.end(), app.options.begin(), app.options.end());
  all.push_back({"--help", "", "show this help and exit"});

  // The help texts start in one column, two spaces after the longest option.
  auto label = [](const OptionSpec& s) { return s.valueName.empty() ? s.name : s.name + " " + s.valueName; };
  std::size_t width = 0;
  for (const OptionSpec& s : all) width = std::max(width, label(s).size());
  const std::string indent(2 + width + 2, ' ');

  std::string text = "Usage: " + app.program + " [options]\n";
  for (const OptionSpec& s : all) {
    std::string l = label(s);
    text += "  " + l + std::string(width - l.size() + 2, ' ');
    for (char c : s.help) text += c == '\n' ? "\n" + indent : std::string(1, c);
    text += "\n";
  }
  return text + "Exit codes: 0 done, 1 failed (launch or a script step), 2 bad options or script.\n";
}

}  // namespace engine
