#ifndef RV_KEY_BOARD_TYPE_H
#define RV_KEY_BOARD_TYPE_H

// Keyboard kinds handed to a text field; they reach the platform keyboard where it supports them.
enum RvKeyBoardType {
    RV_KEYBOARD_TYPE_TEXT = 1,        // ordinary text
    RV_KEYBOARD_TYPE_PHONE = 4,       // phone number (phone binding)
    RV_KEYBOARD_TYPE_PHONE_PAD = 5,   // phone number (password recovery, help)
};

#endif
