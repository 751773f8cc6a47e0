#ifndef HOST_JVM_SUPPORT_H
#define HOST_JVM_SUPPORT_H

#include <jni.h>

#include <string>
#include <vector>

// The in-process Java VM of the host tests (the host jar and the test jar on its class path),
// created on first use and handed to VxJniHelper as the library load would.
JavaVM* HostTestVM();

// AndroidApi's recorded calls: each is the method name followed by its arguments.
std::vector<std::vector<std::string>> HostRecordedCalls();
void HostClearRecords();

// Whether a log line containing every given part was written.
bool LogHas(const std::vector<std::string>& parts);

#endif
