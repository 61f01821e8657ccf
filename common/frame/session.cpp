/*
 * One Session per run, built on first call, then shared.
 */
#include "frame/session.h"

namespace suite {

Session& session() {
    static Session s;
    return s;
}

}  // namespace suite
