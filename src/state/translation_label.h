#pragma once
// How the interface names a translation of the catalogue, and which ones a search finds.
#include <string>
#include <vector>

#include "state/i18n.h"

// The catalogue's name ("English - Saheeh International") with its language in the interface's
// language ("Inggris - Saheeh International"); the translators' names are written as the
// catalogue writes them, the few words around them ("and", "(Traditional)") in the interface's
// language. A language or word without a UI string ("language_<name in lower case>",
// "catalogue_...") keeps its English text.
std::string translationLabel(const std::string& catalogueName, const i18n& strings);

// Positions in `catalogueNames` of the translations that `query` finds, in catalogue order: every
// word of the query begins a word of the translation's language (as the interface names it, or
// in English) or of its translator, regardless of case and accents. An empty query finds all.
std::vector<int> filterTranslations(const std::vector<std::string>& catalogueNames, const std::string& query,
                                    const i18n& strings);
