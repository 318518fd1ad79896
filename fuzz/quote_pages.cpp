// libFuzzer entry for the reader of readers.h.

#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::QuotePageText(data, size);
    return 0;
}
