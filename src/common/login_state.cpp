/*
 * Keeps one LoginState per process, built on the first call.
 */
#include "common/login_state.h"

namespace kalmeo::common {

LoginState& loginState()
{
    static LoginState state;
    return state;
}

}  // namespace kalmeo::common
