# What a kiosk PC needs beside the session, in the package only: the hardware watchdog's setting,
# the operator's screenshot, and the panel's night and morning (timers shipped disabled).
install(FILES packaging/pc/60-roadkiosk-watchdog.conf DESTINATION lib/systemd/system.conf.d
        COMPONENT released-content EXCLUDE_FROM_ALL)
install(PROGRAMS packaging/pc/roadkiosk-screenshot DESTINATION ${CMAKE_INSTALL_SBINDIR}
        COMPONENT released-content EXCLUDE_FROM_ALL)
configure_file(packaging/pc/panel-schedule.in ${PROJECT_BINARY_DIR}/packaging/panel-schedule @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/panel-schedule DESTINATION ${ROADKIOSK_INSTALL_DIR}
        COMPONENT released-content EXCLUDE_FROM_ALL)
foreach(unit roadkiosk-night.service roadkiosk-morning.service roadkiosk-night-at-start.service)
    configure_file(packaging/pc/${unit}.in ${PROJECT_BINARY_DIR}/packaging/${unit} @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${unit} DESTINATION lib/systemd/system
            COMPONENT released-content EXCLUDE_FROM_ALL)
endforeach()
install(FILES packaging/pc/roadkiosk-night.timer packaging/pc/roadkiosk-morning.timer DESTINATION lib/systemd/system
        COMPONENT released-content EXCLUDE_FROM_ALL)
# A panel that speaks DDC/CI can be powered down by ddcutil (README).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS ddcutil)
set(ROADKIOSK_SCREENSHOT_MAN ${PROJECT_BINARY_DIR}/packaging/roadkiosk-screenshot.8.gz)
add_custom_command(OUTPUT ${ROADKIOSK_SCREENSHOT_MAN}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/pc/roadkiosk-screenshot.8
            ${ROADKIOSK_SCREENSHOT_MAN}
    DEPENDS packaging/pc/roadkiosk-screenshot.8 VERBATIM)
add_custom_target(roadkiosk_screenshot_man ALL DEPENDS ${ROADKIOSK_SCREENSHOT_MAN})
install(FILES ${ROADKIOSK_SCREENSHOT_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man8
        COMPONENT released-content EXCLUDE_FROM_ALL)
