#ifndef RV_HELPERS_H
#define RV_HELPERS_H

#include <string>

// MD5 digest (RFC 1321) of the bytes as 32 lower-case hex characters and a terminator;
// szOut holds at least 33 bytes. Returns 1 (0 when the digest is unavailable, szOut empty).
int MakeMD5(const char* pData, int iLen, char* szOut);
// The same over a terminated text, without its terminator.
int MakeMD5(const char* szText, char* szOut);

// The engine's time of day in milliseconds, wrapping modulo 2^32; for differences only.
unsigned int GetTime();

// A new, uninitialised array of (n rounded down to a multiple of 4) + 4 bytes; free with delete[].
char* NewCharArray(int n);

// Cuts the text at its first CR or LF; 1 when it cut, else 0.
int DeleteCharArrayEnter(char* szText);
// Removes spaces (0x20 only) from both ends in place.
void DeleteCharArrayWhiteSpace(char* szText);
// Cuts the string at its first CR; when there is none, at its first LF.
void DeleteStringEnter(std::string& szText);
// Removes spaces (0x20 only) from both ends in place.
void DeleteStringWhiteSpace(std::string& szText);

// Creates every missing directory named by a prefix of the path ending in "/" (a leading "/"
// excepted); the text after the last "/" is not created. 1 when all exist afterwards, else 0.
int CheckLocalDir(const std::string& szPath);

#endif
