#ifndef RV_PWD_PROTECT_H
#define RV_PWD_PROTECT_H

#include <string>

// The protected form of a remembered password: AES-256-GCM under a device key, written as
// "rvp1:" and the hex of nonce, ciphertext and tag. The key is made at random on first use and
// kept in the key file "pwd_key.bin" in the writable path, readable by the owner only.
class RvPwdProtect {
public:
    enum {
        PWD_OK = 0,       // protected / opened
        PWD_PLAIN = 1,    // not in protected form: a text stored in the clear, given back as it is
        PWD_NO_KEY = -1,  // the key file cannot be read or made
        PWD_BAD = -2      // protected form that does not open with this key (output empty)
    };

    static int Protect(const std::string& szPlain, std::string& szStored);
    static int Unprotect(const std::string& szStored, std::string& szPlain);

    static std::string GetKeyFilePath();
};

#endif
