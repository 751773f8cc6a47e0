/*
 * Builds autoreleased strings and reads numbers from them with atoi and atof, which give 0 for
 * text that does not start with a number.
 */
#include "VxString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

VxString* VxString::create(const char* text) {
    VxString* s = new VxString(text);
    s->autorelease();
    return s;
}

VxString* VxString::createWithFormat(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // A vsnprintf call uses up its argument list, so the measuring pass gets a copy and ap is left
    // for the printing pass.
    va_list copy;
    va_copy(copy, ap);
    int n = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) vsnprintf(&text[0], text.size() + 1, fmt, ap);
    va_end(ap);
    VxString* s = new VxString(text);
    s->autorelease();
    return s;
}

int VxString::intValue() const { return atoi(m_szString.c_str()); }

float VxString::floatValue() const { return static_cast<float>(atof(m_szString.c_str())); }
