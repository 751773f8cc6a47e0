#ifndef VX_COMMON_H
#define VX_COMMON_H

#include <string>
#include <vector>

// Engine log: printf-style; each call is one line, printed to stderr and kept for tests.
void VxLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The engine's own message box. Headless: recorded, and logged as "VxMessageBox [title] text".
void VxMessageBox(const char* msg, const char* title);

struct VxMessageBoxRecord {
    std::string text;
    std::string title;
};

// Test access to what was logged and shown.
namespace VxRecord {
const std::vector<std::string>& logLines();
const std::vector<VxMessageBoxRecord>& messageBoxes();
void setLogEcho(bool echo);   // print log lines to stderr (default on; VX_LOG_QUIET=1 turns it off)
void clear();
}

#endif
