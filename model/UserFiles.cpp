#include "model/UserFiles.h"

#include <chrono>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "model/CustomCrops.h"
#include "model/FileReader.h"
#include "model/InputsFile.h"
#include "model/RegularFile.h"
#include "model/ReplaceFile.h"

namespace korvel::UserFiles {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProbeStart = ".kvl-probe-";
constexpr std::string_view kProbeEnd = ".tmp";
// Larger than any record of real copies: a larger one is not read.
constexpr std::uintmax_t kLargestRecord = 16u << 20;

// The user's files of folder, relative to it: the inputs file, then the custom crops in file-name order.
std::vector<fs::path> userFilesOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_regular_file(folder / "inputs.txt", ec))
        files.emplace_back("inputs.txt");
    const fs::path custom = fs::path("crops") / "custom";
    for (const fs::path& file : FileReader::listFiles(folder / custom))
        files.push_back(custom / file.filename());
    return files;
}

// Removes the folders that checks cut short left in folder (a check's folder is removed again at once, so
// one that is still there and empty is a leftover; one a check has just made may go too, which that check
// does not mind).
void removeLeftProbes(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    std::vector<fs::path> left;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        if (name.size() > kProbeStart.size() + kProbeEnd.size() && name.starts_with(kProbeStart) &&
            name.ends_with(kProbeEnd))
            left.push_back(it->path());
    }
    for (const fs::path& probe : left) {
        std::error_code removeError;
        if (fs::is_directory(fs::symlink_status(probe, removeError)))
            fs::remove(probe, removeError); // an empty folder only
    }
}

// Why new files cannot be made in folder; empty when they can. A folder is made and removed again, under a
// name that no reader takes for one of its files (another name when one is taken already).
std::string cannotMakeFilesIn(const fs::path& folder)
{
    removeLeftProbes(folder);
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path probe = folder;
        probe /= std::string(kProbeStart) + std::to_string(now) + "-" + std::to_string(attempt);
        probe += std::string(kProbeEnd);
        std::error_code ec;
        if (fs::create_directory(probe, ec)) {
            fs::remove(probe, ec);
            return {};
        }
        if (ec)
            return ec.message();
    }
    return {};
}

// How the record names an old folder: its full path, links resolved.
std::string folderName(const fs::path& oldFolder)
{
    std::error_code ec;
    fs::path full = fs::weakly_canonical(oldFolder, ec);
    if (ec)
        full = fs::absolute(oldFolder, ec).lexically_normal();
    return full.string();
}

// A path as one piece of a record line: "%", a tab and the line ends written as "%25", "%09", "%0A" and "%0D".
std::string encoded(const std::string& text)
{
    std::string out;
    for (const char ch : text)
        switch (ch) {
        case '%': out += "%25"; break;
        case '\t': out += "%09"; break;
        case '\n': out += "%0A"; break;
        case '\r': out += "%0D"; break;
        default: out += ch;
        }
    return out;
}

// The record: one line per old folder whose copy has finished (its encoded name; earlier versions wrote the
// name as it is), and one line per handled file of a folder still being copied (the folder's encoded name, a
// tab, the file's encoded path below it).
struct Record {
    std::vector<std::string> lines;

    bool finished(const std::string& folder) const
    {
        const std::string line = encoded(folder);
        for (const std::string& each : lines)
            if (each == line || each == folder)
                return true;
        return false;
    }
    std::set<std::string> handled(const std::string& folder) const
    {
        std::set<std::string> files;
        const std::string start = encoded(folder) + '\t';
        for (const std::string& each : lines)
            if (each.size() > start.size() && each.starts_with(start))
                files.insert(each.substr(start.size()));
        return files;
    }
    std::string text() const
    {
        std::string out;
        for (const std::string& line : lines)
            out += line + '\n';
        return out;
    }
};

// The record of userFolder (empty when there is none yet); nothing, with why, when it cannot be read.
std::optional<Record> readRecord(const fs::path& file, std::string& why)
{
    Record record;
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found)
        return record;
    const FileBytes bytes = readWholeFile(file, kLargestRecord);
    if (!bytes.bytes) {
        why = bytes.why;
        return std::nullopt;
    }
    const std::string& text = *bytes.bytes;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = text.find('\n', start);
        const std::string::size_type stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            record.lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return record;
}

// Copies the inputs file from into to, never over a file.
CustomCrops::Copied copyInputs(const fs::path& from, const fs::path& to)
{
    using Kind = CustomCrops::Copied::Kind;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        if (sameContents(from, to))
            return {Kind::Done, {}};
        const FileBytes old = readWholeFile(from, InputsFile::kLargestInputsFile);
        if (!old.bytes)
            return {old.passing ? Kind::TryAgain : Kind::CannotBe, old.why};
        return {Kind::Kept, "a different file of the same name is there already"};
    }
    const FileBytes old = readWholeFile(from, InputsFile::kLargestInputsFile);
    if (!old.bytes)
        return {old.passing ? Kind::TryAgain : Kind::CannotBe, old.why};
    fs::create_directories(to.parent_path(), ec);
    if (ec)
        return {Kind::TryAgain, ec.message()};
    try {
        replaceFile(to, *old.bytes);
    } catch (const std::exception& e) {
        return {Kind::TryAgain, e.what()};
    }
    CustomCrops::Copied done{Kind::Done, {}};
    done.created = true;
    return done;
}

} // namespace

