/*
 * Keeps one process-wide scissor state in file statics and appends a copy of it to a log after
 * each setter call, so the log keeps the order of the calls.
 */
#include "VxGLState.h"

namespace {
bool g_bScissor = false;
VxRect g_rectScissor;
std::vector<VxGLState::Change> g_vcChanges;

// A call that changes nothing is logged too: enabling twice gives two entries.
void note() { g_vcChanges.push_back({g_bScissor, g_rectScissor}); }
}  // namespace

void VxGLState::enableScissor() {
    g_bScissor = true;
    note();
}

void VxGLState::disableScissor() {
    g_bScissor = false;
    note();
}

void VxGLState::setScissor(float x, float y, float width, float height) {
    g_rectScissor = VxRect(x, y, width, height);
    note();
}

bool VxGLState::isScissorEnabled() { return g_bScissor; }

VxRect VxGLState::getScissorRect() { return g_rectScissor; }

const std::vector<VxGLState::Change>& VxGLState::changes() { return g_vcChanges; }

void VxGLState::clearChanges() { g_vcChanges.clear(); }
