# Cross-build for 32-bit ARM Linux (Debian's armhf) with the tests run under
# user-mode emulation.
set(TALVOR_ARM_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/arm-toolchain.cmake)

# -L /: the armhf libraries live beside the native ones in this root.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
