#pragma once

// The rule passes of classify(), in the order it runs them. Each colours the code points its
// rule covers; a later pass overwrites an earlier one where both claim a code point.

#include "rule_helpers.h"

namespace tajweed {

// Nun sakinah, tanwin and meem sakinah before the next sounded letter: idgham with ghunnah (4),
// idgham without ghunnah (5), ikhfa (6), iqlab (7).
void applyNoonMeemRules(AyahTypes& a);

// Qalqalah (8) on ق ط ب ج د with sukun, and on the letter stopped on at the end of the ayah.
void applyQalqalah(AyahTypes& a);

// Madd 4/5 (2) before hamza, madd 6 (3) before a sukun or shadda and in the disjoined letters,
// madd 2/4/6 (1) before the letter stopped on at the end of the ayah.
void applyMadd(AyahTypes& a);

}  // namespace tajweed
