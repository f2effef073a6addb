/* A shared library that the probe child loads, so that the tests can find it among the
 * modules of a running process. */
__attribute__((visibility("default"))) int pelmorax_probe_module_answer(void) { return 42; }
