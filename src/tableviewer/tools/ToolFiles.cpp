/*
 * Gives the table tools one write path. An output path is refused when its canonical form matches
 * an input's. Whole files and line streams both go through the atomic writer. Each failure becomes
 * a Status with fixed message text that carries the system's reason.
 */
#include "tableviewer/tools/ToolFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/core/TextLines.h"

namespace {

std::string Canonical(const std::string& path) {
    std::error_code error;
    // A failed resolution falls back to the raw text, so those paths are compared as written.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

Status RefuseInputFile(const std::string& path, const std::vector<std::string>& inputs) {
    const std::string target = Canonical(path);
    for (const std::string& input : inputs) {
        // Empty inputs are skipped, so an unset input never matches an output.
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
                     const std::vector<std::string>& inputs, NameOrigin origin) {
    // The refusal comes before the writer runs, so a refused path is never touched.
    if (Status refused = RefuseInputFile(path, inputs); !refused)
        return refused;
    std::string error;
    if (!WriteWholeFileAtomic(path, contents, error, origin))
        return Status::Fail(SaveErrorText(path, error));
    return Status::Ok();
}

ToolStream::ToolStream(std::string path, NameOrigin origin) : m_file(std::move(path), origin) {}

Status ToolStream::Open(bool append) {
    if (!m_file.Open(append))
        return Status::Fail(OpenErrorText(m_file.Path()) + "\n" + m_file.Reason());
    return Status::Ok();
}

void ToolStream::WriteAsIs(std::string_view bytes) {
    m_file.Write(bytes);
}

Status ToolStream::Close() {
    // A stream that was never opened and holds no error has nothing to commit.
    if (!m_file.IsOpen() && m_file.Error().empty())
        return Status::Ok();
    if (!m_file.Commit())
        return Status::Fail(SaveErrorText(m_file.Path(), m_file.Reason()));
    return Status::Ok();
}
