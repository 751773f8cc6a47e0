#include "VxJniHelper.h"

namespace {
JavaVM* g_vm = nullptr;
}

void VxJniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }
JavaVM* VxJniHelper::getJavaVM() { return g_vm; }
