#pragma once

#include <string>

// The stored form of a panel passcode: the SHA-256 digest of its digits, as 64 lowercase hex characters.
// The digits themselves are never stored, shown or logged.
std::string passcodeDigest(const std::string& digits);
// Whether the digits' stored form is the stored one, compared in constant time.
bool passcodeMatchesDigest(const std::string& digits, const std::string& storedDigest);
// Overwrites digits held in memory and empties them. A plain fill before the bytes are given up may be
// left out by the compiler; OpenSSL's is not.
void wipeDigits(std::string& digits);
