#ifndef VX_TEXT_FIELD_TTF_H
#define VX_TEXT_FIELD_TTF_H

#include <string>

#include "VxIMEDelegate.h"
#include "VxLabelTTF.h"

class RvTextInputInterface;
class VxTextFieldTTF;

// Asked by a text field before it acts; an answer of true refuses the step.
class VxTextFieldDelegate {
public:
    virtual ~VxTextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(VxTextFieldTTF* sender) {
        (void)sender;
        return false;
    }
    virtual bool onTextFieldDetachWithIME(VxTextFieldTTF* sender) {
        (void)sender;
        return false;
    }
    virtual bool onTextFieldInsertText(VxTextFieldTTF* sender, const char* text, int len) {
        (void)sender, (void)text, (void)len;
        return false;
    }
    // text: the bytes about to be deleted (len of them).
    virtual bool onTextFieldDeleteBackward(VxTextFieldTTF* sender, const char* text, int len) {
        (void)sender, (void)text, (void)len;
        return false;
    }
};

// A TTF label that takes text from the on-screen keyboard. It shows its input text, or its
// placeholder while the input is empty (getString answers what is shown). Typed text up to a line
// feed is inserted; a line feed the delegate does not refuse ends editing (detaches the keyboard).
// Delete removes the last UTF-8 character. Engine thread only.
class VxTextFieldTTF : public VxLabelTTF, public VxIMEDelegate {
public:
    VxTextFieldTTF() = default;

    // Autoreleased; null when the label cannot be initialised.
    static VxTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);
    static VxTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const VxSize& dimensions,
                                                    VxTextAlignment alignment, const char* fontName, float fontSize);

    // The input text (null empties it).
    void setInputText(const char* text);
    const char* getInputText() const { return m_strInput.c_str(); }
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return m_strPlaceHolder.c_str(); }

    void setDelegate(VxTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    VxTextFieldDelegate* getDelegate() const { return m_pDelegate; }
    // Handed to the platform keyboard when it opens (no effect headless or on Android).
    void setKeyboardType(int type) { m_iKeyboardType = type; }
    int getKeyboardType() const { return m_iKeyboardType; }
    // Not owned; null forgets it.
    void setTextInputInterface(RvTextInputInterface* record) { m_pTextInputInterface = record; }
    RvTextInputInterface* getTextInputInterface() const { return m_pTextInputInterface; }

    // Keyboard side.
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    // What the platform keyboard edits: the record's real text in password mode, else the input.
    const char* getContentText() override;

private:
    void refresh();

    std::string m_strInput;
    std::string m_strPlaceHolder;
    VxTextFieldDelegate* m_pDelegate = nullptr;
    int m_iKeyboardType = 0;
    RvTextInputInterface* m_pTextInputInterface = nullptr;
};

#endif
