/*
 * Keeps one flag per process: several raises before a take count as one request.
 */
#include "sim/supervisor/RespringRequest.h"

namespace respringRequest {

namespace {

bool s_raised = false;

} // namespace

void raise() {
    s_raised = true;
}

bool raised() {
    return s_raised;
}

bool take() {
    bool raised = s_raised;
    s_raised = false;
    return raised;
}

} // namespace respringRequest
