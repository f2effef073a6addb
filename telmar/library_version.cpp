// The Telmar driver library. Its exported functions arrive with the unit's protocol; until
// then the library only carries its version, so the program can tell it apart from others.
extern "C" __attribute__((visibility("default"))) const char* TelmarLibraryVersion() {
  return "0.1.0";
}
