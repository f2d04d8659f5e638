# The kiosk's health through the monitoring a fleet already runs: a root-run timer that writes
# node-exporter's textfile, the session's part in it, node-exporter kept to the loopback address,
# and example alert rules, a dashboard and a web configuration for TLS and basic auth.
set(metrics_dir ${PROJECT_SOURCE_DIR}/packaging/metrics)
configure_file(${metrics_dir}/roadkiosk-metrics.service.in ${PROJECT_BINARY_DIR}/packaging/roadkiosk-metrics.service @ONLY)
configure_file(${metrics_dir}/session-metrics.conf.in ${PROJECT_BINARY_DIR}/packaging/session-metrics.conf @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/roadkiosk-metrics.service ${metrics_dir}/roadkiosk-metrics.timer
        DESTINATION lib/systemd/system COMPONENT released-content EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/packaging/session-metrics.conf DESTINATION lib/systemd/system/roadkiosk.service.d
        RENAME metrics.conf COMPONENT released-content EXCLUDE_FROM_ALL)
install(FILES ${metrics_dir}/node-exporter-loopback.conf
        DESTINATION lib/systemd/system/prometheus-node-exporter.service.d RENAME roadkiosk-loopback.conf
        COMPONENT released-content EXCLUDE_FROM_ALL)
install(FILES ${metrics_dir}/kiosk-alerts.yml ${metrics_dir}/kiosk-dashboard.json ${metrics_dir}/node-exporter-web.yml
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT released-content EXCLUDE_FROM_ALL)
# The clock that release names, content ages and "untouched" go by; node-exporter to serve it all.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "prometheus-node-exporter, systemd-timesyncd | time-daemon")
