// kestrin-batch: the calculator's logic without a window, for scripts.

#include "batch/Main.h"
#include "core/FormatSettings.h"

int main(int argc, char** argv) {
  return batch::Main(argc, argv, {rtl::TFormatSettings::UserLocaleSeparator()});
}
