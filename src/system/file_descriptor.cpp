// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_descriptor.hpp"

#include <unistd.h>

namespace verdure::system {

// Releases before closing, so a second call or the destructor finds -1 and does nothing.
bool FileDescriptor::Close() {
  const int descriptor = Release();
  return descriptor < 0 || close(descriptor) == 0;
}

}  // namespace verdure::system
