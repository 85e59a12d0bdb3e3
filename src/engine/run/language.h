#pragma once
// The languages the app tells apart.

namespace engine {

enum class LanguageType { ENGLISH = 0, INDONESIAN = 1, OTHER = 2 };

}  // namespace engine
