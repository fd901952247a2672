#pragma once

#include <cstdint>

// The published Mulberry32 generator: a 32-bit state, draws in [0, 1). The
// backdrops seed it with fixed values so every launch shows the same picture.
class Mulberry32
{
public:
    explicit constexpr Mulberry32(std::uint32_t seed) : m_state(seed) {}

    constexpr double next()
    {
        m_state += 0x6D2B79F5u;
        std::uint32_t t = m_state;
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return double(t ^ (t >> 14)) / 4294967296.0;
    }

    constexpr std::uint32_t state() const { return m_state; }

private:
    std::uint32_t m_state;
};
