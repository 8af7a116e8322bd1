#include "core/Extended.h"

#include "core/Exceptions.h"

namespace rtl {

void RaiseOverflow() {
  throw EOverflow(kOverflowMessage);
}

}  // namespace rtl
