/*
 * Reads files only when they are regular files within a size limit, so a FIFO or device is never
 * opened. openRegularFile only checks and opens. readWholeFile returns the bytes, or a plain-words
 * reason with a flag saying whether a later try may succeed. sameContents compares two files in 64
 * KiB chunks.
 */
#include "model/RegularFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <system_error>

namespace korvel {

bool openRegularFile(const std::filesystem::path& path, std::ifstream& in, std::uintmax_t maxBytes)
{
    std::error_code ec;
    // is_regular_file follows links and gives false on error, so a missing or unreadable path is
    // refused like a folder.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is checked before opening; any file_size error also refuses.
    if (ec || size > maxBytes)
        return false;
    in.open(path, std::ios::binary);
    return in.is_open();
}

namespace {

// A failure of the system that goes by itself, as opposed to one the user has to mend.
bool isPassing(int error)
{
    // These errors count as passing, so a later read may succeed; EACCES or ENOENT stay until the
    // user acts.
    return error == EIO || error == EINTR || error == EAGAIN || error == EMFILE || error == ENFILE || error == ENOMEM ||
           error == ENOBUFS || error == EBUSY;
}

std::string megabytes(std::uintmax_t bytes)
{
    // Whole megabytes, rounded down: 16u << 20 gives "16 MB".
    return std::to_string(bytes >> 20) + " MB";
}

} // namespace

FileBytes readWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    FileBytes out;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec) {
        out.why = "it cannot be read: " + ec.message();
        out.passing = isPassing(ec.value());
        return out;
    }
    if (!std::filesystem::is_regular_file(status)) {
        out.why = "it is not a regular file";
        return out;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file_size failure is not fatal here; the read loop below still enforces maxBytes.
    if (!ec && size > maxBytes) {
        out.why = "it is larger than " + megabytes(maxBytes);
        return out;
    }
    std::ifstream in;
    // Cleared first, so an open failure that sets no errno shows as "unknown" and counts as
    // passing.
    errno = 0;
    in.open(path, std::ios::binary);
    if (!in.is_open()) {
        const int error = errno;
        out.why = "it cannot be read: " + (error ? std::generic_category().message(error) : std::string("unknown"));
        out.passing = error == 0 || isPassing(error);
        return out;
    }
    std::string bytes;
    std::array<char, 1 << 16> chunk{};
    // The last, short read sets failbit, but its gcount is still above 0, so those bytes are
    // appended.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so at most maxBytes plus one chunk is ever held.
        if (bytes.size() > maxBytes) { // grew while being read
            out.why = "it is larger than " + megabytes(maxBytes);
            return out;
        }
    }
    // Only bad() marks a read error; eof and failbit are the normal end.
    if (in.bad()) {
        out.why = "it cannot be read: " + std::generic_category().message(EIO);
        out.passing = true;
        return out;
    }
    out.bytes = std::move(bytes);
    return out;
}

bool sameContents(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(a, ec) || !std::filesystem::is_regular_file(b, ec))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(a, ec);
    // Different sizes give false before any byte is read.
    if (ec || std::filesystem::file_size(b, ec) != size || ec)
        return false;
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    if (!first.is_open() || !second.is_open())
        return false;
    std::array<char, 1 << 16> one{};
    std::array<char, 1 << 16> two{};
    for (;;) {
        first.read(one.data(), one.size());
        second.read(two.data(), two.size());
        if (first.gcount() != second.gcount() || first.bad() || second.bad())
            return false;
        // Both ran out together, every chunk was equal; two empty files give true.
        if (first.gcount() == 0)
            return true;
        if (!std::equal(one.begin(), one.begin() + first.gcount(), two.begin()))
            return false;
    }
}

} // namespace korvel
