#ifndef MESSAGE_BOX_TYPE_H
#define MESSAGE_BOX_TYPE_H

// The kinds of the shared message box (GameMsgBox).
enum MessageBoxType {
    MSGBOX_TYPE_CONFIRM_CANCEL = 0,   // confirm and cancel buttons
    MSGBOX_TYPE_CONFIRM = 1,          // one confirm button
    MSGBOX_TYPE_BUSY = 2,             // no buttons; closed by its owner
    MSGBOX_TYPE_AUTO_CLOSE = 3,       // closes itself after whole seconds, calling confirm directly
    MSGBOX_TYPE_COUNT_DOWN = 4,       // counts the seconds down, then takes the automatic choice
};

#endif
