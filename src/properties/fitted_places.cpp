/*
 * Computes where fixed-place controls go when their texts need more room, and how large the
 * surrounding area must then be. FitPlacesToTexts runs two independent passes, across and down.
 * Each pass walks the controls in order of their leading edge and shifts each one by the largest
 * growth among the earlier controls that share its rows or columns. AreaAroundFittedPlaces then
 * measures the fitted extent against the designed margins.
 */
#include "properties/fitted_places.h"

#include <algorithm>
#include <numeric>

namespace marlo {
namespace {

bool OverlapRows(const Rect& a, const Rect& b) {
    return a.top < b.bottom && b.top < a.bottom;
}

bool OverlapColumns(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right;
}

// Indices of the controls sorted by one edge; the sort is stable, so controls with equal edges
// keep their input order.
std::vector<size_t> OrderBy(std::span<const FixedPlace> controls, int32_t Rect::*edge) {
    std::vector<size_t> order(controls.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return controls[a].Place.*edge < controls[b].Place.*edge;
    });
    return order;
}

}  // namespace

std::vector<Rect> FitPlacesToTexts(std::span<const FixedPlace> controls) {
    std::vector<Rect> fitted(controls.size());

    // Across: a control moves right by the most that any control wholly left of it in its row
    // grew or moved beyond its place.
    const std::vector<size_t> byLeft = OrderBy(controls, &Rect::left);
    for (size_t n = 0; n < byLeft.size(); ++n) {
        const size_t i = byLeft[n];
        const FixedPlace& control = controls[i];
        int32_t shift = 0;
        for (size_t m = 0; m < n; ++m) {
            const size_t j = byLeft[m];
            const Rect& before = controls[j].Place;
            // Only controls that end at or before this one's left edge and share its rows push it,
            // by how far their fitted right edge passed the designed one. Shifts carry along a
            // row: A at 0..100 fitted to 0..130 moves B at 110..200 to start at 140.
            if (before.right <= control.Place.left && OverlapRows(before, control.Place))
                shift = std::max(shift, fitted[j].right - before.right);
        }
        const int32_t left = control.Place.left + shift;
        int32_t right = 0;
        // A LeastWidth control keeps its designed right edge and narrows instead. Pushed from 210
        // to 240 with a designed right edge of 400 and LeastWidth 100, it spans 240..400; it
        // extends past 400 only when pushed beyond 300.
        if (control.LeastWidth > 0)
            right = std::max(control.Place.right, left + control.LeastWidth);
        else
            right =
                left + std::max(static_cast<int32_t>(control.Place.Width()), control.NeededWidth);
        fitted[i].left = left;
        fitted[i].right = right;
    }

    // Down: the same for the controls above a control in its column.
    const std::vector<size_t> byTop = OrderBy(controls, &Rect::top);
    for (size_t n = 0; n < byTop.size(); ++n) {
        const size_t i = byTop[n];
        const FixedPlace& control = controls[i];
        int32_t shift = 0;
        for (size_t m = 0; m < n; ++m) {
            const size_t j = byTop[m];
            const Rect& above = controls[j].Place;
            if (above.bottom <= control.Place.top && OverlapColumns(above, control.Place))
                shift = std::max(shift, fitted[j].bottom - above.bottom);
        }
        // The down pass has no LeastWidth case: the height is always the larger of the designed
        // and needed heights.
        fitted[i].top = control.Place.top + shift;
        fitted[i].bottom = fitted[i].top + std::max(static_cast<int32_t>(control.Place.Height()),
                                                    control.NeededHeight);
    }
    return fitted;
}

AreaSize AreaAroundFittedPlaces(std::span<const FixedPlace> controls, std::span<const Rect> fitted,
                                AreaSize designed) {
    // With no controls there is nothing to grow around, so the designed size is returned
    // unchanged.
    if (controls.empty())
        return designed;
    int32_t designedRight = 0;
    int32_t designedBottom = 0;
    int32_t fittedRight = 0;
    int32_t fittedBottom = 0;
    for (size_t i = 0; i < controls.size() && i < fitted.size(); ++i) {
        designedRight = std::max(designedRight, controls[i].Place.right);
        designedBottom = std::max(designedBottom, controls[i].Place.bottom);
        fittedRight = std::max(fittedRight, fitted[i].right);
        fittedBottom = std::max(fittedBottom, fitted[i].bottom);
    }
    // The margin is measured past the farthest designed edge, and a negative margin counts as 0.
    // Worked: a designed width of 500 with controls reaching 480 leaves 20, so fitted controls
    // reaching 530 make the area 550 wide.
    const int32_t rightMargin = std::max(designed.Width - designedRight, 0);
    const int32_t bottomMargin = std::max(designed.Height - designedBottom, 0);
    return {std::max(designed.Width, fittedRight + rightMargin),
            std::max(designed.Height, fittedBottom + bottomMargin)};
}

}  // namespace marlo
