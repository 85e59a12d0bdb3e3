#pragma once
// The services of the app, gathered once at start by the application delegate and handed to the
// main scene and its pages: no page reaches a service by itself.
namespace engine {
class AudioEngine;
class SettingsStore;
}  // namespace engine
class DialogUtils;
class Downloader;
class GlobalVariables;
class i18n;
class QuranGenerator;
class RatingPrompt;
class RecitationDownloader;

struct AppContext {
  GlobalVariables& globals;  // the settings and the tables
  i18n& strings;
  QuranGenerator& quran;
  Downloader& translations;          // the translation downloads
  RecitationDownloader& recitation;  // the recitation's files
  DialogUtils& dialogs;
  RatingPrompt& rating;
  engine::SettingsStore& store;
  engine::AudioEngine& audio;

  // The process's services.
  static AppContext processServices();
};
