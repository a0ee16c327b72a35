/*
 * Makes random UUIDs and writes them as text. random fills the 16 bytes from 32-bit draws and then
 * sets the version and variant bits; uuidString writes two hex digits per byte with dashes.
 */
#include "platform/foundation/Uuid.hpp"

#include <random>

namespace platform {

Uuid Uuid::random() {
    thread_local std::random_device source;  // the kernel's generator; identities must not repeat across runs
    Uuid uuid;
    for (std::size_t i = 0; i < uuid.bytes_.size(); i += 4) {
        const std::uint32_t word = source();
        for (std::size_t j = 0; j < 4; ++j) {
            // Each 32-bit draw fills four bytes, lowest byte first; 16 bytes take four draws.
            uuid.bytes_[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    uuid.bytes_[6] = static_cast<std::uint8_t>((uuid.bytes_[6] & 0x0F) | 0x40);  // version 4
    uuid.bytes_[8] = static_cast<std::uint8_t>((uuid.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return uuid;
}

std::string Uuid::uuidString() const {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 groups, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(hex[bytes_[i] >> 4]);
        text.push_back(hex[bytes_[i] & 0x0F]);
    }
    return text;
}

}  // namespace platform
