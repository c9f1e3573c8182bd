# Tests of the card-names dialog and its date reading, driving the real
# widgets on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

foreach(suite LocaleDateTest TsaveFMTest)
    add_executable(${suite} ${CMAKE_CURRENT_LIST_DIR}/${suite}.cpp)
    set_target_properties(${suite} PROPERTIES AUTOMOC ON)
    target_link_libraries(${suite} PRIVATE hp9100savedialog hp9100_options Qt6::Test)
    add_test(NAME app.${suite} COMMAND ${suite})
    set_tests_properties(app.${suite} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 120)
endforeach()
