#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

// Every test program runs on one single-threaded apartment, as a host's user-interface
// thread does.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    ::OleUninitialize();
    return result;
}
