// The settings panel: switches, zoom steps and choices, each written to the global settings and
// saved at once, with the reading list refreshed as far as the change needs.
#include <cmath>

#include "app/main_scene.h"
#include "state/global_variables.h"
#include "widgets/qvx_list_view.h"

using namespace engine;

namespace {

// The zooms are stored in single precision and stepped in double precision.
float stepUp(float z) { return static_cast<float>(static_cast<double>(z) + 0.1); }
float stepDown(float z) { return static_cast<float>(static_cast<double>(z) - 0.1); }

std::string zoomLabel(float z) { return std::to_string(std::lround(static_cast<double>(z) * 10 + 7)); }

}  // namespace

void MainScene::showSwitch(ui::Button* button, bool on) {
  button->loadTextureNormal(on ? "buttonOn.png" : "buttonOff.png");
}

void MainScene::showChoice(ui::Button* chosen, ui::Button* other) {
  chosen->loadTextureNormal("button2.png");
  other->loadTextureNormal("button3.png");
}

void MainScene::showZoomLabels() {
  GlobalVariables* g = GlobalVariables::getInstance();
  nodes.arabicZoomLabel->setString(zoomLabel(g->arabicZoom));
  nodes.latinZoomLabel->setString(zoomLabel(g->latinZoom));
}

void MainScene::invalidateReadingList() { quranListView->invalidate(); }

void MainScene::initSetting() {
  GlobalVariables* g = GlobalVariables::getInstance();
  showSwitch(nodes.tajweedSwitch, g->tajweed);
  showSwitch(nodes.transliterationSwitch, g->showTransliteration);
  showSwitch(nodes.translationSwitch, g->showTranslation);
  if (TranslationEntity* entry = g->getTranslation(g->translation)) {
    nodes.translationName->setString(shortenName(entry->name));
  }
  if (g->mushafType == 0) {
    showChoice(nodes.mushafType0, nodes.mushafType1);
  } else {
    showChoice(nodes.mushafType1, nodes.mushafType0);
  }
  if (g->isTransliterationIna) {
    showChoice(nodes.transliterationIna, nodes.transliterationOther);
  } else {
    showChoice(nodes.transliterationOther, nodes.transliterationIna);
  }
  showZoomLabels();
}

bool MainScene::handleSettingsButton(Ref* sender) {
  GlobalVariables* g = GlobalVariables::getInstance();
  if (sender == nodes.tajweedSwitch) {
    g->tajweed = !g->tajweed;
    showSwitch(nodes.tajweedSwitch, g->tajweed);
    invalidateReadingList();  // the ayahs on screen take the new colouring at once
    g->saveSetting();
  } else if (sender == nodes.arabicPlus || sender == nodes.arabicMinus) {
    if (sender == nodes.arabicPlus) {
      g->arabicZoom = stepUp(g->arabicZoom);
      if (!(g->arabicZoom < GlobalVariables::kArabicZoomMax)) g->arabicZoom = GlobalVariables::kArabicZoomMax;
    } else {
      g->arabicZoom = stepDown(g->arabicZoom);
      // The lower bound is compared in double precision: the float 0.3 lies just above 0.3.
      if (!(static_cast<double>(g->arabicZoom) > 0.3)) g->arabicZoom = GlobalVariables::kArabicZoomMin;
    }
    showZoomLabels();
    resetAllAyyahGenerated();
  } else if (sender == nodes.latinPlus || sender == nodes.latinMinus) {
    if (sender == nodes.latinPlus) {
      g->latinZoom = stepUp(g->latinZoom);
      if (!(g->latinZoom < GlobalVariables::kLatinZoomMax)) g->latinZoom = GlobalVariables::kLatinZoomMax;
    } else {
      g->latinZoom = stepDown(g->latinZoom);
      if (!(g->latinZoom > GlobalVariables::kLatinZoomMin)) g->latinZoom = GlobalVariables::kLatinZoomMin;
    }
    invalidateReadingList();
    showZoomLabels();
    g->saveSetting();
  } else if (sender == nodes.transliterationSwitch) {
    g->showTransliteration = !g->showTransliteration;
    invalidateReadingList();
    showSwitch(nodes.transliterationSwitch, g->showTransliteration);
    g->saveSetting();
  } else if (sender == nodes.translationSwitch) {
    g->showTranslation = !g->showTranslation;
    invalidateReadingList();
    showSwitch(nodes.translationSwitch, g->showTranslation);
    g->saveSetting();
  } else if (sender == nodes.transliterationIna) {
    if (!g->isTransliterationIna) {
      g->isTransliterationIna = true;
      mushafTransationChanged();
      showChoice(nodes.transliterationIna, nodes.transliterationOther);
    }
  } else if (sender == nodes.transliterationOther) {
    if (g->isTransliterationIna) {
      g->isTransliterationIna = false;
      mushafTransationChanged();
      showChoice(nodes.transliterationOther, nodes.transliterationIna);
    }
  } else if (sender == nodes.mushafType1) {
    if (g->mushafType != 1) {
      g->mushafType = 1;
      mushafTransationChanged();
      showChoice(nodes.mushafType1, nodes.mushafType0);
    }
  } else if (sender == nodes.mushafType0) {
    if (g->mushafType != 0) {
      g->mushafType = 0;
      mushafTransationChanged();
      showChoice(nodes.mushafType0, nodes.mushafType1);
    }
  } else {
    return false;
  }
  return true;
}
