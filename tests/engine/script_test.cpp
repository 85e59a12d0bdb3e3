// Options and the script runner: in process against a small scene, and end to
// end through the demo program (same screenshot bytes on every run, exit codes).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/run/scene_dump.h"
#include "engine/run/script_runner.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

// A program's own options, as an app declares them.
const std::vector<OptionSpec> kAppOptions = {
    {"--lang", "CODE", "interface language"},
    {"--file-server", "URL", "base address of the file server"},
    {"--quiet", "", "a flag of the program's own"},
};

Options parse(std::vector<std::string> args) {
  args.insert(args.begin(), "program");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return Options::parse(static_cast<int>(argv.size()), argv.data(), kAppOptions);
}

TEST(OptionsTest, ParsesEveryOptionAndReportsMistakes) {
  Options o = parse({"--headless", "--script", "s.txt", "--data-dir=/tmp/d", "--resources", "/r", "--lang", "id",
                     "--file-server", "http://127.0.0.1:8000/", "--verbose", "--quiet", "--window-size", "1228x2048"});
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.verbose);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.scriptFile, "s.txt");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.resourceRoot, "/r");
  EXPECT_EQ(o.windowSize.width, 1228);
  EXPECT_EQ(o.windowSize.height, 2048);
  EXPECT_EQ(parse({}).windowSize.width, 0);
  EXPECT_FLOAT_EQ(parse({"--scale", "1.5"}).scale, 1.5f);
  EXPECT_FLOAT_EQ(parse({}).scale, 0);
  EXPECT_EQ(o.value("--lang"), "id");
  EXPECT_EQ(o.value("--file-server"), "http://127.0.0.1:8000/");
  EXPECT_TRUE(o.has("--quiet"));
  EXPECT_EQ(o.value("--nothing"), "");
  EXPECT_TRUE(o.errors.empty());
  EXPECT_TRUE(parse({"--help"}).help);
  EXPECT_FALSE(parse({}).has("--quiet"));
  EXPECT_EQ(parse({}).renderer, RendererChoice::AUTO);
  EXPECT_EQ(parse({"--renderer", "software"}).renderer, RendererChoice::SOFTWARE);
  EXPECT_EQ(parse({"--renderer=accelerated"}).renderer, RendererChoice::ACCELERATED);
  EXPECT_EQ(parse({"--renderer", "auto"}).renderer, RendererChoice::AUTO);

  const std::vector<std::string> bad[] = {{"--fast"},
                                          {"--script"},
                                          {"--lang="},
                                          {"headless"},
                                          {"--file-server"},
                                          {"--quiet=yes"},
                                          {"--window-size"},
                                          {"--window-size=0x100"},
                                          {"--window-size=614"},
                                          {"--window-size=614x1024x2"},
                                          {"--window-size=9000x100"},
                                          {"--renderer"},
                                          {"--renderer=opengl"},
                                          {"--scale=0.5"},
                                          {"--scale=2x"},
                                          {"--scale", "5"},
                                          {"--script", "--data-dir", "D"}};
  for (const auto& args : bad) EXPECT_EQ(parse(args).errors.size(), 1u) << args[0];

  AppInfo app{"some_program", "Title", "some-folder", Size(100, 100), kAppOptions};
  const std::string usage = Options::usage(app);
  for (const char* text : {"Usage: some_program [options]", "--headless", "--script FILE", "--data-dir DIR",
                           "--resources DIR", "--renderer KIND", "--lang CODE", "--file-server URL", "--quiet",
                           "--verbose", "--help", "$XDG_DATA_HOME/some-folder, else ~/.local/share/some-folder"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  // Every help text starts in the same column, continuation lines too.
  EXPECT_NE(usage.find("  --file-server URL  base address"), std::string::npos);
  EXPECT_NE(usage.find("  --quiet            a flag"), std::string::npos);
  EXPECT_NE(usage.find("\n                     1/60 s per frame"), std::string::npos);
}

// The OpenGL renderer strings of Mesa's software rasterisers, and of GPUs.
TEST(WindowRendererTest, KnowsTheSoftwareRasterisers) {
  for (const char* gl : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "LLVMPIPE"})
    EXPECT_TRUE(isSoftwareRasteriser(gl)) << gl;
  for (const char* gl : {"", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 580 (polaris10, LLVM 15.0.6)",
                         "NVIDIA GeForce GTX 1060/PCIe/SSE2"})
    EXPECT_FALSE(isSoftwareRasteriser(gl)) << gl;
}

