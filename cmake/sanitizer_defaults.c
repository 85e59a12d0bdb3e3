/* Linked into every program of a sanitizer build, so that the generators run by the build and the
 * tests run by plain ctest need no environment variable.
 *
 * Fontconfig keeps the values of its patterns behind encoded offsets that LeakSanitizer cannot
 * follow, so the patterns Pango caches for its fonts look leaked while they are still in use. */
const char* __lsan_default_suppressions(void) { return "leak:libfontconfig.so\n"; }

/* The list of suppressions used would follow every run's output. */
const char* __lsan_default_options(void) { return "print_suppressions=0"; }
