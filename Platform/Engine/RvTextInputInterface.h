#ifndef RV_TEXT_INPUT_INTERFACE_H
#define RV_TEXT_INPUT_INTERFACE_H

#include <string>

// Record a text field can be given (VxTextFieldTTF::setTextInputInterface): in password mode the
// field shows a masked text, and the platform keyboard is handed the real text kept here.
class RvTextInputInterface {
public:
    virtual ~RvTextInputInterface() = default;

    bool m_bPassword = false;
    std::string m_strRealText;
};

#endif
