#pragma once

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

namespace marlo {

// Lets the toolkit deliver events until the condition holds or the time (ms) passes.
inline bool WaitFor(const std::function<bool()>& condition, long milliseconds = 2000) {
    wxStopWatch watch;
    while (watch.Time() < milliseconds) {
        wxYield();
        if (condition())
            return true;
        wxMilliSleep(5);
    }
    return condition();
}

}  // namespace marlo
