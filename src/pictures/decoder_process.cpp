/*
 * Turns a picture header's declared size into a decoder's memory and time allowance. Overflowing
 * products are capped at UINT64_MAX, so huge declared sizes cannot wrap around to a small budget.
 */
#include "pictures/decoder_process.h"

#include <algorithm>

namespace marlo {
namespace {

uint64_t Multiplied(uint64_t a, uint64_t b) {
    if (a != 0 && b > UINT64_MAX / a)
        return UINT64_MAX;
    return a * b;
}

// Negative or zero dimensions and frame counts count as zero.
uint64_t Positive(int64_t value) {
    return value > 0 ? static_cast<uint64_t>(value) : 0;
}

}  // namespace

DecoderBudget BudgetFor(const DecoderLimits& limits, const PictureHeader& header) {
    const uint64_t pixels = Multiplied(Positive(header.width), Positive(header.height));
    // Every frame of an animation is held.
    const uint64_t held = Multiplied(pixels, std::max<uint64_t>(Positive(header.frames), 1));
    const uint64_t wanted = Multiplied(held, limits.bytesPerPixel);
    DecoderBudget budget;
    // Below the ceiling the base is added to the pixel bytes. For one 1000 by 1000 frame,
    // 12,000,000 bytes are wanted, giving 128 MiB plus that.
    budget.memoryBytes = std::min(
        limits.maxBytes, wanted > limits.maxBytes ? limits.maxBytes : limits.baseBytes + wanted);
    // Rounds up, so any nonzero picture gets at least one megapixel of time; the cap keeps the
    // multiplication small.
    const uint64_t megapixels = std::min<uint64_t>((pixels + 999999) / 1000000, 1000000);
    budget.deadline = limits.baseTime + limits.timePerMegapixel * static_cast<int64_t>(megapixels);
    return budget;
}

}  // namespace marlo
