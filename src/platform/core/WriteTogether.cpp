#include "platform/core/WriteTogether.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/core/AtomicFile.h"

namespace {

struct Staged {
    std::unique_ptr<AtomicFile> file;
    std::string kept;  // a second name of the file being replaced, empty when there was none
};

void RemoveKept(const std::vector<Staged>& staged) {
    for (const Staged& s : staged) {
        if (!s.kept.empty())
            std::remove(s.kept.c_str());
    }
}

}  // namespace

bool WriteFilesTogether(const std::vector<FileToWrite>& files, std::string& error) {
    std::vector<Staged> staged;
    for (const FileToWrite& file : files) {
        staged.push_back({std::make_unique<AtomicFile>(file.path), {}});
        AtomicFile& out = *staged.back().file;
        if (!out.Open() || !out.Write(file.contents) || !out.Finish()) {
            error = out.Error();
            RemoveKept(staged);
            return false;
        }
        // A second name keeps the old file reachable until every new one is in place; where
        // the file system has no links, the old file cannot be put back after a failed rename.
        const std::string& target = out.Target();
        if (::access(target.c_str(), F_OK) == 0)
            staged.back().kept = CreateUniqueBeside(target, ".old", [&](const std::string& name) {
                return ::link(target.c_str(), name.c_str()) == 0;
            });
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (staged[i].file->Commit())
            continue;
        error = staged[i].file->Error();
        for (std::size_t j = 0; j < i; ++j) {
            const std::string& target = staged[j].file->Target();
            if (!staged[j].kept.empty())
                std::rename(staged[j].kept.c_str(), target.c_str());
            else
                std::remove(target.c_str());
        }
        RemoveKept(staged);
        return false;
    }
    RemoveKept(staged);
    return true;
}
