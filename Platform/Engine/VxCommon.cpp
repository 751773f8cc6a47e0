/*
 * Keeps log lines and message boxes in memory, with one mutex guarding the writes, and echoes the
 * lines to stderr when wanted. The environment is consulted at the first log line, unless
 * setLogEcho has already made the choice.
 */
#include "VxCommon.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex g_recordLock;
std::vector<std::string> g_logLines;
std::vector<VxMessageBoxRecord> g_boxes;
int g_echo = -1;  // -1: not yet read from the environment

// Call with g_recordLock held, as the first call may write g_echo.
bool echoOn() {
    if (g_echo < 0) {
        const char* quiet = getenv("VX_LOG_QUIET");
        g_echo = (quiet && quiet[0] == '1') ? 0 : 1;
    }
    return g_echo == 1;
}
}  // namespace

void VxLog(const char* fmt, ...) {
    // Longer text is cut to 16383 characters plus the closing null.
    char buf[16 * 1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof(buf), fmt, ap);
    va_end(ap);
    std::lock_guard<std::mutex> lock(g_recordLock);
    g_logLines.emplace_back(buf);
    if (echoOn()) fprintf(stderr, "vx: %s\n", buf);
}

void VxMessageBox(const char* msg, const char* title) {
    {
        // This block ends the lock before VxLog is called; VxLog takes the same non-recursive
        // mutex and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(g_recordLock);
        g_boxes.push_back({msg ? msg : "", title ? title : ""});
    }
    VxLog("VxMessageBox [%s] %s", title ? title : "", msg ? msg : "");
}

namespace VxRecord {
// The reference is to the live list, so later log calls add to it and clear empties it.
const std::vector<std::string>& logLines() { return g_logLines; }
const std::vector<VxMessageBoxRecord>& messageBoxes() { return g_boxes; }
void setLogEcho(bool echo) {
    std::lock_guard<std::mutex> lock(g_recordLock);
    g_echo = echo ? 1 : 0;
}
void clear() {
    std::lock_guard<std::mutex> lock(g_recordLock);
    g_logLines.clear();
    g_boxes.clear();
}
}  // namespace VxRecord
