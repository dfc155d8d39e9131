#pragma once

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <functional>

namespace marlo {

// Lets the toolkit deliver events until the condition holds or two seconds pass.
inline bool WaitFor(const std::function<bool()>& condition) {
    wxStopWatch watch;
    while (watch.Time() < 2000) {
        wxYield();
        if (condition())
            return true;
        wxMilliSleep(5);
    }
    return condition();
}

}  // namespace marlo
