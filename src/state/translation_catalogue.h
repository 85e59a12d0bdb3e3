#pragma once
// The fixed list of the translations a reader can choose, in catalogue order (ids 1..101, no 41).
#include <span>

struct TranslationRow {
  int id;
  const char* name;  // "Language - Translator", or the language alone
};

std::span<const TranslationRow> translationRows();
