# Cross-build for 64-bit ARM Linux (Debian's arm64) with the tests run under
# user-mode emulation. tools/arm-setup passes TALVOR_ARM_DEV: the folder
# holding the arm64 SDL -dev files (they cannot be installed beside the
# native ones).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# -L /: the arm64 libraries live beside the native ones in this root.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)

set(TALVOR_ARM_FLAGS "" CACHE STRING "Code generation flags for the ARM target")
set(CMAKE_C_FLAGS_INIT "${TALVOR_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${TALVOR_ARM_FLAGS}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(TALVOR_ARM_DEV "" CACHE PATH "Unpacked arm64 SDL -dev packages")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVOR_ARM_FLAGS TALVOR_ARM_DEV)
if(TALVOR_ARM_DEV)
    set(ENV{PKG_CONFIG_LIBDIR} "${TALVOR_ARM_DEV}/usr/lib/aarch64-linux-gnu/pkgconfig")
endif()
