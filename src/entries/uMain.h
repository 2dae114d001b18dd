#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

class QLabel;
class QShowEvent;
class QTimer;
class TDataModule1;

namespace Ui {
class TfmMain;
}

// The main window: the competition's notice on its first page, the center's
// entries on its second, with the member area of pair and team entries and the
// entry-fee account below the list. Created once after sign-in; closing it ends
// the program. Every database call goes through the data module's connection.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfmMain(TDataModule1& dataModule, QWidget* parent = nullptr);
    ~TfmMain() override;

    // Status bar panel 0 to 4.
    QLabel* statusPanel(int index) const { return m_panels.at(size_t(index)); }
    QTimer* timer() const { return Timer1; }

public slots:
    void FormShow();
    void cxPageControl1Change(int index);
    void btnRefreshClick();
    void gridAthleteFocusedRecordChanged(int row);
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void defineEntryColumns();
    void defineMemberColumns();
    void readEntryList();

    std::unique_ptr<Ui::TfmMain> ui;
    TDataModule1& m_dataModule;
    QTimer* Timer1;
    std::array<QLabel*, 5> m_panels{};
};
