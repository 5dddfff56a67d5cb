// The test executables' precompiled header: the project's, with the test framework that almost
// every test file includes.
#include "cmake/Precompiled.h"

#include <gtest/gtest.h>
