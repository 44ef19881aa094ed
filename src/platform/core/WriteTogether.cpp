#include "platform/core/WriteTogether.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/AtomicFile.h"

namespace {

FileSetFault& Fault() {
    static FileSetFault fault;
    return fault;
}

// Runs `step` unless the fault makes it fail first; false with errno set either way.
template <typename Step>
bool Run(FileSetStep kind, const std::string& target, Step step) {
    if (const FileSetFault& fault = Fault()) {
        if (const int error = fault(kind, target)) {
            errno = error;
            return false;
        }
    }
    return step();
}

bool RenameBack(const std::string& kept, const std::string& target) {
    return Run(FileSetStep::PutBack, target,
               [&] { return std::rename(kept.c_str(), target.c_str()) == 0; });
}

}  // namespace

void SetFileSetFaultForTests(FileSetFault fault) {
    Fault() = std::move(fault);
}

struct FileSetReplacement::Entry {
    std::unique_ptr<AtomicFile> file;  // null for a file that is removed
    std::string target;                // the name replaced (or removed)
    std::string kept;                  // the old file's second name; "" when none
    bool linked = false;               // `kept` is a hard link: the target still holds it
    bool placed = false;               // the new file is at the target
};

FileSetReplacement::FileSetReplacement() = default;

FileSetReplacement::~FileSetReplacement() = default;

void FileSetReplacement::Fail(const std::string& error) {
    if (m_error.empty())
        m_error = error;
}

bool FileSetReplacement::Stage(const std::string& path, NameOrigin origin,
                               const std::function<bool(AtomicFile&)>& fill) {
    if (!m_error.empty())
        return false;
    auto file = std::make_unique<AtomicFile>(path, origin);
    if (!file->Open() || !fill(*file) || !file->Finish()) {
        Fail(file->Error());
        return false;
    }
    Entry entry;
    entry.target = file->Target();
    entry.file = std::move(file);
    m_entries.push_back(std::move(entry));
    return true;
}

bool FileSetReplacement::Write(const std::string& path, std::string_view contents,
                               NameOrigin origin) {
    return Stage(path, origin, [contents](AtomicFile& file) { return file.Write(contents); });
}

bool FileSetReplacement::Copy(const std::string& path, const std::string& source,
                              NameOrigin origin) {
    return Stage(path, origin, [this, &source](AtomicFile& file) {
        std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(source.c_str(), "rb"),
                                                              &std::fclose);
        if (in && CopyStream(in.get(), file))
            return true;
        if (file.Error().empty())
            Fail("Cannot read file \"" + source + "\": " + std::strerror(errno ? errno : EIO));
        return false;
    });
}

void FileSetReplacement::Remove(const std::string& path) {
    Entry entry;
    entry.target = path;
    m_entries.push_back(std::move(entry));
}

bool FileSetReplacement::KeepOld(Entry& entry) {
    struct stat existing {};
    if (::lstat(entry.target.c_str(), &existing) != 0)
        return true;
    const std::string& target = entry.target;
    // A second name keeps the old file whole at its own name until the new one takes it.
    if (entry.file) {
        entry.kept = CreateUniqueBeside(target, kKeptTag, [&](const std::string& name) {
            return Run(FileSetStep::KeepLink, target,
                       [&] { return ::link(target.c_str(), name.c_str()) == 0; });
        });
        entry.linked = !entry.kept.empty();
    }
    // No hard links here (vfat, exFAT, some network shares, protected links in a shared
    // folder): the old file itself goes aside, under a name nothing can be waiting at.
    if (entry.kept.empty())
        entry.kept = CreateUniqueBeside(target, kKeptTag, [&](const std::string& name) {
            return Run(FileSetStep::MoveAside, target, [&] {
                return ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, name.c_str(),
                                   RENAME_NOREPLACE) == 0;
            });
        });
    if (entry.kept.empty()) {
        Fail("Cannot keep the old file \"" + target + "\" while it is replaced: " +
             std::strerror(errno ? errno : EIO) + "; nothing was replaced");
        return false;
    }
    return true;
}

void FileSetReplacement::PutBack(std::size_t placed) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        const bool newAtTarget = i < placed && entry.file;
        if (entry.kept.empty()) {
            // Only a file the set brought where none was: nothing of the user's goes.
            if (newAtTarget)
                std::remove(entry.target.c_str());
            continue;
        }
        if (entry.linked && !newAtTarget) {
            // The target still holds the old file: its second name goes.
            std::remove(entry.kept.c_str());
        } else if (!RenameBack(entry.kept, entry.target)) {
            // The old file stays whole under its second name, and the message says where.
            m_error += "; the old file \"" + entry.target + "\" is kept as \"" + entry.kept +
                       "\": " + std::strerror(errno ? errno : EIO);
            continue;
        }
        entry.kept.clear();
    }
}

bool FileSetReplacement::Commit() {
    if (!m_error.empty())
        return false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!KeepOld(m_entries[i])) {
            PutBack(0);
            return false;
        }
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (!entry.file)
            continue;
        const bool moved = Run(FileSetStep::MoveIntoPlace, entry.target, [&] {
            if (entry.file->Commit())
                return true;
            errno = 0;
            return false;
        });
        if (!moved) {
            Fail(entry.file->Error().empty() ? "Cannot replace file \"" + entry.file->Path() +
                                                   "\": " + std::strerror(errno ? errno : EIO)
                                             : entry.file->Error());
            PutBack(i);
            return false;
        }
        entry.placed = true;
    }
    // The whole set is in place: the old files (and the links that kept them) can go.
    for (Entry& entry : m_entries) {
        if (!entry.kept.empty())
            std::remove(entry.kept.c_str());
        entry.kept.clear();
    }
    return true;
}

bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string& error) {
    FileSetReplacement set;
    for (const FileToWrite& file : files)
        if (!set.Write(file.path, file.contents, file.origin))
            break;
    if (set.Error().empty() && set.Commit())
        return true;
    error = set.Error();
    return false;
}
