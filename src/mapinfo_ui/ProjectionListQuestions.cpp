/*
 * Shows an open-file dialog for the projection list file. It returns the chosen path, or an empty
 * string when the dialog is cancelled or yields no file.
 */
#include "mapinfo_ui/ProjectionListQuestions.h"

#include <vector>

#include "mapinfo/ProjectionList.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UiServices.h"

namespace {

constexpr const char* kDialogTitle = "Select MapInfo Projection File";
constexpr const char* kDefaultExtension = "PRJ";

}  // namespace

std::string AskProjectionFile() {
    FileDialogOptions options;
    options.title = kDialogTitle;
    // The filter's description and pattern are both the list's file name, so the dialog offers
    // only files of that name.
    options.filter = std::string(ProjectionList::kFileName) + "|" + ProjectionList::kFileName;
    options.defaultExt = kDefaultExtension;
    options.fileName = ProjectionList::kFileName;
    const std::string dataFolder = UserDataFolder();
    options.folder = FolderExists(dataFolder) ? dataFolder : WithTrailingSeparator(HomeFolder());
    std::vector<std::string> files;
    if (!Ui().OpenFileDialog(options, files) || files.empty())
        return "";
    return files.front();
}
