# Lists the defined dynamic symbols of LIBRARY and fails unless they are exactly the
# seven adapter functions.
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line ${lines})
    string(REGEX REPLACE "^.* " "" name "${line}")
    list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected DAPI_CloseDeviceInstance DAPI_ConfigIoPorts DAPI_GetSerialId DAPI_OpenDeviceInstance
    DAPI_ReadI2c DAPI_ReadIoPorts DAPI_WriteI2c)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
