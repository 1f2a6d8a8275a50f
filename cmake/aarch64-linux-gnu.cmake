# Cross-build for 64-bit ARM Linux (Debian's arm64) with the tests run under
# user-mode emulation.
set(TALVOR_ARM_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/arm-toolchain.cmake)

# -L /: the arm64 libraries live beside the native ones in this root.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
