# What the three ARM cross-builds share. Each family's toolchain file sets
# TALVOR_ARM_TRIPLET and CMAKE_SYSTEM_PROCESSOR, then includes this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${TALVOR_ARM_TRIPLET})
set(CMAKE_C_COMPILER ${TALVOR_ARM_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TALVOR_ARM_TRIPLET}-g++)

# Extra code generation flags, e.g. "-mfpu=neon" for an ARMv7 with NEON.
set(TALVOR_ARM_FLAGS "" CACHE STRING "Code generation flags for the ARM target")
set(CMAKE_C_FLAGS_INIT "${TALVOR_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${TALVOR_ARM_FLAGS}")

# Programs run here; libraries, headers and packages come from the target.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# tools/arm-setup passes the folder holding the target's SDL -dev files
# (they cannot be installed beside the native ones).
set(TALVOR_ARM_DEV "" CACHE PATH "The target's SDL -dev files")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVOR_ARM_FLAGS TALVOR_ARM_DEV)
if(TALVOR_ARM_DEV)
    set(ENV{PKG_CONFIG_LIBDIR} "${TALVOR_ARM_DEV}/usr/lib/${TALVOR_ARM_TRIPLET}/pkgconfig")
endif()