TEST(ScriptParseTest, RejectsUnknownCommandsAndBadArguments) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\n# fine\n\nfly away\n", "s:4: unknown command \"fly\""},
      {"tap\n", "s:1: tap takes 1 argument(s)"},
      {"tap-at 1\n", "s:1: tap-at takes 2 argument(s)"},
      {"tap-at 1 x\n", "s:1: tap-at: \"x\" is not a valid number"},
      {"wait -1\n", "s:1: wait: \"-1\" is not a valid number"},
      {"wait 3600.5\n", "s:1: wait: 3600.5 s is longer than an hour"},
      {"sleep 1e9\n", "s:1: sleep: 1e9 s is longer than an hour"},
      {"drag 0 0 9 9 1e30\n", "s:1: drag: 1e30 s is longer than an hour"},
      {"drag 1 2 3 4\n", "s:1: drag takes 5 argument(s)"},
      {"tap-text   \n", "s:1: tap-text takes a text"},
      {"screenshot shot.bmp\n", "s:1: screenshot takes a FILE.png"},
      {"quit now\n", "s:1: quit takes 0 argument(s)"},
      {"key Hyper\n", "s:1: key: \"Hyper\" names no key (e.g. Return, Tab, shift+Tab, ctrl+g, F3)"},
      {"key super+g\n", "s:1: key: \"super+g\" names no key (e.g. Return, Tab, shift+Tab, ctrl+g, F3)"},
      {"key\n", "s:1: key takes 1 argument(s)"},
      {"type\n", "s:1: type takes a text"},
      {"clipboard\n", "s:1: clipboard takes 1 argument(s)"},
      {"rightclick 1\n", "s:1: rightclick takes 2 argument(s)"},
      {"longpress 1 y\n", "s:1: longpress: \"y\" is not a valid number"},
  };
  for (const Case& c : cases) {
    ScriptRunner runner;
    EXPECT_FALSE(runner.parse(c.script, "s")) << c.script;
    EXPECT_EQ(runner.error(), c.error);
  }
  ScriptRunner runner;
  EXPECT_TRUE(
      runner.parse("tap A/B # the button\ntap-text Hello world\ndrag 0 0 10 10 0.5\nback\nwait 3600\nquit\n", "s"));
  EXPECT_FALSE(runner.load("/no/such/script"));
}

class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(Texture::createFromRGBA(white.data(), 4, 4), Rect(0, 0, 4, 4), Vec2(), Size(4, 4)),
        "script_test.png");
    scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setName("Layer");
    scene->addChild(layer);
    panel = ui::Panel::create();
    panel->setName("Panel");
    panel->setContentSize(Size(300, 300));
    panel->setPosition(100, 100);
    layer->addChild(panel);
    button = ui::Button::create("script_test.png");
    button->setName("Button");
    button->setContentSize(Size(80, 40));
    button->setPosition(150, 150);  // centre at (250, 250) in the scene
    button->addTouchEventListener([this](Ref*, TouchEventType t) {
      if (t == TouchEventType::ENDED) ++taps;
    });
    panel->addChild(button);
    label = BitmapLabel::create("Hello world", "missing.fnt");
    label->setName("Greeting");
    layer->addChild(label);
    keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode k) { backs += isBackKey(k); };
    Director::getInstance()->getEventDispatcher()->addKeyListener(keys.get(), layer);
    Director::getInstance()->runWithScene(scene.get());
  }

  // Runs the script to its end, one frame after each step of input; the number of frames.
  int run(const std::string& script) {
    ScriptRunner runner;
    EXPECT_TRUE(runner.parse(script, "test")) << runner.error();
    int frames = 0;
    while (!runner.finished() && frames < 1000) {
      runner.beforeFrame();
      Director::getInstance()->mainLoopStep(1.0f / 60);
      ++frames;
    }
    EXPECT_FALSE(runner.failed()) << runner.error();
    return frames;
  }

  RefPtr<Scene> scene;
  ui::Panel* panel = nullptr;
  ui::Button* button = nullptr;
  BitmapLabel* label = nullptr;
  RefPtr<KeyListener> keys;
  int taps = 0, backs = 0;
};

