#pragma once

// The hourglass while a long command runs: shown while the object lives, the previous
// cursor back afterwards. Nests: an inner one restores the outer one's hourglass.
class TBusyCursor {
  public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
