#pragma once
// frmCommodity: grain farm or livestock unit. The choice is kept in giCommodityGroup; the
// start-up draws the commodity from it when the dialog closes.

#include <QDialog>

struct Session;

class CommodityDialog : public QDialog {
    Q_OBJECT

  public:
    CommodityDialog(Session& session, QWidget* mainWindow);

  public slots:
    // The close box and Esc keep the choice on display, as "&OK" does.
    void reject() override { accept(); }

  private:
    Session& s_;
};
