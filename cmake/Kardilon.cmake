# Build helpers shared by every folder.

# add_subdirectory for each listed folder that has a CMakeLists.txt
macro(kw_add_subdirs_if_present)
  foreach(_kw_sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_kw_sub}/CMakeLists.txt)
      add_subdirectory(${_kw_sub})
    endif()
  endforeach()
endmacro()

# kw_add_test(<name> [GUI|ZEICHNEN] SOURCES ... LIBS ...)
# One GoogleTest binary; GUI tests get a QApplication (offscreen), ZEICHNEN tests a QGuiApplication
# (drawing without widgets), the others a QCoreApplication.
function(kw_add_test name)
  cmake_parse_arguments(T "GUI;ZEICHNEN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} kw_test_support_gui GTest::gtest)
  elseif(T_ZEICHNEN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} kw_test_support_zeichnen GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} kw_test_support GTest::gtest)
  endif()
  target_compile_definitions(${name} PRIVATE
    KW_BINARY_DIR="${CMAKE_BINARY_DIR}"
    KW_SHARED_DATA_DIR="${CMAKE_SOURCE_DIR}/../shared/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}")
endfunction()

# kw_add_benchmark(<name> SOURCES ... LIBS ...)
# One Google Benchmark program; its main is the shared one (tests/support/Benchmark_Main.h) or
# BENCHMARK_MAIN() for a program without Qt.
function(kw_add_benchmark name)
  if(NOT KW_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    KW_SHARED_DATA_DIR="${CMAKE_SOURCE_DIR}/../shared/data")
  set_property(GLOBAL APPEND PROPERTY KW_BENCHMARK_TARGETS ${name})
endfunction()
