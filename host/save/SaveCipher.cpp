/*
 * Turns save text into a sealed binary record and back with libsodium. Encode lays out 29 header
 * bytes, the cipher text and a 16-byte tag; Decode walks the same layout and refuses a wrong
 * length, magic or format byte before it derives a key. Both derive the key afresh from the
 * password, build the same associated data from header and save version, and wipe their key right
 * after the cipher call. Nothing is kept between calls except libsodium's one-time start.
 */
#include "host/save/SaveCipher.h"

#include <sodium.h>

#include <array>
#include <cctype>
#include <cstring>
#include <mutex>

namespace Host::SaveGame::SaveCipher {
namespace {

constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kHeaderBytes = 4 + 1 + kNonceBytes;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The key-derivation context: eight characters, fixed for every save this game writes.
constexpr char kContext[crypto_kdf_CONTEXTBYTES + 1] = "RpgSaves";

using Key = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

// Threads may arrive here together: one runs the start and the others wait. A throw leaves the
// flag unset, so the next call tries again. sodium_init gives 1 when the library already runs, so
// only a negative result is a failure.
void InitSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("the save cipher cannot start (libsodium)");
    });
}

Key DeriveKey(std::string_view password) {
    if (!IsValidPassword(password)) throw std::invalid_argument("the save password must be 32 hexadecimal digits");
    // The 32 digits, upper-cased, are the master key: the same build setting always gives the same key.
    std::array<unsigned char, crypto_kdf_KEYBYTES> master{};
    // The digits go in as characters, not decoded to 16 bytes: 32 of them fill the 32-byte master
    // key exactly. Upper-casing first makes "ab..." and "AB..." open the same saves; dropping it
    // would change the key of any password typed in lower case.
    for (std::size_t i = 0; i < master.size(); ++i)
        master[i] = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(password[i])));
    Key key{};
    crypto_kdf_derive_from_key(key.data(), key.size(), 1, kContext, master.data());
    sodium_memzero(master.data(), master.size());
    return key;
}

// What the tag covers besides the text: the header and the save version.
std::array<unsigned char, kHeaderBytes + 4> AssociatedData(const unsigned char* header, int saveVersion) {
    std::array<unsigned char, kHeaderBytes + 4> ad{};
    std::memcpy(ad.data(), header, kHeaderBytes);
    const auto v = static_cast<std::uint32_t>(saveVersion);
    // Lowest byte first, whatever the machine's byte order, so a save keeps its tag across
    // machines: version 258 becomes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) ad[kHeaderBytes + i] = static_cast<unsigned char>(v >> (8 * i));
    return ad;
}

}  // namespace

bool IsValidPassword(std::string_view password) {
    if (password.size() != crypto_kdf_KEYBYTES) return false;
    for (char c : password)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Encode(std::string_view plain, std::string_view password, int saveVersion) {
    InitSodium();
    Key key = DeriveKey(password);
    std::string out(kHeaderBytes + plain.size() + kTagBytes, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(bytes, kMagic.data(), 4);
    bytes[4] = kFormatVersion;
    randombytes_buf(bytes + 5, kNonceBytes);
    // Has to follow the magic, format and nonce writes: the header is copied here, and a nonce
    // filled in later would fail the tag check in Decode.
    const auto ad = AssociatedData(bytes, saveVersion);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytes + kHeaderBytes, &written,
                                               reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                                               ad.data(), ad.size(), nullptr, bytes + 5, key.data());
    sodium_memzero(key.data(), key.size());
    out.resize(kHeaderBytes + static_cast<std::size_t>(written));
    return out;
}

std::string Decode(std::string_view encoded, std::string_view password, int saveVersion, std::string_view what) {
    InitSodium();
    const std::string name(what);
    // An empty text encodes to 29 + 16 = 45 bytes, so anything shorter cannot be a save. The check
    // also keeps bytes[4] and the nonce in range and the size subtraction for the plain text from
    // wrapping.
    if (encoded.size() < kHeaderBytes + kTagBytes)
        throw SaveDecodeError(name + ": is not an encoded save (" + std::to_string(encoded.size()) + " bytes, too short)");
    if (encoded.substr(0, 4) != kMagic) throw SaveDecodeError(name + ": is not an encoded save (no save header)");
    const auto* bytes = reinterpret_cast<const unsigned char*>(encoded.data());
    if (bytes[4] != kFormatVersion)
        throw SaveDecodeError(name + ": has save format " + std::to_string(bytes[4]) + ", this game reads format " +
                              std::to_string(kFormatVersion));
    Key key = DeriveKey(password);
    const auto ad = AssociatedData(bytes, saveVersion);
    std::string plain(encoded.size() - kHeaderBytes - kTagBytes, '\0');
    unsigned long long got = 0;
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char*>(plain.data()), &got, nullptr, bytes + kHeaderBytes,
        encoded.size() - kHeaderBytes, ad.data(), ad.size(), bytes + 5, key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0)
        throw SaveDecodeError(name + ": cannot be decoded as save version " + std::to_string(saveVersion) +
                              " (damaged, cut short, or written for another version or password)");
    plain.resize(static_cast<std::size_t>(got));
    return plain;
}

}  // namespace Host::SaveGame::SaveCipher
