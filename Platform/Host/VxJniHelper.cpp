/*
 * Connects native code to the Java VM: it attaches threads, finds and caches classes, calls static
 * Java methods and converts strings. setJavaVM must come first, since getEnv fails without a VM
 * and the other lookups go through getEnv. It also caches a class loader, which lookUpClass uses
 * so that native threads can find application classes. The shared state is guarded by g_lock,
 * which is held only for short reads and updates, not during class lookups. Java exceptions are
 * cleared before control returns, so callers see failure as a null, false or empty result.
 */
#include "VxJniHelper.h"

#include <pthread.h>

#include <map>
#include <mutex>

#include "VxCommon.h"

// Slash-separated, as FindClass expects; cacheClassLoader takes the loader from this class.
const char* const VxJniHelper::HOST_CLASS = "com/velmora/common/AndroidApi";

namespace {

// The Unicode replacement character, put in place of malformed input by both converters.
const char32_t REPLACEMENT = 0xFFFD;

std::mutex g_lock;  // guards the VM, the loader and the class cache
JavaVM* g_vm = nullptr;
jobject g_classLoader = nullptr;  // global reference
jmethodID g_loadClass = nullptr;
std::map<std::string, jclass> g_classes;  // global references, kept for the life of the process

// Thread-specific key whose destructor detaches the thread; pthread runs it at thread exit only
// where the value is non-null.
pthread_key_t g_attachKey;
pthread_once_t g_attachOnce = PTHREAD_ONCE_INIT;

// Runs at the exit of a thread that getEnv attached.
void detachAtExit(void* value) {
    JavaVM* vm = static_cast<JavaVM*>(value);
    // Android requires an attached native thread to detach before it exits.
    if (vm) vm->DetachCurrentThread();
}

void makeAttachKey() { pthread_key_create(&g_attachKey, detachAtExit); }

JavaVM* currentVM() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_vm;
}

// Writes one code point in one to four bytes. U+20AC takes the three-byte branch and gives E2 82
// AC. The callers pass no surrogates.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points from 0x10000 up become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
// ten bits give D83D and its lower ten DE00.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (cp >> 10));
        out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    }
}

// Dotted binary name for ClassLoader.loadClass.
std::string binaryName(const char* className) {
    // FindClass takes "java/lang/String", but loadClass takes "java.lang.String".
    std::string name(className);
    for (char& c : name) {
        if (c == '/') c = '.';
    }
    return name;
}

// Class through the cached loader, else FindClass; a local reference or nullptr.
jclass lookUpClass(JNIEnv* env, const char* className) {
    jobject loader;
    jmethodID loadClass;
    {
        // The lock covers only the copying. loadClass runs Java code, which may come back into
        // this helper, and the mutex is not recursive.
        std::lock_guard<std::mutex> lock(g_lock);
        loader = g_classLoader;
        loadClass = g_loadClass;
    }
    if (loader && loadClass) {
        jstring name = VxJniHelper::newStringUTF8(env, binaryName(className));
        jobject cls = env->CallObjectMethod(loader, loadClass, name);
        env->DeleteLocalRef(name);
        if (!env->ExceptionCheck()) return static_cast<jclass>(cls);
        // Must be cleared before the FindClass below, because JNI does not allow such calls while
        // an exception is pending.
        env->ExceptionClear();
        // Classes of the boot path are not always visible through the host's loader.
    }
    // On a natively attached thread FindClass searches the system loader, which does not see
    // application classes. That is why the cached loader is tried first.
    jclass cls = env->FindClass(className);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return cls;
}

// Caches the loader of the host class, or of the loading thread, for later native threads.
void cacheClassLoader(JNIEnv* env) {
    jobject loader = nullptr;
    jclass host = env->FindClass(VxJniHelper::HOST_CLASS);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        host = nullptr;
    }
    if (host) {
        jclass classClass = env->FindClass("java/lang/Class");
        jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        loader = env->CallObjectMethod(host, getLoader);
        env->DeleteLocalRef(classClass);
        env->DeleteLocalRef(host);
    } else {
        // Without the host class, the context loader of the current thread serves instead.
        jclass threadClass = env->FindClass("java/lang/Thread");
        jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jmethodID getLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        jobject thread = env->CallStaticObjectMethod(threadClass, current);
        if (thread) loader = env->CallObjectMethod(thread, getLoader);
        env->DeleteLocalRef(thread);
        env->DeleteLocalRef(threadClass);
    }
    // An exception left by the calls above would make the next FindClass illegal.
    VxJniHelper::clearException(env, "setJavaVM");
    if (!loader) {
        VxLog("VxJniHelper setJavaVM: no class loader found, native threads use the system loader");
        return;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    // A method ID is not a reference and needs no global one; it stays valid as long as its class
    // is loaded.
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    std::lock_guard<std::mutex> lock(g_lock);
    // A local reference is bound to this thread and this native call, so only a global one can
    // serve other threads later.
    g_classLoader = env->NewGlobalRef(loader);
    g_loadClass = loadClass;
    env->DeleteLocalRef(loader);
}

}  // namespace

