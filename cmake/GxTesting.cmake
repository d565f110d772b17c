include(GoogleTest)
find_package(GTest REQUIRED)

# Every test runs headless: software GL without a display, SDL's offscreen video, no sound card,
# and the per-user data folders inside the build tree so tests never touch the user's own files.
set(GX_TEST_ENVIRONMENT
  "EGL_PLATFORM=surfaceless"
  "LIBGL_ALWAYS_SOFTWARE=1"
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ALSOFT_DRIVERS=null"
  "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data"
  "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/cache"
  "GX_RESOURCE_ROOT=${PROJECT_SOURCE_DIR}/resources"
)
# Made here rather than by whichever test first needs them: the GL driver warns on stderr when its
# shader cache folder is missing, and a tool test that reads a tool's one-line error would see it.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-home/data" "${CMAKE_BINARY_DIR}/test-home/cache")

# The same environment for test binaries run outside CTest (scripts/shuffled-tests.sh sources it).
set(GX_TEST_ENVIRONMENT_SCRIPT "")
foreach(setting IN LISTS GX_TEST_ENVIRONMENT)
  string(APPEND GX_TEST_ENVIRONMENT_SCRIPT "export '${setting}'\n")
endforeach()
file(WRITE "${CMAKE_BINARY_DIR}/test-environment.sh" "${GX_TEST_ENVIRONMENT_SCRIPT}")
# Listed afresh by every configure (gx_add_test below), so a binary no longer built is not run.
file(REMOVE_RECURSE "${CMAKE_BINARY_DIR}/test-binaries")

# gx_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(gx_add_test name)
  cmake_parse_arguments(TEST "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE ${TEST_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE GX_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Parameterised cases are named by their name generators; a printed value (raw bytes for most
  # structures) would make the name change from run to run.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 300)
  # The discovered tests' properties are written one value per word, so a list such as the
  # environment would lose all but its first entry: CTest gives it to them after discovery instead.
  set(environment_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${environment_script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${GX_TEST_ENVIRONMENT}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_script}")
  # One file per test binary: its path, then the folder CTest runs it in.
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/test-binaries/${name}"
    CONTENT "$<TARGET_FILE:${name}>\n${CMAKE_CURRENT_BINARY_DIR}\n")
endfunction()
