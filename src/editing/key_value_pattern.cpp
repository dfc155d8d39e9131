/*
 * Builds a plan before changing anything. PatternValues lists the run's values in order.
 * PlanKeyValues drops every value another used key already sends and pairs what is left with the
 * targets in reading order. AssignKeyValuesCommand writes the plan with SetKeyValue only when
 * nothing refused it, so a refusal leaves every key as it was.
 */
#include "editing/key_value_pattern.h"

#include <algorithm>
#include <array>
#include <set>

#include "editing/reading_order.h"
#include "model/key_clashes.h"
#include "model/keycode_catalogue.h"
#include "model/user_text.h"

namespace marlo {
namespace {

constexpr const char* kStepName = TrNoop("Assign Key Values");

// Runs of main keys, each as its codes in order.
struct KeyRun {
    // First and last keycode of a run, both included.
    uint8_t First;
    uint8_t Last;
};
constexpr std::array<KeyRun, 4> kRuns = {{
    {0x3A, 0x45},  // F1 to F12
    {0x04, 0x1D},  // a to z
    {0x1E, 0x27},  // 1! to 0)
    {0x59, 0x62},  // (1) to (0)
}};

// The first pass adds no modifier; later wrap passes add Shift, Ctrl, then both.
constexpr std::array<uint8_t, 4> kWrapModifiers = {0, kModShift, kModCtrl, kModCtrl | kModShift};

std::string Line(const std::string& text) {
    return text + "\r\n";
}

}  // namespace

std::optional<std::vector<KeyValue>> PatternValues(const KeyValuePattern& pattern) {
    const auto run = std::find_if(kRuns.begin(), kRuns.end(), [&](const KeyRun& r) {
        return pattern.Start.Keycode >= r.First && pattern.Start.Keycode <= r.Last;
    });
    if (run == kRuns.end())
        return std::nullopt;
    // A wrapping pattern makes one pass per entry of kWrapModifiers; only the first pass begins at
    // the start's keycode, and later passes begin at the run's first code. Example: Shift+c with
    // wrap gives Shift+c..z (24), then Shift+a and Shift+b, then Ctrl+Shift+a..z (26), then a pass
    // with nothing new: 52 values.
    const size_t passes = pattern.Wrap == PatternWrap::Stop ? 1 : kWrapModifiers.size();
    std::vector<KeyValue> values;
    for (size_t pass = 0; pass < passes; ++pass) {
        const uint8_t modify = pattern.Start.Modify | kWrapModifiers[pass];
        for (int code = pass == 0 ? pattern.Start.Keycode : run->First; code <= run->Last; ++code) {
            const KeyValue value{modify, static_cast<uint8_t>(code)};
            // A modifier the start already holds adds nothing new.
            if (std::find(values.begin(), values.end(), value) == values.end())
                values.push_back(value);
        }
    }
    return values;
}

KeyValuePlan PlanKeyValues(const KeyTable& table, const std::vector<int>& slots,
                           const KeyValuePattern& pattern) {
    KeyValuePlan plan;
    std::vector<int> targets;
    // Targets keep the given order without repeats, with out-of-range and free slots dropped;
    // reading order replaces this order later.
    for (const int slot : slots) {
        if (slot >= 0 && slot < kSlotCount && !IsFreeSlot(table, slot) &&
            std::find(targets.begin(), targets.end(), slot) == targets.end())
            targets.push_back(slot);
    }
    if (targets.empty()) {
        plan.Refusal = Tr("Assign Key Values: no key to give a value");
        return plan;
    }
    const std::optional<std::vector<KeyValue>> values = PatternValues(pattern);
    if (!values) {
        plan.Refusal =
            Tr("Assign Key Values: start at a key of F1 to F12, a to z, 1 to 0 or (1) to "
               "(0), not %1",
               KeyValueText(pattern.Start));
        return plan;
    }
    // Only the other used keys' sent values are taken; the targets' own values are not, so a
    // target may receive a value that it or another target sends now.
    std::set<std::pair<uint8_t, uint8_t>> taken;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (IsFreeSlot(table, slot) ||
            std::find(targets.begin(), targets.end(), slot) != targets.end())
            continue;
        if (const std::optional<KeyValue> sent = SentKeyValue(table[slot]))
            taken.insert({sent->Modify, sent->Keycode});
    }
    std::vector<KeyValue> free;
    // A value counts only when it has a sent form that no other key sends; the pattern's order is
    // kept.
    for (const KeyValue value : *values) {
        const std::optional<KeyValue> sent = SentKeyValue(value);
        if (sent && taken.count({sent->Modify, sent->Keycode}) == 0)
            free.push_back(value);
    }
    if (free.size() < targets.size()) {
        plan.Refusal =
            Tr("Assign Key Values: from %1 the pattern has %2 values no other key sends, "
               "for %3 keys",
               KeyValueText(pattern.Start), free.size(), targets.size());
        return plan;
    }
    // There are at least as many free values as targets here; the i-th key in reading order gets
    // the i-th free value.
    const std::vector<int> ordered = ReadingOrder(table, targets);
    for (size_t i = 0; i < ordered.size(); ++i)
        plan.Values.emplace_back(ordered[i], free[i]);
    return plan;
}

CommandResult AssignKeyValuesCommand(KeyTable& table, const std::vector<int>& slots,
                                     const KeyValuePattern& pattern) {
    const KeyValuePlan plan = PlanKeyValues(table, slots, pattern);
    if (plan.Refusal)
        return {.LogLines = {Line(Tr("%1; nothing was changed", *plan.Refusal))}};
    for (const auto& [slot, value] : plan.Values)
        SetKeyValue(table[slot], value);
    // Values cannot be empty here, since a plan without targets is refused. The step's keys are
    // the table's selection, not the slots passed in.
    return {
        .LogLines = {Line(TrPlural("Key values assigned to %1 key: %2 to %3",
                                   "Key values assigned to %1 keys: %2 to %3", plan.Values.size(),
                                   plan.Values.size(), KeyValueText(plan.Values.front().second),
                                   KeyValueText(plan.Values.back().second)))},
        .Redraw = true,
        .RefreshKeyGrid = true,
        .LayoutChanged = true,
        .StepName = Tr(kStepName),
        .StepKeys = table.Selection};
}

}  // namespace marlo
