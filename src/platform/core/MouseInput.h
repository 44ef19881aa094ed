#pragma once

// What a mouse event hands its handler: the button and the modifier keys held.

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftKey : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};

// A set of TShiftKey flags.
class TShiftState {
  public:
    TShiftState() = default;
    TShiftState(unsigned keys) : m_keys(keys) {}  // NOLINT: a flag combination is a set
    bool Contains(TShiftKey key) const { return (m_keys & key) != 0; }
    unsigned Keys() const { return m_keys; }
    bool operator==(const TShiftState&) const = default;

  private:
    unsigned m_keys = 0;
};
