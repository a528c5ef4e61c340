// Until the game window exists, the program prints the state of a new village.
#include <cstdio>

int main() {
  std::puts("Tarrowen");
  return 0;
}
