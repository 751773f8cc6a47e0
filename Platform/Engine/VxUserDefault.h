#ifndef VX_USER_DEFAULT_H
#define VX_USER_DEFAULT_H

#include <map>
#include <string>

// The key/value store of stored settings: strings, integers and booleans by key, kept in the file
// "UserDefault.xml" in the writable path. The file is read when the store is first used; writes stay
// in memory until flush(), which replaces the file as a whole (written aside, then renamed). A missing
// file is an empty store; an unreadable one is logged and treated as empty.
class VxUserDefault {
public:
    static VxUserDefault* sharedUserDefault();
    // Forgets the shared store without flushing (as a process end would); the next
    // sharedUserDefault() reads the file again.
    static void purgeSharedUserDefault();

    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string()) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    void setStringForKey(const char* key, const std::string& value);
    void setIntegerForKey(const char* key, int value);
    void setBoolForKey(const char* key, bool value);
    bool hasKey(const char* key) const;

    // Writes the store to its file; false (logged) when it cannot be written.
    bool flush();
    const std::string& getFilePath() const { return m_szFilePath; }

private:
    VxUserDefault();
    void load();
    std::string m_szFilePath;
    std::map<std::string, std::string> m_mapValues;
};

#endif
