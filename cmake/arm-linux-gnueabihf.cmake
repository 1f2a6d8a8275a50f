# Cross-build for 32-bit ARM Linux (Debian's armhf) with the tests run under
# user-mode emulation. tools/arm-check sets it up and passes TALVOR_ARM_DEV:
# the folder holding the armhf SDL -dev files (they cannot be installed
# beside the native ones).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# -L /: the armhf libraries live beside the native ones in this root.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)

# Extra code generation flags, e.g. "-marm -march=armv5te" for the small
# cores or "-mfpu=neon" for an ARMv7 with NEON.
set(TALVOR_ARM_FLAGS "" CACHE STRING "Code generation flags for the ARM target")
set(CMAKE_C_FLAGS_INIT "${TALVOR_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${TALVOR_ARM_FLAGS}")

# Programs run here; libraries, headers and packages come from armhf.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(TALVOR_ARM_DEV "" CACHE PATH "Unpacked armhf SDL -dev packages")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVOR_ARM_FLAGS TALVOR_ARM_DEV)
if(TALVOR_ARM_DEV)
    set(ENV{PKG_CONFIG_LIBDIR} "${TALVOR_ARM_DEV}/usr/lib/arm-linux-gnueabihf/pkgconfig")
endif()
