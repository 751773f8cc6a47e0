#ifndef RV_TEXT_INPUT_H
#define RV_TEXT_INPUT_H

#include <string>

#include "RvGameLayer.h"
#include "RvKeyBoardType.h"
#include "RvTextInputInterface.h"
#include "RvTouchElement.h"
#include "VxIMEDelegate.h"
#include "VxTextFieldTTF.h"

class VxSprite;

// Text entry widget around the engine text field: a placeholder hidden while editing, a blinking
// cursor after the text, a limit in UTF-8 characters, password masking that shows the last typed
// piece for 0.8 s, every button off while the keyboard is up, and keyboard avoidance (the owner
// layer slides up when the keyboard would cover the field). The real text lives in the
// RvTextInputInterface record; the engine field shows it, or one "*" per byte in password mode.
// Geometry is in pixels in the widget's space. At most one field owns the keyboard.
class RvTextInput : public RvGameLayer,
                    public VxIMEDelegate,
                    public VxTextFieldDelegate,
                    public RvTouchElement,
                    public RvTextInputInterface {
public:
    // Autoreleased; null when the field or the cursor cannot be made. Alignment centre: the field
    // has no box and sizes to its text; otherwise sizeField (pixels) is its box.
    static RvTextInput* textInputWithDefaultText(const char* szPlaceHolder, const VxSize& sizeField,
                                                 const char* szCursorFrame, RvGameLayer* pOwner, bool bSingleLine,
                                                 VxTextAlignment eAlignment, const char* szFontName, float fFontSize);
    ~RvTextInput() override;

    void SetTextInputPosition(const VxPoint& ptPixels);
    const char* GetInputString() const;
    void SetInputString(const char* szText);
    void SetPasswordInput(bool bPassword);
    bool IsPasswordInput() const { return m_bPassword; }
    void SetCharCountLimit(int iLimit) { m_iCharCountLimit = iLimit; }
    void SetKeyboardType(RvKeyBoardType eType);
    // Design window size for keyboard avoidance; zero switches it off.
    void SetMainWindowSize(const VxSize& size) { m_sizeMainWindow = size; }
    void SetTextColor(const VxColor3B& color);

    void onEnter() override;
    void ccTouchesEnded(VxArray* pTouches) override;

    void keyboardWillShow(VxIMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(VxIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(VxIMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(VxIMEKeyboardNotificationInfo& info) override;
    bool onTextFieldAttachWithIME(VxTextFieldTTF* pSender) override;
    bool onTextFieldDetachWithIME(VxTextFieldTTF* pSender) override;
    bool onTextFieldInsertText(VxTextFieldTTF* pSender, const char* szText, int iLen) override;
    bool onTextFieldDeleteBackward(VxTextFieldTTF* pSender, const char* szText, int iLen) override;

    void OnShowCursor(float dt);
    void OnShowPwdTimer(float dt);
    VxPoint UpdateCursorPos();

    VxTextFieldTTF* GetTextField() const { return m_pTextField; }
    VxSprite* GetCursor() const { return m_pCursor; }
    bool IsCursorOn() const { return m_bCursorOn; }
    static RvTextInput* GetKeyboardOwner() { return m_pKeyboardOwner; }
    static bool IsKeyboardShown() { return m_bKeyboardShown; }

private:
    RvTextInput() = default;
    // Cursor placed after szShown.
    VxPoint PlaceCursor(const std::string& strShown);
    void SetShown(const std::string& strShown);
    void RestorePosition();

    RvGameLayer* m_pOwner = nullptr;
    VxTextFieldTTF* m_pTextField = nullptr;   // retained
    VxSize m_sizeField;
    VxPoint m_ptPosition;
    VxSprite* m_pCursor = nullptr;   // retained
    char* m_szPlaceHolder = nullptr;   // owned copy
    char m_szFontName[32] = {};
    float m_fFontSize = 0.0f;
    bool m_bSingleLine = true;
    bool m_bCursorOn = false;
    int m_iCharCountLimit = 0;
    VxSize m_sizeMainWindow;

    static RvTextInput* m_pKeyboardOwner;
    static bool m_bKeyboardShown;
};

#endif
