#include "ui/qt_shell.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/session_state.h"

namespace {
QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Message texts separate paragraphs with CR LF pairs; Qt wants plain line feeds.
QString MessageText(const std::string& s) { return Q(s).replace("\r\n", "\n"); }
}  // namespace

ImageCanvas::ImageCanvas(QSize size, qreal devicePixelRatio) { Resize(size, devicePixelRatio); }

void ImageCanvas::Resize(QSize size, qreal devicePixelRatio) {
    size_ = size;
    image_ = QImage(size * devicePixelRatio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(Qt::lightGray);
}

void ImageCanvas::Clear(Rgb background) { image_.fill(ToQColor(background)); }

void ImageCanvas::Line(int x1, int y1, int x2, int y2, Rgb colour, PenStyle style) {
    QPainter p(&image_);
    p.setPen(QPen(ToQColor(colour), 0, style == PenStyle::Dotted ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(x1, y1, x2, y2);
}

void ImageCanvas::Rect(int x1, int y1, int x2, int y2, Rgb colour, bool filled) {
    QPainter p(&image_);
    const QRect r = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    if (filled) {
        p.fillRect(r, ToQColor(colour));
    } else {
        p.setPen(QPen(ToQColor(colour), 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void ImageCanvas::XorRect(int x1, int y1, int x2, int y2, Rgb colour) {
    QPainter p(&image_);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), ToQColor(colour));
}

void ImageCanvas::Text(int x, int y, const std::string& text, Rgb colour, double pointSize) {
    QPainter p(&image_);
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    p.setFont(f);
    p.setPen(ToQColor(colour));
    p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), Q(text));
}

int ImageCanvas::TextWidth(const std::string& text, double pointSize) const {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    return QFontMetrics(f).horizontalAdvance(Q(text));
}

int ImageCanvas::TextHeight(double pointSize) const {
    QFont f = QApplication::font();
    f.setPointSizeF(pointSize);
    return QFontMetrics(f).height();
}

QtShell::QtShell(Session& session, QWidget* mainWindow) : s_(session), main_(mainWindow) {}

MsgAnswer QtShell::Message(const std::string& text, MsgIcon icon, MsgButtons buttons,
                           MsgAnswer defaultButton, const std::string& title) {
    QMessageBox box(main_);
    box.setWindowTitle(Q(title));
    box.setText(MessageText(text));
    switch (icon) {
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::None: break;
    }
    if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultButton == MsgAnswer::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MsgAnswer::Ok;
}

void QtShell::ShowIntroduction() {
    Message("This simulation allows you to become familiar with applying various risk-management "
            "strategies to alternative farming enterprises.",
            MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, kAppTitle);
}

void QtShell::ShowLogin() {
    QDialog dialog(main_);
    dialog.setWindowTitle("Login");
    auto* form = new QFormLayout(&dialog);
    auto* first = new QLineEdit(&dialog);
    auto* middle = new QLineEdit(&dialog);
    auto* last = new QLineEdit(&dialog);
    first->setMaxLength(20);
    middle->setMaxLength(1);
    last->setMaxLength(25);
    form->addRow("&First Name", first);
    form->addRow("&Middle Initial", middle);
    form->addRow("&Last Name", last);
    auto* ok = new QPushButton("&OK", &dialog);
    ok->setDefault(true);
    form->addRow(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        s_.gsFirstName = first->text().toStdString();
        s_.gsMiddleInitial = middle->text().toStdString();
        s_.gsLastName = last->text().toStdString();
        if (s_.gsFirstName.empty() || s_.gsLastName.empty()) {
            Message("You must enter your name.", MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
                    kAppTitle);
            return;
        }
        dialog.accept();
    });
    dialog.exec();
}

void QtShell::ShowCommodityChoice() {
    QDialog dialog(main_);
    dialog.setWindowTitle("Commodity");
    auto* layout = new QVBoxLayout(&dialog);
    auto* frame = new QGroupBox("Type", &dialog);
    auto* grain = new QRadioButton("&Grain", frame);
    auto* livestock = new QRadioButton("&Livestock", frame);
    grain->setChecked(true);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(grain);
    inner->addWidget(livestock);
    layout->addWidget(frame);
    auto* ok = new QPushButton("&OK", &dialog);
    ok->setDefault(true);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
    s_.giButton = livestock->isChecked() ? 2 : 1;
}

void QtShell::SetBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void QtShell::CloseMainWindow() {
    if (main_) main_->close();
}
