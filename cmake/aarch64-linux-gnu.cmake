# Cross build for arm64 Linux: Debian's cross compiler, the arm64 libraries installed beside the
# host's (`scripts/setup --arm64`), and qemu-aarch64 to run what the build and the tests run.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64")

find_program(DEDOVID_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DEDOVID_QEMU_AARCH64})

# The JNI headers and the JVM the bridge test starts are the arm64 JDK's; the jar is still built
# by the host's own Java tools.
set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-arm64 CACHE PATH "arm64 JDK for the JNI bridge")
set(Java_JAVA_EXECUTABLE /usr/bin/java CACHE FILEPATH "host java")
set(Java_JAVAC_EXECUTABLE /usr/bin/javac CACHE FILEPATH "host javac")
set(Java_JAR_EXECUTABLE /usr/bin/jar CACHE FILEPATH "host jar")
