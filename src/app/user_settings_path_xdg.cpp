/*
 * Builds the settings path from XDG_CONFIG_HOME and HOME as the environment has them.
 */
#include <cstdlib>

#include "app/user_settings.h"

namespace marlo {

std::string UserSettingsPath() {
    return UserSettingsPathFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace marlo
