/*
 * Turns keyboard events into changes of m_strInput and shows the result through the label. An edit
 * is worked out first, then offered to the delegate, and only if that does not refuse is the input
 * changed and refresh called. The label's string is just a view, so the placeholder never counts
 * as input. setInputText and setPlaceHolder do not ask the delegate.
 */
#include "VxTextFieldTTF.h"

#include "RvTextInputInterface.h"
#include "VxIMEDispatcher.h"

VxTextFieldTTF* VxTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName,
                                                         float fontSize) {
    VxTextFieldTTF* field = new VxTextFieldTTF();
    if (!field->initWithString(placeholder ? placeholder : "", fontName, fontSize)) {
        // The field is not autoreleased yet and has no other owner, so it is deleted directly.
        delete field;
        return nullptr;
    }
    // Set without refresh, because initWithString has already put this text on the label.
    field->m_strPlaceHolder = placeholder ? placeholder : "";
    field->autorelease();
    return field;
}

VxTextFieldTTF* VxTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const VxSize& dimensions,
                                                         VxTextAlignment alignment, const char* fontName,
                                                         float fontSize) {
    VxTextFieldTTF* field = new VxTextFieldTTF();
    if (!field->initWithString(placeholder ? placeholder : "", fontName, fontSize, dimensions, alignment)) {
        delete field;
        return nullptr;
    }
    field->m_strPlaceHolder = placeholder ? placeholder : "";
    field->autorelease();
    return field;
}

void VxTextFieldTTF::refresh() { setString(m_strInput.empty() ? m_strPlaceHolder.c_str() : m_strInput.c_str()); }

void VxTextFieldTTF::setInputText(const char* text) {
    m_strInput = text ? text : "";
    refresh();
}

void VxTextFieldTTF::setPlaceHolder(const char* text) {
    m_strPlaceHolder = text ? text : "";
    refresh();
}

bool VxTextFieldTTF::canAttachWithIME() { return !m_pDelegate || !m_pDelegate->onTextFieldAttachWithIME(this); }

bool VxTextFieldTTF::canDetachWithIME() { return !m_pDelegate || !m_pDelegate->onTextFieldDetachWithIME(this); }

void VxTextFieldTTF::insertText(const char* text, int len) {
    if (!text || len <= 0) return;
    // Built from len, so the text needs no terminator. For "ab\ncd" only "ab" is inserted, then
    // the line feed is handled, and "cd" is dropped.
    std::string strInsert(text, static_cast<size_t>(len));
    size_t nFeed = strInsert.find('\n');
    if (nFeed != std::string::npos) strInsert.erase(nFeed);
    if (!strInsert.empty()) {
        if (m_pDelegate &&
            m_pDelegate->onTextFieldInsertText(this, strInsert.c_str(), static_cast<int>(strInsert.size()))) {
            return;
        }
        m_strInput += strInsert;
        refresh();
    }
    if (nFeed == std::string::npos) return;
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void VxTextFieldTTF::deleteBackward() {
    if (m_strInput.empty()) return;
    // the last character: its lead byte and the continuation bytes (10xxxxxx) after it
    size_t nStart = m_strInput.size() - 1;
    while (nStart > 0 && (static_cast<unsigned char>(m_strInput[nStart]) & 0xC0) == 0x80) --nStart;
    // With the bytes 61 C3 A9 the scan steps back from index 2 to 1, so the length is 2 and 61
    // remains.
    size_t nLen = m_strInput.size() - nStart;
    // The delegate is shown the bytes while they are still part of the input; the pointer does not
    // outlive the erase below.
    if (m_pDelegate && m_pDelegate->onTextFieldDeleteBackward(this, m_strInput.c_str() + nStart, static_cast<int>(nLen))) {
        return;
    }
    m_strInput.erase(nStart);
    refresh();
}

const char* VxTextFieldTTF::getContentText() {
    // In password mode the keyboard must edit the real text kept in the record, not the field's
    // own input.
    if (m_pTextInputInterface && m_pTextInputInterface->m_bPassword) return m_pTextInputInterface->m_strRealText.c_str();
    return m_strInput.c_str();
}
