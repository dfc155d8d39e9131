#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/config_report.h"
#include "device/hid_device.h"

namespace marlo {

// A keyboard in memory that speaks the configuration protocol like the hardware: it keeps the 16
// configuration reports, answers a read request with the stored report and starts uninitialised
// (no configured marker) until a complete configuration has been written. A write is committed
// when the write-complete command follows all 16 reports; a write that stopped early leaves the
// stored configuration as it was.
//
//   auto keyboard = std::make_shared<SimulatedKeyboard>();
//   keyboard->AttachFile("layout.sim");   // load now, save after every committed write
//   KeyboardLink link(std::make_unique<SimulatedHidBus>(keyboard));
//
// For tests: FailAtCall(n) makes the n-th feature call from now fail (1 = the next one);
// StoreWrongByte(report, offset) makes every committed write keep that byte with its lowest bit
// flipped, as a keyboard with a bad memory cell would; Vanish() unplugs it (every call fails and
// the bus no longer lists it).
class SimulatedKeyboard : public HidDevice {
public:
    enum class LoadStatus { Loaded, Missing, Invalid };

    SimulatedKeyboard() = default;

    bool SetFeature(std::span<const uint8_t> report) override;
    bool GetFeature(std::span<uint8_t> report) override;

    // Binds the memory to a file: loads it when present and saves to it after every committed
    // write. A missing file leaves the keyboard uninitialised; an invalid one (wrong size) is also
    // treated as uninitialised and is not overwritten until a write is committed.
    LoadStatus AttachFile(const std::string& path);
    // The last save failed (disk full, no permission); the memory still holds the configuration.
    bool LastSaveFailed() const { return lastSaveFailed_; }

    void FailAtCall(int n) { failCountdown_ = n; }
    void StoreWrongByte(int reportNumber, size_t offset);
    void Vanish() { present_ = false; }
    void Reconnect() { present_ = true; }
    bool Present() const { return present_; }

    const ConfigReports& Memory() const { return memory_; }
    bool Initialised() const;
    // Feature calls seen so far, failed ones included.
    int CallCount() const { return calls_; }

private:
    bool CountCallAndCheckFailure();
    bool HandleConfigReport(std::span<const uint8_t> report);
    bool HandleCommand(std::span<const uint8_t> report);
    void Commit();

    ConfigReports memory_{};
    ConfigReports staging_{};
    std::array<bool, kConfigReportCount> staged_{};
    std::optional<int> requestedReport_;
    std::string path_;
    bool lastSaveFailed_ = false;
    bool present_ = true;
    int failCountdown_ = 0;
    int calls_ = 0;
    std::optional<std::pair<int, size_t>> wrongByte_;
};

// Reads and writes the simulated keyboard's memory file: the 16 reports back to back, exactly as
// the keyboard answers them (2176 bytes).
std::optional<ConfigReports> LoadSimulatedMemory(const std::string& path, bool* missing = nullptr);
bool SaveSimulatedMemory(const std::string& path, const ConfigReports& memory);

inline constexpr const char* kSimulatedKeyboardPath = "simulated:keyboard";

// The path the bus lists the simulated keyboard at position `position` under: "simulated:keyboard"
// for the first, "simulated:keyboard2", "simulated:keyboard3"... for the others.
std::string SimulatedKeyboardPath(size_t position);

// A bus presenting the simulated keyboards that are present, in the order given, each as an
// interface with vendor 0x1018, product 0x1008 and feature report length 136. Devices it opens stay
// bound to the keyboard they were opened on.
class SimulatedHidBus : public HidBus {
public:
    explicit SimulatedHidBus(std::shared_ptr<SimulatedKeyboard> keyboard);
    explicit SimulatedHidBus(std::vector<std::shared_ptr<SimulatedKeyboard>> keyboards);

    std::vector<HidInterfaceInfo> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;

private:
    std::vector<std::shared_ptr<SimulatedKeyboard>> keyboards_;
};

}  // namespace marlo
