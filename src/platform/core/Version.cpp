/*
 * Gathers the four version parts from build-configuration constants.
 */
#include "platform/core/Version.h"

#include "BuildConfig.h"

ProgramVersion GetProgramVersion() {
    return {kTarvexVersionMajor, kTarvexVersionMinor, kTarvexVersionRelease, kTarvexVersionBuild};
}