void VxJniHelper::setJavaVM(JavaVM* vm) {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_vm = vm;
        // References of an earlier VM are not valid in a new one.
        g_classLoader = nullptr;
        g_loadClass = nullptr;
        g_classes.clear();
    }
    if (!vm) return;
    VxLog("VxJniHelper setJavaVM %p", static_cast<void*>(vm));
    // The block above has released g_lock by now. getEnv and cacheClassLoader take it themselves
    // and would deadlock if it were still held.
    JNIEnv* env = getEnv();
    if (env) cacheClassLoader(env);
}

JavaVM* VxJniHelper::getJavaVM() { return currentVM(); }

// A JNIEnv belongs to one thread, so it is asked for on each call and must not be passed to
// another thread. A thread unknown to the VM is attached here and stays attached until it exits.
JNIEnv* VxJniHelper::getEnv() {
    JavaVM* vm = currentVM();
    if (!vm) {
        VxLog("VxJniHelper getEnv: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        VxLog("VxJniHelper getEnv: GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        VxLog("VxJniHelper getEnv: AttachCurrentThread failed");
        return nullptr;
    }
    pthread_once(&g_attachOnce, makeAttachKey);
    // Reached only by threads attached here. Threads that were already attached returned earlier,
    // so detachAtExit does not detach them.
    pthread_setspecific(g_attachKey, vm);
    return env;
}

// Returns a global reference owned by the cache, valid on any thread; callers must not delete it.
// A failed lookup is not cached, so a later call tries again.
jclass VxJniHelper::getClassID(const char* className) {
    if (!className) return nullptr;
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    {
        // Released again before the lookup, so two threads may both miss the same class. The
        // emplace below then keeps one reference and the loser deletes its own.
        std::lock_guard<std::mutex> lock(g_lock);
        auto it = g_classes.find(className);
        if (it != g_classes.end()) return it->second;
    }
    jclass local = lookUpClass(env, className);
    if (!local) {
        VxLog("VxJniHelper getClassID: class %s not found", className);
        return nullptr;
    }
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard<std::mutex> lock(g_lock);
    auto inserted = g_classes.emplace(className, global);
    if (!inserted.second) env->DeleteGlobalRef(global);  // another thread was first
    return inserted.first->second;
}

bool VxJniHelper::getStaticMethodInfo(VxJniMethodInfo& info, const char* className, const char* methodName,
                                      const char* signature) {
    // Reset first, so a failed call leaves no stale class or method behind.
    info = VxJniMethodInfo();
    if (!methodName || !signature) return false;
    jclass cls = getClassID(className);
    if (!cls) return false;
    // getClassID has just succeeded on this thread, so the thread is attached.
    JNIEnv* env = getEnv();
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method || env->ExceptionCheck()) {
        // GetStaticMethodID throws when the method does not exist, and the exception must not stay
        // pending.
        env->ExceptionClear();
        VxLog("VxJniHelper getStaticMethodInfo: static method %s%s not found in %s", methodName, signature,
              className);
        return false;
    }
    // The env is the current thread's, so the filled info must be used on this thread.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool VxJniHelper::callStaticStringMethod(const char* className, const char* methodName,
                                         const std::vector<std::string>& args, std::string* answer) {
    if (answer) answer->clear();
    // The signature follows from the arguments: two strings and an answer give
    // "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", and a null answer makes the
    // return type void.
    std::string signature = "(";
    for (size_t i = 0; i < args.size(); ++i) signature += "Ljava/lang/String;";
    signature += answer ? ")Ljava/lang/String;" : ")V";
    VxJniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, signature.c_str())) return false;
    JNIEnv* env = info.env;
    // The frame holds the argument strings and the result, with one slot to spare, and frees them
    // together at the pop. On a native thread that never returns to Java, local references would
    // otherwise pile up.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 2) != 0) {
        clearException(env, "callStaticStringMethod");
        return false;
    }
    // The A variants of the call functions take an array, which allows an argument count known
    // only at run time.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) values[i].l = newStringUTF8(env, args[i]);
    bool ok;
    if (answer) {
        jobject result = env->CallStaticObjectMethodA(info.classID, info.methodID, values.data());
        // The result may be used only after the exception check; if the method threw, the answer
        // stays empty.
        ok = !clearException(env, methodName);
        if (ok) *answer = jstring2string(env, static_cast<jstring>(result));
    } else {
        env->CallStaticVoidMethodA(info.classID, info.methodID, values.data());
        ok = !clearException(env, methodName);
    }
    env->PopLocalFrame(nullptr);
    return ok;
}

