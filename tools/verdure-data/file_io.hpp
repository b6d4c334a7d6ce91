// Whole files in and out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verdure::datatool {

// The bytes of the file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes `bytes` to `path`, replacing it; false when that fails.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace verdure::datatool
