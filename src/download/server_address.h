#pragma once
// The base address of a server the app fetches from, kept in the settings store: read back as an
// http or https address ending in "/", written as the user gave it.
#include <string>

namespace engine {
class SettingsStore;
}

// The address stored under `key`; `fallback` (which may be empty: no server) when none is stored
// or what is stored is not an http or https address (with a log line).
std::string readServerAddress(engine::SettingsStore& store, const char* key, const std::string& fallback);
// Stores `url` under `key` and flushes the store.
void writeServerAddress(engine::SettingsStore& store, const char* key, const std::string& url);
