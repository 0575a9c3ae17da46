/*
 * Hands out the version constant as a view, without copying it.
 */
#include "core/Version.h"

namespace core {

std::string_view Version() {
    return VELMORA_VERSION;
}

} // namespace core
