#ifndef IVX_TEXT_SOURCE_H
#define IVX_TEXT_SOURCE_H

// A node that shows a text (labels, text fields): read by the test driver.
class IVxTextSource {
public:
    virtual ~IVxTextSource() = default;
    virtual const char* getString() const = 0;
};

#endif
