#pragma once
// The custom crop files of the user's folder (<user folder>/crops/custom): every path that writes, replaces,
// deletes or copies one goes through here, so that two rules hold wherever a crop file changes:
// - a custom crop is never replaced without the user's word: a save names every crop it would replace (the one
//   in its file and every other of the same name) before anything is written;
// - two custom crops never share a name: names that differ only in letter case, blanks or characters that show
//   nothing are one name (nameKey), for a save and for the copy of an earlier version's crops alike.
// A crop file is at most FileReader::kLargestCropFile bytes for the crop library, the editor and the copy.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::CustomCrops {

// The form in which two crop names are compared: without the characters that show nothing where they stand
// (zero-width space and joiners, direction marks, the soft hyphen, the byte order mark, variation selectors,
// the Hangul fillers), every run of blanks of any kind one space, no blanks around it, in lower case (Latin,
// Greek and Cyrillic letters, the full-width Latin ones). Bytes that are not UTF-8 are kept as they are.
std::string nameKey(std::string_view name);
bool sameName(std::string_view a, std::string_view b);

// One custom crop file: its path and the crop name of its first line.
struct Entry {
    std::filesystem::path file;
    std::string name;
};

// The crop name of a crop file's first line (the text after its first "="); nothing when file is not a regular
// file of at most kLargestCropFile bytes that can be read, or its first line holds no "=".
std::optional<std::string> nameIn(const std::filesystem::path& file);

// The editor's list of folder: its crop files in file-name order with their crop names. The first file that
// gives no name ends the list; the entries before it stay.
std::vector<Entry> list(const std::filesystem::path& folder);

// What saving the crop name into target would replace, besides the crop loaded in the editor (loaded, its file;
// empty when none is loaded): the file target when it is there and is not loaded (its crop, or a file that holds
// no crop: name empty), and the crops of the other files of target's folder whose name is the same (sameName),
// the loaded crop's among them.
struct Replaced {
    std::optional<Entry> inTarget;
    std::vector<Entry> sameNamed;
    bool empty() const { return !inTarget && sameNamed.empty(); }
};
Replaced replacedBySave(const std::filesystem::path& target, std::string_view name,
                        const std::filesystem::path& loaded);

// A file that a save replaced but could not delete, with the system's reason.
struct NotDeleted {
    Entry crop;
    std::string why;
};
// Writes bytes as target (whole or not at all, the leftovers of earlier saves of it removed), then deletes the
// files of sameNamed. Throws SaveError, nothing deleted, when target cannot be written or bytes are larger than
// a crop file may be. Returns the crops whose file could not be deleted.
std::vector<NotDeleted> save(const std::filesystem::path& target, std::string_view bytes,
                             const std::vector<Entry>& sameNamed);

// Deletes a crop file (or a file the copy made and takes back), also a read-only one. Nothing when it is gone; else why
// it is still there (or was never there).
std::optional<std::string> remove(const std::filesystem::path& file);

// What the copy of one crop file of an earlier version did.
struct Copied {
    enum class Kind {
        Done,     // copied, or the same bytes were there already
        Kept,     // not copied: the user's folder holds another file of that name, or another crop of that name
        CannotBe, // not copied for a reason that stays (unreadable, too large, no crop): why says it
        TryAgain, // not copied for a passing reason (disk full, an input/output error): why says it
    } kind = Kind::Done;
    std::string why;
    bool created = false; // this copy made the file (Done)
};
// Copies the crop file from into customFolder under its file name, never over a file and never beside another
// crop of the same name, creating the folders on the way.
Copied copyIn(const std::filesystem::path& from, const std::filesystem::path& customFolder);

} // namespace korvel::CustomCrops
