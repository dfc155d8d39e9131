#pragma once

#include <optional>
#include <string>

namespace marlo::test {

// Sets the process's time zone (a POSIX TZ text) for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace marlo::test
