#include <QGuiApplication>

#include <gtest/gtest.h>

// The real stage needs an application; offscreen, so the tests run headless.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
