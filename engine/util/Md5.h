#pragma once
// MD5 digests (RFC 1321), for checksums the web protocol asks for; not for security.
#include <string>

class Md5 {
public:
    static std::string HexDigest(const std::string& bytes);  // 32 lowercase hex digits
    static std::string Digest(const std::string& bytes);     // the raw 16 bytes
};
