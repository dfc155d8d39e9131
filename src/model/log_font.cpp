/*
 * Cuts a face name to what the record's field can hold.
 */
#include "model/log_font.h"

#include "model/utf8.h"

namespace marlo {

std::string ClampFaceName(const std::string& faceName) {
    return TruncateToUtf16Units(faceName, kMaxFaceNameUnits);
}

}  // namespace marlo
