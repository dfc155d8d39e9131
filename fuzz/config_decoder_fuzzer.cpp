// Treats the input as the keyboard's 16 answers to a read (missing bytes are zero) and applies
// what they decode to, as "Read From Keyboard" does.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "device/config_report.h"
#include "model/key_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    marlo::ConfigReports answers{};
    size_t offset = 0;
    for (marlo::ConfigReport& report : answers) {
        const size_t take = std::min(report.size(), size - offset);
        std::copy_n(data + offset, take, report.begin());
        offset += take;
    }
    const marlo::DecodedConfiguration decoded = marlo::DecodeConfigReports(answers);
    if (!decoded.MarkerPresent)
        return 0;
    marlo::KeyTable table;
    marlo::ResetKeyTable(table, marlo::Scale{});
    marlo::KeyboardSettings settings;
    marlo::ApplyConfiguration(decoded, table, settings, marlo::Scale{});
    // What was read must go back out as the same configuration.
    marlo::ConfigReports resent{};
    for (int n = 0; n < marlo::kConfigReportCount; ++n)
        resent[n] = marlo::BuildConfigReport(n, table, settings);
    if (!(marlo::DecodeConfigReports(resent) == decoded))
        __builtin_trap();
    return 0;
}
