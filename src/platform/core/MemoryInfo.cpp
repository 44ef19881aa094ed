#include "platform/core/MemoryInfo.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

std::mutex& OverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::uint64_t>& Override() {
    static std::optional<std::uint64_t> bytes;
    return bytes;
}

// The "MemAvailable:" line of /proc/meminfo, given in kB.
std::optional<std::uint64_t> KernelAvailable(const std::string& root) {
    constexpr std::uint64_t kKilobyte = 1024;
    std::ifstream in(root + "/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    while (in >> key >> value) {
        std::getline(in, unit);
        if (key == "MemAvailable:")
            return value * kKilobyte;
    }
    return std::nullopt;
}

// A number read from a control group file; none for "max" or a file that is not there.
std::optional<std::uint64_t> CgroupValue(const std::string& path) {
    std::ifstream in(path);
    std::uint64_t value = 0;
    if (in >> value)
        return value;
    return std::nullopt;
}

// Where a kind of control group is mounted: the folder and the group it shows at its top
// (not "/" in a container that sees only its own part of the tree).
struct CgroupMount {
    std::string point;
    std::string root = "/";
};

// /proc/self/mountinfo escapes blanks and the like in paths as \ooo (octal).
std::string Unescaped(std::string_view field) {
    constexpr std::size_t kOctalDigits = 3;
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const std::string_view digits = field.substr(i + 1, kOctalDigits);
        if (field[i] == '\\' && digits.size() == kOctalDigits &&
            digits.find_first_not_of("01234567") == std::string_view::npos) {
            out += static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) |
                                     (digits[2] - '0'));
            i += kOctalDigits;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The version 2 mount and the version 1 memory controller's mount, from mountinfo (see
// proc(5): the root is field 4 and the mount point field 5; after " - " come the file
// system type and, last, its options). The usual places when mountinfo cannot be read.
void FindCgroupMounts(const std::string& root, std::optional<CgroupMount>& v2,
                      std::optional<CgroupMount>& v1) {
    std::ifstream in(root + "/proc/self/mountinfo");
    if (!in) {
        v2 = CgroupMount{root + "/sys/fs/cgroup"};
        v1 = CgroupMount{root + "/sys/fs/cgroup/memory"};
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        std::istringstream head(line.substr(0, dash));
        std::istringstream tail(line.substr(dash + 3));
        std::string id, parent, device, mountRoot, point, type, source, options;
        if (!(head >> id >> parent >> device >> mountRoot >> point) ||
            !(tail >> type >> source >> options))
            continue;
        const CgroupMount mount{root + Unescaped(point), Unescaped(mountRoot)};
        if (type == "cgroup2" && !v2) {
            v2 = mount;
        } else if (type == "cgroup" && !v1) {
            std::istringstream list(options);
            for (std::string option; std::getline(list, option, ',');)
                if (option == "memory")
                    v1 = mount;
        }
    }
}

// The process's group of each kind from /proc/self/cgroup: "0::<path>" for version 2,
// "<n>:<controllers>:<path>" with "memory" among the controllers for version 1.
void FindOwnGroups(const std::string& root, std::optional<std::string>& v2,
                   std::optional<std::string>& v1) {
    std::ifstream in(root + "/proc/self/cgroup");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second =
            first == std::string::npos ? std::string::npos : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (line.substr(0, first) == "0" && controllers.empty()) {
            v2 = path;
            continue;
        }
        std::istringstream list(controllers);
        for (std::string controller; std::getline(list, controller, ',');)
            if (controller == "memory")
                v1 = path;
    }
}

// The value of `key` in a group's memory.stat ("<key> <bytes>" lines); 0 when it is not
// there.
std::uint64_t StatValue(const std::string& path, std::string_view key) {
    std::ifstream in(path);
    std::string name;
    std::uint64_t value = 0;
    while (in >> name >> value)
        if (name == key)
            return value;
    return 0;
}

// The files a kind of control group keeps its figures in.
struct GroupFiles {
    const char* limit;
    const char* usage;
    // The group's file pages, on the active and the inactive list, which the kernel drops
    // or writes back before it refuses memory: the usage counts them, and MemAvailable
    // counts them as free. Not the total of file pages, which holds shared memory too.
    const char* activeCache;
    const char* inactiveCache;
};

// What the group at `group` and every group above it up to the mount leave: the least of
// limit less usage over them, the usage without its reclaimable page cache. A group without
// a limit ("max") adds nothing.
std::optional<std::uint64_t> GroupRoom(const CgroupMount& mount, std::string group,
                                       const GroupFiles& files) {
    // The mount shows its root group at its top: the path below that root is what counts.
    if (mount.root != "/" && group.starts_with(mount.root))
        group = group.substr(mount.root.size());
    std::vector<std::string> levels;
    std::string path = group;
    while (!path.empty() && path != "/") {
        levels.push_back(path);
        path = path.substr(0, path.find_last_of('/'));
    }
    levels.emplace_back();
    std::optional<std::uint64_t> room;
    for (const std::string& level : levels) {
        const std::string folder = mount.point + level + "/";
        const auto limit = CgroupValue(folder + files.limit);
        const auto used = CgroupValue(folder + files.usage);
        if (!limit || !used)
            continue;
        const std::string stat = folder + "memory.stat";
        const std::uint64_t cache =
            StatValue(stat, files.activeCache) + StatValue(stat, files.inactiveCache);
        const std::uint64_t held = *used - std::min(*used, cache);
        const std::uint64_t left = *limit > held ? *limit - held : 0;
        room = room ? std::min(*room, left) : left;
    }
    return room;
}

std::optional<std::uint64_t> Least(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b) {
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

}  // namespace

std::optional<std::uint64_t> AvailableMemoryBytesUnder(const std::string& systemRoot) {
    std::optional<CgroupMount> v2Mount;
    std::optional<CgroupMount> v1Mount;
    FindCgroupMounts(systemRoot, v2Mount, v1Mount);
    std::optional<std::string> v2Group;
    std::optional<std::string> v1Group;
    FindOwnGroups(systemRoot, v2Group, v1Group);
    std::optional<std::uint64_t> available = KernelAvailable(systemRoot);
    if (v2Mount && v2Group)
        available = Least(
            available, GroupRoom(*v2Mount, *v2Group,
                                 {"memory.max", "memory.current", "active_file", "inactive_file"}));
    if (v1Mount && v1Group)
        available = Least(available, GroupRoom(*v1Mount, *v1Group,
                                               {"memory.limit_in_bytes", "memory.usage_in_bytes",
                                                // the group's own and its children's, as its usage
                                                "total_active_file", "total_inactive_file"}));
    return available;
}

std::optional<std::uint64_t> AvailableMemoryBytes() {
    {
        const std::lock_guard lock(OverrideMutex());
        if (Override())
            return Override();
    }
    return AvailableMemoryBytesUnder("");
}

void SetAvailableMemoryForTests(std::optional<std::uint64_t> bytes) {
    const std::lock_guard lock(OverrideMutex());
    Override() = bytes;
}

bool MemoryCanHold(std::uint64_t bytes) {
    const std::optional<std::uint64_t> available = AvailableMemoryBytes();
    return !available || bytes <= *available;
}
