// Sanitizer builds only: keep the GL driver loaded until exit, so that LeakSanitizer
// can name the driver's own leaks (suppressed by library name) instead of '<unknown>'.
extern "C" int dlclose(void*) noexcept { return 0; }
