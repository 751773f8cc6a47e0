#ifndef OS_API_BASES_H
#define OS_API_BASES_H

// The small base of the platform bridge: the device screen orientation operations.
class OsApiBases {
public:
    virtual void SetGameScreenOrientation(int iOrientation) { (void)iOrientation; }
    virtual int GetDeviceScreenHeight() { return 0; }
    virtual int GetDeviceScreenWidth() { return 0; }
    virtual ~OsApiBases() {}
};

#endif
