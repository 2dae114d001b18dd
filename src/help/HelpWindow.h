#pragma once

#include <QDialog>
#include <memory>

class QResizeEvent;
class QShowEvent;
class QTabWidget;

namespace Ui {
class HelpWindow;
}

// The illustrated help: two main tabs (individual and team entries), each with a
// sequence of pages whose own tabs are hidden, leafed through with the first,
// previous, next and last buttons under a page counter "n/N". It needs nothing
// from the server; its texts and pictures are carried with the program.
//
// The window opens as large as its pages where the screen allows; on a smaller
// screen the pages scroll.
//
// The entry window opens a new one at every press of "도움말", without blocking;
// each window moves only its own pages.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // The page sequence of the active main tab: all navigation acts on it.
    QTabWidget* subPage() const { return SubPage; }

public slots:
    void currentPageChanged(int index);
    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnEndClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillPages();
    void goToPage(int index);
    // The counter and the buttons' enabled states after a change of page or tab.
    void showPosition();
    // The button group centred in the bottom strip.
    void centreNavigation();

    std::unique_ptr<Ui::HelpWindow> ui;
    QTabWidget* SubPage = nullptr;
};
