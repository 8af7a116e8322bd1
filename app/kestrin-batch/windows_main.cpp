// kestrin-batch.exe: the calculator's logic without a window, for scripts and the console.

#include "batch/Main.h"
#include "winsys/ExtendedPrecision.h"
#include "winsys/StandardStreams.h"
#include "winsys/UserFormatSettings.h"
#include "winsys/Utf8Arguments.h"

int wmain(int argc, wchar_t** argv) {
  winsys::UseExtendedPrecision();
  winsys::UseBinaryStandardStreams();
  winsys::Utf8Arguments arguments(argc, argv);
  return batch::Main(arguments.Count(), arguments.Values(), {winsys::UserDecimalSeparator(), true});
}
