#include "tableviewer/tools/ToolFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/Helpers.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/TextLines.h"

namespace {

std::string Canonical(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

Status RefuseInputFile(const std::string& path, const std::vector<std::string>& inputs) {
    const std::string target = Canonical(path);
    for (const std::string& input : inputs) {
        if (!input.empty() && Canonical(input) == target)
            return Status::Fail("Can't overwrite the loaded file: " + path);
    }
    return Status::Ok();
}

std::string SaveErrorText(const std::string& path, const std::string& reason) {
    return "Error Saving File: " + path + "\n" + reason;
}

Status InputReadFailure(const std::string& path) {
    return Status::Fail("Unable to read input file!\n" + path +
                        ": a read error stopped the reading part-way; nothing was written.");
}

std::string OpenErrorText(const std::string& path) {
    return "Error opening file for writing!\n" + path;
}

Status WriteToolFile(const std::string& path, std::string_view contents,
                     const std::vector<std::string>& inputs) {
    if (Status refused = RefuseInputFile(path, inputs); !refused)
        return refused;
    std::string error;
    if (!WriteWholeFileAtomic(path, contents, error))
        return Status::Fail(SaveErrorText(path, error));
    return Status::Ok();
}

ToolStream::ToolStream(std::string path)
    : m_path(std::move(path)), m_file(TemporaryPathFor(m_path)) {}

ToolStream::~ToolStream() {
    if (m_file.IsOpen()) {
        m_file.Close();
        std::remove(m_file.Path.c_str());
    }
}

Status ToolStream::Open(bool append) {
    m_error.clear();
    std::error_code copied;
    if (append && PathExists(m_path))
        std::filesystem::copy_file(m_path, m_file.Path,
                                   std::filesystem::copy_options::overwrite_existing, copied);
    if (copied || !m_file.OpenWrite(append)) {
        std::remove(m_file.Path.c_str());
        return Status::Fail(OpenErrorText(m_path));
    }
    return Status::Ok();
}

void ToolStream::Write(std::string_view text) {
    if (!m_error.empty() || text.empty())
        return;
    errno = 0;
    if (!m_file.Write(text))
        m_error = std::strerror(errno ? errno : EIO);
}

void ToolStream::WriteAsIs(std::string_view bytes) {
    if (!m_error.empty() || bytes.empty())
        return;
    errno = 0;
    if (!m_file.WriteAsIs(bytes))
        m_error = std::strerror(errno ? errno : EIO);
}

Status ToolStream::Close() {
    if (!m_file.IsOpen())
        return m_error.empty() ? Status::Ok() : Status::Fail(SaveErrorText(m_path, m_error));
    errno = 0;
    if (!m_file.Close() && m_error.empty())
        m_error = std::strerror(errno ? errno : EIO);
    if (!m_error.empty()) {
        std::remove(m_file.Path.c_str());
        return Status::Fail(SaveErrorText(m_path, m_error));
    }
    if (std::string error; !ReplaceWithTemporary(m_file.Path, m_path, error))
        return Status::Fail(SaveErrorText(m_path, error));
    return Status::Ok();
}
