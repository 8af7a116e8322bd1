// kestrin-batch: the calculator's logic without a window, for scripts.

#include "batch/Main.h"

int main(int argc, char** argv) {
  return batch::Main(argc, argv);
}
