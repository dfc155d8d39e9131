/*
 * A keyboard simulated in memory and kept in a file of kConfigReportCount reports. SetFeature
 * either stages a configuration report under its number or runs a command: a read request picks
 * the report the next GetFeature returns, and write-complete commits. Commit replaces memory only
 * when every report has been staged since the last commit, then applies the wrong-byte fault and
 * saves the file. Each feature call is counted and can be made to fail through a countdown.
 * SimulatedHidBus lists the present keyboards under SimulatedKeyboardPath names and opens handles
 * that share the keyboard object.
 */
#include "device/simulated_keyboard.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "device/keyboard_link.h"

namespace marlo {

constexpr size_t kMemoryFileLength = kConfigReportLength * kConfigReportCount;

// *missing is true only when the filesystem reports the file absent without error. An existing
// file of the wrong size or that cannot be read gives empty with *missing false.
std::optional<ConfigReports> LoadSimulatedMemory(const std::string& path, bool* missing) {
    if (missing != nullptr)
        *missing = false;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (missing != nullptr)
            *missing = !error;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != kMemoryFileLength)
        return std::nullopt;
    ConfigReports memory{};
    // The file holds the reports back to back, with report n starting at n * kConfigReportLength.
    for (size_t n = 0; n < memory.size(); ++n) {
        const char* from = bytes.data() + n * kConfigReportLength;
        std::transform(from, from + kConfigReportLength, memory[n].begin(),
                       [](char c) { return static_cast<uint8_t>(c); });
    }
    return memory;
}

bool SaveSimulatedMemory(const std::string& path, const ConfigReports& memory) {
    // Written beside the target and renamed over it, so a failed save keeps the previous file.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const ConfigReport& report : memory)
            out.write(reinterpret_cast<const char*>(report.data()),
                      static_cast<std::streamsize>(report.size()));
        // Flushing before the state check catches write errors while the file is still open; the
        // inner scope then closes it before the rename.
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    // The rename replaces the existing target, so the old file stays intact until the new one is
    // complete.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool SimulatedKeyboard::Initialised() const {
    // Only one byte decides: the marker at kKeyEntryOffset of the settings report.
    return memory_[kSettingsReportNumber][kKeyEntryOffset] == kConfiguredMarker;
}

SimulatedKeyboard::LoadStatus SimulatedKeyboard::AttachFile(const std::string& path) {
    // The path is kept even when loading fails, so a Missing file is created on the first commit.
    // An Invalid file is left alone only because OpenKeyboardBus drops that keyboard.
    path_ = path;
    bool missing = false;
    if (std::optional<ConfigReports> loaded = LoadSimulatedMemory(path, &missing)) {
        memory_ = *loaded;
        return LoadStatus::Loaded;
    }
    // Failing loads start from all-zero memory.
    memory_ = ConfigReports{};
    return missing ? LoadStatus::Missing : LoadStatus::Invalid;
}

// calls_ grows even for an absent keyboard, which fails every call. A positive countdown is
// decremented only on present calls, and the call that brings it to zero fails once: with 3, calls
// one and two pass and call three fails.
bool SimulatedKeyboard::CountCallAndCheckFailure() {
    ++calls_;
    if (!present_)
        return false;
    if (failCountdown_ > 0 && --failCountdown_ == 0)
        return false;
    return true;
}

bool SimulatedKeyboard::SetFeature(std::span<const uint8_t> report) {
    if (!CountCallAndCheckFailure() || report.empty())
        return false;
    // The first byte routes the report; any other report id fails.
    if (report[0] == kConfigReportId)
        return HandleConfigReport(report);
    if (report[0] == kCommandReportId)
        return HandleCommand(report);
    return false;
}

bool SimulatedKeyboard::HandleConfigReport(std::span<const uint8_t> report) {
    // The length must match exactly and byte 2 must be a valid report number. The whole report,
    // header included, is staged.
    if (report.size() != kConfigReportLength || report[2] >= kConfigReportCount)
        return false;
    const size_t number = report[2];
    std::copy(report.begin(), report.end(), staging_[number].begin());
    staged_[number] = true;
    return true;
}

bool SimulatedKeyboard::HandleCommand(std::span<const uint8_t> report) {
    if (report.size() != kCommandReportLength)
        return false;
    if (report[1] == kCommandReadRequest) {
        // A read request for a number past the last report is refused and leaves any earlier
        // request in place.
        if (report[2] >= kConfigReportCount)
            return false;
        requestedReport_ = report[2];
        return true;
    }
    if (report[1] == kCommandWriteComplete) {
        // write-complete reports success even when nothing is committed or the save fails; a
        // failed save shows only in lastSaveFailed_.
        Commit();
        return true;
    }
    return false;
}

