/*
 * Synthesises short sound effects as mono 16-bit samples and packs them into WAV bytes. Each Make
 * function allocates a silent buffer of doubles of fixed length, adds struck notes to it with
 * AddNote, and hands it to Render. Render fades the tail and normalises the buffer into int16
 * samples. EncodeWav then writes a 44-byte RIFF header followed by the samples, little-endian.
 */
#include "Sounds.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;

// Bytes are written low byte first, so PutLe(out, 16, 2) appends 0x10, 0x00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Only the four characters are copied; the literal's terminating null is dropped.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Partial
{
    double ratio;  // of the fundamental
    double level;
    double decay;  // per second
};

// Adds a struck note with a short attack so it starts without a click.
void AddNote(std::vector<double>& mix, double start, double frequency, double level, const std::vector<Partial>& partials)
{
    // The start sample is truncated, and the note runs to the end of the buffer, so its tail is
    // cut off by the buffer length and Render's fade.
    const auto first = static_cast<size_t>(start * kSampleRate);
    for (size_t i = first; i < mix.size(); ++i)
    {
        const double t = static_cast<double>(i - first) / kSampleRate;
        // The gain ramps linearly from 0 to 1 over the first 4 ms.
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        // Every partial decays at its own rate, so the higher partials die away sooner.
        for (const auto& p : partials)
            v += p.level * std::exp(-p.decay * t) * std::sin(2 * kPi * frequency * p.ratio * t);
        mix[i] += level * attack * v;
    }
}

std::vector<std::int16_t> Render(std::vector<double> mix)
{
    // Fade the last 20 ms to silence and scale the peak to 70 % of full scale.
    const size_t fade = kSampleRate / 50;
    // The last sample is multiplied by 0, and each earlier sample gets a slightly larger factor.
    for (size_t i = 0; i < fade && i < mix.size(); ++i)
        mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::fabs(v));
    // A silent buffer gets a gain of 0, which avoids dividing by zero. Otherwise the peak lands at
    // 0.7 * 32767, about 22937.
    const double gain = peak > 0 ? 0.7 * 32767 / peak : 0;
    std::vector<std::int16_t> out;
    out.reserve(mix.size());
    for (double v : mix)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -32767.0, 32767.0))));
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLe(out, static_cast<std::uint32_t>(sampleRate) * 2, 4); // bytes per second
    PutLe(out, 2, 2);                                          // bytes per frame
    PutLe(out, 16, 2);                                         // bits per sample
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

std::vector<std::int16_t> MakeAgeChime()
{
    // The chime buffer is 0.7 s long, and its second note starts 0.16 s in.
    std::vector<double> mix(static_cast<size_t>(0.7 * kSampleRate), 0.0);
    const std::vector<Partial> chime = {{1, 1.0, 7}, {2, 0.35, 11}, {3, 0.12, 16}};
    AddNote(mix, 0.0, 659.26, 1.0, chime);  // E5
    AddNote(mix, 0.16, 880.0, 1.0, chime);  // A5
    return Render(std::move(mix));
}

std::vector<std::int16_t> MakeAncientToll()
{
    std::vector<double> mix(static_cast<size_t>(1.3 * kSampleRate), 0.0);
    // Inharmonic partials of a bell, the low hum lasting longest.
    const std::vector<Partial> bell = {{0.5, 0.6, 2.2}, {1, 1.0, 3.0}, {1.19, 0.5, 4}, {1.5, 0.35, 5}, {2.0, 0.3, 6}, {2.74, 0.2, 8}};
    AddNote(mix, 0.0, 220.0, 1.0, bell);
    // The second strike comes lower and quieter, starting 0.45 s into the 1.3 s buffer.
    AddNote(mix, 0.45, 196.0, 0.8, bell);
    return Render(std::move(mix));
}

} // namespace art
