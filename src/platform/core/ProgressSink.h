#pragma once

// Where long operations report progress (a progress bar in the windows, nothing in tests).
class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetPosition(int position) = 0;
};

// A sink that ignores everything, for callers without a progress bar.
class NullProgress final : public ProgressSink {
  public:
    void SetRange(int, int) override {}
    void SetPosition(int) override {}
};
