// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a console font file, plain or gzip-compressed (zlib), for the window. Kept apart
// from the parser (frame/psf_font.hpp) so that a back end with its font in memory, the web
// page's, needs no zlib.
#pragma once

#include <filesystem>

#include "frame/psf_font.hpp"

namespace verdure::window {

// The font in the file at `path`, plain or gzip-compressed. Never blocks on a FIFO or a
// device, and reads no file larger than any console font.
FontResult LoadFont(const std::filesystem::path& path);

}  // namespace verdure::window
