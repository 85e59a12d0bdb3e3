#include "engine/run/script_runner.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/clipboard.h"
#include "engine/run/director.h"
#include "engine/run/scene_dump.h"
#include "engine/scene/key_names.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/renderer.h"

namespace engine {

namespace {

constexpr int kTouchId = 0;
// A script is read whole before the program starts; a real one is a few KB.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
// The longest wait, sleep or drag a script may ask for, in seconds.
constexpr float kMaxSeconds = 3600;

struct Builtin {
  const char* name;
  int args;  // -1: the rest of the line is one argument
  bool numeric;
};
constexpr Builtin kBuiltins[] = {
    {"tap", 1, false},  {"tap-at", 2, true}, {"tap-text", -1, false},  {"drag", 5, true},       {"back", 0, false},
    {"wait", 1, true},  {"sleep", 1, true},  {"screenshot", 1, false}, {"dump", 1, false},      {"clipboard", 1, false},
    {"quit", 0, false}, {"key", 1, false},   {"type", -1, false},      {"rightclick", 2, true}, {"longpress", 2, true},
};

std::map<std::string, ScriptCommandHandler>& customCommands() {
  static std::map<std::string, ScriptCommandHandler> commands;
  return commands;
}

bool toNumber(const std::string& word, float& out) {
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

float number(const std::string& word) {
  float v = 0;
  toNumber(word, v);
  return v;
}

// Frames that `seconds` of the virtual clock take.
int framesFor(float seconds) {
  const double interval = Director::getInstance()->getAnimationInterval();
  const double frames = interval > 0 ? seconds / interval : 0;
  return static_cast<int>(std::lround(std::min(frames, 1e9)));  // an hour at any sane interval
}

Vec2 centre(const Rect& r) { return Vec2(r.midX(), r.midY()); }

// The label drawn last (so on top) that is effectively visible and shows `text`.
const Node* topmostLabelWith(const Node* node, const std::string& text, const Node* found = nullptr) {
  if (!node->isVisible()) return found;
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    found = topmostLabelWith(children[i], text, found);
  const std::string* shown = nullptr;
  if (auto* label = dynamic_cast<const BitmapLabel*>(node)) shown = &label->getString();
  if (auto* label = dynamic_cast<const TrueTypeLabel*>(node)) shown = &label->getString();
  if (shown && shown->find(text) != std::string::npos) found = node;
  for (; i < children.size(); ++i) found = topmostLabelWith(children[i], text, found);
  return found;
}

}  // namespace

void ScriptRunner::addCommand(const std::string& name, ScriptCommandHandler handler) {
  assert(handler);
  assert(std::none_of(std::begin(kBuiltins), std::end(kBuiltins), [&](const Builtin& b) { return name == b.name; }));
  customCommands()[name] = std::move(handler);
}

void Application::addScriptCommand(const std::string& name, ScriptCommandHandler handler) {
  ScriptRunner::addCommand(name, std::move(handler));
}

bool ScriptRunner::load(const std::string& path) {
  // Only a regular file of bounded size: a device or a pipe could hold the start for ever or
  // grow without end.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) {
    error_ = "the script " + path + " is a folder";
    return false;
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error_ = "the script " + path + " is not a regular file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = "cannot read the script " + path;
    return false;
  }
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error_ = "the script " + path + " is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB";
    return false;
  }
  return parse(text, path);
}

bool ScriptRunner::parse(const std::string& text, const std::string& sourceName) {
  source_ = sourceName;
  commands_.clear();
  frames_.clear();
  next_ = 0;
  failed_ = false;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    Command c{{}, {}, number};
    std::istringstream words(line);
    for (std::string w; words >> w;) c.words.push_back(w);
    if (c.words.empty()) continue;
    std::string where = sourceName + ":" + std::to_string(number) + ": ";
    const std::string& name = c.words[0];
    // What follows the command name, trimmed: the argument of commands that take a whole text.
    std::size_t restStart = line.find(name) + name.size();
    c.rest = line.substr(restStart);
    c.rest.erase(0, c.rest.find_first_not_of(" \t\r"));
    c.rest.erase(c.rest.find_last_not_of(" \t\r") + 1);

    auto builtin =
        std::find_if(std::begin(kBuiltins), std::end(kBuiltins), [&](const Builtin& b) { return name == b.name; });
    if (builtin == std::end(kBuiltins)) {
      if (!customCommands().contains(name)) {
        error_ = where + "unknown command \"" + name + "\"";
        return false;
      }
    } else if (builtin->args < 0 ? c.rest.empty() : static_cast<int>(c.words.size()) - 1 != builtin->args) {
      error_ =
          where + name + " takes " + (builtin->args < 0 ? "a text" : std::to_string(builtin->args) + " argument(s)");
      return false;
    } else if (builtin->numeric) {
      for (std::size_t i = 1; i < c.words.size(); ++i) {
        float v;
        const bool duration = name == "wait" || name == "sleep" || (name == "drag" && i == 5);
        if (!toNumber(c.words[i], v) || (duration && v < 0)) {
          error_ = where + name + ": \"" + c.words[i] + "\" is not a valid number";
          return false;
        }
        if (duration && v > kMaxSeconds) {
          error_ = where + name + ": " + c.words[i] + " s is longer than an hour";
          return false;
        }
      }
    } else if (name == "key" && !parseKeyChord(c.words[1])) {
      error_ = where + "key: \"" + c.words[1] + "\" names no key (e.g. Return, Tab, shift+Tab, ctrl+g, F3)";
      return false;
    } else if (name == "screenshot" && !c.words[1].ends_with(".png")) {
      error_ = where + "screenshot takes a FILE.png";
      return false;
    }
    commands_.push_back(std::move(c));
  }
  return true;
}

