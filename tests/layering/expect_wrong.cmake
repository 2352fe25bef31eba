# Every rule broken in the small tree is named with its file and line, and nothing else is.
execute_process(COMMAND ${PYTHON} ${CHECK} ${TREE} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
set(expected
"core/floor.h:1: core/ may not include trading/quotes.h
season/start.cpp:1: season/ may not include ui/qt_shell.h
trading/quotes.h:1: trading/ may not include the Qt header <QString>
ui/window.cpp:1: ui/ may not include app/runner/runner.h
")
if(NOT rc EQUAL 1 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "exit ${rc}, report:\n${out}\nexpected:\n${expected}")
endif()
