# What the package brings for the kiosk PC's operator beside the program: the drop-ins that keep
# a visitor's keys from powering the PC off or rebooting it, the manual pages and the README.
# Included by the top CMakeLists.txt; in the package only, as the unit is.

install(FILES ${PROJECT_SOURCE_DIR}/packaging/visitor-keys/roadkiosk-power-keys.conf
        DESTINATION lib/systemd/logind.conf.d COMPONENT released-content EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/visitor-keys/roadkiosk-ctrl-alt-del.conf
        DESTINATION lib/systemd/system.conf.d COMPONENT released-content EXCLUDE_FROM_ALL)

# Compressed as Debian keeps them (gzip -n: the same bytes in every build).
set(operator_documents)
foreach(page roadkiosk.1 roadkiosk-tool.1)
    set(compressed ${PROJECT_BINARY_DIR}/packaging/man/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/man
        COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/man/${page} ${compressed}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/man/${page} VERBATIM)
    list(APPEND operator_documents ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT released-content EXCLUDE_FROM_ALL)
endforeach()
set(readme ${PROJECT_BINARY_DIR}/packaging/README.md.gz)
add_custom_command(OUTPUT ${readme}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/README.md ${readme}
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md VERBATIM)
list(APPEND operator_documents ${readme})
install(FILES ${readme} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT released-content EXCLUDE_FROM_ALL)
add_custom_target(roadkiosk_operator_documents ALL DEPENDS ${operator_documents})