bool ScriptRunner::finished() const { return failed_ || (next_ >= commands_.size() && frames_.empty()); }

bool ScriptRunner::beforeFrame() {
  Director* director = Director::getInstance();
  bool ran = false;
  // Commands that need no frame run one after another until one queues frames.
  while (frames_.empty() && next_ < commands_.size() && !failed_ && !director->isEnding()) {
    start(commands_[next_++]);
    ran = true;
  }
  if (failed_ || frames_.empty()) return ran;
  FrameRun& run = frames_.front();
  const int index = run.done++;
  std::function<void(int)> input = run.input;
  if (run.done >= run.count) frames_.pop_front();
  if (!input) return ran;
  input(index);
  return true;
}

void ScriptRunner::queue(int count, std::function<void(int)> input) {
  if (count > 0) frames_.push_back(FrameRun{count, std::move(input)});
}

void ScriptRunner::fail(const Command& c, const std::string& why) {
  failed_ = true;
  error_ = source_ + ":" + std::to_string(c.line) + ": " + why;
  logError("script %s", error_.c_str());
}

void ScriptRunner::queueTap(Vec2 point) {
  EventDispatcher* input = Director::getInstance()->getEventDispatcher();
  queue(1, [input, point](int) { input->touchBegan(kTouchId, point); });
  queue(1, [input, point](int) { input->touchEnded(kTouchId, point); });
}

void ScriptRunner::start(const Command& c) {
  Director* director = Director::getInstance();
  EventDispatcher* input = director->getEventDispatcher();
  const std::string& name = c.words[0];
  std::vector<std::string> args(c.words.begin() + 1, c.words.end());
  log("script line %d: %s %s", c.line, name.c_str(), c.rest.c_str());

  if (auto custom = customCommands().find(name); custom != customCommands().end()) {
    if (!custom->second(args)) fail(c, name + " failed");
    return;
  }
  Scene* scene = director->getRunningScene();
  if (name == "tap") {
    const Node* node = scene ? scene->findByPath(args[0]) : nullptr;
    if (!node) return fail(c, "no node at " + args[0]);
    queueTap(centre(worldBounds(node)));
  } else if (name == "tap-at") {
    queueTap(Vec2(number(args[0]), number(args[1])));
  } else if (name == "tap-text") {
    const Node* label = scene ? topmostLabelWith(scene, c.rest) : nullptr;
    if (!label) return fail(c, "no visible label shows \"" + c.rest + "\"");
    queueTap(centre(worldBounds(label)));
  } else if (name == "drag") {
    Vec2 from(number(args[0]), number(args[1])), to(number(args[2]), number(args[3]));
    const int steps = std::max(1, framesFor(number(args[4])));
    queue(1, [input, from](int) { input->touchBegan(kTouchId, from); });
    queue(steps, [input, from, to, steps](int i) {
      input->touchMoved(kTouchId, from + (to - from) * (static_cast<float>(i + 1) / steps));
    });
    queue(1, [input, to](int) { input->touchEnded(kTouchId, to); });
  } else if (name == "rightclick") {
    queue(1, [input, at = Vec2(number(args[0]), number(args[1]))](int) { input->secondaryButtonPressed(at); });
  } else if (name == "longpress") {
    // Held a frame past the long press, then let go.
    const Vec2 at(number(args[0]), number(args[1]));
    queue(1, [input, at](int) { input->touchBegan(kTouchId, at); });
    queue(framesFor(kLongPressSeconds) + 1);
    queue(1, [input, at](int) { input->touchEnded(kTouchId, at); });
  } else if (name == "back") {
    queue(1, [input](int) { input->keyReleased(KeyCode::BACK); });
  } else if (name == "key") {
    const KeyChord chord = *parseKeyChord(args[0]);
    queue(1, [input, chord](int) { input->keyPressed(chord.key, chord.modifiers); });
    queue(1, [input, chord](int) { input->keyReleased(chord.key, chord.modifiers); });
  } else if (name == "type") {
    queue(1, [input, text = c.rest](int) { input->textInput(text); });
  } else if (name == "wait") {
    queue(framesFor(number(args[0])));
  } else if (name == "sleep") {
    // Real time passes with no frame, so that outside work (a server, a transfer's time limit)
    // moves on while the virtual clock stands still.
    std::this_thread::sleep_for(std::chrono::duration<double>(number(args[0])));
  } else if (name == "screenshot") {
    Renderer* renderer = director->getRenderer();
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(args[0]).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    director->drawScene();
    if (!renderer || !renderer->saveScreenshot(args[0])) return fail(c, "cannot save the screenshot " + args[0]);
    logInfo("screenshot %s", args[0].c_str());
  } else if (name == "dump") {
    if (!scene) return fail(c, "no running scene to dump");
    if (!writeSceneDump(scene, args[0])) fail(c, "cannot write " + args[0]);
  } else if (name == "clipboard") {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(args[0]).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(args[0], std::ios::binary | std::ios::trunc);
    const std::string text = Clipboard::getInstance()->text();
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
      return fail(c, "cannot write " + args[0]);
    }
  } else if (name == "quit") {
    director->end(0);
  }
}

}  // namespace engine
