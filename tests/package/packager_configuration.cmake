# cmake -DSOURCE_DIR=<source> -DBINARY_DIR=<scratch build tree> -P packager_configuration.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target help
                RESULT_VARIABLE status OUTPUT_VARIABLE targets)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "no list of targets")
endif()
foreach(target Kestrin kestrin-batch package)
  if(NOT targets MATCHES "\\.\\.\\. ${target}\n")
    message(FATAL_ERROR "target ${target} is missing:\n${targets}")
  endif()
endforeach()
if(targets MATCHES "\\.\\.\\. (test_[a-z_]+|bench_[a-z_]+|kestrin_test_main)\n")
  message(FATAL_ERROR "a test or benchmark target is configured: ${CMAKE_MATCH_1}")
endif()
if(EXISTS ${BINARY_DIR}/CTestTestfile.cmake)
  message(FATAL_ERROR "tests are registered although BUILD_TESTING is off")
endif()
file(REMOVE_RECURSE ${BINARY_DIR})
