#pragma once
// The services of the app, made once at start by the application delegate and handed to the
// main scene and its pages: no page reaches a service by itself. The context owns the services;
// the engine's settings store and audio engine are the engine's own and only borrowed. A test
// starts from scratch by making a context of its own.
#include <memory>

namespace engine {
class AudioEngine;
class SettingsStore;
}  // namespace engine
class ArabicSpritePool;
class DialogUtils;
class Downloader;
class GlobalVariables;
class i18n;
class QuranGenerator;
class RatingPrompt;
class RecitationDownloader;

struct AppContext {
  // The app's services over the engine's settings store and audio engine, which outlive it.
  AppContext(engine::SettingsStore& store, engine::AudioEngine& audio);
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

 private:
  // What the references below are bound to, made in the order they depend on each other.
  struct Services;
  std::unique_ptr<Services> services_;

 public:
  GlobalVariables& globals;  // the settings and the tables
  i18n& strings;
  QuranGenerator& quran;
  Downloader& translations;          // the translation downloads
  RecitationDownloader& recitation;  // the recitation's files
  DialogUtils& dialogs;
  RatingPrompt& rating;
  ArabicSpritePool& glyphs;  // the glyph sprites of every ayah view
  engine::SettingsStore& store;
  engine::AudioEngine& audio;
};
