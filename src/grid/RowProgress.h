#pragma once

#include "platform/core/ProgressSink.h"

// Steps a grid's progress sink over the rows of a long loop: the range is the row count
// over `every`, and the position advances before each row whose number is a multiple of
// `every`. Harmless without a sink.
class RowProgress {
  public:
    RowProgress(ProgressSink* sink, int rows, int every) : m_sink(sink), m_every(every) {
        if (m_sink) {
            m_sink->SetRange(0, rows / m_every);
            m_sink->SetPosition(0);
        }
    }
    void Row(int row) {
        if (m_sink && row % m_every == 0)
            m_sink->SetPosition(++m_position);
    }

  private:
    ProgressSink* m_sink;
    int m_every;
    int m_position = 0;
};
