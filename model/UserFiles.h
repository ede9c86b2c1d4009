#pragma once
// The files a user makes, kept in the user's own folder: the inputs file "inputs.txt" and the custom crops of
// "crops/custom". Earlier versions kept them in the program's own folder (the executable's), which a rebuild or
// a fresh copy of the program replaces; starts with the user's folder copy them over until the copy of that old
// folder has finished, which the user's folder then records.
#include <filesystem>
#include <string>
#include <vector>

namespace korvel::UserFiles {

// The record, in the user's folder, of the old folders whose copy has finished: one folder a line.
inline constexpr const char* kCopyRecord = "copied-old-folders.txt";

// What a user's folder is asked to keep: the inputs file lies in the folder itself, the custom crops in its
// crops/custom. Each keeps while its own folder takes new files, whatever the other's does.
enum class Keeping { Inputs, CustomCrops };

// The file or folder that keeps folder from keeping what, and why in the system's words ("Permission denied",
// "Not a directory", "Too many levels of symbolic links"); empty (false) when it can. The folders on the way are
// made when missing (folder, and its crops/custom for the custom crops): the first that is not a folder, or the
// last one there when the next cannot be made, is in the way. Then the folder the files go in must take new
// files (and for the inputs, "inputs.txt" must be no folder). The leftovers of checks cut short are removed from
// the folder it probes.
struct FolderProblem {
    std::filesystem::path where;
    std::string reason;
    explicit operator bool() const { return !reason.empty(); }
};
FolderProblem folderProblem(const std::filesystem::path& folder, Keeping what);

// Both checks of folder, custom crops first: what a message on the whole folder says.
struct FolderProblems {
    FolderProblem customCrops;
    FolderProblem inputs;
    explicit operator bool() const { return customCrops || inputs; }
};
FolderProblems folderProblems(const std::filesystem::path& folder);

// True when folder holds an inputs file or a custom crop file (a regular file of crops/custom other than the
// ".gitkeep" placeholder).
bool holdsUserFiles(const std::filesystem::path& folder);

// An old file that was not copied, and why in plain words.
struct NotCopied {
    std::filesystem::path file;
    std::string why;
    bool operator==(const NotCopied&) const = default;
};

// What a copy from the old folder left undone.
struct CopyOutcome {
    // Old files not copied for a passing reason (a full disk, an input/output error): the next start tries them
    // again.
    std::vector<NotCopied> failed;
    // Old files that cannot be copied for a reason that stays (unreadable, too large, no crop): named once, then
    // handled; the next start does not try them again.
    std::vector<NotCopied> cannotBe;
    // Old files not copied because the user's folder holds a different file of that name, or another crop of the
    // same name, which is kept; handled as well.
    std::vector<NotCopied> kept;
    // The record, when it cannot be read or written (its path and the reason): nothing was copied then, so that
    // nothing the user deleted comes back; the next start tries again.
    std::string recordProblem;
    bool empty() const { return failed.empty() && cannotBe.empty() && kept.empty() && recordProblem.empty(); }
};

// Until the copy of oldFolder into userFolder has finished: copies each of its user's files (the inputs file and
// every custom crop file) that has not been handled yet to the same place under userFolder, creating the
// folders on the way, each file written whole or not at all. Never replaces a file and never makes a second
// custom crop of a name (CustomCrops::copyIn). The record (kCopyRecord) keeps each handled file, and the whole
// folder once no file is left to try again; what it holds is never copied again, so a file that the user
// deletes stays deleted. Starts at the same moment on one user folder take turns (FolderLock), so each one's
// record stays. Nothing happens when both are one folder or oldFolder holds no user's file.
CopyOutcome copyFromOldPlace(const std::filesystem::path& oldFolder, const std::filesystem::path& userFolder);

} // namespace korvel::UserFiles
