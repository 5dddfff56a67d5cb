// Each test executable needs its own operator new replacement; this one is the host tests'.
#include "tests/host/AllocationCount.cpp"
