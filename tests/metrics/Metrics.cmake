# The kiosk's metrics: roadkiosk-tool metrics on hostile files, the shipped alert rules under
# promtool test rules and the dashboard's expressions, and the real node-exporter serving the file
# on loopback and with TLS and basic auth. Debian's python, where yaml and bcrypt lie.
set(metrics_tests ${CMAKE_CURRENT_SOURCE_DIR}/metrics)
set(metrics_shipped ${PROJECT_SOURCE_DIR}/packaging/metrics)
add_test(NAME Metrics.SoundOnHostileFilesAndEachEndCountedOnce
         COMMAND /usr/bin/python3 ${metrics_tests}/hostile_files.py $<TARGET_FILE:roadkiosk-tool> ${PROJECT_SOURCE_DIR}/sample-content)
add_test(NAME Metrics.AlertRulesFireOnTheToolsSeriesAndTheDashboardChecks
         COMMAND /usr/bin/python3 ${metrics_tests}/alert_rules.py $<TARGET_FILE:roadkiosk-tool> ${PROJECT_SOURCE_DIR}/sample-content
                 ${metrics_shipped}/kiosk-alerts.yml ${metrics_shipped}/kiosk-dashboard.json)
add_test(NAME Metrics.NodeExporterServesThemOnLoopbackAndBehindTlsAndBasicAuth
         COMMAND /usr/bin/python3 ${metrics_tests}/node_exporter.py $<TARGET_FILE:roadkiosk-tool> ${PROJECT_SOURCE_DIR}/sample-content
                 ${metrics_shipped}/node-exporter-loopback.conf ${metrics_shipped}/node-exporter-web.yml)
set_tests_properties(Metrics.SoundOnHostileFilesAndEachEndCountedOnce
    Metrics.AlertRulesFireOnTheToolsSeriesAndTheDashboardChecks
    Metrics.NodeExporterServesThemOnLoopbackAndBehindTlsAndBasicAuth PROPERTIES
    TIMEOUT 300 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
add_test(NAME Metrics.ThePackagesUnitsAndDropInsVerify
         COMMAND bash ${metrics_tests}/Units.sh ${ROADKIOSK_TEST_PACKAGE_DIR})
# On the package, which the sanitizer run leaves out with the session tests.
set_tests_properties(Metrics.ThePackagesUnitsAndDropInsVerify PROPERTIES FIXTURES_REQUIRED package LABELS session TIMEOUT 300)
