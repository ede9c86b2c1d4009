#pragma once
// Opening the files the program reads: only regular files, since a FIFO blocks the opening until something
// writes to it and a device may never end.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace korvel {

// Opens path for reading, in binary, when it is a regular file (or a link to one) of at most maxBytes bytes;
// false, with in left closed, for anything else (missing, a folder, a FIFO, a device, a longer file).
bool openRegularFile(const std::filesystem::path& path, std::ifstream& in, std::uintmax_t maxBytes = UINTMAX_MAX);

// The whole of a regular file of at most maxBytes bytes, or why not in plain words ("it cannot be read:
// Permission denied", "it is larger than 16 MB", "it is not a regular file"). passing is true when a later try
// may succeed (an input/output error, too many open files); false for a reason that stays until the user acts.
struct FileBytes {
    std::optional<std::string> bytes;
    std::string why;
    bool passing = false;
};
FileBytes readWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// True when a and b are regular files that can be read and hold the same bytes (of any size).
bool sameContents(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace korvel
