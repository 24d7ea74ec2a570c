# Helpers shared by every folder's CMakeLists.txt.

# quenlo_add_library(<name> SOURCES ... [LIBS ...] [PRIVATE_LIBS ...] [APP])
# A static library of one subsystem. LIBS are what its public headers need; PRIVATE_LIBS
# only its sources. APP links it into the quenlo executable. Libraries link one way:
# platform <- engine <- *_core <- shell <- loads <- design windows <- the program.
function(quenlo_add_library name)
  cmake_parse_arguments(ARG "APP" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ARG_APP)
    set_property(GLOBAL APPEND PROPERTY QUENLO_APP_LIBS ${name})
  endif()
endfunction()

function(_quenlo_test_common name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUENLO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUENLO_PROGRAM_DIR=${QUENLO_PROGRAM_DIR}"
    TIMEOUT 300)
endfunction()

# quenlo_add_gtest(<name> SOURCES ... [LIBS ...]): an engine-side GoogleTest executable.
function(quenlo_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  _quenlo_test_common(${name})
endfunction()

# quenlo_add_qtest(<name> SOURCES ... [LIBS ...]): a window test with Qt Test (QTEST_MAIN in the source).
function(quenlo_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets)
  add_test(NAME ${name} COMMAND ${name})
  _quenlo_test_common(${name})
  # Window tests need the program folder laid out (locale libraries, shipped data).
  add_dependencies(${name} quenlo_program_folder)
endfunction()

# quenlo_add_benchmark(<name> SOURCES ... [LIBS ...]): a Google Benchmark executable, not a test.
function(quenlo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
