/* Linked into every program of a sanitizer build, so that the generators run by the build and the
 * tests run by plain ctest need no environment variable.
 *
 * Fontconfig keeps the values of its patterns behind encoded offsets that LeakSanitizer cannot
 * follow, so the patterns Pango caches for its fonts look leaked while they are still in use.
 * libdbus, which SDL opens in a real window, keeps its connection and message caches for the
 * process's life and frees them only at dbus_shutdown(), which SDL never calls (another part of
 * the process may still use D-Bus). */
const char* __lsan_default_suppressions(void) { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

/* The list of suppressions used would follow every run's output. */
const char* __lsan_default_options(void) { return "print_suppressions=0"; }
