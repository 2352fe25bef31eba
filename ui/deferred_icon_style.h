#pragma once
// The desktop's style, with the arrow of the menu bar's extension button read when it is first
// drawn. Every menu bar asks its style for that arrow as it is made; the style reads its picture
// through the image reader, which loads every image-format plugin (GIF, ICO, JPEG, and SVG with
// its library) to recognise it: 0.4 MB of memory before the introduction, for a button that shows
// only when the window is too narrow for its menus. The same reading would give every message
// box's OK, Yes, No and Cancel their pictures; these are read as the PNG files they are instead,
// and a desktop whose icon theme has such icons still shows the theme's.

#include <QProxyStyle>

class DeferredIconStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
