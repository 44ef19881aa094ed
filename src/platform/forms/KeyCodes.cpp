/*
 * Translates Qt key events into the framework's key codes and modifier set, and names codes the
 * way menus show them. KeyCodeFromQt tries the keypad first, then the contiguous letter, digit and
 * function-key ranges, then the punctuation table, and the shifted-digit table last, only when
 * Shift is held. KeyName maps codes back to text, so a code from KeyCodeFromQt can be shown as a
 * shortcut.
 */
#include "platform/forms/KeyCodes.h"

namespace {

// One Qt key and its framework code. Several Qt keys share a code, such as ';' and ':' both giving
// 186, so a shifted and an unshifted punctuation key read as the same key.
struct KeyPair {
    int qt;
    std::uint16_t code;
};

// Keys outside the letter, digit and function-key ranges.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    // The punctuation keys of a US layout (the classic OEM codes).
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// Shifted digits on a US layout, so that Shift+1 stays key '1'.
constexpr KeyPair kShiftedDigits[] = {
    {Qt::Key_Exclam, '1'},     {Qt::Key_At, '2'},       {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},  {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

}  // namespace

std::uint16_t KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Qt reports keypad digits with the same Key_0..Key_9 values as the main row, so this check
    // must come before the digit range. For example, keypad 7 gives 96 + 7 = 103.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<std::uint16_t>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
        switch (qtKey) {
            case Qt::Key_Asterisk:
                return VK_MULTIPLY;
            case Qt::Key_Plus:
                return VK_ADD;
            case Qt::Key_Minus:
                return VK_SUBTRACT;
            case Qt::Key_Period:
            // A keypad that types a comma still gives the decimal key.
            case Qt::Key_Comma:
                return VK_DECIMAL;
            case Qt::Key_Slash:
                return VK_DIVIDE;
            default:
                break;
        }
    }
    // Qt's letter keys are upper case whatever the Shift state. For example, Key_C gives 'A' + 2 =
    // 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>('0' + (qtKey - Qt::Key_0));
    // Both sets of function keys are contiguous. For example, Key_F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    // A linear scan in which the first match wins. Backtab maps to Tab, so Shift+Tab arrives as
    // Tab with ssShift.
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey)
            return k.code;
    // Qt reports Shift+1 as Key_Exclam. This maps it back to '1', but only while Shift is held; a
    // bare '!' gives 0.
    if (modifiers & Qt::ShiftModifier)
        for (const KeyPair& k : kShiftedDigits)
            if (k.qt == qtKey)
                return k.code;
    return 0;
}

// Only Shift, Ctrl and Alt are carried over. The keypad flag and any other modifier are dropped.
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers) {
    unsigned keys = 0;
    if (modifiers & Qt::ShiftModifier)
        keys |= ssShift;
    if (modifiers & Qt::ControlModifier)
        keys |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        keys |= ssAlt;
    return TShiftState(keys);
}

// The ranges tested here do not overlap: letters are 65..90, digits 48..57, keypad 96..105 and
// F-keys 112..135. For example, 116 gives "F5" and 99 gives "Num 3".
std::string KeyName(std::uint16_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return "F" + std::to_string(key - VK_F1 + 1);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return "Num " + std::to_string(key - VK_NUMPAD0);
    switch (key) {
        case VK_BACK:
            return "BkSp";
        case VK_TAB:
            return "Tab";
        case VK_RETURN:
            return "Enter";
        case VK_ESCAPE:
            return "Esc";
        case VK_SPACE:
            return "Space";
        case VK_PRIOR:
            return "PgUp";
        case VK_NEXT:
            return "PgDn";
        case VK_END:
            return "End";
        case VK_HOME:
            return "Home";
        case VK_LEFT:
            return "Left";
        case VK_UP:
            return "Up";
        case VK_RIGHT:
            return "Right";
        case VK_DOWN:
            return "Down";
        case VK_INSERT:
            return "Ins";
        case VK_DELETE:
            return "Del";
        // Modifier keys and punctuation codes such as VK_SHIFT or 186 have no menu name.
        default:
            return {};
    }
}
