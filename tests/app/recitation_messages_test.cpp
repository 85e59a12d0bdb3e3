// What the recitation panel says when files are missing or damaged: next and previous offer the
// download as Play does, and a damaged file is named by its ayah, with what happens to it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "audio_fixtures.h"
#include "dialogs/dialog_utils.h"
#include "download/recitation_downloader.h"
#include "engine/platform/http.h"
#include "test_http_server.h"

namespace {

class RecitationMessages : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    fetcher = &app().recitation;
    needed = fetcher->neededFiles();
    served = engine::testing::makeTempDir();
    ASSERT_TRUE(audio_fixtures::makeToneFiles(served, needed, 0.3));
    openReadingPage();
    tap("Panel_2/Image_4/Button_7");
    waitForAnimations();
  }

  void TearDown() override {
    fetcher->cancel();
    runUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
    AppFixture::TearDown();
  }

  // Taps the button, then frames until the size query's answers are in and a dialog or toast shows.
  void tapAndWait(const std::string& button) {
    tap(button);
    EXPECT_TRUE(runUntil([&] { return !scene->overlay().isShown(); }));
    waitSeconds(0.4f);
  }

  // The text of a shown label that contains `part`, or "".
  static std::string textWith(engine::Node* node, const std::string& part) {
    if (!node->isVisible()) return "";
    if (auto* label = dynamic_cast<engine::BitmapLabel*>(node);
        label && label->getString().find(part) != std::string::npos) {
      return label->getString();
    }
    for (engine::Node* child : node->getChildren()) {
      if (std::string text = textWith(child, part); !text.empty()) return text;
    }
    return "";
  }

  RecitationDownloader* fetcher = nullptr;
  std::vector<std::string> needed;
  std::string served;
};

}  // namespace

TEST_F(RecitationMessages, NextAndPreviousWithFilesMissingOfferTheDownloadAsPlayDoes) {
  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  for (const char* button : {"Panel_4/Button_9", "Panel_4/Button_9_0"}) {
    SCOPED_TRACE(button);
    tapAndWait(button);
    ASSERT_TRUE(app().dialogs.isDialogOpen());
    EXPECT_TRUE(showsText("Unduh Murattal"));
    EXPECT_FALSE(showsText("Tidak ada berkas murattal untuk ayat 1"));
    tapAt(centreOf(app().dialogs.getCurrentDialog()->getButton(2)));  // no
    waitSeconds(0.6f);
    EXPECT_FALSE(app().dialogs.isDialogOpen());
  }
}

// Every file there but the one of ayah 7, which is not audio.
TEST_F(RecitationMessages, ADamagedFileIsNamedByItsAyahAndFetchedAgain) {
  ASSERT_TRUE(audio_fixtures::makeWholeRecitation(app().recitation, 0.3));
  const std::string damaged = audio_fixtures::recitationFolder() + "/" + needed[7];
  std::ofstream(damaged, std::ios::trunc) << "not audio";

  fetcher->setServerUrl("");
  tapAndWait("Panel_4/Button_8");
  EXPECT_TRUE(showsText("Berkas murattal ayat 7 rusak. Isi server murattal (lihat README) untuk mengunduhnya ulang."));
  waitSeconds(4.5f);  // the toast goes

  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  tapAndWait("Panel_4/Button_8");
  ASSERT_TRUE(app().dialogs.isDialogOpen());
  EXPECT_EQ(textWith(scene, "rusak").rfind("Berkas murattal ayat 7 rusak dan akan diunduh ulang. Unduh murattal", 0),
            0u)
      << textWith(scene, "rusak");
}
