/*
 * Prints the fault before throwing, so the line shows even when the error is caught.
 */
#include "config/ContentError.h"

#include "engine/Console.h"

void ContentError::raise(const std::string& message) {
    eng::Console::print(message);
    throw ContentError(message);
}
