/* A child process for the process queries' tests. It loads the library named by its first
 * argument, writes "ready" on its standard output, and exits when its standard input closes. */
#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (module == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return 3;
  }
  fputs("ready\n", stdout);
  fflush(stdout);
  char tampon[256];
  while (read(STDIN_FILENO, tampon, sizeof tampon) > 0) {
  }
  dlclose(module);
  return 0;
}
