#include "ui/graph_widget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <vector>

namespace {
// The crosshair's lines and the tag of the level at the pointer.
const QColor kCrosshair(64, 64, 64);
// The readout keeps this far from the plot's frame and from its own edge.
constexpr int kReadoutMargin = 4;
constexpr int kReadoutPadding = 3;

// The marks' colours, as the season's picture draws them: buys green, sales red, the margin
// calls purple, the option events and the sale black.
const QColor kBuy(0, 128, 0);
const QColor kSell(204, 0, 0);
const QColor kMarginCall(128, 0, 128);
const QColor kEvent(0, 0, 0);

QColor MarkColour(GraphMarkShape shape) {
    switch (shape) {
        case GraphMarkShape::Buy:
            return kBuy;
        case GraphMarkShape::Sell:
            return kSell;
        case GraphMarkShape::MarginCall:
            return kMarginCall;
        default:
            return kEvent;
    }
}

// One mark: a buy's triangle points up at its price from under it, a sale's down from over it;
// an exercise, assignment or expiry is a diamond, a margin call a square standing on the price
// pane's foot, the sale a square on its price. A white rim keeps each clear of the black bars.
void PaintMark(QPainter& p, const PlacedGraphMark& pm, const QFont& font) {
    const double x = pm.iX + 0.5, y = pm.iY + 0.5, m = pm.iSize;
    const QColor colour = MarkColour(pm.mark.shape);
    QPolygonF shape;
    QPointF label;  // the centre of the letter's box
    const QFontMetrics metrics(font);
    const double th = metrics.height();
    switch (pm.mark.shape) {
        case GraphMarkShape::Buy:
            shape << QPointF(x, y) << QPointF(x + m, y + 2 * m) << QPointF(x - m, y + 2 * m);
            label = QPointF(x, y + 2 * m + th / 2 + 1);
            break;
        case GraphMarkShape::Sell:
            shape << QPointF(x, y) << QPointF(x + m, y - 2 * m) << QPointF(x - m, y - 2 * m);
            label = QPointF(x, y - 2 * m - th / 2 - 1);
            break;
        case GraphMarkShape::MarginCall:
            shape << QPointF(x - m, y) << QPointF(x + m, y) << QPointF(x + m, y - 2 * m)
                  << QPointF(x - m, y - 2 * m);
            label = QPointF(x, y - 2 * m - th / 2 - 1);
            break;
        case GraphMarkShape::Sale:
            shape << QPointF(x - m, y - m) << QPointF(x + m, y - m) << QPointF(x + m, y + m)
                  << QPointF(x - m, y + m);
            label = QPointF(x, y - m - th / 2 - 1);
            break;
        case GraphMarkShape::Event:
            shape << QPointF(x, y - m) << QPointF(x + m, y) << QPointF(x, y + m)
                  << QPointF(x - m, y);
            label = QPointF(
                x + m + 2 + metrics.horizontalAdvance(QString::fromStdString(pm.mark.sLabel)) / 2.0,
                y);
            break;
    }
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(pm.mark.shape == GraphMarkShape::Event ? QColor(Qt::white) : colour);
    p.drawPolygon(shape);
    if (pm.mark.shape == GraphMarkShape::Event) {
        p.setPen(QPen(colour, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(shape);
    }
    const QString text = QString::fromStdString(pm.mark.sLabel);
    const double tw = metrics.horizontalAdvance(text);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(label.x() - tw / 2 - 1, label.y() - th / 2, tw + 2, th), Qt::AlignCenter,
               text);
}

struct ReadoutField {
    QString text;
    QColor colour;
    bool bold = false;
};

// The day's figures in the market panel's words and colours: the bars black, the cash line red,
// the volume bars blue, the open interest purple.
std::vector<ReadoutField> Fields(const GraphReadout& r, const std::vector<PlacedGraphMark>& marks) {
    auto q = [](const std::string& text) { return QString::fromStdString(text); };
    std::vector<ReadoutField> fields{{q(r.sDate), Qt::black, true}};
    if (r.bQuoted) {
        fields.push_back({"Open " + q(r.sOpen), Qt::black});
        fields.push_back({"High " + q(r.sHigh), Qt::black});
        fields.push_back({"Low " + q(r.sLow), Qt::black});
        fields.push_back({"Close " + q(r.sClose), Qt::black});
        fields.push_back({"Cash " + q(r.sCash), QColor(255, 0, 0)});
        fields.push_back({"Vol. " + q(r.sVolume), QColor(0, 0, 255)});
        fields.push_back({"O.I. " + q(r.sOpenInterest), QColor(128, 0, 128)});
    } else if (r.bReached) {
        fields.push_back({"no quote", QColor(96, 96, 96)});
    }
    // The player's trades of the day, in words.
    for (const PlacedGraphMark& m : marks)
        if (m.mark.vDay == r.vDate) fields.push_back({q(m.mark.sText), MarkColour(m.mark.shape)});
    return fields;
}
}  // namespace

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("pctGraph");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The day on display can be chosen from the keyboard as well as by a click.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName("Price graph");
    // Over the plot the crosshair's readout tells what the pointer is on; the tooltip is for
    // the margins around it.
    setToolTip(
        "Point at a day to read its figures, click it to show it; Left, Right, Home and End move "
        "the day shown");
    setMouseTracking(true);
    canvas_.SetChangedCallback([this] { update(); });
}

