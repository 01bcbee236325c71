#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("korvex 0.1.0");
      return 0;
    }
  }
  std::fputs("korvex: the game is not assembled yet\n", stderr);
  return 1;
}
