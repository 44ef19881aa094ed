// The platform core's writers keep the promises every save keeps (ReplacedFileRules.h): a
// whole file, an extended one, and files written together.

#include <gtest/gtest.h>

#include <string>

#include "ReplacedFileRules.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/TextLines.h"
#include "platform/core/WriteTogether.h"

namespace {

using replaced_files::kNew;
using replaced_files::Writer;

const Writer kWriters[] = {
    {"whole file", false,
     [](const std::string& path) {
         std::string error;
         WriteWholeFileAtomic(path, kNew, error);
         return error;
     }},
    {"extending", true,
     [](const std::string& path) {
         AtomicFile file(path);
         if (file.Open(true) && file.Write(kNew))
             file.Commit();
         return file.Error();
     }},
    {"files together", false,
     [](const std::string& path) {
         std::string error;
         WriteFilesTogether({{path + ".dfn", kNew}, {path, kNew}}, error);
         return error;
     }},
};

REPLACED_FILE_TESTS(kWriters)

}  // namespace
