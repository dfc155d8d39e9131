/*
 * Parses the fault text and hands each simulated keyboard its faults. ParseSimulatedFaults splits
 * on commas, skips empty items and parses each item with ParseItem. The first item it cannot
 * understand discards every fault and sets the error, so a text is used whole or not at all.
 * ApplySimulatedFaults turns the faults that match a keyboard's position into calls on that
 * keyboard.
 */
#include "device/simulated_faults.h"

#include <charconv>

#include "model/user_text.h"

namespace marlo {
namespace {

// The whole text must be a base-10 number of at least 1: "0", "-2", "3x" and "" are all rejected.
std::optional<int> PositiveNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

std::optional<SimulatedFault> ParseItem(std::string_view item) {
    SimulatedFault fault;
    // "2/fail-at-call=40" sets Keyboard to 2 and leaves "fail-at-call=40" to parse.
    if (const size_t slash = item.find('/'); slash != std::string_view::npos) {
        const auto keyboard = PositiveNumber(item.substr(0, slash));
        if (!keyboard)
            return std::nullopt;
        fault.Keyboard = *keyboard;
        item.remove_prefix(slash + 1);
    }
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = item.substr(0, equals);
    const auto value = PositiveNumber(item.substr(equals + 1));
    if (!value)
        return std::nullopt;
    // wrong-key is capped at kSlotCount so the slot computed when applying it stays inside the
    // slots; fail-at-call has no cap. An unknown name, or wrong-key above the cap, rejects the
    // item.
    if (name == "wrong-key" && *value <= kSlotCount)
        fault.What = SimulatedFault::Kind::WrongKey;
    else if (name == "fail-at-call")
        fault.What = SimulatedFault::Kind::FailAtCall;
    else
        return std::nullopt;
    fault.Value = *value;
    return fault;
}

}  // namespace

SimulatedFaultsParse ParseSimulatedFaults(std::string_view text) {
    SimulatedFaultsParse parsed;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // When there is no comma, the last item empties the text. "a,,b" and a trailing comma only
        // produce empty items, which are skipped.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty())
            continue;
        if (const auto fault = ParseItem(item)) {
            parsed.Faults.push_back(*fault);
        } else {
            parsed.Error =
                Tr("%1: cannot understand \"%2\" (want wrong-key=N or fail-at-call=N, optionally "
                   "after K/)",
                   kSimulatedFaultVariable, item);
            parsed.Faults.clear();
            return parsed;
        }
    }
    return parsed;
}

void ApplySimulatedFaults(const std::vector<SimulatedFault>& faults, size_t position,
                          SimulatedKeyboard& keyboard) {
    for (const SimulatedFault& fault : faults) {
        // Keyboard is 1-based and position is 0-based, so "2/..." matches position 1.
        if (fault.Keyboard != 0 && static_cast<size_t>(fault.Keyboard) != position + 1)
            continue;
        if (fault.What == SimulatedFault::Kind::FailAtCall) {
            keyboard.FailAtCall(fault.Value);
        } else {
            // wrong-key=N uses slot N-1. Slot 0 gives report 0 at offset kKeyEntryOffset + 13, and
            // slot kSlotsPerReport gives report 1 at the same offset.
            const int slot = fault.Value - 1;
            keyboard.StoreWrongByte(
                slot / kSlotsPerReport,
                kKeyEntryOffset + kKeyEntryLength * static_cast<size_t>(slot % kSlotsPerReport) +
                    13);  // the key code byte
        }
    }
}

}  // namespace marlo
