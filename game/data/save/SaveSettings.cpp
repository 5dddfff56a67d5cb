/*
 * Supplies the store settings for each save version and an MD5 helper that returns hexadecimal
 * text. SettingsForVersion is the entry that picks the settings: version 0 takes the default ones,
 * every other number takes the encoded ones, and the number itself is then stored in the result.
 */
#include "game/data/save/SaveSettings.h"

#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "game/data/save/SavePassword.h"

namespace Framework::Save {
namespace {

// A compact MD5 (RFC 1321); only CreateMD5 uses it.
std::array<std::uint8_t, 16> Md5(const std::string& input) {
    static constexpr std::uint32_t s[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    std::uint32_t K[64];
    // MD5 defines its constants as the whole part of 2^32 times |sin(i + 1)|, in radians, so they
    // are computed here instead of listed; K[0] is 0xd76aa478.
    for (int i = 0; i < 64; ++i) K[i] = static_cast<std::uint32_t>(std::fabs(std::sin(i + 1.0)) * 4294967296.0);
    std::uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
    std::string msg = input;
    const std::uint64_t bits = static_cast<std::uint64_t>(input.size()) * 8;
    // Padding is one 0x80 byte, then zeros up to 56 modulo 64, then the 8 length bytes. A 3-byte
    // input fills one 64-byte block; a 56-byte input has no room left for the length and grows to
    // 128 bytes, two blocks.
    msg.push_back(static_cast<char>(0x80));
    while (msg.size() % 64 != 56) msg.push_back('\0');
    // The length is in bits and goes lowest byte first. It was taken from the input before
    // padding, since msg has grown by now.
    for (int i = 0; i < 8; ++i) msg.push_back(static_cast<char>(bits >> (8 * i)));
    for (std::size_t off = 0; off < msg.size(); off += 64) {
        std::uint32_t M[16];
        for (int i = 0; i < 16; ++i) {
            M[i] = 0;
            // Words are put together by shifts, lowest byte first, so the result does not depend
            // on the machine's byte order. The inner cast to uint8_t keeps a negative char from
            // spreading its sign bits.
            for (int b = 0; b < 4; ++b) M[i] |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(msg[off + i * 4 + b])) << (8 * b);
        }
        std::uint32_t A = a0, B = b0, C = c0, D = d0;
        for (int i = 0; i < 64; ++i) {
            std::uint32_t F;
            int g;
            if (i < 16) { F = (B & C) | (~B & D); g = i; }
            else if (i < 32) { F = (D & B) | (~D & C); g = (5 * i + 1) % 16; }
            else if (i < 48) { F = B ^ C ^ D; g = (3 * i + 5) % 16; }
            else { F = C ^ (B | ~D); g = (7 * i) % 16; }
            // g picks the message word for this step: for i = 17 it is (5 * 17 + 1) % 16 = 6.
            F = F + A + K[i] + M[g];
            A = D;
            D = C;
            C = B;
            // A left rotation; the amounts run from 4 to 23, so neither shift reaches 0 or 32.
            B = B + ((F << s[i]) | (F >> (32 - s[i])));
        }
        // Each block adds to the state left by the one before, so blocks must be taken in order.
        a0 += A; b0 += B; c0 += C; d0 += D;
    }
    std::array<std::uint8_t, 16> out{};
    const std::uint32_t words[4] = {a0, b0, c0, d0};
    for (int w = 0; w < 4; ++w)
        for (int b = 0; b < 4; ++b) out[w * 4 + b] = static_cast<std::uint8_t>(words[w] >> (8 * b));
    return out;
}

}  // namespace

SaveSettings SaveSettingsVer1::SaveGameSettings() {
    static const SaveSettings settings{.encode = true, .password = detail::kSavePassword};
    return settings;
}

bool SaveSettingsVer1::PasswordIsDevelopmentOnly() { return detail::kSavePasswordIsDevelopmentOnly; }

std::string SaveSettingsVer1::CreateMD5(const std::string& input) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : Md5(input)) {
        // High half first: 0xD4 becomes "D4". The digest always gives 32 characters, also for an
        // empty input.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

SaveSettings SettingsForVersion(int version) {
    SaveSettings settings = version == 0 ? SaveSettingsVer0::SaveGameSettings() : SaveSettingsVer1::SaveGameSettings();
    // This changes the local copy only, so versions 1 and 2 share a password and differ in the
    // version number.
    settings.saveVersion = version;
    return settings;
}

}  // namespace Framework::Save
