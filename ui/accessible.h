#pragma once
// What a screen reader says about a control. A control without a caption of its own (an arrow
// button, a list, a table, a text box) is named for it; a command is explained, and the same
// words show as its tooltip under the pointer.

#include <QString>
#include <QWidget>

inline void NameForReader(QWidget* w, const QString& name) {
    w->setAccessibleName(name);
}

inline void Explain(QWidget* w, const QString& description) {
    w->setAccessibleDescription(description);
    w->setToolTip(description);
}

// A price as a speech engine reads it: the quarter-cent glyphs of a grain price in figures
// ("2.76½" is said "2.76 1/2"), without the pad blanks.
QString SpokenPrice(const QString& shown);
