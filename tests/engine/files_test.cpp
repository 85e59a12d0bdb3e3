#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "temp_dir.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

void writeText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(FileUtils, LooksUpResourcesInSearchPathOrder) {
  TempDir root;
  TempDir elsewhere;
  writeText(root.file("res/both.txt"), "from res");
  writeText(root.file("both.txt"), "from root");
  writeText(root.file("only_root.txt"), "root");
  writeText(elsewhere.file("outside.txt"), "absolute search path");
  writeText(root.file("secret.txt"), "must not be reachable from res/ through ..");

  FileUtils* files = FileUtils::getInstance();
  files->setResourceRoot(root.path());
  files->setSearchPaths({"res", ""});
  EXPECT_EQ(files->fullPathForFilename("both.txt"), root.file("res/both.txt"));
  EXPECT_EQ(files->fullPathForFilename("only_root.txt"), root.file("only_root.txt"));
  EXPECT_EQ(files->fullPathForFilename("res/both.txt"), root.file("res/both.txt"));
  EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
  EXPECT_EQ(files->fullPathForFilename(""), "");

  files->addSearchPath("", /*front=*/true);
  EXPECT_EQ(files->getStringFromFile("both.txt"), "from root");
  files->addSearchPath(elsewhere.path());
  EXPECT_EQ(files->getStringFromFile("outside.txt"), "absolute search path");
  // A full path is taken as it is.
  EXPECT_EQ(files->fullPathForFilename(elsewhere.file("outside.txt")), elsewhere.file("outside.txt"));

  // Names never climb out of the folder they are looked up in.
  files->setSearchPaths({"res"});
  EXPECT_EQ(files->fullPathForFilename("../secret.txt"), "");
  EXPECT_EQ(files->fullPathForFilename("x/../../secret.txt"), "");
  EXPECT_EQ(files->fullPathForFilename("$HOME/both.txt"), "");
  EXPECT_EQ(files->fullPathForFilename("~/both.txt"), "");
}

TEST(FileUtils, ExistsAndReadsWholeFiles) {
  TempDir root;
  const std::string bytes("glyph\0data\n\xff\x01", 13);
  writeText(root.file("res/data.bin"), bytes);
  fs::create_directories(root.file("res/folder"));
  FileUtils* files = FileUtils::getInstance();
  files->setResourceRoot(root.path());
  files->setSearchPaths({"res"});

  EXPECT_TRUE(files->isFileExist("data.bin"));
  EXPECT_TRUE(files->isFileExist(root.file("res/data.bin")));
  EXPECT_FALSE(files->isFileExist("nothing.bin"));
  EXPECT_TRUE(files->isDirectoryExist("folder"));
  EXPECT_FALSE(files->isDirectoryExist("data.bin"));
  // The same test tells whether a folder exists.
  EXPECT_TRUE(files->isFileExist(root.file("res/folder")));

  std::vector<uint8_t> data = files->getDataFromFile("data.bin");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  EXPECT_EQ(files->getStringFromFile(root.file("res/data.bin")), bytes);
  EXPECT_TRUE(files->getDataFromFile("nothing.bin").empty());
  EXPECT_TRUE(files->getDataFromFile("folder").empty());
}

TEST(FileUtils, WritableDirectoryComesFromTheSettingOrXdgAndIsCreated) {
  TempDir dir;
  FileUtils* files = FileUtils::getInstance();
  files->setDataFolderName("quran-reader");
  files->setWritablePath(dir.file("data/deeper"));
  EXPECT_EQ(files->getWritablePath(), dir.file("data/deeper/"));
  EXPECT_TRUE(fs::is_directory(dir.file("data/deeper")));

  files->setWritablePath("");
  setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
  EXPECT_EQ(files->getWritablePath(), dir.file("xdg/quran-reader/"));
  EXPECT_TRUE(fs::is_directory(dir.file("xdg/quran-reader")));

  // A relative XDG_DATA_HOME is invalid and ignored.
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("HOME", dir.file("home").c_str(), 1);
  EXPECT_EQ(files->getWritablePath(), dir.file("home/.local/share/quran-reader/"));
  unsetenv("XDG_DATA_HOME");
}

TEST(FileUtils, CreatesOneDirectoryLevel) {
  TempDir dir;
  FileUtils* files = FileUtils::getInstance();
  EXPECT_TRUE(files->createDirectory(dir.file("Zorvani")));
  EXPECT_TRUE(files->createDirectory(dir.file("Zorvani")));  // already there is fine
  EXPECT_TRUE(fs::is_directory(dir.file("Zorvani")));
  EXPECT_FALSE(files->createDirectory(dir.file("missing/parent")));
  writeText(dir.file("plain"), "x");
  EXPECT_FALSE(files->createDirectory(dir.file("plain")));
}

TEST(FileUtils, AtomicWriteReplacesWholeFilesAndLeavesNoTemporaryFile) {
  TempDir dir;
  FileUtils* files = FileUtils::getInstance();
  const std::string target = dir.file("018.dat");
  ASSERT_TRUE(files->writeFileAtomically(target, {'o', 'l', 'd'}));
  ASSERT_TRUE(files->writeFileAtomically(target, {'n', 'e', 'w', '!'}));
  EXPECT_EQ(files->getStringFromFile(target), "new!");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"018.dat"});

  // A write that cannot land leaves the folder as it was.
  fs::create_directories(dir.file("a_folder"));
  EXPECT_FALSE(files->writeFileAtomically(dir.file("a_folder"), {'x'}));
  EXPECT_FALSE(files->writeFileAtomically(dir.file("no/such/folder.dat"), {'x'}));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"018.dat", "a_folder"}));
}

// A writer killed at any moment leaves either the previous whole file or the next one.
TEST(FileUtils, KilledAtomicWriterNeverLeavesAPartialFile) {
  TempDir dir;
  const std::string target = dir.file("translation.dat");
  const std::size_t size = 256 * 1024;
  ASSERT_TRUE(FileUtils::getInstance()->writeFileAtomically(target, std::vector<uint8_t>(size, 'a')));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int round = 0;; ++round) {
      std::vector<uint8_t> bytes(size, round % 2 ? 'a' : 'b');
      if (!FileUtils::getInstance()->writeFileAtomically(target, bytes)) _exit(3);
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);

  std::string content = FileUtils::getInstance()->getStringFromFile(target);
  ASSERT_EQ(content.size(), size);
  EXPECT_TRUE(content == std::string(size, 'a') || content == std::string(size, 'b'));
}
