/*
 * Computes a SHA-256 digest in one call over bytes already in memory. The whole 64-byte blocks are
 * compressed straight from the input, then the remainder is padded in a local buffer and
 * compressed last. The eight state words pass from block to block, so blocks must go in order, and
 * at the end they are written out as hexadecimal text.
 */
#include "tools/make_installation/Sha256.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace honokaze {

namespace {

constexpr std::array<std::uint32_t, 64> kRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// bits must lie between 1 and 31, since 0 would shift by 32, which is undefined; the calls here
// use 2 to 25.
constexpr std::uint32_t rotate(std::uint32_t value, int bits) {
    return (value >> bits) | (value << (32 - bits));
}

// Folds one block into state. It reads exactly 64 bytes, so the caller must have that many at
// block.
void compress(std::array<std::uint32_t, 8>& state, const unsigned char* block) {
    std::array<std::uint32_t, 64> words{};
    for (std::size_t index = 0; index < 16; ++index) {
        // Big-endian whatever the host: bytes 00 00 01 00 make 256. The unsigned type keeps bytes
        // from 0x80 up from being sign-extended.
        words[index] =
            std::uint32_t{block[4 * index]} << 24 | std::uint32_t{block[4 * index + 1]} << 16 |
            std::uint32_t{block[4 * index + 2]} << 8 | std::uint32_t{block[4 * index + 3]};
    }
    // Each new word needs those 16, 15, 7 and 2 places back, so they are made in rising order. The
    // sums wrap at 32 bits, as the algorithm requires.
    for (std::size_t index = 16; index < 64; ++index) {
        const std::uint32_t low = words[index - 15];
        const std::uint32_t high = words[index - 2];
        words[index] = words[index - 16] + (rotate(low, 7) ^ rotate(low, 18) ^ (low >> 3)) +
                       words[index - 7] + (rotate(high, 17) ^ rotate(high, 19) ^ (high >> 10));
    }
    // Copies, not references: state must keep its old values until they are added below.
    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t index = 0; index < 64; ++index) {
        const std::uint32_t first = h + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) +
                                    ((e & f) ^ (~e & g)) + kRounds[index] + words[index];
        const std::uint32_t second =
            (rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each variable is passed on before it is overwritten, and e takes the
        // old d.
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + second;
    }
    const std::array<std::uint32_t, 8> added = {a, b, c, d, e, f, g, h};
    for (std::size_t index = 0; index < 8; ++index) {
        state[index] += added[index];
    }
}

}  // namespace

std::string Sha256::hex(std::string_view bytes) {
    std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // 130 bytes give whole = 128 and leave 2 for the tail.
    const std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64) {
        compress(state, data + at);
    }
    // The rest, a one bit, zeros and the length in bits: one block or two.
    std::array<unsigned char, 128> tail{};
    const std::size_t rest = bytes.size() - whole;
    for (std::size_t index = 0; index < rest; ++index) {
        tail[index] = data[whole + index];
    }
    tail[rest] = 0x80;
    // The 0x80 byte and eight length bytes must fit: 55 + 1 + 8 fills one block exactly, while a
    // rest of 56 needs a second.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    // Widened before multiplying, so that a 32-bit size does not wrap.
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (std::size_t index = 0; index < 8; ++index) {
        // The lowest byte goes last, which makes the length big-endian.
        tail[tailSize - 1 - index] = static_cast<unsigned char>(bits >> (8 * index));
    }
    for (std::size_t at = 0; at < tailSize; at += 64) {
        compress(state, tail.data() + at);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint32_t word : state) {
        // Takes the highest four bits first and keeps leading zeros, so each word gives eight
        // digits: 10 becomes "0000000a".
        for (int shift = 28; shift >= 0; shift -= 4) {
            text += kDigits[(word >> shift) & 0xF];
        }
    }
    return text;
}

}  // namespace honokaze