TEST_F(ScriptRunTest, TapsByPathPointAndTextAndPressesBack) {
  // A tap is a press and, a frame later, a release; waits count frames of 1/60 s.
  EXPECT_EQ(run("tap Panel/Button\n"), 2);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(run("tap-at 250 250\ntap-at 10 10\nwait 0.5\nback\n"), 2 + 2 + 30 + 1);
  EXPECT_EQ(run("drag 0 0 60 0 0.25\n"), 1 + 15 + 1);  // press, a move per frame, release
  EXPECT_EQ(taps, 2);
  // The secondary button and a long press: the button has no menu, so only the long press,
  // released, is a tap.
  EXPECT_EQ(run("rightclick 250 250\n"), 1);
  EXPECT_EQ(run("longpress 250 250\n"), 1 + 31 + 1);
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(backs, 1);

  // tap-text hits the label's centre: move the button under it.
  label->setPosition(400, 600);
  button->setPosition(
      label->convertToWorldSpace(Vec2(label->getContentSize().width / 2, label->getContentSize().height / 2)) -
      panel->getPosition());
  run("tap-text llo wor\n");
  EXPECT_EQ(taps, 4);

  ScriptRunner missing;
  ASSERT_TRUE(missing.parse("tap Panel/Nothing\nback\n", "test"));
  missing.beforeFrame();
  EXPECT_TRUE(missing.failed());
  EXPECT_EQ(missing.error(), "test:1: no node at Panel/Nothing");
  EXPECT_EQ(backs, 1);
}

TEST_F(ScriptRunTest, PressesKeysWithTheirModifiersAndTypesText) {
  std::vector<std::string> seen;
  keys->onKeyPressed = [&](KeyCode k) {
    const KeyModifiers m = Director::getInstance()->getEventDispatcher()->modifiers();
    seen.push_back(std::to_string(static_cast<int>(k)) + (m.shift ? "+shift" : "") + (m.ctrl ? "+ctrl" : ""));
  };
  keys->onTextInput = [&](const std::string& text) { seen.push_back("text:" + text); };
  EXPECT_EQ(run("key Return\nkey shift+Tab\nkey ctrl+G\nkey Escape\nkey BackSpace\nkey Menu\nkey shift+F10\n"
                "type 18 ayat\n"),
            7 * 2 + 1);
  const auto code = [](KeyCode k) { return std::to_string(static_cast<int>(k)); };
  EXPECT_EQ(seen, (std::vector<std::string>{code(KeyCode::ENTER), code(KeyCode::TAB) + "+shift",
                                            code(KeyCode::G) + "+ctrl", code(KeyCode::ESCAPE), code(KeyCode::BACKSPACE),
                                            code(KeyCode::MENU), code(KeyCode::F10) + "+shift", "text:18 ayat"}));
  EXPECT_EQ(backs, 2) << "Escape and Backspace are back keys, released on the frame after their press";
}

TEST_F(ScriptRunTest, DumpsTheSceneGraph) {
  button->setVisible(false);
  std::string dir = engine::testing::makeTempDir();
  run("dump " + dir + "nested/scene.json\n");
  std::ifstream in(dir + "nested/scene.json");
  nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  EXPECT_EQ(dump["kind"], "scene");
  const nlohmann::json& layer = dump["children"][0];
  EXPECT_EQ(layer["name"], "Layer");
  const nlohmann::json& panelDump = layer["children"][0];
  EXPECT_EQ(panelDump["kind"], "panel");
  EXPECT_EQ(panelDump["bounds"], nlohmann::json::parse("[100, 100, 300, 300]"));
  const nlohmann::json& buttonDump = panelDump["children"][0];
  EXPECT_EQ(buttonDump["name"], "Button");
  EXPECT_EQ(buttonDump["frame"], "script_test.png");
  EXPECT_EQ(buttonDump["bounds"], nlohmann::json::parse("[210, 230, 80, 40]"));
  EXPECT_EQ(buttonDump["visible"], false);
  EXPECT_EQ(buttonDump["opacity"], 255);
  EXPECT_EQ(buttonDump["color"], nlohmann::json::parse("[255, 255, 255]"));
  EXPECT_EQ(layer["children"][1]["text"], "Hello world");
}

