#pragma once
// The save file's encoding: authenticated encryption (XChaCha20-Poly1305) keyed from the build's
// 32-hex-digit password. The header is magic, format version and nonce; the cipher also binds the
// save version, so a file of another version, a flipped bit or a cut-off tail never decodes to
// something else: it fails with SaveDecodeError.

#include <stdexcept>
#include <string>
#include <string_view>

namespace Host::SaveGame {

class SaveDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace SaveCipher {

inline constexpr std::string_view kMagic = "RPGS";
inline constexpr unsigned char kFormatVersion = 1;

// True for exactly 32 hexadecimal digits (either case).
bool IsValidPassword(std::string_view password);
// Throws std::invalid_argument for a password that is not 32 hex digits (its text is never shown).
std::string Encode(std::string_view plain, std::string_view password, int saveVersion);
// Throws SaveDecodeError naming `what` (the file name) when the bytes are not a save of this
// password and version.
std::string Decode(std::string_view encoded, std::string_view password, int saveVersion, std::string_view what);

}  // namespace SaveCipher

}  // namespace Host::SaveGame
