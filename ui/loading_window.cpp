#include "ui/loading_window.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/placement.h"

LoadingWindow::LoadingWindow(QWidget* mainWindow) : QDialog(mainWindow), main_(mainWindow) {
    setObjectName("frmMessage");
    setWindowTitle("Loading");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    lblMessage_ = new QLabel(this);
    lblMessage_->setObjectName("lblMessage");
    lblMessage_->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblMessage_);
    resize(274, 63);  // 4110 by 945 twips
}

void LoadingWindow::ShowText(const QString& text) {
    lblMessage_->setText(text);
    resize(std::max(274, sizeHint().width()), 63);
    PlaceNearBottom(this, main_);
    show();
    raise();
    // Let the window system map and paint the notice before the loading blocks the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}
