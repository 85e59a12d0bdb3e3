#pragma once
// Matching what a reader types into a search field against a text.
#include <string>

namespace engine {

// True when every word of `query` begins a word of `text`, regardless of case and accents
// ("bulac" finds "Ali Bulaç", "eng sah" finds "English - Saheeh International"). A query with
// no words finds every text.
bool searchMatches(const std::string& query, const std::string& text);

}  // namespace engine