FolderProblem folderProblem(const fs::path& folder, Keeping what)
{
    // Each folder on the way, from the user's folder down: the first that is not a folder, or that refuses the
    // next one, is the one in the way.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        if (ec && ec != std::errc::no_such_file_or_directory)
            return {folder, ec.message()};
        if (fs::exists(fs::symlink_status(folder, ec)))
            return {folder, std::make_error_code(std::errc::not_a_directory).message()};
        fs::create_directories(folder, ec);
        if (ec) {
            // The folder that refuses it is the last one on the way that is there.
            fs::path there = folder.parent_path();
            std::error_code look;
            while (there.has_relative_path() && !fs::exists(fs::symlink_status(there, look)))
                there = there.parent_path();
            return {there, ec.message()};
        }
    }
    if (what == Keeping::Inputs) {
        // The inputs file is replaced whole by a new file renamed over it, which a folder of its name refuses.
        const fs::path inputs = folder / "inputs.txt";
        if (fs::is_directory(fs::symlink_status(inputs, ec)))
            return {inputs, std::make_error_code(std::errc::is_a_directory).message()};
        if (std::string why = cannotMakeFilesIn(folder); !why.empty())
            return {folder, why};
        return {};
    }
    const fs::path crops = folder / "crops";
    const fs::path custom = crops / "custom";
    for (const auto& [parent, each] : {std::pair{folder, crops}, std::pair{crops, custom}}) {
        if (fs::is_directory(each, ec))
            continue;
        if (ec && ec != std::errc::no_such_file_or_directory)
            return {each, ec.message()};
        if (fs::exists(fs::symlink_status(each, ec)))
            return {each, std::make_error_code(std::errc::not_a_directory).message()};
        fs::create_directory(each, ec);
        if (ec)
            return {parent, ec.message()};
    }
    if (std::string why = cannotMakeFilesIn(custom); !why.empty())
        return {custom, why};
    return {};
}

FolderProblems folderProblems(const fs::path& folder)
{
    FolderProblems problems;
    problems.customCrops = folderProblem(folder, Keeping::CustomCrops);
    problems.inputs = folderProblem(folder, Keeping::Inputs);
    return problems;
}

bool holdsUserFiles(const fs::path& folder)
{
    return !userFilesOf(folder).empty();
}

CopyOutcome copyFromOldPlace(const fs::path& oldFolder, const fs::path& userFolder)
{
    using Kind = CustomCrops::Copied::Kind;
    CopyOutcome outcome;
    std::error_code ec;
    if (fs::equivalent(oldFolder, userFolder, ec))
        return outcome;
    const std::vector<fs::path> files = userFilesOf(oldFolder);
    if (files.empty())
        return outcome;

    fs::create_directories(userFolder, ec);
    if (!fs::is_directory(userFolder, ec)) {
        const std::string why = (ec ? ec : std::make_error_code(std::errc::not_a_directory)).message();
        for (const fs::path& file : files)
            outcome.failed.push_back({oldFolder / file, userFolder.string() + ": " + why});
        return outcome;
    }
    const FolderLock oneAtATime(userFolder);
    const fs::path recordFile = userFolder / kCopyRecord;
    std::string why;
    std::optional<Record> record = readRecord(recordFile, why);
    if (!record) {
        outcome.recordProblem = recordFile.string() + ": " + why;
        return outcome;
    }
    const std::string folder = folderName(oldFolder);
    if (record->finished(folder))
        return outcome;
    const std::set<std::string> handledBefore = record->handled(folder);

    std::vector<std::string> handledNow;
    std::vector<fs::path> made;
    for (const fs::path& file : files) {
        const std::string entry = encoded(file.generic_string());
        if (handledBefore.count(entry) != 0)
            continue;
        const fs::path from = oldFolder / file;
        const CustomCrops::Copied copied = file == "inputs.txt"
                                               ? copyInputs(from, userFolder / file)
                                               : CustomCrops::copyIn(from, (userFolder / file).parent_path());
        switch (copied.kind) {
        case Kind::Done: break;
        case Kind::Kept: outcome.kept.push_back({from, copied.why}); break;
        case Kind::CannotBe: outcome.cannotBe.push_back({from, copied.why}); break;
        case Kind::TryAgain: outcome.failed.push_back({from, copied.why}); continue;
        }
        if (copied.created)
            made.push_back(userFolder / file);
        handledNow.push_back(entry);
    }

    if (outcome.failed.empty()) {
        // Finished: the folder's line takes the place of its files' lines.
        const std::string start = encoded(folder) + '\t';
        std::erase_if(record->lines, [&](const std::string& line) { return line.starts_with(start); });
        record->lines.push_back(encoded(folder));
    } else {
        for (const std::string& entry : handledNow)
            record->lines.push_back(encoded(folder) + '\t' + entry);
    }
    try {
        replaceFile(recordFile, record->text(), Leftovers::AlsoEarlierNames);
    } catch (const std::exception& e) {
        // Unrecorded copies would come back after the user deleted them: they are taken back, to be made again
        // by a start that can record them.
        for (const fs::path& file : made)
            (void)CustomCrops::remove(file);
        CopyOutcome unrecorded;
        unrecorded.recordProblem = recordFile.string() + ": " + e.what();
        return unrecorded;
    }
    return outcome;
}

} // namespace korvel::UserFiles
