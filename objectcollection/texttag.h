// The tag a String key has in the collections' index: a hash of its bytes in
// which every bit of the text moves every bit of the result, so that texts
// that differ little (numbered names, one changed letter) spread over the
// whole index. Word by word, each word scrambled by two multiplications and
// a rotation, the length folded in and the whole finished by an avalanche.
#pragma once

#include <cstdint>
#include <cstring>

namespace vell::collection {

inline std::uint32_t rotateLeft(std::uint32_t x, int r) {
    return (x << r) | (x >> (32 - r));
}

inline std::uint32_t tagText(const char* text, std::int32_t length) {
    auto scramble = [](std::uint32_t w) { return rotateLeft(w * 0xCC9E2D51u, 15) * 0x1B873593u; };
    std::uint32_t h = 0x9747B28Cu;
    std::int32_t i = 0;
    for (; length - i >= 4; i += 4) {
        std::uint32_t w;
        std::memcpy(&w, text + i, sizeof w);
        h = rotateLeft(h ^ scramble(w), 13) * 5 + 0xE6546B64u;
    }
    std::uint32_t tail = 0;
    for (int shift = 0; i < length; ++i, shift += 8)
        tail |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << shift;
    h ^= scramble(tail) ^ static_cast<std::uint32_t>(length);
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    return h ^ (h >> 16);
}

} // namespace vell::collection
