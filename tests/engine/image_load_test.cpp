// Images read by the texture cache: their size is known at once and their pixels arrive from
// another thread before they are drawn; a PNG's pixel pack beside it is read in its place; a file
// that is missing, not an image, too large or cut short gives a warning and draws nothing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"
#include "pixel_pack.h"

using namespace engine;

namespace {

const Color4B kRed{255, 0, 0, 255}, kSeeThroughBlue{0, 0, 255, 128};

// An 8 x 4 image: its left half opaque red, its right half half-transparent blue.
void writeHalfOpaquePng(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Color4B*>(s->pixels);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) px[y * (s->pitch / 4) + x] = x < 4 ? kRed : kSeeThroughBlue;
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// The pack of an 8 x 4 image (B, G, R, A): its left half opaque green, its right half clear.
std::vector<uint8_t> halfGreenPixels() {
  std::vector<uint8_t> bgra(8 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &bgra[(y * 8 + x) * 4];
      p[1] = 255, p[3] = 255;
    }
  return bgra;
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string littleEndian(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
  }
  return ~c;
}

std::string bigEndian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A well-formed PNG header for a `side` x `side` image, followed by the start of its data.
std::string pngHeader(uint32_t side) {
  const std::string ihdr = "IHDR" + bigEndian(side) + bigEndian(side) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + ihdr + bigEndian(crc32(ihdr)) + bigEndian(0) + "IDAT";
}

class ImageLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    dir = engine::testing::makeTempDir();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    setLogSink(
        [](LogLevel level, const char* line, void* self) {
          if (level >= LogLevel::WARN) static_cast<ImageLoadTest*>(self)->warnings.push_back(line);
        },
        this);
  }
  void TearDown() override { setLogSink(nullptr, nullptr); }
  bool warned(const std::string& part) const {
    for (const std::string& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }
  std::string dir;
  RefPtr<Scene> scene;
  std::vector<std::string> warnings;
};

