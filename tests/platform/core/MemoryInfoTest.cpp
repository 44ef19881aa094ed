#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "platform/core/MemoryInfo.h"

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

// One file of a made-up system: a path under the system root and its text.
struct SystemFile {
    std::string path;
    std::string text;
};

std::string Bytes(std::uint64_t megabytes) {
    return std::to_string(megabytes * kMegabyte) + "\n";
}

const std::string kMemInfo8G = "MemTotal: 16000000 kB\nMemAvailable: 8388608 kB\n";
const std::string kMountsV2 =
    "30 1 0:26 / /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw,nsdelegate\n";
const std::string kMountsV1 =
    "31 25 0:27 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n"
    "32 25 0:28 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu,cpuacct\n";

// A memory limit on the process's own group, on a group above it, in a version 1 hierarchy
// or in a container that sees its group as the top one went unseen: only the root group's
// memory.max was read, and a 700 MB limit ended the program instead of refusing a load.
TEST(MemoryInfo, TheLeastRoomOfTheOwnGroupsAndTheKernelCounts) {
    struct Case {
        const char* name;
        std::vector<SystemFile> files;
        std::optional<std::uint64_t> megabytes;
    };
    const Case cases[] = {
        {"no group: the kernel's estimate",
         {{"proc/meminfo", kMemInfo8G}, {"proc/self/cgroup", "0::/\n"}},
         8192},
        {"limit on the process's own nested version 2 group",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/user.slice/app.scope\n"},
          {"proc/self/mountinfo", kMountsV2},
          {"sys/fs/cgroup/memory.max", "max\n"},
          {"sys/fs/cgroup/user.slice/memory.max", "max\n"},
          {"sys/fs/cgroup/user.slice/memory.current", Bytes(3000)},
          {"sys/fs/cgroup/user.slice/app.scope/memory.max", Bytes(700)},
          {"sys/fs/cgroup/user.slice/app.scope/memory.current", Bytes(100)}},
         600},
        {"limit on a group above the process's",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/job/step\n"},
          {"proc/self/mountinfo", kMountsV2},
          {"sys/fs/cgroup/job/memory.max", Bytes(1024)},
          {"sys/fs/cgroup/job/memory.current", Bytes(1000)},
          {"sys/fs/cgroup/job/step/memory.max", "max\n"},
          {"sys/fs/cgroup/job/step/memory.current", Bytes(900)}},
         24},
        {"version 1 memory controller",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "5:cpu,cpuacct:/\n4:memory:/batch/42\n0::/\n"},
          {"proc/self/mountinfo", kMountsV1},
          {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"sys/fs/cgroup/memory/memory.usage_in_bytes", Bytes(5000)},
          {"sys/fs/cgroup/memory/batch/42/memory.limit_in_bytes", Bytes(700)},
          {"sys/fs/cgroup/memory/batch/42/memory.usage_in_bytes", Bytes(200)}},
         500},
        {"a group over its limit leaves nothing",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/full\n"},
          {"proc/self/mountinfo", kMountsV2},
          {"sys/fs/cgroup/full/memory.max", Bytes(100)},
          {"sys/fs/cgroup/full/memory.current", Bytes(120)}},
         0},
        {"the kernel has less than the group",
         {{"proc/meminfo", "MemAvailable: 102400 kB\n"},
          {"proc/self/cgroup", "0::/roomy\n"},
          {"proc/self/mountinfo", kMountsV2},
          {"sys/fs/cgroup/roomy/memory.max", Bytes(4096)},
          {"sys/fs/cgroup/roomy/memory.current", Bytes(1)}},
         100},
        {"a container's mount shows its own group at the top",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/docker/abc\n"},
          {"proc/self/mountinfo",
           "40 30 0:26 /docker/abc /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n"},
          {"sys/fs/cgroup/memory.max", Bytes(512)},
          {"sys/fs/cgroup/memory.current", Bytes(12)}},
         500},
        {"a mount point with a blank in it",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/g\n"},
          {"proc/self/mountinfo", "30 1 0:26 / /cg\\040two rw - cgroup2 cgroup2 rw\n"},
          {"cg two/g/memory.max", Bytes(300)},
          {"cg two/g/memory.current", Bytes(100)}},
         200},
        {"nothing readable", {}, std::nullopt},
        // A 1 GB file read in a 1 GiB group left its pages in the group's usage, and a grid
        // of 100 MB was refused with 32 MB "available" while 800 MB could still be had.
        {"version 2 page cache the kernel can drop",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/job\n"},
          {"proc/self/mountinfo", kMountsV2},
          {"sys/fs/cgroup/job/memory.max", Bytes(1024)},
          {"sys/fs/cgroup/job/memory.current", Bytes(1000)},
          {"sys/fs/cgroup/job/memory.stat",
           "anon 104857600\nfile 943718400\nactive_file 41943040\ninactive_file " +
               std::to_string(800 * kMegabyte) + "\n"}},
         864},
        // Pages read twice move to the active list: with 943 MB of them a 20 MB table was
        // refused for 91 MB "available" in a group that gave another process 600 MiB. The
        // "file" figure is no measure: it holds shared memory, which stays.
        {"version 2 page cache on the active list",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/job\n"},
          {"proc/self/mountinfo", kMountsV2},
          {"sys/fs/cgroup/job/memory.max", Bytes(1024)},
          {"sys/fs/cgroup/job/memory.current", Bytes(1000)},
          {"sys/fs/cgroup/job/memory.stat", "anon " + Bytes(57) + "file " + Bytes(990) +
                                                "active_file " + Bytes(900) + "inactive_file " +
                                                Bytes(43) + "shmem " + Bytes(47)}},
         967},
        {"version 1 page cache of the group and its children",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "4:memory:/batch\n"},
          {"proc/self/mountinfo", kMountsV1},
          {"sys/fs/cgroup/memory/batch/memory.limit_in_bytes", Bytes(1024)},
          {"sys/fs/cgroup/memory/batch/memory.usage_in_bytes", Bytes(1000)},
          {"sys/fs/cgroup/memory/batch/memory.stat",
           "cache 943718400\nactive_file 5242880\ninactive_file 10485760\ntotal_active_file " +
               std::to_string(200 * kMegabyte) + "\ntotal_inactive_file " +
               std::to_string(700 * kMegabyte) + "\n"}},
         924},
        {"a cache figure above the usage frees no more than the usage",
         {{"proc/meminfo", kMemInfo8G},
          {"proc/self/cgroup", "0::/odd\n"},
          {"proc/self/mountinfo", kMountsV2},
          {"sys/fs/cgroup/odd/memory.max", Bytes(300)},
          {"sys/fs/cgroup/odd/memory.current", Bytes(100)},
          {"sys/fs/cgroup/odd/memory.stat", "inactive_file " + Bytes(200)}},
         300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = TestFolder() + "system";
        std::filesystem::remove_all(root);
        for (const SystemFile& file : c.files) {
            std::filesystem::create_directories(
                std::filesystem::path(root + "/" + file.path).parent_path());
            WriteTestFile("system/" + file.path, file.text);
        }
        const std::optional<std::uint64_t> available = AvailableMemoryBytesUnder(root);
        ASSERT_EQ(available.has_value(), c.megabytes.has_value());
        if (available) {
            EXPECT_EQ(*available, *c.megabytes * kMegabyte);
        }
    }
}

}  // namespace