void GraphWidget::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel density: redraw at the new density after this paint.
    if (canvas_.DevicePixelRatio() != devicePixelRatioF()) {
        QTimer::singleShot(0, this, &GraphWidget::RecreateSurface);
    }
    QPainter p(this);
    canvas_.Paint(p);
    // Until the surface has caught up with a resize, keep the uncovered part in the background
    // grey.
    const QSize shown = canvas_.LogicalSize();
    if (shown.width() < width())
        p.fillRect(shown.width(), 0, width() - shown.width(), height(), QColor(192, 192, 192));
    if (shown.height() < height())
        p.fillRect(0, shown.height(), width(), height() - shown.height(), QColor(192, 192, 192));
    const std::vector<PlacedGraphMark> marks = marks_ ? marks_() : std::vector<PlacedGraphMark>{};
    if (!marks.empty()) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QFont small = font();
        small.setPointSizeF(7);
        // Within the plot: a mark at the pane's edge is cut there rather than drawn on the axes.
        const GraphReadout frame = atPointer_ ? atPointer_(-1, -1) : GraphReadout{};
        if (frame.iRight > frame.iLeft)
            p.setClipRect(QRect(QPoint(frame.iLeft + 1, frame.iTop + 1),
                                QPoint(frame.iRight - 1, frame.iBottom - 1)));
        for (const PlacedGraphMark& m : marks) PaintMark(p, m, small);
        p.restore();
    }
    if (const std::optional<GraphReadout> readout = Readout()) PaintCrosshair(p, *readout, marks);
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

void GraphWidget::SetReadoutSources(std::function<GraphReadout(int x, int y)> atPointer,
                                    std::function<GraphReadout()> ofDisplayedDay) {
    atPointer_ = std::move(atPointer);
    ofDisplayedDay_ = std::move(ofDisplayedDay);
    update();
}

void GraphWidget::FollowDisplayedDay() {
    follow_ = Follow::DisplayedDay;
    update();
}

std::optional<GraphReadout> GraphWidget::Readout() const {
    GraphReadout r;
    if (follow_ == Follow::Pointer && atPointer_)
        r = atPointer_(pointer_.x(), pointer_.y());
    else if (follow_ == Follow::DisplayedDay && ofDisplayedDay_)
        r = ofDisplayedDay_();
    if (!r.bOnPlot) return std::nullopt;
    return r;
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->position().toPoint();
    follow_ = Follow::Pointer;
    if (Readout())
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
    update();
    QWidget::mouseMoveEvent(event);
}

void GraphWidget::leaveEvent(QEvent* event) {
    if (follow_ == Follow::Pointer) follow_ = Follow::Nothing;
    update();
    QWidget::leaveEvent(event);
}

bool GraphWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        if (atPointer_ && atPointer_(at.x(), at.y()).bOnPlot) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
    }
    return QWidget::event(event);
}

void GraphWidget::SetMarksSource(std::function<std::vector<PlacedGraphMark>()> marks) {
    marks_ = std::move(marks);
    update();
}

void GraphWidget::PaintCrosshair(QPainter& p, const GraphReadout& r,
                                 const std::vector<PlacedGraphMark>& marks) {
    p.save();
    QPen pen(kCrosshair, 1, Qt::DashLine);
    p.setPen(pen);
    // Along pixel centres, sharp at any pixel density.
    p.drawLine(QPointF(r.iX + 0.5, r.iTop + 1), QPointF(r.iX + 0.5, r.iBottom));
    if (r.bPointer) {
        p.drawLine(QPointF(r.iLeft + 1, r.iY + 0.5), QPointF(r.iRight, r.iY + 0.5));
        if (!r.sLevel.empty()) {
            // The level at the pointer's height, in the axis labels' margin.
            QFont small = font();
            small.setPointSizeF(8);
            p.setFont(small);
            const QFontMetrics m(small);
            const QString level = QString::fromStdString(r.sLevel);
            const int w = m.horizontalAdvance(level) + 2 * kReadoutPadding;
            const QRect tag(std::max(0, r.iLeft - w), r.iY - m.height() / 2, w, m.height());
            p.fillRect(tag, kCrosshair);
            p.setPen(Qt::white);
            p.drawText(tag, Qt::AlignCenter, level);
        }
    }

    // The readout: the day's figures in lines across the top of the plot, on the side away from
    // the crosshair so the bars under the pointer stay in sight.
    const QFontMetrics m(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics mb(bold);
    const int space = m.horizontalAdvance("  ");
    const int widest = std::max(40, r.iRight - r.iLeft - 2 * kReadoutMargin - 2 * kReadoutPadding);
    struct Placed {
        ReadoutField field;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0, boxWidth = 0;
    for (const ReadoutField& f : Fields(r, marks)) {
        const int w = (f.bold ? mb : m).horizontalAdvance(f.text);
        if (x > 0 && x + space + w > widest) {
            x = 0;
            y += m.height();
        }
        if (x > 0) x += space;
        placed.push_back({f, QPoint(x, y)});
        x += w;
        boxWidth = std::max(boxWidth, x);
    }
    const QSize box(boxWidth + 2 * kReadoutPadding, y + m.height() + 2 * kReadoutPadding);
    const bool right = r.iX < (r.iLeft + r.iRight) / 2;
    const QPoint corner(
        right ? r.iRight - kReadoutMargin - box.width() : r.iLeft + kReadoutMargin + 1,
        r.iTop + kReadoutMargin + 1);
    p.setPen(kCrosshair);
    p.setBrush(QColor(255, 255, 255, 205));  // the bars show through, the figures stay legible
    p.drawRect(QRect(corner, box).adjusted(0, 0, -1, -1));
    for (const Placed& f : placed) {
        p.setFont(f.field.bold ? bold : font());
        p.setPen(f.field.colour);
        p.drawText(corner + QPoint(kReadoutPadding, kReadoutPadding + m.ascent()) + f.at,
                   f.field.text);
    }
    p.restore();
}
