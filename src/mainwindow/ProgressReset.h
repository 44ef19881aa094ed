#pragma once

#include "platform/core/ProgressSink.h"

// Empties a progress bar when it goes out of scope: a command that steps the window's bar
// leaves it empty however it ends (done, failed or refused), so that a full bar never
// stands for work that is over.
class EmptyBarAfter {
  public:
    explicit EmptyBarAfter(ProgressSink* bar) : m_bar(bar) {}
    ~EmptyBarAfter() {
        if (m_bar)
            m_bar->SetPosition(0);
    }
    EmptyBarAfter(const EmptyBarAfter&) = delete;
    EmptyBarAfter& operator=(const EmptyBarAfter&) = delete;

  private:
    ProgressSink* m_bar;
};
