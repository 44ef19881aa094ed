#pragma once

#include <functional>
#include <string>

class TComponent;
class TForm;

// What the viewer asks of the grid browser, which it never links: src/app fills these in
// for programs that hold both windows. Unset: no grid window opens, the version counts as
// current and About shows nothing.
struct TableViewerLinks {
    // Opens `path` in a new grid window owned by `owner` (its command line skipped), kept
    // above the viewer.
    std::function<void(TComponent* owner, const std::string& path)> openGridWindow;
    // Asks for the newest version away from the UI thread; `done(current)` runs on the UI
    // thread afterwards, as long as `form` lives.
    std::function<void(TForm* form, std::function<void(bool current)> done)> checkVersion;
    // Shows the program's About box, modal, owned by `owner`.
    std::function<void(TComponent* owner)> showAbout;
};

// The links every viewer uses; the program sets them before the first viewer is made.
TableViewerLinks& ViewerLinks();
