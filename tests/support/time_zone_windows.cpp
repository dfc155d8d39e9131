#include <cstdlib>
#include <ctime>

#include "time_zone.h"

namespace marlo::test {

// The C runtime reads the zone's name and offset from TZ; summer time follows its own rule.
TimeZone::TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ"))
        old_ = old;
    _putenv_s("TZ", zone);
    _tzset();
}

TimeZone::~TimeZone() {
    _putenv_s("TZ", old_ ? old_->c_str() : "");
    _tzset();
}

}  // namespace marlo::test
