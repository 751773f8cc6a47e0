#ifndef AES_CIPHER_H
#define AES_CIPHER_H

#include <stdint.h>

#include <openssl/evp.h>

// Game message cipher: AES-128 with a head block E(0), CBC over the full blocks and ciphertext
// stealing for the tail. The ciphertext is always 16 bytes longer than the plaintext.

// The format over an expanded schedule (an AES-128-ECB context without padding, set up for
// encryption or decryption). Both return 0 and store the output length.
int encbuf(const char* in, int inLen, char* out, EVP_CIPHER_CTX* schedule, int32_t* outLen);
int decbuf(const char* in, int inLen, char* out, EVP_CIPHER_CTX* schedule, int32_t* outLen);

#endif