TEST_F(ScriptRunTest, WritesTheClipboardsText) {
  // Headless, the clipboard is the process's own; what was copied last is written as it stands.
  ASSERT_FALSE(Clipboard::getInstance()->usesDesktop());
  const std::string dir = engine::testing::makeTempDir();
  const std::string copied = "إِذۡ أَوَى ٱلۡفِتۡيَةُ\nWhen the youths retreated\n";
  Clipboard::getInstance()->setText("first");
  Clipboard::getInstance()->setText(copied);
  run("clipboard " + dir + "nested/clip.txt\n");
  std::ifstream in(dir + "nested/clip.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), copied);

  ScriptRunner unwritable;
  ASSERT_TRUE(unwritable.parse("clipboard " + dir + "nested/clip.txt/inside\n", "test"));
  unwritable.beforeFrame();
  EXPECT_TRUE(unwritable.failed());
}

TEST_F(ScriptRunTest, AppCommandsRunInOrder) {
  std::vector<std::string> seen;
  Application::addScriptCommand("expect-taps", [&](const std::vector<std::string>& args) {
    seen.push_back(args.at(0));
    return std::to_string(taps) == args.at(0);
  });
  run("expect-taps 0\ntap Panel/Button\nexpect-taps 1\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1"}));

  ScriptRunner failing;
  ASSERT_TRUE(failing.parse("expect-taps 5\n", "test"));
  failing.beforeFrame();
  EXPECT_TRUE(failing.failed());
}

// --- the demo program, end to end --------------------------------------------------------

std::string demoProgram() {
  // The build's generated resources sit beside its src/ folder.
  return std::string(QR_TEST_RESOURCE_ROOT) + "/../src/demo/qr_demo";
}

int runDemo(const std::string& args) {
  std::string command = "'" + demoProgram() + "' --headless " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DemoScriptTest, SameScriptGivesTheSameScreenshotBytes) {
  std::string dir = engine::testing::makeTempDir();
  std::ofstream(dir + "s.script") << "wait 0.3\ntap Button_tap\ndrag 300 300 300 450 0.25\nwait 0.7\n"
                                     "screenshot "
                                  << dir << "shot.png\n";
  std::string first, second;
  ASSERT_EQ(runDemo("--data-dir " + dir + "data --script " + dir + "s.script"), 0);
  first = readFile(dir + "shot.png");
  ASSERT_EQ(runDemo("--data-dir " + dir + "data --script " + dir + "s.script"), 0);
  second = readFile(dir + "shot.png");
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(first.substr(1, 3), "PNG");
  EXPECT_TRUE(first == second) << "two runs of one script drew different frames";
}

TEST(DemoScriptTest, ExitCodes) {
  std::string dir = engine::testing::makeTempDir();
  std::ofstream(dir + "unknown.script") << "wait 0.1\nfly\n";
  std::ofstream(dir + "missing.script") << "tap NoSuchNode\n";
  std::ofstream(dir + "back.script") << "back\nwait 10\nscreenshot " << dir << "never.png\n";
  std::string data = " --data-dir " + dir + "data";
  EXPECT_EQ(runDemo(data + " --script " + dir + "unknown.script"), 2);
  EXPECT_EQ(runDemo(data + " --script " + dir + "missing.script"), 1);
  EXPECT_EQ(runDemo(data + " --bogus"), 2);
  EXPECT_EQ(runDemo("--help"), 0);
  // The demo pops its only scene on back: the program ends at once with 0.
  EXPECT_EQ(runDemo(data + " --script " + dir + "back.script"), 0);
  EXPECT_FALSE(std::ifstream(dir + "never.png").good());
}

}  // namespace
