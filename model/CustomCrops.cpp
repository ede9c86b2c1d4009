/*
 * Turns crop names into comparison keys and uses them to list, save, delete and copy the crop
 * files of a folder. Names are compared after a hand-written UTF-8 decode that drops invisible
 * characters, folds blanks and lowers case. nameIn reads a file's first line through
 * openRegularFile and FileReader. list, replacedBySave and copyIn walk a folder through
 * FileReader::listFiles and compare each file's key with the wanted one. save writes the new file
 * before it deletes anything, and no function keeps state between calls.
 */
#include "model/CustomCrops.h"

#include <cerrno>
#include <exception>
#include <fstream>
#include <system_error>

#include "model/FileReader.h"
#include "model/RegularFile.h"
#include "model/ReplaceFile.h"

namespace korvel::CustomCrops {

namespace fs = std::filesystem;

namespace {

// Characters that show nothing where they stand: the format characters (zero-width space and joiners, direction
// marks, the soft hyphen, the byte order mark, the tags and the other Cf characters), the combining grapheme
// joiner, the variation selectors and the Hangul fillers.
bool isInvisible(char32_t ch)
{
    // Both bounds are inclusive, so a single character is a range whose first and last are equal.
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range kInvisible[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x180E, 0x180E},
        {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    // A linear scan of a small table; the ranges need not be sorted, since each one is tested in
    // turn.
    for (const Range& r : kInvisible)
        if (ch >= r.first && ch <= r.last)
            return true;
    return false;
}

// Only blanks count here, and nameKey tests isInvisible first, so the zero-width characters never
// reach this test.
bool isBlank(char32_t ch)
{
    return (ch >= 0x09 && ch <= 0x0D) || ch == 0x20 || ch == 0x85 || ch == 0xA0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F ||
           ch == 0x3000;
}

// The lower-case letter of an upper-case one of the Latin, Greek and Cyrillic alphabets; any other unchanged.
char32_t lower(char32_t ch)
{
    // In these blocks upper and lower case lie 32 apart: 'A' (0x41) becomes 0x61, and inside 0xC0
    // to 0xDE only 0xD7 is passed over.
    if ((ch >= U'A' && ch <= U'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) || (ch >= 0x391 && ch <= 0x3AB) ||
        (ch >= 0x410 && ch <= 0x42F) || (ch >= 0xFF21 && ch <= 0xFF3A))
        return ch + 32;
    // This block's lower case lies 80 higher, so 0x400 becomes 0x450.
    if (ch >= 0x400 && ch <= 0x40F)
        return ch + 80;
    if (ch == 0x386)
        return 0x3AC;
    if (ch >= 0x388 && ch <= 0x38A)
        return ch + 37;
    if (ch == 0x38C)
        return 0x3CC;
    if (ch == 0x38E || ch == 0x38F)
        return ch + 63;
    if (ch == 0x178)
        return 0xFF;
    // In these blocks each upper-case letter is followed by its lower-case one. 0x100 becomes
    // 0x101, while 0x101 is odd and stays as it is; in the odd blocks 0x139 becomes 0x13A.
    const bool evenUpper = (ch >= 0x100 && ch <= 0x12F) || (ch >= 0x132 && ch <= 0x137) ||
                           (ch >= 0x14A && ch <= 0x177) || (ch >= 0x3D8 && ch <= 0x3EF) ||
                           (ch >= 0x460 && ch <= 0x481) || (ch >= 0x48A && ch <= 0x4BF) || (ch >= 0x4D0 && ch <= 0x52F);
    const bool oddUpper = (ch >= 0x139 && ch <= 0x148) || (ch >= 0x179 && ch <= 0x17E) || (ch >= 0x4C1 && ch <= 0x4CE);
    if ((evenUpper && ch % 2 == 0) || (oddUpper && ch % 2 == 1))
        return ch + 1;
    return ch;
}

// Expects a scalar value no higher than 0x10FFFF, which every input from decodeAt and lower is.
// For example, 0xE9 becomes the bytes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// The character that starts at text[i] and how many bytes it takes; a byte that starts no UTF-8 character is
// taken alone (length 1, no character).
std::pair<std::optional<char32_t>, std::size_t> decodeAt(std::string_view text, std::size_t i)
{
    // The cast to unsigned keeps the mask tests right where char is signed.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    if (first < 0x80)
        return {first, 1};
    std::size_t length = 0;
    char32_t ch = 0;
    // The high bits of the lead byte give the length, and the rest of it gives the first payload
    // bits.
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        ch = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        ch = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        ch = first & 0x07;
    } else {
        return {std::nullopt, 1};
    }
    // A sequence cut off by the end of the text is taken as one stray byte.
    if (i + length > text.size())
        return {std::nullopt, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {std::nullopt, 1};
        ch = (ch << 6) | (byte(i + k) & 0x3F);
    }
    // These are the smallest values for each length, so overlong forms are rejected: C0 80 decodes
    // to 0, which is below 0x80. Surrogates and values past 0x10FFFF fail too, and each rejection
    // consumes one byte so the next bytes are examined again.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return {std::nullopt, 1};
    return {ch, length};
}

std::string parsedName(const std::string& firstLine)
{
    return FileReader::parseEquals(firstLine);
}

} // namespace

std::string nameKey(std::string_view name)
{
    std::string key;
    bool blankPending = false;
    for (std::size_t i = 0; i < name.size();) {
        const auto [ch, length] = decodeAt(name, i);
        // A stray byte is copied unchanged and ends a blank run just as a visible character would.
        if (!ch) {
            if (blankPending && !key.empty())
                key += ' ';
            blankPending = false;
            key += name[i];
        } else if (isInvisible(*ch)) {
            // shows nothing: left out
        } else if (isBlank(*ch)) {
            blankPending = true;
        } else {
            if (blankPending && !key.empty())
                key += ' ';
            blankPending = false;
            appendUtf8(key, lower(*ch));
        }
        i += length;
    }
    return key;
}

bool sameName(std::string_view a, std::string_view b)
{
    return nameKey(a) == nameKey(b);
}

std::optional<std::string> nameIn(const fs::path& file)
{
    std::ifstream in;
    if (!openRegularFile(file, in, FileReader::kLargestCropFile))
        return std::nullopt;
    // Read or parse failures become no name, so one bad file cannot abort a folder scan.
    try {
        std::string line;
        if (!FileReader::readLine(in, line))
            return std::nullopt;
        return parsedName(line);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<Entry> list(const fs::path& folder)
{
    std::vector<Entry> entries;
    for (const fs::path& file : FileReader::listFiles(folder)) {
        std::optional<std::string> name = nameIn(file);
        if (!name)
            break;
        entries.push_back({file, std::move(*name)});
    }
    return entries;
}

Replaced replacedBySave(const fs::path& target, std::string_view name, const fs::path& loaded)
{
    Replaced replaced;
    std::error_code ec;
    // Equal paths skip the filesystem call. The error_code form makes a missing file compare as
    // not equivalent instead of throwing.
    const bool targetIsLoaded = !loaded.empty() && (target == loaded || fs::equivalent(target, loaded, ec));
    // symlink_status counts a dangling link as present, so it is reported rather than silently
    // overwritten.
    if (!targetIsLoaded && fs::exists(fs::symlink_status(target, ec)))
        replaced.inTarget = Entry{target, nameIn(target).value_or(std::string())};
    const std::string key = nameKey(name);
    for (const fs::path& file : FileReader::listFiles(target.parent_path())) {
        // Target is reported through inTarget or not at all, so it is never listed among the
        // same-named files.
        if (file.filename() == target.filename())
            continue;
        if (const std::optional<std::string> occupant = nameIn(file); occupant && nameKey(*occupant) == key)
            replaced.sameNamed.push_back({file, *occupant});
    }
    return replaced;
}

std::vector<NotDeleted> save(const fs::path& target, std::string_view bytes, const std::vector<Entry>& sameNamed)
{
    // The size check and the write both come before any deletion, so a throw here or from
    // replaceFile leaves the same-named files in place.
    if (bytes.size() > FileReader::kLargestCropFile)
        throw SaveError("the crop is larger than a crop file may be");
    replaceFile(target, bytes, Leftovers::AlsoEarlierNames);
    std::vector<NotDeleted> notDeleted;
    // A failed deletion is collected rather than thrown, so the remaining files are still tried.
    for (const Entry& other : sameNamed)
        if (std::optional<std::string> why = CustomCrops::remove(other.file))
            notDeleted.push_back({other, std::move(*why)});
    return notDeleted;
}

std::optional<std::string> remove(const fs::path& file)
{
    std::error_code ec;
    // fs::remove returns false with no error when the file did not exist.
    if (fs::remove(file, ec))
        return std::nullopt;
    if (!ec)
        return "it is no longer there";
    std::error_code writable;
    // Adding owner write permission lets a read-only file go on the second attempt; if either step
    // fails, the first error is reported.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, writable);
    std::error_code again;
    if (!writable && fs::remove(file, again))
        return std::nullopt;
    return ec.message();
}

Copied copyIn(const fs::path& from, const fs::path& customFolder)
{
    const fs::path to = customFolder / from.filename();
    std::error_code ec;
    // An existing destination is never overwritten. When its bytes differ, the source is still
    // read so that an unreadable source is reported as such rather than as Kept.
    if (fs::exists(fs::symlink_status(to, ec))) {
        // The user's own file stays; the same bytes are a copy made by an earlier start.
        if (sameContents(from, to))
            return {Copied::Kind::Done, {}};
        const FileBytes old = readWholeFile(from, FileReader::kLargestCropFile);
        if (!old.bytes)
            return {old.passing ? Copied::Kind::TryAgain : Copied::Kind::CannotBe, old.why};
        return {Copied::Kind::Kept, "a different file of the same name is there already"};
    }
    const FileBytes old = readWholeFile(from, FileReader::kLargestCropFile);
    if (!old.bytes)
        return {old.passing ? Copied::Kind::TryAgain : Copied::Kind::CannotBe, old.why};
    const std::optional<std::string> name = nameIn(from);
    if (!name)
        return {Copied::Kind::CannotBe, "it holds no crop: its first line names none"};
    const std::string key = nameKey(*name);
    // The name check runs before any folder is created, so a rejected copy leaves the destination
    // untouched.
    for (const fs::path& file : FileReader::listFiles(customFolder))
        if (const std::optional<std::string> theirs = nameIn(file); theirs && nameKey(*theirs) == key)
            return {Copied::Kind::Kept,
                    "the crop \"" + *theirs + "\" of the same name is there already, in " + file.filename().string()};
    fs::create_directories(customFolder, ec);
    if (ec)
        return {Copied::Kind::TryAgain, ec.message()};
    try {
        replaceFile(to, *old.bytes);
    } catch (const std::exception& e) {
        return {Copied::Kind::TryAgain, e.what()};
    }
    // created is set only here, where this call wrote the file; an identical file already present
    // returns Done with created false.
    Copied done{Copied::Kind::Done, {}};
    done.created = true;
    return done;
}

} // namespace korvel::CustomCrops
