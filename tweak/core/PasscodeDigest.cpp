/*
 * Turns digits into their stored form, checks an entry by digesting it and comparing the two
 * texts, and wipes the entry's memory.
 */
#include "tweak/core/PasscodeDigest.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

std::string passcodeDigest(const std::string& digits) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(digits.data()), digits.size(), digest);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        // High half first: 0x3f gives '3', then 'f'.
        text += hex[byte >> 4];
        text += hex[byte & 0xf];
    }
    return text;
}

bool passcodeMatchesDigest(const std::string& digits, const std::string& storedDigest) {
    std::string digest = passcodeDigest(digits);
    // The lengths must agree first, since the comparison reads digest.size() bytes from both; an
    // empty stored digest therefore never matches.
    return digest.size() == storedDigest.size() &&
           CRYPTO_memcmp(digest.data(), storedDigest.data(), digest.size()) == 0;
}

void wipeDigits(std::string& digits) {
    // Wiped before clear(), which sets the size to 0.
    OPENSSL_cleanse(digits.data(), digits.size());
    digits.clear();
}
