#pragma once

// The two short alert sounds, as 16-bit PCM WAV files built in memory.

#include <cstdint>
#include <vector>

namespace art {

inline constexpr int kSampleRate = 44100;

// A complete mono 16-bit PCM WAV file holding the samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// untitled.wav: a light rising two-note chime, played when a character grows older.
std::vector<std::int16_t> MakeAgeChime();
// untitled2.wav: a low tolling bell, played when a character becomes ancient.
std::vector<std::int16_t> MakeAncientToll();

} // namespace art
