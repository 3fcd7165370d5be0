# Runs the validator on a fixture and checks that it fails and prints exactly the lines of
# <fixture>/expected.txt. Folders Staff/, Sounds/ and Photos/ of the fixture, where present,
# are passed as the media folders.
set(args ${FIXTURE})
foreach(pair "Staff;--staff-dir" "Sounds;--sounds-dir" "Photos;--photos-dir")
  list(GET pair 0 folder)
  list(GET pair 1 option)
  if(IS_DIRECTORY ${FIXTURE}/${folder})
    list(APPEND args ${option} ${FIXTURE}/${folder})
  endif()
endforeach()

execute_process(COMMAND ${VALIDATOR} ${args} RESULT_VARIABLE result OUTPUT_VARIABLE output)
file(READ ${FIXTURE}/expected.txt expected)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "validate_data exited with ${result}, expected 1. Output:\n${output}")
endif()
if(NOT output STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/actual.txt "${output}")
  message(FATAL_ERROR "validate_data printed:\n${output}\nexpected:\n${expected}")
endif()
