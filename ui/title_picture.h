#pragma once
// Image1: the title picture that fills the main window before the graph and panels are revealed.
// It is painted at run time: a ploughed field running to the horizon, a grain elevator and a barn
// under an evening sky, with the program's name.

#include <QWidget>

class QPainter;
// Paints the picture into the 640 by 480 design rectangle of a painter.
void PaintTitlePicture(QPainter& p);
// The same picture without the program's name: the field, the elevator and the barn, from which
// the program's icon is drawn.
void PaintTitleScene(QPainter& p);

class TitlePicture : public QWidget {
    Q_OBJECT

  public:
    explicit TitlePicture(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
