/*
 * Holds a std::string in a reference-counted object. Null C text becomes an empty string before it
 * reaches std::string, in the constructor as well as in setString and compare.
 */
#ifndef VX_STRING_H
#define VX_STRING_H

#include <string>

#include "VxObject.h"

// Engine string: a reference-counted text.
class VxString : public VxObject {
public:
    VxString() = default;
    explicit VxString(const char* text) : m_szString(text ? text : "") {}
    explicit VxString(const std::string& text) : m_szString(text) {}

    static VxString* create(const char* text);   // autoreleased
    static VxString* createWithFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // The pointer is good only until the text changes or the object is destroyed.
    const char* getCString() const { return m_szString.c_str(); }
    const std::string& getString() const { return m_szString; }
    void setString(const char* text) { m_szString = text ? text : ""; }
    // Counts bytes, so a character of several UTF-8 bytes adds more than one.
    unsigned int length() const { return static_cast<unsigned int>(m_szString.size()); }
    int compare(const char* text) const { return m_szString.compare(text ? text : ""); }
    bool isEqual(const char* text) const { return compare(text) == 0; }
    int intValue() const;
    float floatValue() const;

private:
    std::string m_szString;
};

#endif
