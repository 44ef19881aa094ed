#pragma once

#include <cerrno>
#include <cstdio>
#include <string>

// A read stream over a real file that fails with EIO once `FailAfterBytes` bytes have been
// read, as a disk or a network mount can part-way through a file. Set it as the reader's
// stream opener (SetReadStreamOpenerForTests) for the length of one test.
namespace failing_read {

inline std::size_t FailAfterBytes = 0;

struct Cookie {
    std::FILE* file = nullptr;
    std::size_t given = 0;
};

inline ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    auto* state = static_cast<Cookie*>(cookie);
    if (state->given >= FailAfterBytes) {
        errno = EIO;
        return -1;
    }
    const std::size_t wanted = std::min(size, FailAfterBytes - state->given);
    const std::size_t count = std::fread(buffer, 1, wanted, state->file);
    state->given += count;
    return static_cast<ssize_t>(count);
}

inline int Close(void* cookie) {
    auto* state = static_cast<Cookie*>(cookie);
    const int result = std::fclose(state->file);
    delete state;
    return result;
}

inline std::FILE* Open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    cookie_io_functions_t functions{};
    functions.read = Read;
    functions.close = Close;
    auto* cookie = new Cookie{file, 0};
    std::FILE* stream = ::fopencookie(cookie, "rb", functions);
    if (!stream) {
        std::fclose(file);
        delete cookie;
    }
    return stream;
}

}  // namespace failing_read
