/*
 * Turns key positions in millimetres into scaled rectangles and resize handles, converts pixels
 * back to millimetres, and answers hit tests. SetKeyRect stores the millimetre values and derives
 * both AreaRect (relative to the key area) and DialogRect (window coordinates that include the
 * area origin), each with eight handles. RescaleKeys reruns SetKeyRect for all keys after a scale
 * change. The pixel-to-millimetre functions invert the dialog mapping, and the hit tests and
 * KeysOverlap read the rectangles SetKeyRect last stored.
 */
#include "model/geometry.h"

#include "model/design_units.h"
#include "model/truncate.h"

namespace marlo {
namespace {

float F(int32_t v) {
    return static_cast<float>(v);
}

// Handles go in the order top-left, top-middle, top-right, middle-left, middle-right, bottom-left,
// bottom-middle, bottom-right. Each handle starts half its size before its point, so the handle is
// centred on that point.
void ComputeHandles(const Rect& r, int32_t hw, int32_t hh, float ox, float oy,
                    std::array<Rect, kHandleCount>& handles) {
    // The midpoint is summed in 64 bits so that two large edges do not overflow.
    const auto mx = static_cast<int32_t>((static_cast<int64_t>(r.left) + r.right) / 2);
    const auto my = static_cast<int32_t>((static_cast<int64_t>(r.top) + r.bottom) / 2);
    const int32_t px[kHandleCount] = {r.left, mx, r.right, r.left, r.right, r.left, mx, r.right};
    const int32_t py[kHandleCount] = {r.top, r.top, r.top, my, my, r.bottom, r.bottom, r.bottom};
    for (int i = 0; i < kHandleCount; ++i) {
        Rect& h = handles[static_cast<size_t>(i)];
        h.left = TruncToInt32(F(px[i]) - ox);
        h.top = TruncToInt32(F(py[i]) - oy);
        h.right = SaturateToInt32(static_cast<int64_t>(h.left) + hw);
        h.bottom = SaturateToInt32(static_cast<int64_t>(h.top) + hh);
    }
}

}  // namespace

void SetKeyRect(KeyInfo& key, const Scale& scale, int32_t x, int32_t y, int32_t width,
                int32_t height) {
    key.X = x;
    key.Y = y;
    key.Width = width;
    key.Height = height;

    // Integer products in 64 bits so that values read from files cannot overflow.
    auto mm = [](int64_t v) { return static_cast<float>(v * kPixelsPerMm); };
    const int64_t right = static_cast<int64_t>(x) + width;
    const int64_t bottom = static_cast<int64_t>(y) + height;

    // A millimetre is 6 design pixels times the scale. With x = 10 and ScaleX = 1.5, left =
    // trunc(60 × 1.5) = 90.
    key.AreaRect.left = TruncToInt32(mm(x) * scale.ScaleX);
    key.AreaRect.top = TruncToInt32(mm(y) * scale.ScaleY);
    key.AreaRect.right = TruncToInt32(mm(right) * scale.ScaleX);
    key.AreaRect.bottom = TruncToInt32(mm(bottom) * scale.ScaleY);

    // The dialog rectangle adds the key area's design origin before scaling. The same x = 10 at
    // ScaleX 1.5 gives trunc((60 + 32) × 1.5) = 138.
    auto dialogX = [](int64_t v) { return static_cast<float>(v * kPixelsPerMm + kAreaOriginX); };
    auto dialogY = [](int64_t v) { return static_cast<float>(v * kPixelsPerMm + kAreaOriginY); };
    key.DialogRect.left = TruncToInt32(dialogX(x) * scale.ScaleX);
    key.DialogRect.top = TruncToInt32(dialogY(y) * scale.ScaleY);
    key.DialogRect.right = TruncToInt32(dialogX(right) * scale.ScaleX);
    key.DialogRect.bottom = TruncToInt32(dialogY(bottom) * scale.ScaleY);

    // Handles are 6 design pixels wide and high; at ScaleX 1.5 that is 9 pixels, offset by 4.5.
    const int32_t hw = TruncToInt32(scale.ScaleX * 6.0f);
    const int32_t hh = TruncToInt32(scale.ScaleY * 6.0f);
    const float ox = scale.ScaleX * 3.0f;
    const float oy = scale.ScaleY * 3.0f;
    ComputeHandles(key.AreaRect, hw, hh, ox, oy, key.AreaHandles);
    ComputeHandles(key.DialogRect, hw, hh, ox, oy, key.DialogHandles);
}

void RescaleKeys(KeyTable& table, const Scale& scale) {
    for (KeyInfo& key : table.Keys)
        SetKeyRect(key, scale, key.X, key.Y, key.Width, key.Height);
}

// Inverts the dialog mapping: at ScaleX 1.5, x = 138 gives (138 − 48) / 9 = 10 mm.
int32_t PixelToMmX(const Scale& scale, int32_t x) {
    return TruncToInt32((F(x) - scale.ScaleX * 32.0f) / (scale.ScaleX * 6.0f));
}

int32_t PixelToMmY(const Scale& scale, int32_t y) {
    return TruncToInt32((F(y) - scale.ScaleY * 252.0f) / (scale.ScaleY * 6.0f));
}

// Same as PixelToMmX, except that the offset from the area origin is truncated to whole pixels
// before dividing.
int32_t PixelToMmPlacementX(const Scale& scale, int32_t x) {
    return TruncToInt32(F(TruncToInt32(F(x) - scale.ScaleX * 32.0f)) / (scale.ScaleX * 6.0f));
}

int32_t PixelToMmPlacementY(const Scale& scale, int32_t y) {
    return TruncToInt32(F(TruncToInt32(F(y) - scale.ScaleY * 252.0f)) / (scale.ScaleY * 6.0f));
}

int32_t PixelDeltaToMmX(const Scale& scale, int32_t dx) {
    return TruncToInt32(F(dx) / (scale.ScaleX * 6.0f));
}

int32_t PixelDeltaToMmY(const Scale& scale, int32_t dy) {
    return TruncToInt32(F(dy) / (scale.ScaleY * 6.0f));
}

// Searches slots from 0 upward, so where rectangles overlap the lowest slot wins.
std::optional<int> KeyAtPoint(const KeyTable& table, int32_t x, int32_t y) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (table[slot].DialogRect.Contains(x, y))
            return slot;
    }
    return std::nullopt;
}

std::optional<int> HandleAtPoint(const KeyInfo& key, int32_t x, int32_t y) {
    for (int i = 0; i < kHandleCount; ++i) {
        if (key.DialogHandles[static_cast<size_t>(i)].Contains(x, y))
            return i;
    }
    return std::nullopt;
}

// Compares every pair once, skipping empty area rectangles, so unused slots never count as
// overlapping.
bool KeysOverlap(const KeyTable& table) {
    for (int i = 0; i < kSlotCount; ++i) {
        if (table[i].AreaRect.IsEmpty())
            continue;
        for (int j = i + 1; j < kSlotCount; ++j) {
            if (table[j].AreaRect.IsEmpty())
                continue;
            if (!Intersect(table[i].AreaRect, table[j].AreaRect).IsEmpty())
                return true;
        }
    }
    return false;
}

}  // namespace marlo