TEST_F(ImageLoadTest, DecodedImageKeepsItsColoursAndKnowsWhereItIsOpaque) {
  writeHalfOpaquePng(dir + "half.png");
  Texture* texture = TextureCache::getInstance()->addImage(dir + "half.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_EQ(texture->height(), 4);
  EXPECT_EQ(TextureCache::getInstance()->addImage(dir + "half.png"), texture);  // read once
  struct Case {
    int x, y, w, h;
    bool opaque;
  };
  for (const Case& c : {Case{0, 0, 4, 4, true}, Case{1, 1, 2, 2, true}, Case{0, 0, 5, 1, false},
                        Case{4, 0, 4, 4, false}, Case{0, 0, 4, 5, false}}) {
    EXPECT_EQ(texture->isOpaque(c.x, c.y, c.w, c.h), c.opaque) << c.x << ", " << c.y << ", " << c.w << " x " << c.h;
  }

  Sprite* sprite = Sprite::create(dir + "half.png");
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setScale(8);
  scene->addChild(sprite);
  engine::testing::Frame frame = engine::testing::captureFrame();
  const Color4B left = frame.at(16, 16), right = frame.at(48, 16);
  EXPECT_EQ(left.r, 255);
  EXPECT_EQ(left.b, 0);
  EXPECT_EQ(right.r, 0);
  EXPECT_NEAR(right.b, 128, 2);  // blue at half alpha over black
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ImageLoadTest, BadFilesAreLoggedAndDrawNothing) {
  writeHalfOpaquePng(dir + "whole.png");
  const std::string whole = dir + "whole.png";
  const auto size = std::filesystem::file_size(whole);
  std::string bytes(size, '\0');
  std::ifstream(whole, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
  std::ofstream(dir + "cut.png", std::ios::binary) << bytes.substr(0, 60);
  std::ofstream(dir + "text.png") << "not an image\n";
  std::ofstream(dir + "huge.png", std::ios::binary) << pngHeader(20000);

  struct Case {
    const char* file;
    bool sized;  // the header can be read: a texture of that size comes back, without pixels
    const char* warning;
  };
  for (const Case& c : {Case{"absent.png", false, "No such file"}, Case{"text.png", false, "cannot read the image"},
                        Case{"huge.png", false, "larger than"}, Case{"cut.png", true, "cannot read the image"}}) {
    SCOPED_TRACE(c.file);
    warnings.clear();
    Texture* texture = TextureCache::getInstance()->addImage(dir + c.file);
    ASSERT_EQ(texture != nullptr, c.sized);
    if (texture) {
      EXPECT_EQ(texture->width(), 8);
      EXPECT_EQ(texture->sdl(), nullptr);
      EXPECT_FALSE(texture->isOpaque(0, 0, 1, 1));
      Sprite* sprite = Sprite::create(dir + c.file);
      scene->addChild(sprite);
      engine::testing::captureFrame();  // draws nothing, and does not crash
    }
    EXPECT_TRUE(warned(c.warning)) << (warnings.empty() ? "no warning" : warnings.front());
  }
}

TEST_F(ImageLoadTest, APixelPackBesideAPngIsReadInItsPlace) {
  writeHalfOpaquePng(dir + "atlas.png");
  std::string error;
  ASSERT_TRUE(pixelpack::write(dir + "atlas.pix", 8, 4, halfGreenPixels(), error)) << error;
  Texture* texture = TextureCache::getInstance()->addImage(dir + "atlas.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 8);
  EXPECT_TRUE(texture->isOpaque(0, 0, 4, 4));
  EXPECT_FALSE(texture->isOpaque(3, 0, 2, 1));

  Sprite* sprite = Sprite::create(dir + "atlas.png");
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setScale(8);
  scene->addChild(sprite);
  engine::testing::Frame frame = engine::testing::captureFrame();
  const Color4B left = frame.at(16, 16), right = frame.at(48, 16);
  EXPECT_EQ((std::vector<int>{left.r, left.g, left.b}), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ((std::vector<int>{right.r, right.g, right.b}), (std::vector<int>{0, 0, 0}));  // clear over black
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ImageLoadTest, PacksAndPngsDecodeIntoRowsWithRoomBetweenThemInEitherOrder) {
  writeHalfOpaquePng(dir + "png.png");
  std::string error;
  std::vector<uint8_t> bgra = halfGreenPixels();
  bgra[0] = 7;  // a touch of blue in the first pixel tells B from R
  ASSERT_TRUE(pixelpack::write(dir + "pack.pix", 8, 4, bgra, error)) << error;
  const int pitch = 8 * 4 + 12;
  for (PixelOrder order : {PixelOrder::RGBA, PixelOrder::BGRA}) {
    std::vector<uint8_t> rows(pitch * 4, 0xAB);
    ASSERT_EQ(decodeImage(dir + "pack.pix", order, 8, 4, rows.data(), pitch), "");
    EXPECT_EQ(rows[order == PixelOrder::BGRA ? 0 : 2], 7);
    EXPECT_EQ(rows[pitch + 1], 255);  // the second row's first pixel: green
    EXPECT_EQ(rows[8 * 4], 0xAB);     // the room after a row is left alone
    ASSERT_EQ(decodeImage(dir + "png.png", order, 8, 4, rows.data(), pitch), "");
    EXPECT_EQ(rows[pitch + (order == PixelOrder::RGBA ? 0 : 2)], 255);  // red
    EXPECT_EQ(rows[8 * 4], 0xAB);
  }
  std::vector<uint8_t> rows(pitch * 4);
  EXPECT_NE(decodeImage(dir + "pack.pix", PixelOrder::BGRA, 4, 4, rows.data(), pitch), "");  // not the size read
}

TEST_F(ImageLoadTest, BadPixelPacksAreLoggedAndDrawNothing) {
  std::string error;
  ASSERT_TRUE(pixelpack::write(dir + "good.pix", 8, 4, halfGreenPixels(), error)) << error;
  const std::string good = fileBytes(dir + "good.pix");
  const std::string header = good.substr(0, 16), data = good.substr(16);
  struct Case {
    const char* name;
    std::string bytes;
    bool sized;  // the header can be read: a texture of that size comes back, without pixels
    const char* warning;
  };
  const Case cases[] = {
      {"cut in its header", good.substr(0, 12), false, "cut short in its header"},
      {"no pixels", "QRPIXEL1" + littleEndian(0) + littleEndian(4) + data, false, "no pixels"},
      {"too large", "QRPIXEL1" + littleEndian(20000) + littleEndian(4) + data, false, "larger than"},
      {"cut in its data", header + data.substr(0, data.size() / 2), true, "pixel pack"},
      {"another size in its data", "QRPIXEL1" + littleEndian(8) + littleEndian(2) + data, true, "is not 8 x 2 pixels"},
      {"its data not zstd", header + std::string(40, 'x'), true, "is not 8 x 4 pixels"},
      {"much more data than pixels", header + std::string(8 * 4 * 4 + 2000, 'x'), true, "more data than its pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    warnings.clear();
    const std::string png = dir + c.name + ".png";
    writeHalfOpaquePng(png);
    std::ofstream(pixelPackPath(png), std::ios::binary) << c.bytes;
    Texture* texture = TextureCache::getInstance()->addImage(png);
    if (!c.sized) {
      EXPECT_EQ(texture, nullptr);
      EXPECT_TRUE(warned(c.warning)) << (warnings.empty() ? "no warning" : warnings.front());
      continue;
    }
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->sdl(), nullptr);
    EXPECT_FALSE(texture->isOpaque(0, 0, 1, 1));
    scene->addChild(Sprite::create(png));
    engine::testing::captureFrame();  // draws nothing, and does not crash
    EXPECT_TRUE(warned(c.warning)) << (warnings.empty() ? "no warning" : warnings.front());
  }
}

}  // namespace
