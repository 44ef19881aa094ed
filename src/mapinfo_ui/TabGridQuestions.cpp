/*
 * Asks the raster-table update question in a modal box; only OK counts as yes.
 */
#include "mapinfo_ui/TabGridQuestions.h"

#include "platform/core/UiServices.h"

bool AskImageReferenceUpdate(const std::string& question) {
    return Ui().MessageBox(question, "Confirm Update TAB file", MsgButtons::OkCancel,
                           MsgIcon::None) == MsgResult::Ok;
}
