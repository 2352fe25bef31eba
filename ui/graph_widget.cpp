#include "ui/graph_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("pctGraph");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The day on display can be chosen from the keyboard as well as by a click.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Price graph");
    canvas_.SetChangedCallback([this] { update(); });
}

void GraphWidget::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel density: redraw at the new density after this paint.
    if (canvas_.DevicePixelRatio() != devicePixelRatioF()) {
        QTimer::singleShot(0, this, &GraphWidget::RecreateSurface);
    }
    QPainter p(this);
    const QImage& image = canvas_.Image();
    p.drawImage(QPoint(0, 0), image);
    // Until the surface has caught up with a resize, keep the uncovered part in the background
    // grey.
    const QSize shown = canvas_.LogicalSize();
    if (shown.width() < width())
        p.fillRect(shown.width(), 0, width() - shown.width(), height(), QColor(192, 192, 192));
    if (shown.height() < height())
        p.fillRect(0, shown.height(), width(), height() - shown.height(), QColor(192, 192, 192));
    // A keyboard user sees where the arrow keys go.
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void GraphWidget::resizeEvent(QResizeEvent*) {
    RecreateSurface();
}

void GraphWidget::RecreateSurface() {
    if (canvas_.LogicalSize() == size() && canvas_.DevicePixelRatio() == devicePixelRatioF()) {
        return;
    }
    canvas_.Resize(size(), devicePixelRatioF());
    emit surfaceRecreated();
    update();
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit released(static_cast<int>(event->position().x()));
}

void GraphWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (event->modifiers() & ~Qt::KeypadModifier) break;
            emit dayKeyPressed(event->key());
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void GraphWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void GraphWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
