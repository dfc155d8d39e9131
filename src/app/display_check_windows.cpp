/*
 * On Windows the display check always passes and there is nothing to prepare.
 */
#include "app/display_check.h"

namespace marlo {

DisplayCheck CheckDisplay() {
    return {};
}

void PrepareToolkit() {}

}  // namespace marlo
