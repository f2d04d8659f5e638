// The anchor of the tap benchmark: a window of the stage's size whose one rectangle changes colour
// on a tap, on the renderer the kiosk draws with on a PC without a GPU (Qt Quick's software scene
// graph), full screen as the kiosk is.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData(R"(
        import QtQuick
        Rectangle {
            width: 1080; height: 1920
            property bool other: false
            color: other ? "#e0c040" : "#204080"
            MouseArea { anchors.fill: parent; onClicked: parent.other = !parent.other }
        })",
                      QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root)
        return 1;
    view.setContent(QUrl(), &component, root);
    view.resize(1080, 1920);
    view.showFullScreen();
    return application.exec();
}
