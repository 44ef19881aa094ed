/*
 * Holds the installed UiServices in a file-local pointer that Ui() hands out, and gives base
 * InputBox and OpenDocumentThen built on the pure virtual calls.
 */
#include "platform/core/UiServices.h"

#include <cstdio>
#include <cstdlib>

namespace {
UiServices* g_services = nullptr;
}

std::string UiServices::InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultValue) {
    std::string value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

void UiServices::OpenDocumentThen(const std::string& path, const std::string& workingFolder,
                                  OpenedDocument done) {
    // A started opener counts as status 0 and a failed start as -1, and `done` is called at once,
    // before returning.
    const int status = OpenDocument(path, workingFolder) ? 0 : -1;
    if (done)
        done(status);
}

UiServices& Ui() {
    if (!g_services) {
        // A programming error: library code ran before main() installed the services.
        std::fputs("UiServices used before it was installed\n", stderr);
        std::abort();
    }
    return *g_services;
}

void InstallUiServices(UiServices* services) {
    g_services = services;
}