void SimulatedKeyboard::StoreWrongByte(int reportNumber, size_t offset) {
    // Positions outside the memory are ignored. Only one wrong byte is kept, so a later call
    // replaces an earlier one.
    if (reportNumber >= 0 && reportNumber < kConfigReportCount && offset < kConfigReportLength)
        wrongByte_ = std::make_pair(reportNumber, offset);
}

void SimulatedKeyboard::Commit() {
    // Only a complete configuration replaces the stored one.
    const bool complete = std::all_of(staged_.begin(), staged_.end(), [](bool b) { return b; });
    if (complete) {
        memory_ = staging_;
        if (wrongByte_)
            memory_[static_cast<size_t>(wrongByte_->first)][wrongByte_->second] ^= 0x01;
        if (!path_.empty())
            lastSaveFailed_ = !SaveSimulatedMemory(path_, memory_);
    }
    staged_.fill(false);
}

bool SimulatedKeyboard::GetFeature(std::span<uint8_t> report) {
    if (!CountCallAndCheckFailure() || report.empty() || report[0] != kConfigReportId)
        return false;
    if (report.size() != kConfigReportLength)
        return false;
    // A pending read request takes precedence over the number in the caller's byte 2. The request
    // is cleared after serving one fetch.
    const size_t number = requestedReport_.value_or(report[2]);
    if (number >= kConfigReportCount)
        return false;
    requestedReport_.reset();
    const ConfigReport& stored = memory_[number];
    // The whole stored report is copied, then its header is rewritten, so all-zero memory still
    // answers with a valid header.
    std::copy(stored.begin(), stored.end(), report.begin());
    // A keyboard that was never configured still answers with a proper header.
    report[0] = kConfigReportId;
    report[1] = static_cast<uint8_t>(kConfigReportLength);
    report[2] = static_cast<uint8_t>(number);
    return true;
}

namespace {

// A handle the bus gives out; it stays bound to the keyboard it was opened on.
class SimulatedKeyboardHandle : public HidDevice {
public:
    // The handle shares ownership, so the keyboard lives as long as any handle opened on it.
    explicit SimulatedKeyboardHandle(std::shared_ptr<SimulatedKeyboard> keyboard)
        : keyboard_(std::move(keyboard)) {}
    bool SetFeature(std::span<const uint8_t> report) override {
        return keyboard_->SetFeature(report);
    }
    bool GetFeature(std::span<uint8_t> report) override { return keyboard_->GetFeature(report); }

private:
    std::shared_ptr<SimulatedKeyboard> keyboard_;
};

}  // namespace

std::string SimulatedKeyboardPath(size_t position) {
    // Position 0 uses kSimulatedKeyboardPath as it is, and position 1 appends "2".
    return position == 0 ? std::string(kSimulatedKeyboardPath)
                         : kSimulatedKeyboardPath + std::to_string(position + 1);
}

SimulatedHidBus::SimulatedHidBus(std::shared_ptr<SimulatedKeyboard> keyboard)
    : keyboards_{std::move(keyboard)} {}

SimulatedHidBus::SimulatedHidBus(std::vector<std::shared_ptr<SimulatedKeyboard>> keyboards)
    : keyboards_(std::move(keyboards)) {}

std::vector<HidInterfaceInfo> SimulatedHidBus::Enumerate() {
    std::vector<HidInterfaceInfo> interfaces;
    for (size_t i = 0; i < keyboards_.size(); ++i) {
        // Absent keyboards are left out, but the index i still names the rest, so their paths do
        // not shift.
        if (keyboards_[i]->Present()) {
            interfaces.push_back(HidInterfaceInfo{SimulatedKeyboardPath(i), kKeyboardVendorId,
                                                  kKeyboardProductId, kKeyboardFeatureReportLength,
                                                  OpenAccess::Openable});
        }
    }
    return interfaces;
}

std::unique_ptr<HidDevice> SimulatedHidBus::Open(const std::string& path) {
    for (size_t i = 0; i < keyboards_.size(); ++i) {
        // A path opens only the keyboard at that position and only while it is present; any other
        // path gives null.
        if (path == SimulatedKeyboardPath(i) && keyboards_[i]->Present())
            return std::make_unique<SimulatedKeyboardHandle>(keyboards_[i]);
    }
    return nullptr;
}

}  // namespace marlo
