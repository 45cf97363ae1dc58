// libFuzzer driver of one entry, chosen at build time.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::MIRAV_FUZZ_ENTRY(data, size); }