// A null Java string gives an empty one, so the caller cannot tell the two apart. It reads UTF-16
// and converts here because JNI's own UTF functions use modified UTF-8, which encodes
// supplementary characters differently.
std::string VxJniHelper::jstring2string(JNIEnv* env, jstring str) {
    if (!env || !str) return std::string();
    jsize length = env->GetStringLength(str);
    const jchar* chars = env->GetStringChars(str, nullptr);
    if (!chars) {
        clearException(env, "jstring2string");
        return std::string();
    }
    std::string out = utf16ToUtf8(chars, static_cast<size_t>(length));
    env->ReleaseStringChars(str, chars);
    return out;
}

// Treats null as empty and stops at the first zero byte; the std::string overload keeps embedded
// zeros.
jstring VxJniHelper::newStringUTF8(JNIEnv* env, const char* utf8) {
    return newStringUTF8(env, std::string(utf8 ? utf8 : ""));
}

jstring VxJniHelper::newStringUTF8(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    // NewStringUTF would expect modified UTF-8, so standard UTF-8 is converted to UTF-16 first.
    // Malformed bytes become U+FFFD instead of reaching the VM.
    std::u16string units = utf8ToUtf16(utf8.data(), utf8.size());
    jstring str = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!str) clearException(env, "newStringUTF8");
    return str;
}

std::string VxJniHelper::utf16ToUtf8(const jchar* chars, size_t count) {
    std::string out;
    // The upper bound: one unit needs at most three bytes, and a surrogate pair needs four for two
    // units.
    out.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        char32_t unit = chars[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            // Joins the pair's ten-bit halves: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment then skips the low half.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form.
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string VxJniHelper::utf8ToUtf16(const char* bytes, size_t count) {
    std::u16string out;
    // Enough for any input, since no UTF-8 sequence yields more units than it has bytes.
    out.reserve(count);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < count) {
        unsigned char lead = s[i];
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte (excludes overlongs, surrogates, > U+10FFFF).
        int need;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp;
        // C0 and C1 are left out because they could only begin overlong forms. Continuation bytes
        // and leads above F4 fall to the last branch and are replaced one by one.
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;
            // ED A0 80 would encode the surrogate D800. A0 exceeds 9F, so the sequence fails at
            // its second byte, and the three bytes give three replacements.
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            out += static_cast<char16_t>(REPLACEMENT);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool valid = true;
        for (int k = 0; k < need; ++k, ++j) {
            unsigned char first = k == 0 ? lo : 0x80, last = k == 0 ? hi : 0xBF;
            // The count check comes first, so a sequence cut off at the end of the input is not
            // read past it.
            if (j >= count || s[j] < first || s[j] > last) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        if (valid) {
            appendUtf16(out, cp);
        } else {
            out += static_cast<char16_t>(REPLACEMENT);  // the maximal invalid subsequence i..j-1
        }
        // After a failure j stands on the offending byte, which is examined again as a possible
        // lead: E2 82 41 gives U+FFFD and then "A". j is at least i + 1, so the loop advances.
        i = j;
    }
    return out;
}

// Returns true if an exception was pending, which callers use as their failure test. The context
// only labels the log line.
bool VxJniHelper::clearException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the description is fetched, since the lookups below may not run with an
    // exception pending; the local reference keeps the object available.
    env->ExceptionClear();
    std::string text = "(unknown)";
    jclass throwable = env->FindClass("java/lang/Throwable");
    if (throwable && thrown) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        jstring desc = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
        // toString is Java code and may throw as well; the text then stays "(unknown)".
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text = jstring2string(env, desc);
        }
        env->DeleteLocalRef(desc);
    }
    // Catches what a failed class or method lookup above may have left pending.
    env->ExceptionClear();
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    VxLog("VxJniHelper %s: Java exception %s", context ? context : "", text.c_str());
    return true;
}
