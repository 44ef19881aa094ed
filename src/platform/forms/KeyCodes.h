#pragma once

#include <Qt>
#include <cstdint>
#include <string>

#include "platform/core/MouseInput.h"

// The framework's key codes, as handlers receive them in OnKeyDown and as menu shortcuts
// carry them. Letters and digits are their upper-case character codes ('A' = 65, '0' = 48).
constexpr std::uint16_t VK_BACK = 8;
constexpr std::uint16_t VK_TAB = 9;
constexpr std::uint16_t VK_RETURN = 13;
constexpr std::uint16_t VK_SHIFT = 16;
constexpr std::uint16_t VK_CONTROL = 17;
constexpr std::uint16_t VK_MENU = 18;  // Alt
constexpr std::uint16_t VK_PAUSE = 19;
constexpr std::uint16_t VK_ESCAPE = 27;
constexpr std::uint16_t VK_SPACE = 32;
constexpr std::uint16_t VK_PRIOR = 33;  // Page Up
constexpr std::uint16_t VK_NEXT = 34;   // Page Down
constexpr std::uint16_t VK_END = 35;
constexpr std::uint16_t VK_HOME = 36;
constexpr std::uint16_t VK_LEFT = 37;
constexpr std::uint16_t VK_UP = 38;
constexpr std::uint16_t VK_RIGHT = 39;
constexpr std::uint16_t VK_DOWN = 40;
constexpr std::uint16_t VK_INSERT = 45;
constexpr std::uint16_t VK_DELETE = 46;
constexpr std::uint16_t VK_NUMPAD0 = 96;  // keypad digits 96..105
constexpr std::uint16_t VK_MULTIPLY = 106;
constexpr std::uint16_t VK_ADD = 107;
constexpr std::uint16_t VK_SUBTRACT = 109;
constexpr std::uint16_t VK_DECIMAL = 110;
constexpr std::uint16_t VK_DIVIDE = 111;
constexpr std::uint16_t VK_F1 = 112;  // F1..F24 are 112..135
constexpr std::uint16_t VK_F24 = 135;

// The key code of a Qt key (0 when the key has none). With the keypad modifier, digits and
// operators give the keypad codes.
std::uint16_t KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// Shift, Ctrl and Alt of Qt's modifiers.
TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers);
// The name of a key code as menus show it ("F5", "Ins", "A", "Num 0"); "" when unknown.
std::string KeyName(std::uint16_t key);
