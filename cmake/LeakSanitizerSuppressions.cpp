// Linked into every program of a build with the address sanitizer. Fontconfig, pango and glib keep caches
// for the life of the process and never free them, which LeakSanitizer would report at every exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libcairo.so\n";
}
