// Intel HEX and S-record of a whole 64 KiB image: load (detect and decode), write, and the checksums.
// Target: a 64 KiB load well under 10 ms.
#include "buffer/ImageChecksums.h"
#include "formats/ImageFileCodec.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using fenro::ImageBuffer;
using fenro::ImageFileCodec;
using fenro::ImageFormat;

// Seeded with a fixed value, so every run and every benchmark gets the same ImageBuffer::kSize
// pseudo-random bytes, and the timings stay comparable.
std::vector<std::uint8_t> Image() {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(ImageBuffer::kSize);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// The image is encoded once before the loop, so only the decode (detection included) is timed; the
// output span is reused by every iteration.
void Load(benchmark::State& state, ImageFormat format) {
    const std::string text = ImageFileCodec::Encode(format, Image());
    const std::vector<std::uint8_t> file(text.begin(), text.end());
    std::vector<std::uint8_t> out(ImageBuffer::kSize);
    for (auto _ : state) {
        const auto decoded = ImageFileCodec::Decode(file, std::nullopt, 0xFF,
                                                    std::span<std::uint8_t, ImageBuffer::kSize>(out));
        // Keeps the decode's result alive, so the compiler cannot drop the call.
        benchmark::DoNotOptimize(decoded.size);
    }
}

// Each iteration builds a new text file from the whole image; only the encode is timed.
void Write(benchmark::State& state, ImageFormat format) {
    const auto image = Image();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ImageFileCodec::Encode(format, image));
    }
}

void Checksums(benchmark::State& state) {
    const auto image = Image();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fenro::ImageChecksums::Of(image));
    }
}

// Registers Load once per format, with the format passed as the extra argument, under names such
// as Load/IntelHex64KiB.
BENCHMARK_CAPTURE(Load, IntelHex64KiB, ImageFormat::IntelHex)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, SRecord64KiB, ImageFormat::SRecord)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, IntelHex64KiB, ImageFormat::IntelHex)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, SRecord64KiB, ImageFormat::SRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(Checksums)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
